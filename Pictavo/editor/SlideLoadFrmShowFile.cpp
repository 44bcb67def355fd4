// The show file commands of the slide show editor: Save, Save As, Load, Help and the close
// command with its save-changes rules.

#include "SlideLoadFrm.h"

#include "Controls.h"

#include "ExitFrm.h"
#include "Forms.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "MainViewFrm.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "RuntimeText.h"
#include "SaveSlideFile.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// The commands cooperate through shared state: ShowModified decides whether saving is needed and
// whether loading or closing must ask, and DialogResult carries the answers of the message boxes
// and of ExitFrm. Save writes to the path in the label, and passes an untitled show on to Save As.
// Closing goes through Form_QueryUnload, which may itself run either save command and then reads
// ShowModified to learn whether the show was written. The save and load commands return at once
// while the pointer is busy, so it must be the default one before one of them is called from here.
const QString Title = QStringLiteral("Pictavo");

void tell(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

void sayNothingToSave()
{
    tell(QStringLiteral("There are no slides in the View List to save.") + rt::vbCrLf2 +
         QStringLiteral("Add files to the list and then try again..."));
}

} // namespace

// Tries to list the root of the current drive and, if that fails, moves to the program's drive.
// With E:\Shows current it looks for E:\*. Save As and Load run it before their dialogs open.
void SlideLoadFrm::driveProbe()
{
    rt::Error error;
    rt::Dir(rt::CurDir().left(1) + QStringLiteral(":\\*"), rt::vbNormal, &error);
    if (error.failed())
        rt::ChDrive(MainModule::AppPath.left(1));
}

// Reports no result; a caller that must know whether the file was written looks at ShowModified
// afterwards.
void SlideLoadFrm::SaveSlideShow()
{
    const QString path = lblFilename->text();
    const QString name = ModuleIO::GetFileNamePart(path);
    // Cutting only the name's length keeps the trailing separator: C:\Shows\trip.txt has 17
    // characters and the name 8, so the first 9, C:\Shows\, remain.
    const QString folder = path.left(path.size() - name.size());
    ModuleSlides::SaveFromSlideArray = false;
    // The count is stored in 16 bits, so the list must not exceed 32767 lines.
    ModuleSlides::SlideCount = qint16(ListView->count());
    MainModule::saveShowFile(folder, name);
}

void SlideLoadFrm::CmdSave_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        sayNothingToSave();
        return;
    }
    if (!ModuleSlides::ShowModified) {
        tell(QStringLiteral("The current slide show has not changed, nothing to save..."));
        return;
    }
    // Must come before the hourglass is set, or CmdSaveAs_Click would see a busy program and
    // return without a dialog.
    if (lblFilename->text() == UntitledMarker) {
        CmdSaveAs_Click();
        return;
    }
    // The question is skipped when WizardFinished is not 0, and the file is then updated directly.
    if (MainModule::WizardFinished == 0) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("About to update the slide show file:") + rt::vbCrLf2 +
                              lblFilename->text() + rt::vbCrLf2 + QStringLiteral("Are you sure?"),
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton1, Title);
        if (MainModule::DialogResult == forms::vbNo)
            return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    SaveSlideShow();
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::CmdSaveAs_Click()
{
    if (forms::isBusy())
        return;
    if (ListView->count() == 0) {
        sayNothingToSave();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    driveProbe();
    MainModule::SaveShowName = lblFilename->text();
    ModuleSlides::SaveFromSlideArray = false;
    ModuleSlides::SlideCount = qint16(ListView->count());
    forms::Form<SaveSlideFile>::showModal(forms::AfterModal::Unload);
    // The dialog normally puts the pointer back; a dialog that could not come up must not
    // leave the editor refusing every command.
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::CmdLoad_Click()
{
    if (forms::isBusy())
        return;
    // The second button, No, is the default here, so pressing Enter keeps the changed show.
    if (ModuleSlides::ShowModified) {
        MainModule::DialogResult =
            forms::MsgBox(QStringLiteral("The current slide show has changed.") + rt::vbCrLf2 +
                              QStringLiteral("Load a new slide show anyway?"),
                          forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, Title);
        if (MainModule::DialogResult == forms::vbNo) {
            // A caller may have loaded the dialog to choose its tab.
            forms::Form<LoadSlideFile>::unload();
            return;
        }
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    driveProbe();
    forms::Form<LoadSlideFile>::showModal(forms::AfterModal::Unload);
    forms::setMousePointer(forms::vbDefault);
}

void SlideLoadFrm::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
    CmdOK->setFocus();
}

void SlideLoadFrm::CmdCancel_Click()
{
    if (!Form_QueryUnload())
        return;
    m_unloading = true;
    forms::unload(*this);
}

// True lets the close go on; false keeps the editor open, which is also the answer while the
// program is busy.
bool SlideLoadFrm::Form_QueryUnload()
{
    using ModuleSlides::ShowModified;
    if (forms::isBusy())
        return false;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Padding to three characters keeps the at() calls below in range: "1" becomes "100", meaning
    // no prompt, no automatic update and no exit afterwards.
    const QString switches = MainModule::PromptSavePXS.leftJustified(3, u'0');
    const bool noPrompt = switches.at(0) == u'1';
    const bool autoUpdate = switches.at(1) == u'1';
    const bool exitAfter = switches.at(2) == u'1';
    const bool titled = lblFilename->text() != UntitledMarker;

    bool exitProgram = false;
    bool ask = ShowModified && !noPrompt;
    if (ShowModified && noPrompt) {
        // An automatic update needs a title, because SaveSlideShow takes its target from the
        // label.
        if (autoUpdate && titled && ListView->count() > 0) {
            SaveSlideShow();
            forms::DoEvents();
        }
        // Changes that were not written (an untitled show, no automatic update, a save that
        // did not complete) are never thrown away without a question.
        if (ShowModified && ListView->count() > 0)
            ask = true;
        else
            exitProgram = exitAfter;
    } else if (!ShowModified) {
        // With nothing changed, the program ends only if both switches are on: "101" exits, while
        // "001" just closes the editor.
        exitProgram = noPrompt && exitAfter;
    }

    if (ask) {
        forms::Form<ExitFrm>::showModal(forms::AfterModal::Unload);
        switch (MainModule::DialogResult) {
        case ExitFrm::Cancel:
            StayOpen = true;
            forms::setMousePointer(forms::vbDefault);
            return false;
        case ExitFrm::Save:
            StayOpen = true;
            // The hourglass set above must be gone first, or the save command would return at once
            // and the editor would stay open unsaved.
            forms::setMousePointer(forms::vbDefault);
            if (titled)
                CmdSave_Click();
            else
                CmdSaveAs_Click();
            // Still modified means the save was declined or did not complete, so the close is
            // called off.
            if (ShowModified)
                return false;
            break;
        case ExitFrm::Exit:
            exitProgram = true;
            break;
        // Other answers close the editor alone, and the changes are dropped when ShowModified is
        // cleared below.
        default:
            break;
        }
    }

    if (exitProgram) {
        // The main window's unload takes every window with it, this one included.
        m_unloading = true;
        StayOpen = false;
        // Cleared before the unload, so a check of ShowModified made during it finds nothing left
        // to ask about.
        ShowModified = false;
        if (MainViewFrm *main = forms::Form<MainViewFrm>::find(); main && forms::unload(*main))
            return true;
        // Reached when there is no main window or it refused to unload; the flag is taken back and
        // only the editor closes.
        m_unloading = false;
    }
    ShowModified = false;
    StayOpen = false;
    forms::DoEvents();
    return true;
}
