/*
 * Shows two folder panes, source files on the left and a destination folder on the right, and
 * copies or moves the selected files between them; Kind chooses which. The button and the drag
 * both end in CmdCopy_Click, which checks the selection, asks once, hides the dialog, hands the
 * files one by one to transferOne and closes through finish. m_kit and the inherited controls
 * belong to the source pane, m_destination to the other. MainModule::CopyFilesCaller steers both
 * kinds: zero brings the progress window, and 1 makes a move take the sound browser along.
 */
#include "ImageTransferDialog.h"

#include "Application.h"
#include "Controls.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "FileListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "FolderTransfer.h"
#include "Forms.h"
#include "ImageCombo.h"
#include "ImageList.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleSettings.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "QuickFolderPopup.h"
#include "RuntimeError.h"
#include "RuntimeFiles.h"
#include "Twips.h"
#include "WaitCopyFrm.h"

#include <QMenu>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The design, in twips: the source pane on the left, the destination pane on the right and a
// row of buttons under both.
constexpr int dialogWidth = 10680;
constexpr int dialogHeight = 6720;
constexpr int panesBottom = 5955;
// The source pane runs from 120 to 5160 and this one from 5520 to 10560, which leaves the same
// margin of 120 before the dialog's right edge at 10680.
constexpr int destinationLeft = 5520;
constexpr int paneWidth = 5040;
constexpr int buttonTop = 6180;

QString joined(std::initializer_list<QString> paragraphs)
{
    return QStringList(paragraphs).join(MainModule::CrLf2);
}

QString withBackslash(QString folder)
{
    if (!folder.endsWith(u'\\'))
        folder += u'\\';
    return folder;
}

// The step of a move or copy that failed, in the words of the failure message.
QString failedStep(const platform::files::MoveResult &result)
{
    using platform::files::MoveStep;
    // Each failure text says where the file is now. Place is the one failure after which the
    // source is gone, so it names the kept copy; None is no failure and gives an empty text.
    switch (result.failed) {
    case MoveStep::Source:
        return QStringLiteral("The source file could not be taken; it is unchanged.");
    case MoveStep::Target:
        return QStringLiteral("The destination folder could not take the file; the source file "
                              "is unchanged.");
    case MoveStep::Copy:
        return QStringLiteral("Copying the file to the destination failed; the source file is "
                              "unchanged.");
    case MoveStep::Check:
        return QStringLiteral("The copy in the destination was incomplete and was removed; the "
                              "source file is unchanged.");
    case MoveStep::DeleteSource:
        return QStringLiteral("The file was copied, but the source file could not be deleted; "
                              "the copy was removed again, so the file is only in the source "
                              "folder.");
    case MoveStep::Place:
        return QStringLiteral("The source file was deleted, but the copy could not take its "
                              "name; it is kept as:") +
               MainModule::CrLf2 + result.keptCopy;
    case MoveStep::None:
        break;
    }
    return {};
}

} // namespace

const QString ImageTransferDialog::Pattern =
    QStringLiteral("*.dib;*.bmp;*.gif;*.jpg;*.jif;*.jpe;*.jpeg;*.ico;*.wmf;*.emf;*.rle;*.cur;*.avi;"
                   "*.mpeg;*.mpe;*.mpg;*.mpa;*.enc;*.mov;*.qt;*.m1v;*.mp2");

namespace {

FileManagementDialog::Design sized(FileManagementDialog::Design design)
{
    // Size, headings and pattern are the same for both kinds and overwrite what the caller passed;
    // its caption, help topic, picture and tips pass through. The non-empty file heading is what
    // makes the base class show File1.
    design.width = dialogWidth;
    design.height = dialogHeight;
    design.paneBottom = panesBottom;
    design.folderHeading = QStringLiteral("Select Directory:");
    design.fileHeading = QStringLiteral("Select File(s):");
    design.pattern = ImageTransferDialog::Pattern;
    return design;
}

} // namespace

