/*
 * Lets the user pick image files in a folder and has them copied to the floppy drive. The
 * constructor passes a filled Design to the base class, adds its own buttons, connects them, and
 * only then runs Form_Load, which opens the starting folder and marks the current image.
 * CmdCopy_Click turns the marks in File1 into a list of names and a byte total, puts both through
 * a series of refusals, asks for confirmation and hands the work to FloppyCopy. MainModule's
 * FileTitleTemp and DialogResult are shared with the rest of the program and are overwritten here.
 */
#include "frmPutOnFloppy.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FloppyDialog.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"

#include <QPushButton>

namespace {

constexpr int floppyPicture = 105;

// Puts a CrLf2 between paragraphs and none after the last, so a single paragraph comes back
// unchanged.
QString joined(std::initializer_list<QString> paragraphs)
{
    return QStringList(paragraphs).join(MainModule::CrLf2);
}

// Restoring the pointer belongs here because CmdCopy_Click sets the hourglass before its checks
// and leaves through this function when one of them refuses.
void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation);
    forms::setMousePointer(forms::vbDefault);
}

// A free function, since the base class needs the finished Design before any member of
// frmPutOnFloppy has been constructed.
FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Copy Images To Floppy");
    d.helpTopic = frmPutOnFloppy::HelpContextID;
    d.helpButton = true;
    d.picture = floppyPicture;
    d.pictureTip = QStringLiteral("Select file(s) to copy to floppy.");
    d.fileHeading = QStringLiteral("Select file(s) to put on floppy disk:");
    d.pattern = FloppyDialog::Pattern;
    d.cancelTip = QStringLiteral("Don't copy any images.");
    return d;
}

} // namespace

frmPutOnFloppy::frmPutOnFloppy() : FileManagementDialog(design())
{
    // Several files can be marked at once; the byte total and the Select All, Select None and
    // Invert buttons all build on this.
    File1->setMultiSelect(forms::vbMultiSelectSimple);
    Drive1->setToolTip(QStringLiteral("Click to select drive."));
    // The place numbers skip 2 and 6, which fall between Copy and Cancel, the three selection
    // buttons, and Help.
    CmdCopy = addButton("CmdCopy", QStringLiteral("C&opy"), 0,
                        QStringLiteral("Copy the selected images to a floppy disk."));
    makeDefault(*CmdCopy);
    placeButton(*CmdCancel, 1);
    CmdAll = addButton("CmdAll", QStringLiteral("Select &All"), 3,
                       QStringLiteral("Select all of the images."));
    CmdNone = addButton("CmdNone", QStringLiteral("Select &None"), 4,
                        QStringLiteral("Select none of the images."));
    CmdInverse =
        addButton("CmdInverse", QStringLiteral("&Invert"), 5, QStringLiteral("Invert selections."));
    placeButton(*CmdHelp, 7);
    // Focus starts on Cancel and Tab leads from there to Copy, although Copy is the button made
    // default above.
    setTabOrder(CmdCancel, CmdCopy);
    CmdCancel->setFocus();

    connect(CmdCopy, &QPushButton::clicked, this, &frmPutOnFloppy::CmdCopy_Click);
    connect(CmdAll, &QPushButton::clicked, this, &frmPutOnFloppy::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &frmPutOnFloppy::CmdNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &frmPutOnFloppy::CmdInverse_Click);
    connect(File1, &forms::FileListBox::MouseMove, this, &frmPutOnFloppy::File1_MouseMove);

    // Comes last because it fills controls made above. Run from this constructor, a virtual call
    // to Dir1_Change also reaches the override in this class, which it would not do from the base
    // constructor.
    Form_Load();
}

frmPutOnFloppy::~frmPutOnFloppy() = default;

void frmPutOnFloppy::Form_Load()
{
    fillFolderCombo();
    // Kept in capitals so that the search below ignores case: "Photo.jpg" in the list matches
    // "PHOTO.JPG".
    MainModule::FileTitleTemp = ModuleIO::GetFileNamePart(MainModule::CurrentImageFile).toUpper();
    // The unsaved new image in the temporary folder is never offered: the lists then stay in
    // the current folder.
    openCurrentImageFolder();
    File1->refresh();
    const int count = File1->listCount();
    // With an empty title the loop does not run and no file is marked. Otherwise the first match
    // is marked and the search ends.
    for (int index = 0; index < count && !MainModule::FileTitleTemp.isEmpty(); ++index) {
        if (File1->list(index).toUpper() == MainModule::FileTitleTemp) {
            File1->setSelected(index, true);
            break;
        }
    }
    selectFolderComboItem();
    forms::setMousePointer(forms::vbDefault);
}

// Makes the first file current but leaves it unmarked, so that opening a folder does not by itself
// put a file in the copy. The unmarking follows the move, in case the move marks the row. An empty
// list has no row 0 and is skipped.
void frmPutOnFloppy::Dir1_Change()
{
    if (File1->listCount() > 0) {
        File1->setListIndex(0);
        File1->setSelected(0, false);
    }
}

