/*
 * Builds and runs the dialog that copies chosen files from the floppy's root to a folder picked in
 * the right pane. The constructor lays out the floppy pane, takes the destination controls from a
 * FolderDialogKit and ends in Form_Load(), which reads the disk and picks the starting folder. The
 * Copy button and the callback given to the drag both lead to CmdCopy_Click(), which checks the
 * selection and paths, asks, hides the dialog and hands over to FloppyCopy. LastCopyToPath carries
 * the destination from one confirmed copy to the next opening.
 */
#include "frmCopyFloppy.h"

#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "FolderTransfer.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Twips.h"

#include <QPushButton>

namespace {

// The design, in twips: the floppy's files on the left, the destination on the right and the
// Copy and Cancel buttons under both.
constexpr int dialogWidth = 10680;
constexpr int dialogHeight = 6720;
constexpr int paneWidth = 5040;
constexpr int sourceLeft = 120;
// The right pane ends at 5520 + 5040 = 10560, 120 short of the dialog's width, which matches the
// margin on the left.
constexpr int destinationLeft = 5520;
// The buttons end at 6180 + 375 = 6555, which leaves 165 twips below them.
constexpr int buttonTop = 6180;
constexpr int buttonHeight = 375;

QString withBackslash(QString folder)
{
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

// Ends a copy that a check has stopped: CmdCopy_Click() has set the hourglass by then, and the
// normal pointer returns once the box is closed.
void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbInformation);
    forms::setMousePointer(forms::vbDefault);
}

} // namespace