ImageTransferDialog::ImageTransferDialog(Kind kind, const Design &design,
                                         const char *destinationFavoriteName)
    : FileManagementDialog(sized(design)), m_kind(kind)
{
    const bool move = kind == Kind::Move;
    m_words = move
                  ? Words{QStringLiteral("move"), QStringLiteral("moving"), QStringLiteral("Move"),
                          QStringLiteral("Move was canceled, all files were not moved...")}
                  : Words{QStringLiteral("copy"), QStringLiteral("copying"), QStringLiteral("Copy"),
                          QStringLiteral("File copy was canceled, all files were not copied...")};
    File1->setMultiSelect(forms::vbMultiSelectSimple);
    Label2->setText(QStringLiteral("Select Source File(s):"));

    FolderDialogKit::heading(*this, "Label1", QStringLiteral("Select Destination Folder:"),
                             destinationLeft, 120, paneWidth);
    FolderDialogKit::Setup setup;
    // With the default pane top these places match the source pane: drive row at 405, folder list
    // at 1095. The list ends at 5340 and the New Folder button at 5835, level with the end of the
    // source file list.
    setup.Drive1 = QRect(destinationLeft, 405, paneWidth - 480, 315);
    setup.CmdFF = QRect(destinationLeft + paneWidth - 420, 375, 420, 375);
    setup.Dir1 = QRect(destinationLeft, 1095, paneWidth, 4245);
    setup.CmdNew = QRect(destinationLeft, 5460, 495, 375);
    setup.popup = QuickFolderPopup::Names::secondPane();
    // shareControls is not called for this kit, so Dir1, File1 and CmdFF of the base class keep
    // meaning the source pane; the destination is reached through m_destination, Dir2, Drive2 and
    // ImageCombo2.
    m_destination = new FolderDialogKit(*this, *this, setup, &MainModule::folderPlaces);
    FolderDialogKit::heading(*this, "Label2", QStringLiteral("Select Directory:"), destinationLeft,
                             840, paneWidth);
    Drive2 = m_destination->Drive1;
    Drive2->setObjectName(QStringLiteral("Drive2"));
    ImageCombo2 = m_destination->ImageCombo1;
    ImageCombo2->setObjectName(QStringLiteral("ImageCombo2"));
    m_destination->ImageListDrv->setObjectName(QStringLiteral("ImageListDrv2"));
    Dir2 = m_destination->Dir1;
    Dir2->setObjectName(QStringLiteral("Dir2"));
    m_destination->CmdFF->setObjectName(QString::fromLatin1(destinationFavoriteName));
    // The destination pane lists no files.
    m_destination->File1->setObjectName(QString());
    m_destination->File1->hide();
    CmdNewFolder = m_destination->CmdNew;
    CmdNewFolder->setObjectName(QStringLiteral("CmdNewFolder"));
    CmdNewFolder->setToolTip(QStringLiteral("Create a new folder in the currently selected "
                                            "\"destination\" directory."));

    const auto place = [](QPushButton &button, int left, int width) {
        forms::moveInTwips(button, left, buttonTop, width, buttonHeight);
    };
    CmdAll = forms::button(*this, "CmdAll", QStringLiteral("Select &All"), {},
                           QStringLiteral("Select all files in list."));
    CmdNone = forms::button(*this, "CmdNone", QStringLiteral("Select &None"), {},
                            QStringLiteral("Don't select any files."));
    CmdInverse = forms::button(*this, "CmdInverse", QStringLiteral("&Invert"), {},
                               QStringLiteral("Invert selections."));
    CmdCopy = forms::button(*this, "CmdCopy",
                            move ? QStringLiteral("&Move") : QStringLiteral("C&opy"), {},
                            move ? QStringLiteral("Move the selected files to the selected "
                                                  "destination.")
                                 : QStringLiteral("Copy the selected files to the selected "
                                                  "destination."));
    makeDefault(*CmdCopy);
    place(*CmdAll, 120, 1515);
    place(*CmdNone, 1755, 1515);
    place(*CmdInverse, 3390, 1515);
    // The pane's right edge is at 10560. Cancel takes 8925 to 10560 and this button 7170 to 8805,
    // with 120 between them.
    place(*CmdCopy, destinationLeft + paneWidth - 2 * 1635 - 120, 1635);
    place(*CmdCancel, destinationLeft + paneWidth - 1635, 1635);
    // Cancel comes first in the tab order, so that it has the focus when the dialog opens.
    setTabOrder(CmdCancel, CmdCopy);
    CmdCancel->setFocus();

    connect(CmdCopy, &QPushButton::clicked, this, &ImageTransferDialog::CmdCopy_Click);
    connect(CmdAll, &QPushButton::clicked, this, &ImageTransferDialog::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &ImageTransferDialog::CmdNone_Click);
    connect(CmdInverse, &QPushButton::clicked, this, &ImageTransferDialog::CmdInverse_Click);
    connect(File1, &forms::FileListBox::KeyUp, this, &ImageTransferDialog::File1_KeyUp);
    connect(File1, &forms::FileListBox::MouseMove, this, &ImageTransferDialog::File1_MouseMove);
    connect(File1, &forms::FileListBox::MouseDown, this, &ImageTransferDialog::File1_MouseDown);
    // Dir2 is bound by reference, so the destination pane has to exist by now. A drop runs the
    // same CmdCopy_Click as the button, with its checks and its question.
    m_drag = new FolderTransfer::Drag(
        *File1, *Dir2, [this] { CmdCopy_Click(); }, this);
    connect(File1, &forms::FileListBox::MouseUp, m_drag,
            [this](int, int, double x, double y) { m_drag->MouseUp(x, y); });
    connect(m_destination, &FolderDialogKit::Dir1Changed, this, &ImageTransferDialog::Dir2_Change);
}

