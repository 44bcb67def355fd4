/*
 * Builds the small window shown while the removal runs and passes the user's wish to stop on to
 * it. The constructor lays out the labels and the button and then calls Form_Load, which fills in
 * the texts taken from RemoverModule. The window deletes nothing and does not end the removal
 * itself: Cancel only raises a shared flag that the removal steps test between their actions.
 */
#include "RemoveWaitFrm.h"

#include "RemoverLook.h"
#include "RemoverModule.h"

#include "Controls.h"
#include "Forms.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QPushButton>

RemoveWaitFrm::RemoveWaitFrm()
{
    // A tool window without control box: it goes when the removal is over, not before.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    RemoverLook::setUpWindow(*this, 6165, 1815, false);
    setCursor(Qt::BusyCursor);

    Image1 = RemoverLook::icon(*this, {240, 330, 480, 480});
    lblMsg = forms::label(*this, "lblMsg", QStringLiteral("REMOVER is Removing:"),
                          {960, 240, 3135, 375});
    RemoverLook::setLook(*lblMsg, RemoverLook::DarkRed, true, 9.75);
    lblName = forms::label(*this, "lblName", QString(), {960, 600, 3255, 495});
    RemoverLook::setLook(*lblName, RemoverLook::DarkBlue, false, 9.75);
    lblStatus = forms::label(*this, "lblStatus", QString(), {960, 1080, 5175, 255});
    RemoverLook::setLook(*lblStatus, palette().color(QPalette::WindowText), true);
    Label1 =
        forms::label(*this, "Label1",
                     QStringLiteral("Please wait, this could take several minutes to complete..."),
                     {960, 1440, 5175, 255});
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {4440, 360, 1455, 495},
                              QStringLiteral("Click here to abort REMOVER."));
    connect(CmdCancel, &QPushButton::clicked, this, &RemoveWaitFrm::CmdCancel_Click);
    // Must come after the controls are made, since it writes to lblName.
    Form_Load();
}

void RemoveWaitFrm::Form_Load()
{
    setWindowTitle(RemoverModule::Title);
    lblName->setText(u'"' + RemoverModule::DisplayName + u'"');
}

void RemoveWaitFrm::CmdCancel_Click()
{
    // Disabled first, and painted so by DoEvents, to show that the click was taken although the
    // removal ends only at its next test.
    CmdCancel->setEnabled(false);
    forms::DoEvents();
    RemoverModule::RemoveCancelled = true;
}
