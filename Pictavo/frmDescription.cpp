#include "frmDescription.h"

#include "Controls.h"
#include "Forms.h"
#include "ModuleSlides.h"
#include "SlideLoadFrm.h"
#include "Twips.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QRect buttonAt(int left)
{
    return {left, 2280, 1215, 375};
}

} // namespace

frmDescription::frmDescription()
{
    setObjectName(QStringLiteral("frmDescription"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Slide Description"));
    setFixedSize(forms::pixelsFromTwips(6000), forms::pixelsFromTwips(2800));

    lblFilename = forms::label(*this, "lblFilename", QString(), {120, 120, 5760, 255});
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    forms::moveInTwips(*Text1, 120, 450, 5760, 1710);
    // The show file has no escape for a double quote, so the key is refused where it is typed.
    forms::refuseTyped(*Text1, QStringLiteral("\""));

    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("OK"), buttonAt(3360));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("Cancel"), buttonAt(4665));
    connect(CmdOK, &QPushButton::clicked, this, &frmDescription::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmDescription::CmdCancel_Click);

    Form_Load();
}

void frmDescription::Form_Load()
{
    const int count = std::min<int>(ModuleSlides::slideEnd(), ModuleSlides::MaxSlides);
    int index = 0;
    if (SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find())
        index = std::max(editor->ListView->currentRow(), 0);
    m_index = index < count ? index : -1;
    if (m_index < 0) {
        Text1->setEnabled(false);
        CmdOK->setEnabled(false);
        return;
    }
    lblFilename->setText(ModuleSlides::SlideFile[size_t(m_index)]);
    Text1->setPlainText(ModuleSlides::SlideDescription[size_t(m_index)]);
}

void frmDescription::CmdOK_Click()
{
    if (m_index >= 0) {
        const QString text = Text1->toPlainText().left(ModuleSlides::DescriptionLimit);
        QString &stored = ModuleSlides::SlideDescription[size_t(m_index)];
        if (text != stored) {
            stored = text;
            ModuleSlides::ShowModified = true;
        }
    }
    accept();
}

void frmDescription::CmdCancel_Click()
{
    reject();
}