frmCopyFloppy::frmCopyFloppy()
    : FloppyDialog(QStringLiteral("Copy Image(s) From Floppy Drive"), HelpContextID, dialogWidth,
                   dialogHeight)
{
    FolderDialogKit::heading(*this, "Label5", QStringLiteral("Select File(s):"), sourceLeft, 120,
                             paneWidth);
    // The height of 4950 puts the bottom edge at 5355, level with the folder list on the right
    // (1140 + 4215).
    forms::moveInTwips(*File1, sourceLeft, 405, paneWidth, 5055 - 405 + 300);
    const auto sourceButton = [this](const char *name, const QString &caption, int left, int width,
                                     const QString &tip) {
        QPushButton *button = forms::button(*this, name, caption, {}, tip);
        // The top is 5820 - 375 + 120 = 5565, so the row ends at 5940, 240 above the Copy and
        // Cancel buttons.
        forms::moveInTwips(*button, left, 5820 - buttonHeight + 120, width, buttonHeight);
        return button;
    };
    // "Read Another Disk" is the longest caption: it takes what the others leave.
    CmdAll = sourceButton("CmdAll", QStringLiteral("Select &All"), sourceLeft, 1080,
                          QStringLiteral("Select all files."));
    CmdNone = sourceButton("CmdNone", QStringLiteral("Select &None"), sourceLeft + 1120, 1200,
                           QStringLiteral("Don't select any files."));
    CmdInverse = sourceButton("CmdInverse", QStringLiteral("&Invert"), sourceLeft + 2360, 900,
                              QStringLiteral("Invert selections."));
    // Runs from 3420 to 5160, the right edge of the pane (120 + 5040), with a gap of 40 after
    // Invert as between the other buttons.
    CmdNewDisk = sourceButton("CmdNewDisk", QStringLiteral("&Read Another Disk"), sourceLeft + 3300,
                              1740, QStringLiteral("Read the contents of another floppy disk."));

    FolderDialogKit::heading(*this, "Frame2", QStringLiteral("Select Destination Folder:"),
                             destinationLeft, 120, paneWidth);
    FolderDialogKit::Setup setup;
    setup.Drive1 = QRect(destinationLeft, 450, paneWidth - 480, 315);
    setup.CmdFF = QRect(destinationLeft + paneWidth - 420, 420, 420, 375);
    setup.Dir1 = QRect(destinationLeft, 1140, paneWidth, 4215);
    setup.CmdNew = QRect(destinationLeft, 5445, 495, 375);
    // The kit makes the destination controls, and the members set below are further names for the
    // same objects. It must therefore exist before they are assigned, and a change through either
    // name shows in both.
    m_destination = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    FolderDialogKit::heading(*this, "Label2", QStringLiteral("Select Directory:"), destinationLeft,
                             870, paneWidth);
    Drive2 = m_destination->Drive1;
    Drive2->setObjectName(QStringLiteral("Drive2"));
    Drive2->setToolTip(QStringLiteral("Click here to select the \"destination\" drive."));
    ImageCombo1 = m_destination->ImageCombo1;
    ImageListDrv = m_destination->ImageListDrv;
    Dir2 = m_destination->Dir1;
    Dir2->setObjectName(QStringLiteral("Dir2"));
    CmdFF = m_destination->CmdFF;
    CmdFF->setToolTip(QStringLiteral("Change directory to your Favorite Folder."));
    QuickFolderPopup = m_destination->QuickFolderPopup;
    // The destination pane lists no files: File1 is the floppy's.
    m_destination->File1->setObjectName(QString());
    m_destination->File1->hide();
    m_destination->File1->setFocusPolicy(Qt::NoFocus);
    CmdNewFolder = m_destination->CmdNew;
    CmdNewFolder->setObjectName(QStringLiteral("CmdNewFolder"));
    CmdNewFolder->setToolTip(QStringLiteral("Create a new folder in the currently selected "
                                            "\"destination\" directory."));

    CmdCopy = forms::button(*this, "CmdCopy", QStringLiteral("C&opy"), {},
                            QStringLiteral("Copy the selected files to the selected destination."));
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {},
                              QStringLiteral("Click here to cancel file copy."));
    CmdCopy->setDefault(true);
    QFont bold = CmdCopy->font();
    bold.setBold(true);
    CmdCopy->setFont(bold);
    // Copy runs from 7170 to 8805 and Cancel from 8925 to 10560, so they stand 120 apart and end
    // level with the pane above.
    forms::moveInTwips(*CmdCopy, destinationLeft + paneWidth - 2 * 1635 - 120, buttonTop, 1635,
                       buttonHeight);
    forms::moveInTwips(*CmdCancel, destinationLeft + paneWidth - 1635, buttonTop, 1635,
                       buttonHeight);
    // Tab goes on to Copy from Cancel, which Form_Load() gives the focus.
    setTabOrder(CmdCancel, CmdCopy);

    connect(CmdAll, &QPushButton::clicked, this, &frmCopyFloppy::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &frmCopyFloppy::CmdNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &frmCopyFloppy::CmdInverse_Click);
    connect(CmdNewDisk, &QPushButton::clicked, this, &frmCopyFloppy::CmdNewDisk_Click);
    connect(CmdCopy, &QPushButton::clicked, this, &frmCopyFloppy::CmdCopy_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmCopyFloppy::CmdCancel_Click);
    connect(File1, &forms::FileListBox::KeyUp, this, &frmCopyFloppy::File1_KeyUp);
    connect(File1, &forms::FileListBox::MouseDown, this, &frmCopyFloppy::File1_MouseDown);
    // Through this callback a copy started by dragging meets the same checks and the same question
    // as one started by the button.
    m_drag = new FolderTransfer::Drag(
        *File1, *Dir2, [this] { CmdCopy_Click(); }, this);
    // The signal carries four values and the drag wants just the position. With m_drag as the
    // context the connection ends when the drag object does.
    connect(File1, &forms::FileListBox::MouseUp, m_drag,
            [this](int, int, double x, double y) { m_drag->MouseUp(x, y); });

    // Comes last because it uses File1, m_destination and CmdCancel, which have to exist by then.
    Form_Load();
}

frmCopyFloppy::~frmCopyFloppy() = default;

