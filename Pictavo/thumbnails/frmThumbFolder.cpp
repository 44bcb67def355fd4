/*
 * Offers a folder and hands all the names in its file list to the shared build. Form_Load picks
 * the starting folder and brings the count text up to date, and later folder changes refresh that
 * text through File1_PathChange. CmdOK_Click checks the number of files before it builds, and a
 * refusal leaves both the dialog and the thumbnail list as they were. A folder from the command
 * line takes the same route, with Form_Activate pressing OK once.
 */
#include "frmThumbFolder.h"

#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "MainModuleThumbnails.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFormat.h"

#include <QLabel>
#include <QTimer>

using namespace MainModule;

// The file selection dialog uses this pattern too, so a change here alters what both dialogs list.
const QString frmThumbFolder::Pattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.avi;"
                   "*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");

namespace {

FileManagementDialog::Design design()
{
    FileManagementDialog::Design d;
    d.caption = QStringLiteral("Thumbnail Browser - [Select Folder to Browse]");
    d.helpTopic = frmThumbFolder::HelpContextID;
    d.helpButton = true;
    d.pattern = frmThumbFolder::Pattern;
    d.paneBottom = 5400;
    d.height = 5955;
    d.cancelTip = QStringLiteral("Don't show thumbnails.");
    return d;
}

} // namespace

frmThumbFolder::frmThumbFolder()
    : ThumbnailListDialog(design(),
                          QStringLiteral("Click here to show thumbnails of images in the "
                                         "selected folder."),
                          QStringLiteral("Select a folder and then press the \"OK\" button to "
                                         "view thumbnails."))
{
    setObjectName(QStringLiteral("frmThumbFolder"));
    File1->setHiddenFiles(false);
    File1->setSystemFiles(true);
    // Connected before Form_Load, so path changes made while the starting folder is being opened
    // already reach the count text.
    connect(File1, &forms::FileListBox::PathChange, this, &frmThumbFolder::File1_PathChange);
    Form_Load();
}

frmThumbFolder::~frmThumbFolder() = default;

void frmThumbFolder::Form_Load()
{
    fillFolderCombo();
    // The drive is switched first, from the first two characters (C: out of C:\Pics), and the
    // folder is set only if that worked. ThumbnailCmdFolder is not cleared here, because
    // Form_Activate still needs it to decide whether to press OK.
    if (!ThumbnailCmdFolder.isEmpty()) {
        // A folder that cannot be reached leaves the lists on the current folder.
        if (!Drive1->setDrive(ThumbnailCmdFolder.left(2)).failed())
            (void)Dir1->setPath(ThumbnailCmdFolder);
    } else {
        openCurrentImageFolder();
    }
    (void)File1->refresh();
    // Called directly so that the count text is right even if opening the folder raised no path
    // change.
    File1_PathChange();
    selectFolderComboItem();
    SortCancelled = false;
    forms::setMousePointer(forms::vbDefault);
}

void frmThumbFolder::Form_Activate()
{
    ThumbnailListDialog::Form_Activate();
    if (ThumbnailCmdFolder.isEmpty() || m_commandLineDone)
        return;
    // Both marks are set before the click is queued. Activation comes again, for instance after a
    // message box closes, and must not press OK a second time; the cleared folder also keeps a
    // later dialog from starting there.
    m_commandLineDone = true;
    ThumbnailCmdFolder.clear();
    // OK is pressed once the activation has returned, as a click would come.
    QTimer::singleShot(0, this, &frmThumbFolder::CmdOK_Click);
}

// May run in addition to the PathChange connection, which does no harm: the handler only reads the
// count and rewrites the label.
void frmThumbFolder::Dir1_Change()
{
    File1_PathChange();
}

// The limit itself still counts as valid: 5000 files are shown as a number, 5001 as too many.
// CmdOK_Click draws the line at the same place.
void frmThumbFolder::File1_PathChange()
{
    const int n = File1->listCount();
    QString text;
    if (n == 0)
        text = QStringLiteral("There are no valid files in this folder to view...");
    else if (n == 1)
        text = QStringLiteral("There is one file in this folder to view...");
    else if (n <= MaxThumbnails)
        text = QStringLiteral("There are ") + rt::Format(n, QStringLiteral("###,###")) +
               QStringLiteral(" files in this folder to view...");
    else
        text = QStringLiteral("There are too many files in this folder to view...");
    lblNumFiles->setText(text);
}

void frmThumbFolder::CmdOK_Click()
{
    if (forms::isBusy())
        return;
    (void)File1->refresh();
    // Counted after the refresh, so that the checks and the names below use the list as it now
    // stands.
    const int n = File1->listCount();
    if (n == 0) {
        forms::MsgBox(QStringLiteral("There are no files in the selected folder to browse.") +
                          CrLf2 + QStringLiteral("Select another location and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    if (n > MaxThumbnails) {
        forms::MsgBox(QStringLiteral("There are ") + rt::Format(n, QStringLiteral("###,###")) +
                          QStringLiteral(" files in this folder, you may only browse ") +
                          rt::Format(MaxThumbnails, QStringLiteral("###,###")) +
                          QStringLiteral(" thumbnails at a time.") + CrLf2 +
                          QStringLiteral("Select another folder and then try again..."),
                      forms::vbOKOnly | forms::vbInformation, QStringLiteral("Pictavo"));
        return;
    }
    // The names are copied out before build starts, so the sort does not depend on the list box
    // while events are being processed.
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i)
        names.append(File1->list(i));
    build(names, QStringLiteral("Sorting images, please wait..."));
}
