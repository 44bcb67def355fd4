// The slide show file commands of the main window: open a show, append further shows to it,
// edit its paths, list its files and write the merge as a new show.

#include "frmMain.h"

#include "UtilityModule.h"
#include "UtilityShow.h"
#include "frmEditPath.h"
#include "frmSelectView.h"

#include "CommonDialog.h"
#include "Controls.h"
#include "Forms.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"

#include "Drives.h"
#include "RuntimeFormat.h"
#include "RuntimeText.h"

#include <QComboBox>
#include <QPushButton>

namespace {

using namespace UtilityModule;

const QString &Para = rt::vbCrLf2;
// Limit on the files in the append list; the opened show itself is not counted.
constexpr int MaxAppends = 100;

int ask(const QString &text, int style)
{
    DialogResult = forms::MsgBox(text, style, Title);
    return DialogResult;
}

// Two paths name the same file: the same text without regard to case, or the same file of
// this machine however it is reached (another drive letter standing for the same folder, or
// another spelling of a name that is found without regard to case).
bool sameFile(const QString &a, const QString &b)
{
    // The cheap comparison comes first and also works for files that do not exist yet, such as a
    // new name from the save dialog.
    if (a.compare(b, Qt::CaseInsensitive) == 0)
        return true;
    const platform::ResolvedPath first = platform::resolvePath(a);
    const platform::ResolvedPath second = platform::resolvePath(b);
    // Both files must exist and have a resolved path. Without the empty test, two paths that could
    // not be resolved would compare equal and pass for one file.
    return first.exists && second.exists && !first.hostPath.isEmpty() &&
           first.hostPath == second.hostPath;
}

// Shared by the two commands that read a show. CmdCreateSS_Click sets its own flags, because there
// the file need not exist.
long openFlags()
{
    return forms::cdlOFNFileMustExist | forms::cdlOFNHideReadOnly | forms::cdlOFNLongNames |
           forms::cdlOFNHelpButton;
}

} // namespace