void frmCopyFloppy::Form_Load()
{
    // With an unreadable floppy no starting folder is looked for, since Form_Activate() closes the
    // dialog soon after it is shown.
    if (pointAtFloppy()) {
        const QString &last = MainModule::LastCopyToPath;
        const QString &image = MainModule::CurrentImageFile;
        bool placed = false;
        // The last destination goes before the current image's folder. If it is set but cannot be
        // opened, the image's folder is not tried and AppPath is used.
        if (!last.isEmpty()) {
            placed = m_destination->moveTo(last);
        } else if (!image.isEmpty()) {
            const QString name = ModuleIO::GetFileNamePart(image);
            // Cuts the name off the end and keeps the backslash: C:\PICS\A.BMP has 13 characters
            // and A.BMP has 5, so the first 8 remain, C:\PICS\.
            placed = m_destination->moveTo(image.left(image.size() - name.size()));
        }
        if (!placed)
            m_destination->moveTo(MainModule::AppPath);
    }
    m_destination->fillFolderCombo();
    CmdCancel->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

void frmCopyFloppy::CmdAll_Click()
{
    selectAll(QStringLiteral("There are no files in the source directory to select..."));
}

void frmCopyFloppy::CmdNone_Click()
{
    selectNone();
}

void frmCopyFloppy::CmdInverse_Click()
{
    invertSelection();
}

void frmCopyFloppy::CmdNewDisk_Click()
{
    readAnotherDisk(QStringLiteral("Unable to refresh file list."), true);
}

void frmCopyFloppy::CmdNewFolder_Click()
{
    m_destination->CmdNew_Click();
}

void frmCopyFloppy::CmdFF_Click()
{
    m_destination->CmdFF_Click();
}

QString frmCopyFloppy::shownDestination() const
{
    return withBackslash(Dir2->path()).toUpper();
}

void frmCopyFloppy::CmdCopy_Click()
{
    // Events run further down while the copy is under way, and the drag can call this too, so a
    // call that comes while the program is busy is ignored.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString source = MainModule::DefaultFloppy;
    // Tested before the selection, because an empty list has no selected names either and would
    // get the less fitting message.
    if (File1->listCount() == 0)
        return notice(QStringLiteral("There are no valid image files in the root directory of "
                                     "the floppy, nothing to copy..."));
    // The names are taken once: the copy goes by them even when the disk was changed since.
    const QStringList chosen = selectedNames();
    if (chosen.isEmpty())
        return notice(QStringLiteral("No source files are selected, nothing to copy..."));
    const QString shown = shownDestination();
    if (shown == source.toUpper())
        return notice(QStringLiteral("The source and destination paths are the same, no need to "
                                     "copy images to selected destination..."));
    MainModule::DialogResult =
        forms::MsgBox(FolderTransfer::question(QStringLiteral("Copy"), chosen, shown),
                      forms::vbQuestion | forms::vbYesNo);
    // After No the dialog stays open with its selection, so the user can change something and try
    // again.
    if (MainModule::DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    // The dialog does not come back from here: waitForDisk() unloads it when it gives false, and
    // copy() unloads it on its ways out. Nothing after those calls may use its controls, so the
    // destination is read before them.
    hide();
    forms::DoEvents();
    // Remembered as the folder is spelled on disk, as the Copy Image(s) dialog remembers it:
    // the capitals are for showing, and a Linux folder name differs from its capitals.
    const QString destination = withBackslash(Dir2->path());
    // Stored before the disk check, so a copy given up there still leaves this folder as the next
    // starting point.
    MainModule::LastCopyToPath = destination;
    if (!FloppyCopy::waitForDisk(
            *this, source,
            joined({QStringLiteral("There are no files on the floppy disk to copy."),
                    QStringLiteral("Insert correct disk and then try again...")})))
        return;
    // The files go to `destination` as spelled on disk, while the replace question shows the same
    // folder in capitals.
    FloppyCopy::copy(*this, {.names = chosen,
                             .from = source,
                             .to = destination,
                             .shownFrom = source,
                             .shownTo = shown,
                             .replaceQuestion = QStringLiteral("Replace this file with the one "
                                                               "on the floppy?"),
                             .cancelled = QStringLiteral("Filecopy was canceled, all files "
                                                         "were not copied...")});
}

void frmCopyFloppy::File1_KeyUp(int keyCode, int)
{
    // Delete works on the entry at the caret and does not go by the selection that the copy uses.
    if (keyCode == forms::VK_DELETE)
        FolderTransfer::deleteFileAtCaret(*File1, true);
}

void frmCopyFloppy::Form_Unload()
{
    // The base step runs first, so the hourglass is up and waiting events are handled before the
    // folder is kept. closeEvent() reaches this override through its virtual call.
    FloppyDialog::Form_Unload();
    // The destination is the folder the user goes on with.
    m_destination->keepCurrentFolder();
}

void frmCopyFloppy::File1_MouseDown(int, int shift, double, double)
{
    m_drag->MouseDown(shift);
}

void frmCopyFloppy::endDrag(QWidget *target)
{
    // The state of a drag lives in m_drag; the dialog just passes on what happens to it, from the
    // press on File1 to the drop on Dir2.
    m_drag->endDrag(target);
}

bool frmCopyFloppy::dragging() const
{
    return m_drag->dragging();
}

void frmCopyFloppy::Dir2_DragDrop()
{
    m_drag->DragDrop();
}
