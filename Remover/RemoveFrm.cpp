/*
 * Runs the removal from the first question to the end of the program. The constructor builds the
 * window and Form_Load fills it from RemoverModule, whose shared flags also carry the choices and
 * results on to the other windows. Remove asks for confirmation, hides this window behind the wait
 * window, runs RemoveProgram and the closing checks, then shows the result window. Remove, Cancel
 * and the title bar each end with UnloadAllowed set, which is what lets closeEvent pass without
 * the cancel message.
 */
#include "RemoveFrm.h"

#include "RemoveDoneFrm.h"
#include "RemoveProgram.h"
#include "RemoveWaitFrm.h"
#include "RemoverLook.h"
#include "RemoverModule.h"

#include "Controls.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include "Files.h"
#include "Process.h"
#include "RuntimeText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace {

using namespace RemoverModule;

// The flag has to be set before the unload: closeEvent reads it, and would otherwise treat this
// close as the user's and show the cancel message.
void endProgram()
{
    UnloadAllowed = true;
    forms::Form<RemoveFrm>::unload();
}

} // namespace

RemoveFrm::RemoveFrm()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    RemoverLook::setUpWindow(*this, 6615, 5295);
    const QColor grey = RemoverLook::TextGrey;
    RemoverLook::panel(*this, {0, 0, 6615, 5295}, RemoverLook::WindowGrey);
    Image1 = RemoverLook::icon(*this, {360, 240, 480, 480});
    Image1->setToolTip(QStringLiteral("REMOVER"));
    lblHeader = forms::label(*this, "lblHeader", QString(), {1200, 225, 4575, 390});
    RemoverLook::setLook(*lblHeader, grey, false, 12);
    lblVersion = forms::label(*this, "lblVersion", QString(), {1200, 660, 4575, 255});
    RemoverLook::setLook(*lblVersion, RemoverLook::DarkRed, true);
    RemoverLook::separator(*this, 345, 1185, 5895);
    lblReadme = forms::label(
        *this, "lblReadme",
        forms::wrappedAtBlanks(
            QStringLiteral("This program is used to remove the Quillory application ") + Quoted +
            QStringLiteral(" from your system. For more information, visit the maker's web site at "
                           "https://zarvex.example.org/ or write to support@zarvex.example.org.")),
        {360, 1440, 5895, 900});
    lblReadme->setWordWrap(true);
    lblReadme->setAlignment(Qt::AlignCenter);
    RemoverLook::panel(*this, {360, 2400, 5895, 1815}, Qt::white);
    Label1 = forms::label(*this, "Label1", Quoted, {600, 2640, 5415, 255});
    Label1->setAlignment(Qt::AlignCenter);
    RemoverLook::setLook(*Label1, palette().color(QPalette::Highlight), true);
    lblPath = forms::label(*this, "lblPath", QString(), {720, 3000, 5175, 495});
    lblPath->setAlignment(Qt::AlignCenter);
    lblPath->setWordWrap(true);
    lblPath->setCursor(Qt::PointingHandCursor);
    lblPath->setToolTip(
        QStringLiteral("This shows the location of the application to be removed."));
    lblMsg =
        forms::label(*this, "lblMsg",
                     QStringLiteral("Click the \"Remove\" button if you would like to remove the "
                                    "above software from your system."),
                     {720, 3600, 5175, 615});
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignCenter);
    RemoverLook::setLook(*lblMsg, grey, true);
    RemoverLook::panel(*this, {360, 4320, 5895, 735}, RemoverLook::WindowGrey);
    CheckRecBin =
        forms::checkBox(*this, "CheckRecBin", QStringLiteral("&Move files to Recycle Bin."),
                        {510, 4680, 2295, 255});
    // Runs before the toggled signal is connected, so it changes the box alone; Form_Load sets the
    // matching flag.
    CheckRecBin->setChecked(true);
    CmdCancel =
        forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {2880, 4440, 1575, 495},
                      QStringLiteral("Click here to CANCEL REMOVER."));
    CmdRemove =
        forms::button(*this, "CmdRemove", QStringLiteral("&Remove"), {4560, 4440, 1575, 495},
                      QStringLiteral("Click here to REMOVE this SOFTWARE from your system."));
    CmdRemove->setDefault(true);
    QFont bold = CmdRemove->font();
    bold.setBold(true);
    CmdRemove->setFont(bold);

    // Keeps the shared flag in step with each later change of the box.
    connect(CheckRecBin, &QCheckBox::toggled, this, [](bool on) { MoveToRecycleBin = on; });
    connect(CmdRemove, &QPushButton::clicked, this, &RemoveFrm::CmdRemove_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &RemoveFrm::CmdCancel_Click);
    connect(lblPath, &forms::Label::Click, this, &RemoveFrm::lblPath_Click);
    Form_Load();
}