void frmPutOnFloppy::CmdFF_Click()
{
    m_kit->CmdFF_Click();
}

void frmPutOnFloppy::CmdAll_Click()
{
    selectAll(QStringLiteral("There are no files in the source directory to select..."));
}

void frmPutOnFloppy::CmdNone_Click()
{
    selectNone();
}

void frmPutOnFloppy::CmdInverse_Click()
{
    invertSelection();
}

// The checks run from the cheapest to the one that needs the disk, and each refusal returns with
// the dialog still open and the marks untouched. The window is hidden only after the user has said
// yes.
void frmPutOnFloppy::CmdCopy_Click()
{
    // Has to stand before DoEvents, which handles waiting events and could let a second click in
    // while the first is still being worked on.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (File1->listCount() == 0)
        return notice(QStringLiteral("There are no valid image files in the selected directory, "
                                     "nothing to copy..."));
    // A copy of the setting, so that the checks, the question and the copy all mean the same drive
    // even if the setting changes while a message is open.
    const QString drive = MainModule::DefaultFloppy;
    // The files are reached by the folder's own spelling; the comparison and the messages use
    // capitals.
    const QString folder = folderPath();
    const QString shownFolder = folder.toUpper();
    QStringList chosen;
    // Counted in 64 bits: a selection of several large files must not wrap round to a figure
    // that fits the disk.
    qint64 total = 0;
    const int count = File1->listCount();
    for (int index = 0; index < count; ++index) {
        if (!File1->selected(index))
            continue;
        chosen << File1->list(index);
        rt::Error error;
        const qint64 length = rt::FileLen(folder + File1->list(index), &error);
        // A file whose length cannot be read stays in the selection but adds nothing to the total.
        if (!error.failed())
            total += length;
    }
    if (chosen.isEmpty())
        return notice(QStringLiteral("No source files are selected, nothing to copy..."));
    // Only the whole path counts: a folder below the root of the floppy differs from the drive and
    // passes.
    if (drive.toUpper() == shownFolder)
        return notice(QStringLiteral("The source and destination paths are the same, no need to "
                                     "copy images to selected destination..."));
    // The list is not empty here, so false means two or more files; the flag picks the singular or
    // plural wording from here on.
    const bool one = chosen.size() == 1;
    // Needs no disk in the drive. A total of 1457664 bytes passes, 1457665 is refused.
    if (total > FloppyCapacity)
        return notice(
            one ? joined({QStringLiteral("The selected file is too large too fit on a 1.4 "
                                         "megabyte floppy disk."),
                          QStringLiteral("Unable to copy file...")})
                : joined({QStringLiteral("The selected files are too large too fit on a 1.4 "
                                         "megabyte floppy disk."),
                          QStringLiteral("Reduce the number of files to copy and then try "
                                         "again...")}));
    const double space = ModuleIO::GetDiskFreeBytes(drive);
    if (space == 0)
        return notice(joined({QStringLiteral("The current floppy disk may be full, un-formatted "
                                             "or not present in the drive."),
                              QStringLiteral("Insert another disk and then try again...")}));
    // -1: the free space could not be told, so it does not stop the copy.
    if (space != -1 && double(total) > space)
        return notice(
            one ? joined({QStringLiteral("There is not enough room on the destination disk to "
                                         "fit the selected file."),
                          QStringLiteral("Free some space and then try again...")})
                : joined({QStringLiteral("There is not enough room on the destination disk to "
                                         "fit the selected files."),
                          QStringLiteral("Reduce the number of files to copy and then try "
                                         "again...")}));
    // One file is asked about by name, several by their number, grouped in thousands: 1234 files
    // read as "1,234".
    const QString question =
        one ? joined({QStringLiteral("Copy the file:"), chosen.last(),
                      QStringLiteral("...to floppy disk ") + drive + QStringLiteral(" ?")})
            : QStringLiteral("Copy ") +
                  rt::Format(double(chosen.size()), QStringLiteral("###,###")) +
                  QStringLiteral(" files to floppy disk ") + drive + QStringLiteral(" ?");
    MainModule::DialogResult = forms::MsgBox(question, forms::vbQuestion | forms::vbYesNo);
    if (MainModule::DialogResult != forms::vbYes) {
        // This way out does not pass through notice, so the pointer is restored by hand.
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    // The waiting events are handled right after hiding, so the window is gone from the screen
    // before the disk is checked.
    hide();
    forms::DoEvents();
    if (!FloppyCopy::waitForDisk(*this, drive))
        return;
    // The files are read through .from, which keeps the folder's real spelling; .shownFrom is the
    // capitalised form and would miss files where case matters.
    FloppyCopy::copy(*this, {.names = chosen,
                             .from = folder,
                             .to = drive,
                             .shownFrom = shownFolder,
                             .shownTo = drive,
                             .replaceQuestion = QStringLiteral("Replace this file with the one "
                                                               "currently selected?"),
                             .cancelled = QStringLiteral("File copy was canceled, all files "
                                                         "were not copied...")});
}
