#include "RemoveWaitFrm.h"

#include "RemoverModule.h"

#include "Controls.h"
#include "Forms.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QPushButton>

namespace {

constexpr int programIcon = 101;

void colour(QWidget &widget, const QColor &text, bool bold, qreal points = 0)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, text);
    widget.setPalette(palette);
    QFont font = widget.font();
    font.setBold(bold);
    if (points > 0)
        font.setPointSizeF(points);
    widget.setFont(font);
}

} // namespace

RemoveWaitFrm::RemoveWaitFrm()
{
    // A tool window without control box: it goes when the removal is over, not before.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(6165), forms::pixelsFromTwips(1815));
    setCursor(Qt::BusyCursor);

    Image1 = forms::label(*this, "Image1", QString(), {240, 330, 480, 480});
    Image1->setPixmap(windowIcon().pixmap(32, 32));
    lblMsg = forms::label(*this, "lblMsg", QStringLiteral("REMOVER is Removing:"),
                          {960, 240, 3135, 375});
    colour(*lblMsg, QColor(0x40, 0x00, 0x00), true, 9.75);
    lblName = forms::label(*this, "lblName", QString(), {960, 600, 3255, 495});
    colour(*lblName, QColor(0x00, 0x00, 0x40), false, 9.75);
    lblStatus = forms::label(*this, "lblStatus", QString(), {960, 1080, 5175, 255});
    colour(*lblStatus, palette().color(QPalette::WindowText), true);
    Label1 =
        forms::label(*this, "Label1",
                     QStringLiteral("Please wait, this could take several minutes to complete..."),
                     {960, 1440, 5175, 255});
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4440, 360, 1455, 495},
                              QStringLiteral("Click here to abort REMOVER."));
    connect(CmdCancel, &QPushButton::clicked, this, &RemoveWaitFrm::CmdCancel_Click);
    Form_Load();
}

void RemoveWaitFrm::Form_Load()
{
    setWindowTitle(RemoverModule::Title);
    lblName->setText(u'"' + RemoverModule::DisplayName + u'"');
}

void RemoveWaitFrm::CmdCancel_Click()
{
    CmdCancel->setEnabled(false);
    forms::DoEvents();
    RemoverModule::RemoveCancelled = true;
}
