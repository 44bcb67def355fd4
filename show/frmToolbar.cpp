#include "frmToolbar.h"

#include "Controls.h"
#include "Twips.h"

frmToolbar::frmToolbar()
{
    setObjectName(QStringLiteral("frmToolbar"));
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Navigator"));
    resize(forms::pixelsFromTwips(6000), forms::pixelsFromTwips(900));

    lblDescription = forms::label(*this, "lblDescription", QString(), {60, 480, 5880, 375});
    lblDescription->setWordWrap(true);
    lblDescription->setCursor(Qt::PointingHandCursor);
    connect(lblDescription, &forms::Label::Click, this, &frmToolbar::lblDescription_Click);
    showDescription(QString());
}

void frmToolbar::showDescription(const QString &description)
{
    lblDescription->setText(description.isEmpty() ? NoDescription : description);
    lblDescription->setToolTip(lblDescription->text());
}

void frmToolbar::lblDescription_Click()
{
    // The hook calls a copy: the editor ends the show, and with it possibly whatever installed
    // the routine.
    descriptionEditor();
}

frmToolbar::~frmToolbar() = default;