// Expects Title, TargetFolder and AppPath's companions in RemoverModule to be set already, and the
// widgets to exist. It also brings the recycle bin flag in line with its check box.
void RemoveFrm::Form_Load()
{
    setWindowTitle(Title);
    lblHeader->setText(Title);
    lblPath->setText(TargetFolder);
    const rt::AppObject &app = rt::App();
    // Major 2, Minor 1 and Revision 7 would read "2.1.7"; the numbers are not padded.
    lblVersion->setText(QStringLiteral("REMOVER.EXE   Version: ") + QString::number(app.Major) +
                        u'.' + QString::number(app.Minor) + u'.' + QString::number(app.Revision));
    MoveToRecycleBin = true;
    // Here the choice is withdrawn: the box is cleared and locked. The flag is also set directly,
    // because toggled fires only when the state really changes.
    if (OldWindowsNT) {
        CheckRecBin->setChecked(false);
        CheckRecBin->setEnabled(false);
        MoveToRecycleBin = false;
    }
    forms::setMousePointer(forms::vbDefault);
}

void RemoveFrm::lblPath_Click()
{
    // Compares without regard to case, as Windows paths do, so "C:\Apps\Demo\" and "c:\apps\demo\"
    // count as one place and get the single-location text. Otherwise both folders are listed.
    const QString text = TargetFolder.compare(AppPath, Qt::CaseInsensitive) != 0
                             ? QStringLiteral("Location of REMOVER:") + rt::vbCrLf2 + AppPath +
                                   rt::vbCrLf2 + rt::vbCrLf +
                                   QStringLiteral("Location of files to be removed:") +
                                   rt::vbCrLf2 + TargetFolder
                             : QStringLiteral("Location of REMOVER and the files to be removed:") +
                                   rt::vbCrLf2 + lblPath->text();
    forms::MsgBox(text, forms::vbInformation, Title);
}

