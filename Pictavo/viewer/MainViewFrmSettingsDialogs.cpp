// The main window's commands that open the preferences, settings and information dialogs, and
// the repainting of the window's background texture that the background dialog asks for.

#include "MainViewFrm.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "ModuleIOAppFolder.h"
#include "PictureBoxCanvas.h"
#include "Pointer.h"
#include "SysInfoFrm.h"
#include "Twips.h"
#include "frmAbout.h"
#include "frmAdvanced.h"
#include "frmEditorProgram.h"
#include "frmPreferences.h"
#include "frmTip.h"

#include <QRect>

using namespace MainModule;

namespace {

// The settings dialogs' common frame: nothing while another command runs; otherwise the
// hourglass, the window's place above the others given up around the modal dialog, and the
// normal pointer afterwards.
template <class Dialog> void openSettingsDialog(MainViewFrm &window)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    window.SetNoTopmost();
    forms::Form<Dialog>::showModal(forms::AfterModal::Unload);
    window.SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

void MainViewFrm::mnuPref_Click()
{
    openSettingsDialog<frmPreferences>(*this);
}

void MainViewFrm::mnuAdvancedSettings_Click()
{
    openSettingsDialog<frmAdvanced>(*this);
}

void MainViewFrm::mnuAbout_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    {
        // The box finds its files beside the program; the user's folder comes back after it, so
        // that the file dialogs still start where the user left them.
        const ModuleIO::AppFolderScope inAppFolder;
        forms::Form<frmAbout>::showModal(forms::AfterModal::Unload);
    }
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::mnuSysInfo_Click()
{
    openSettingsDialog<SysInfoFrm>(*this);
}

void MainViewFrm::mnuTipOfDay_Click()
{
    if (forms::isBusy())
        return;
    SetNoTopmost();
    forms::Form<frmTip>::showModal(forms::AfterModal::Unload);
    SetTopmost();
}

void MainViewFrm::mnuSelectProgram_Click(int editor)
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SetNoTopmost();
    // The dialog reads its editor from the last character of its caption.
    frmEditorProgram &dialog = forms::Form<frmEditorProgram>::get();
    if (editor != 1) {
        dialog.setWindowTitle(QStringLiteral("Select Program ") + QString::number(editor));
        forms::DoEvents();
    }
    forms::Form<frmEditorProgram>::showModal(forms::AfterModal::Unload);
    SetTopmost();
    forms::setMousePointer(forms::vbDefault);
}

void MainViewFrm::showBackgroundTexture()
{
    const QRect place = forms::twipsGeometry(*this);
    const bool maximised = isMaximized();
    if (MainViewBackground.compare(QStringLiteral("(None)"), Qt::CaseInsensitive) == 0) {
        m_backgroundTexture = QPixmap();
        m_client->update();
    } else {
        applyMainViewBackground();
    }
    forms::DoEvents();
    if (!maximised)
        forms::moveInTwips(*this, place.x(), place.y(), place.width(), place.height());
    Form_Resize();
}