ImageTransferDialog::~ImageTransferDialog() = default;

QString ImageTransferDialog::moveFailureText(const platform::files::MoveResult &result)
{
    return failedStep(result);
}

// start is the full path of a file, fallback a folder. The source pane is moved first, because the
// destination falls back on Dir1's folder, and the pickers are set last, when both lists stand
// where they stay.
void ImageTransferDialog::loadPanes(const QString &start, const QString &fallback)
{
    fillFolderCombo();
    m_destination->fillFolderCombo();
    const QString name = ModuleIO::GetFileNamePart(start);
    const QString preselect = name.toUpper();
    bool moved = false;
    if (!start.isEmpty() && start != untitledImagePath())
        moved = m_kit->moveTo(start.left(start.size() - name.size()));
    if (!moved && !fallback.isEmpty())
        m_kit->moveTo(fallback);

    const QString &last = MainModule::LastCopyToPath;
    // The last destination may have been removed or its drive may be absent; when moveTo fails the
    // pane opens on the source folder.
    if (last.isEmpty() || !m_destination->moveTo(last))
        m_destination->moveTo(Dir1->path());

    File1->refresh();
    const int count = File1->listCount();
    int found = -1;
    // The first match ends the loop, and an empty name skips it, as when start is a bare folder.
    for (int index = 0; index < count && found < 0 && !preselect.isEmpty(); ++index) {
        if (File1->list(index).toUpper() == preselect)
            found = index;
    }
    if (found >= 0) {
        File1->setListIndex(found);
    } else if (count > 0) {
        File1->setListIndex(0);
        // The caret stands on the first file but its flag is cleared, so no file is chosen without
        // the user's doing.
        File1->setSelected(0, false);
    }
    selectFolderComboItem();
    ModuleIO::SelectFolderComboItem(Dir2->path(), *ImageCombo2, MainModule::folderPlaces());
}

bool ImageTransferDialog::soundMode() const
{
    // A move counts any non-zero CopyFilesCaller, a copy just the value 1: with 2 the move dialog
    // answers true and the copy dialog false.
    return m_kind == Kind::Move ? MainModule::CopyFilesCaller != 0
                                : MainModule::CopyFilesCaller == 1;
}

void ImageTransferDialog::loadSoundPanes(const QString &caption)
{
    setWindowTitle(caption);
    const MainModule::SoundBrowserLists browser = MainModule::SoundBrowserListsHook();
    // The pattern is set before loadPanes searches File1; otherwise the browser's current entry
    // might be filtered out of the list.
    File1->setPattern(browser.pattern);
    // With no fallback, loadPanes makes no second attempt when the browser's folder cannot be
    // opened.
    loadPanes(withBackslash(browser.folder) + browser.currentEntry, QString());
}

void ImageTransferDialog::sourceFavorite()
{
    m_kit->CmdFF_Click();
}

void ImageTransferDialog::destinationFavorite()
{
    m_destination->CmdFF_Click();
}

void ImageTransferDialog::Dir1_Change()
{
    forms::DoEvents();
    // The first file becomes the current entry, selected or not as it was.
    if (File1->listCount() > 0 && File1->listIndex() < 0) {
        File1->setListIndex(0);
        File1->setSelected(0, false);
    }
}

void ImageTransferDialog::Dir2_Change() {}

void ImageTransferDialog::ImageCombo2_Click()
{
    m_destination->ImageCombo1_Click();
}

void ImageTransferDialog::CmdNewFolder_Click()
{
    m_destination->CmdNew_Click();
}

void ImageTransferDialog::CmdAll_Click()
{
    selectAll(QStringLiteral("There are no files in the source directory to select..."));
}

void ImageTransferDialog::CmdNone_Click()
{
    selectNone();
}

void ImageTransferDialog::CmdInverse_Click()
{
    invertSelection();
}