// Takes the whole removal from confirmation to program end in one call. Cancellation is not an
// early exit: it skips the stages still to come, but the result window and the final message
// follow all the same.
void RemoveFrm::CmdRemove_Click()
{
    forms::DoEvents();
    // Both buttons are locked before events are processed, so a second click waiting in the queue
    // cannot start another run. Locking Cancel also stops Escape, as keyPressEvent checks that
    // button.
    CmdRemove->setEnabled(false);
    CmdCancel->setEnabled(false);
    forms::DoEvents();
    // Set here because the question below and later the result window both show this name.
    DisplayName = ProgramName;
    // The second button, No, is the default, so pressing Enter by habit removes nothing. Any
    // answer but Yes unlocks the buttons and leaves the window as it was.
    if (forms::MsgBox(QStringLiteral("You are about to REMOVE: \"") + DisplayName +
                          QStringLiteral("\" from your system!") + rt::vbCrLf2 +
                          QStringLiteral("Are you sure?"),
                      forms::vbYesNo | forms::vbExclamation | forms::vbDefaultButton2,
                      Title) != forms::vbYes) {
        CmdRemove->setEnabled(true);
        CmdCancel->setEnabled(true);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    hide();
    forms::DoEvents();
    forms::Form<RemoveWaitFrm>::get().show();
    // Lets the wait window draw before the removal starts its work.
    forms::DoEvents();

    // The cancel state is asked afresh before each stage, because it can change while events are
    // processed or a stage is running. The third test is no else branch for the same reason: a
    // cancel during closingChecks must be caught as well.
    if (!removalCancelled())
        RemoveProgram::RemoveProgram();
    if (!removalCancelled())
        closingChecks();
    if (removalCancelled()) {
        // Has to be set before the result window is built, since its Form_Load picks the verdict
        // from this flag.
        RemoveProblems = true;
        forms::MsgBox(QStringLiteral("REMOVER has been canceled..."), forms::vbCritical, Title);
    }
    forms::DoEvents();
    forms::Form<RemoveWaitFrm>::unload();
    // Holds the flow here until the result window is closed, so the closing message and the end of
    // the program come after it.
    forms::Form<RemoveDoneFrm>::showModal(forms::AfterModal::Unload);
    forms::MsgBox(QStringLiteral("You may safely delete this program (REMOVER.EXE) after you press "
                                 "the \"OK\" button, if you no longer need it..."),
                  forms::vbInformation, Title);
    // Stays the last step, since it unloads the very form this method belongs to.
    endProgram();
}

// Looks at what is left in the target folder once the removal has run, and offers to clear it or
// tells the user what remains. CmdRemove_Click calls it only if nothing has been cancelled so far,
// and it returns early if that changes on the way.
void RemoveFrm::closingChecks()
{
    // The name is appended without a separator, so TargetFolder must end in a backslash:
    // "C:\Demo\" gives "C:\Demo\REMOVER.EXE".
    const QString remover = TargetFolder + QStringLiteral("REMOVER.EXE");
    // The question comes up only for a copy in another folder than the running one; when both
    // folders are the same, the file found would be the running program itself. The tests stop at
    // the first that fails, so no box appears without a file to delete.
    if (TargetFolder.compare(AppPath, Qt::CaseInsensitive) != 0 && NormalFileExists(remover) &&
        forms::MsgBox(
            QStringLiteral("There is another copy of REMOVER.EXE in the application folder "
                           "that you are removing.") +
                rt::vbCrLf2 + QStringLiteral("Do you want to delete this file?"),
            forms::vbYesNo | forms::vbQuestion, Title) == forms::vbYes)
        DeleteToRecycleBin(remover, false);
    if (removalCancelled())
        return;
    win::DWORD error = win::ERROR_SUCCESS;
    // Listed after the question above, so a copy deleted there no longer counts as left over.
    const QList<platform::files::ListedFile> files = platform::files::listFiles(
        TargetFolder, {QStringLiteral("*.*")}, win::FILE_ATTRIBUTE_HIDDEN, error);
    const QStringList folders =
        platform::files::listFolders(TargetFolder, {QStringLiteral("*")}, error);
    forms::DoEvents();
    if (removalCancelled())
        return;
    // Three outcomes. No files and no folders: offer to delete the folder. Exactly one file, no
    // folders, and that file is REMOVER.EXE: explain how to finish by hand, which is also where
    // answering No above leads. Anything else is a leftover: a lone readme.txt fails the name
    // test, and REMOVER.EXE beside one subfolder fails the folder test.
    if (files.isEmpty() && folders.isEmpty()) {
        if (forms::MsgBox(QStringLiteral("The current directory is empty:") + rt::vbCrLf2 +
                              TargetFolder + rt::vbCrLf2 +
                              QStringLiteral("Delete this directory now?"),
                          forms::vbYesNo | forms::vbQuestion, Title) == forms::vbYes)
            removeEmptyFolder(TargetFolder);
    } else if (files.size() == 1 && folders.isEmpty() && NormalFileExists(remover)) {
        forms::MsgBox(QStringLiteral("REMOVER.EXE is the only file left in the application "
                                     "directory.") +
                          rt::vbCrLf2 + remover + rt::vbCrLf2 +
                          QStringLiteral("You may manually delete this file and then remove the "
                                         "directory that it was in after the program finishes."),
                      forms::vbInformation, Title);
    } else {
        forms::MsgBox(
            QStringLiteral("Files and/or folders remain in the program directory that could "
                           "not be removed by REMOVER.") +
                rt::vbCrLf2 +
                QStringLiteral("You will need to run REMOVER again or delete these "
                               "file(s) yourself."),
            forms::vbInformation, Title);
    }
}

// Hides the window first so that the message stands alone, then ends through endProgram, whose
// flag keeps closeEvent from showing the message again.
void RemoveFrm::CmdCancel_Click()
{
    hide();
    forms::DoEvents();
    ShowCancelledMessage();
    endProgram();
}

void RemoveFrm::closeEvent(QCloseEvent *event)
{
    // A close the program itself started, or one that is part of unloading all forms, goes through
    // without a message.
    if (UnloadAllowed || forms::unloadingAll()) {
        event->accept();
        return;
    }
    // Closed from its title bar: the same as Cancel, which ends the program with this close.
    hide();
    forms::DoEvents();
    ShowCancelledMessage();
    // From here on a further close takes the short way above, so the message is shown once.
    UnloadAllowed = true;
    event->accept();
}

void RemoveFrm::keyPressEvent(QKeyEvent *event)
{
    // Escape presses the window's cancel button, as it does in a dialog.
    if (event->key() == Qt::Key_Escape && CmdCancel->isEnabled()) {
        // Goes through the button's clicked signal, so Escape runs the same CmdCancel_Click as the
        // mouse.
        CmdCancel->click();
        return;
    }
    // Other keys, and Escape while Cancel is locked, get the default handling.
    QWidget::keyPressEvent(event);
}