// Starts over with a new source show. Nothing in the window changes until the dialog has returned
// a file, so Cancel leaves the current show and its append list as they were.
void frmMain::CmdOpenSS_Click()
{
    if (forms::isBusy())
        return;
    prepareFileDialog(QStringLiteral("Open Slide Show File"), 470);
    CommonDialog1->setFlags(openFlags());
    // Makes Cancel come back from ShowOpen as a nonzero result, which the test below relies on.
    CommonDialog1->setCancelError(true);
    if (CommonDialog1->ShowOpen() != 0)
        return;
    const QString path = CommonDialog1->FileName();

    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The appends belonged to the previous show. Putting the prompt back as item 0 is also what
    // tells the other commands that nothing is appended.
    resetAppendList();
    ComboAppend->setToolTip(QString());
    ComboAppend->setEnabled(false);
    lblCreateSS->setText(
        QStringLiteral("-- Select path and name of new .PXS slide show file to create."));
    lblCreateSS->setToolTip(QString());
    lblFilePaths->setText(QStringLiteral("No"));
    lblAppendVer->setText(QStringLiteral("None"));
    // More than display: CmdAppendSS_Click and CmdCreateSS_Click read this text back as the path
    // of the opened show, so it must stay the plain path.
    lblSourceSS->setText(path);
    lblSourceSS->setToolTip(path);
    for (QPushButton *button : {CmdEditSSPaths, CmdAppendSS, CmdCreateSS, CmdFilenames})
        button->setEnabled(true);

    const UtilityShow::ReadReport report = UtilityShow::ReadShowForEdit(path);
    if (report.magicRead)
        lblSourceVer->setText(report.version);
    ModuleSlides::SlideCount = qint16(UtilityShow::countSlides());
    lblSlides->setText(UtilityShow::slidesText(ModuleSlides::SlideCount));
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::CmdAppendSS_Click()
{
    if (forms::isBusy())
        return;
    // The prompt takes up item 0 while no file is appended, so the count is 1 for an empty list.
    // Every use of the list has to rule this case out first.
    const bool prompt = ComboAppend->itemText(0) == appendPrompt();
    // With 99 files the hundredth is still accepted; with 100 the command stops before the dialog
    // opens.
    if (!prompt && ComboAppend->count() >= MaxAppends) {
        ask(QStringLiteral("You can only append ") +
                rt::Format(double(MaxAppends), QStringLiteral("###,###")) +
                QStringLiteral(" files at a time.") + Para +
                QStringLiteral("Create this slide show file, open it, and then try again..."),
            forms::vbInformation);
        return;
    }
    prepareFileDialog(QStringLiteral("Select Slide Show File"), 480);
    CommonDialog1->setFlags(openFlags());
    CommonDialog1->setCancelError(true);
    if (CommonDialog1->ShowOpen() != 0)
        return;
    const QString path = CommonDialog1->FileName();

    // Appending the source to itself is allowed once confirmed, unlike writing over it in
    // CmdCreateSS_Click.
    if (sameFile(path, lblSourceSS->text()) &&
        ask(QStringLiteral("The file to append is the same as the source file.") + Para +
                QStringLiteral("Append this file anyway?"),
            forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
        return;
    if (!prompt) {
        for (int i = 0; i < ComboAppend->count(); ++i) {
            if (!sameFile(ComboAppend->itemText(i), path))
                continue;
            if (ask(QStringLiteral("The file you selected is already in your list of files to "
                                   "append.") +
                        Para + QStringLiteral("Append this file again?"),
                    forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
                return;
            // One confirmation is enough: a file that is already in the list three times raises
            // the question once.
            break;
        }
    }

    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The prompt has to go before the first path is added. If it stayed at item 0, the list would
    // still count as empty and CmdCreateSS_Click would skip its check of the appended files.
    if (prompt)
        ComboAppend->clear();
    ComboAppend->addItem(path);
    ComboAppend->setCurrentIndex(ComboAppend->count() - 1);
    ComboAppend->setToolTip(path);
    ComboAppend->setEnabled(true);
    const UtilityShow::ReadReport report = UtilityShow::ReadShowToAppend(path);
    if (report.magicRead)
        lblAppendVer->setText(report.version);
    lblSlides->setText(UtilityShow::slidesText(ModuleSlides::SlideCount));
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::ComboAppend_Click()
{
    ComboAppend->setToolTip(ComboAppend->currentText());
}

void frmMain::CmdEditSSPaths_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::Form<frmEditPath>::showModal();
    forms::setMousePointer(forms::vbDefault);
}

void frmMain::CmdFilenames_Click()
{
    forms::Form<frmSelectView>::showModal();
}

void frmMain::CmdCreateSS_Click()
{
    if (forms::isBusy())
        return;
    prepareFileDialog(QStringLiteral("Create Slide Show File"), 500);
    // No must-exist flag, since a new name is the usual case, and no overwrite prompt from the
    // dialog, since the question about replacing a file is asked further down, after the refusals.
    CommonDialog1->setFlags(forms::cdlOFNHideReadOnly | forms::cdlOFNLongNames |
                            forms::cdlOFNHelpButton);
    CommonDialog1->setCancelError(true);
    if (CommonDialog1->ShowSave() != 0)
        return;
    const QString path = CommonDialog1->FileName();

    // Refused outright, with no option to go on. The appended files are protected in the same way
    // below, so a show that went into the merge is not overwritten by it.
    if (sameFile(path, lblSourceSS->text())) {
        ask(QStringLiteral("You may not replace the opened slide show file, choose another "
                           "filename and then try again..."),
            forms::vbInformation);
        return;
    }
    if (ComboAppend->itemText(0) != appendPrompt()) {
        for (int i = 0; i < ComboAppend->count(); ++i) {
            if (sameFile(ComboAppend->itemText(i), path)) {
                ask(QStringLiteral("You may not replace a slide show file you have specified to "
                                   "append, choose another filename and then try again..."),
                    forms::vbInformation);
                return;
            }
        }
    }
    // Looked up once and used by both tests below. A new name passes both, so an incomplete merge
    // can still be saved as a new file.
    const bool exists = platform::resolvePath(path).exists;
    // A merge that is missing part of a show must not take the place of a file the user has:
    // it may hold exactly the slides that could not be read.
    if (exists && !UtilityShow::ShowReadWhole) {
        ask(QStringLiteral("A slide show file could not be read whole, so the new slide show "
                           "file would be incomplete.") +
                Para +
                QStringLiteral("It will not replace an existing file, choose a new filename and "
                               "then try again..."),
            forms::vbExclamation);
        return;
    }
    if (exists && ask(QStringLiteral("The specified filename already exists:") + Para + path +
                          Para + QStringLiteral("Do you want to replace this file?"),
                      forms::vbYesNo | forms::vbQuestion) == forms::vbNo)
        return;

    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    lblCreateSS->setText(path);
    lblCreateSS->setToolTip(path);
    const QString name = ModuleIO::GetFileNamePart(path);
    // Folder and name go in separately, the folder with its backslash: D:\Shows\New.pxs has 16
    // characters, the name 7, so the first 9 are D:\Shows\.
    UtilityShow::WriteShowFile(path.left(path.size() - name.size()), name);
    forms::setMousePointer(forms::vbDefault);
}