QString ImageTransferDialog::destinationFolder() const
{
    const QString folder = withBackslash(Dir2->path());
    return m_kind == Kind::Copy ? folder.toUpper() : folder;
}

// Runs in two halves. Up to the question, a refusal or a No leaves the dialog open with the
// pointer restored; from hide() on, each way out unloads the dialog.
void ImageTransferDialog::CmdCopy_Click()
{
    // DoEvents lets clicks and drops in while files are being handled, so a run must not start
    // inside another.
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    m_soundNoticeShown = false;
    const auto refuse = [](const QString &text) {
        forms::MsgBox(text, forms::vbInformation);
        forms::setMousePointer(forms::vbDefault);
    };
    const QString &verb = m_words.verb;
    if (File1->listCount() == 0)
        return refuse(QStringLiteral("There are no files in the selected source directory, "
                                     "nothing to %1...")
                          .arg(verb));
    // The names are taken once: the list is not read again while files leave the folder.
    QStringList chosen;
    const int count = File1->listCount();
    for (int index = 0; index < count; ++index) {
        if (File1->selected(index))
            chosen << File1->list(index);
    }
    if (chosen.isEmpty())
        return refuse(QStringLiteral("No files are selected, nothing to %1...").arg(verb));
    // The messages show the source in capitals, as the folders are compared; the files are
    // reached by the folder's own spelling.
    const QString sourceFolder = withBackslash(Dir1->path());
    const QString shownSource = sourceFolder.toUpper();
    const QString folder = destinationFolder();
    // Both sides are in capitals, so C:\Pics and c:\pics count as the same folder.
    if (folder.toUpper() == shownSource)
        return refuse(QStringLiteral("The source and destination paths are the same, no need to "
                                     "%1 files to selected destination...")
                          .arg(verb));
    if (forms::MsgBox(FolderTransfer::question(m_words.confirmVerb, chosen, folder),
                      forms::vbQuestion | forms::vbYesNo) != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }

    hide();
    forms::DoEvents();
    // Stored as the folder is spelled on disk: the capitals of the copy dialog's messages are
    // for showing only, and a Linux folder name differs from its capitals.
    const QString destination = withBackslash(Dir2->path());
    // Stored before the first file goes, so loadPanes tries this folder next time even if the run
    // is cancelled or fails.
    MainModule::LastCopyToPath = destination;
    const QString product = QStringLiteral("Pictavo");
    WaitCopyFrm *progress = nullptr;
    // progress stays null for a non-zero CopyFilesCaller, so the lambdas and the loop test it
    // before each use.
    if (MainModule::CopyFilesCaller == 0) {
        progress = &forms::Form<WaitCopyFrm>::get();
        progress->lblMsg->setText(product +
                                  QStringLiteral(" is preparing to %1 files...").arg(verb));
        progress->ProgressBar1->setMaximum(int(chosen.size()));
        progress->ProgressBar1->setValue(0);
        progress->show();
        forms::DoEvents();
    }
    const auto step = [&progress] {
        // Skipped files count too: with five files chosen the bar ends at 5 whatever the answers,
        // and the test keeps it from passing its maximum.
        if (progress && progress->ProgressBar1->value() < progress->ProgressBar1->maximum())
            progress->ProgressBar1->setValue(progress->ProgressBar1->value() + 1);
        forms::DoEvents();
    };
    // A box must not hide under the progress window.
    const auto ask = [&progress](const QString &text, int style) {
        if (progress)
            progress->hide();
        const int answer = forms::MsgBox(text, style);
        if (progress)
            progress->show();
        return answer;
    };

    for (const QString &name : chosen) {
        forms::DoEvents();
        // Without the progress window there is no Cancel; the program's end stops the copy all
        // the same, between two files.
        if (progress ? WaitCopyFrm::cancelled() : forms::endRequested()) {
            forms::Form<WaitCopyFrm>::unload();
            forms::DoEvents();
            forms::MsgBox(m_words.cancelled, forms::vbExclamation);
            forms::setMousePointer(forms::vbDefault);
            forms::unload(*this);
            return;
        }
        if (progress) {
            progress->lblMsg->setText(product +
                                      QStringLiteral(" is %1 the file:").arg(m_words.verbing) +
                                      MainModule::CrLf2 + name);
            forms::DoEvents();
        }
        bool replace = false;
        if (!rt::Dir(destination + name, rt::vbNormal).isEmpty()) {
            const int answer =
                ask(joined({QStringLiteral("The following file already exists in the destination "
                                           "folder:"),
                            folder + name,
                            QStringLiteral("Replace this file with the one in the source "
                                           "folder?")}),
                    forms::vbQuestion | forms::vbYesNoCancel);
            // No skips this file and goes on with the next; Cancel leaves the loop and closes
            // through finish, without the cancelled message.
            if (answer == forms::vbNo) {
                step();
                continue;
            }
            if (answer != forms::vbYes)
                break;
            replace = true;
        }
        // A copy leaves its source in place, so just the move refuses the open image; the other
        // files still go.
        if (m_kind == Kind::Move && isCurrentImage(sourceFolder + name)) {
            ask(joined({QStringLiteral("Unable to move the file:"), shownSource + name,
                        QStringLiteral("...image is currently open.")}),
                forms::vbExclamation);
            step();
            continue;
        }
        // transferOne has already told the user. The first failure ends the run: files handled
        // before it stay where they went, and the rest are not tried.
        if (!transferOne(name, sourceFolder, destination, replace)) {
            if (progress) {
                forms::Form<WaitCopyFrm>::unload();
                forms::DoEvents();
            }
            forms::setMousePointer(forms::vbDefault);
            forms::unload(*this);
            return;
        }
        step();
    }
    finish(progress);
}

// Handles one file and returns false, after its own message, when that failed. Both folders have
// to end in a backslash, and replace is true just when the user agreed to overwrite.
bool ImageTransferDialog::transferOne(const QString &name, const QString &sourceFolder,
                                      const QString &folder, const bool replace)
{
    const QString from = sourceFolder + name;
    const QString to = folder + name;
    forms::DoEvents();
    platform::files::MoveResult result;
    if (m_kind == Kind::Move) {
        // moveFile reports which step failed and with what error; the plain copy has a single
        // step, and its last argument tells CopyFile to fail on an existing target unless replace
        // is set.
        result = platform::files::moveFile(from, to, replace);
    } else if (!win::CopyFile(from, to, replace ? win::FALSE_ : win::TRUE_)) {
        // The copy is written beside the target and renamed over it: a failure leaves the
        // target as it was.
        result.failed = platform::files::MoveStep::Copy;
        // Read at once, before another system call can change the last error.
        result.error = win::GetLastError();
    }
    if (result.failed != platform::files::MoveStep::None) {
        const rt::Error error{rt::errorFromWin(result.error)};
        forms::MsgBox(joined({QStringLiteral("Aborting, unable to %1 the file:").arg(m_words.verb),
                              sourceFolder.toUpper() + name, failedStep(result),
                              error.description() + QStringLiteral("...")}),
                      forms::vbCritical);
        return false;
    }
    // The description follows once the file is in place, so a failed transfer leaves it alone. The
    // last argument is true for a move.
    MainModule::CopyFileDescription(from, to, m_kind == Kind::Move);
    if (m_kind == Kind::Move && MainModule::CopyFilesCaller == 1)
        followMovedSound(from, to);
    return true;
}

// The common end of a run that went through the list or was stopped at the replace question. The
// progress window goes first, and Dir2 is read while the dialog is still loaded.
void ImageTransferDialog::finish(WaitCopyFrm *progress)
{
    forms::DoEvents();
    if (progress) {
        forms::Form<WaitCopyFrm>::unload();
        forms::DoEvents();
    }
    // The sound browser goes where the sounds went.
    if (m_kind == Kind::Move && MainModule::CopyFilesCaller == 1)
        MainModule::SoundBrowserGoHook(Dir2->path());
    forms::setMousePointer(forms::vbDefault);
    forms::unload(*this);
}

void ImageTransferDialog::File1_KeyUp(int keyCode, int)
{
    if (keyCode != forms::VK_DELETE)
        return;
    // The copy dialog leaves the recent lists alone for sounds; the move dialog keeps them in
    // step whatever it lists.
    FolderTransfer::deleteFileAtCaret(*File1,
                                      m_kind == Kind::Move || MainModule::CopyFilesCaller != 1);
}

void ImageTransferDialog::File1_MouseDown(int, int shift, double, double)
{
    m_drag->MouseDown(shift);
}

void ImageTransferDialog::endDrag(QWidget *target)
{
    m_drag->endDrag(target);
}

bool ImageTransferDialog::dragging() const
{
    return m_drag->dragging();
}

void ImageTransferDialog::Dir2_DragDrop()
{
    m_drag->DragDrop();
}

// Replaces the base version without calling it, since that one would make the source folder
// current.
void ImageTransferDialog::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The destination is the folder the user goes on with.
    m_destination->keepCurrentFolder();
}
