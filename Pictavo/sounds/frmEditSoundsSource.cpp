// The sound editor's source pane (the drive, folder and sound file lists the play list is
// built from), its popup, and the commands both popups share: selecting, opening a file in the
// media player, showing a folder in the file manager, the information reports, refreshing and
// browsing.

#include "frmEditSounds.h"

#include "BrowseWavFrm.h"
#include "Controls.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleFolderPlaces.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleIOFileInfo.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "TabControl.h"
#include "Timer.h"
#include "Twips.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

// Index passed to SSTab1->page() when the pane is built; the labels, the lists and the menu button
// all go on that one page.
constexpr int playListTab = 1;

// The key is caption text only and registers no shortcut: keyed("&Browse", "Ctrl+B") gives
// "&Browse", ten spaces and "[Ctrl+B]". A shortcut changed here must also be changed where the key
// is handled, for instance in File1_KeyUp.
QString keyed(const char *text, const char *key)
{
    return QString::fromUtf8(text) + QStringLiteral("          [") + QString::fromUtf8(key) + u']';
}

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation);
}

// Makes a folder ready for a file name to be appended. A drive root such as "C:\" already ends in
// a backslash and is returned as it is, while "C:\Sounds" becomes "C:\Sounds\".
QString withBackslash(const QString &folder)
{
    return folder.endsWith(u'\\') ? folder : folder + u'\\';
}

} // namespace

// Order matters here: the kit is created from the finished setup, then shareControls runs, and
// only after that is File1 configured and connected.
void frmEditSounds::buildSourcePane()
{
    QWidget &page = *SSTab1->page(playListTab);
    forms::label(page, "Label3", QStringLiteral("Select Drive:"), {240, 600, 3210, 300});
    forms::label(page, "Label4", QStringLiteral("Select Directory:"), {240, 1245, 3210, 300});
    // Beside the menu button, as the play list's caption stands beside its own: at the
    // design's 525 the button's edge would cover the first letter.
    auto *label5 = forms::label(page, "Label5", QStringLiteral("Select Sound File(s)"),
                                {600, 3255, 3705, 300});
    label5->setToolTip(QStringLiteral("Click button to the left of this caption for menu."));

    FolderDialogKit::Setup setup;
    // The favourite-folder button shows a picture alone: as wide as the other dialogs' it
    // leaves the folder picker room for a drive's whole text ("E: Removeable Disk").
    setup.Drive1 = QRect(240, 915, 2655, 315);
    // Drive1 ends at 240 + 2655 = 2895, and this button runs from 2955 to 2955 + 495 = 3450, which
    // is also the right edge of Dir1 (240 + 3210). Widening one of the two means narrowing the
    // other.
    setup.CmdFF = QRect(2955, 900, 495, 345);
    setup.Dir1 = QRect(240, 1560, 3210, 1665);
    setup.File1 = QRect(240, 3555, 4080, 1455);
    // Taken from the browse dialog's class instead of being repeated, so a change of the pattern
    // there also changes which files this list offers.
    setup.pattern = BrowseWavFrm::Pattern;
    m_folderKit = new FolderDialogKit(*this, page, setup, &MainModule::folderPlaces);
    m_folderKit->shareControls(*this);
    File1->setHiddenFiles(false);
    // In simple multi-select a click toggles one file and leaves the others marked. The current
    // row (listIndex) and the marked rows are therefore separate things: the file information uses
    // the first, opening uses the second.
    File1->setMultiSelect(forms::vbMultiSelectSimple);
    File1->setToolTip(
        QStringLiteral("Double-click filename to open, click right mouse button for menu."));

    CmdMenu1 = forms::button(page, "CmdMenu1", QStringLiteral("\u25BE"), {240, 3255, 315, 285},
                             QStringLiteral("Click here to show popup menu."));
    CmdMenu1->setCursor(Qt::PointingHandCursor);
    lblSourceMsg = forms::label(page, "lblSourceMsg",
                                QStringLiteral("There are no sound files in this folder..."),
                                {255, 5040, 4065, 300});
    lblSourceMsg->setToolTip(QStringLiteral("Number of sound files in selected folder."));
    lblSourceMsg->setCursor(Qt::PointingHandCursor);

    connect(m_folderKit, &FolderDialogKit::Dir1Changed, this, &frmEditSounds::Dir1_Change);
    connect(File1, &forms::FileListBox::PathChange, this, &frmEditSounds::File1_PathChange);
    // The shift state and the mouse position are dropped, because File1_MouseUp opens the popup at
    // the corner of the list and not under the pointer.
    connect(File1, &forms::FileListBox::MouseUp, this,
            [this](int button, int, double, double) { File1_MouseUp(button); });
    // The row is set to marked, not toggled, so passing over it twice in one drag does not unmark
    // it. With a modifier key held, or with no current row, nothing is marked.
    connect(File1, &forms::FileListBox::MouseMove, this,
            [this](int button, int shift, double, double) {
                // Dragging with the left button alone marks every file it passes.
                if (button == forms::vbLeftButton && shift == 0 && File1->listCount() > 0 &&
                    File1->listIndex() >= 0)
                    File1->setSelected(File1->listIndex(), true);
            });
    // A double-click opens the file, as the list's tool tip says.
    connect(File1, &forms::FileListBox::DblClick, this, &frmEditSounds::mnuSOpenSelected_Click);
    connect(CmdMenu1, &QPushButton::clicked, this, &frmEditSounds::CmdMenu1_Click);
    connect(lblSourceMsg, &forms::Label::Click, this, &frmEditSounds::mnuFolderInfo_Click);
}

// The entries kept in members are those File1_MouseUp needs later: the ones it enables or disables
// with the list's contents, and the closing entry it hands to PopupMenu. The others need no
// further access once they are connected.
void frmEditSounds::buildSourcePopup()
{
    using W = frmEditSounds;
    mnuSourcePopup = new QMenu(this);
    mnuSourcePopup->setObjectName(QStringLiteral("mnuSourcePopup"));
    mnuSourcePopup->setTitle(QStringLiteral("Source Popup"));
    // The handler may be left out for the dividing lines and the closing entry, which run no
    // command of their own.
    const auto item = [this](QMenu &menu, const char *name, const QString &caption,
                             void (W::*handler)() = nullptr) {
        forms::MenuItem *added = forms::addMenuItem(menu, QString::fromLatin1(name), caption);
        if (handler)
            connect(added, &forms::MenuItem::Click, this, handler);
        return added;
    };
    QMenu &m = *mnuSourcePopup;
    mnuCloseMenu2 = item(m, "mnuCloseMenu2", CloseMenuCaption);
    item(m, "mnuSourceLine3", QStringLiteral("-"));
    item(m, "mnuRefresh", keyed("&Refresh List", "Ctrl+R"), &W::mnuRefresh_Click);
    item(m, "mnuSBrowse", keyed("&Browse", "Ctrl+B"), &W::mnuSBrowse_Click);
    item(m, "mnuSourceLine1", QStringLiteral("-"));
    mnuSelect1 = forms::addSubMenu(m, QStringLiteral("mnuSelect1"), QStringLiteral("Select"));
    item(*mnuSelect1, "mnuSSelectAll", keyed("Select &ALL", "Alt+A"), &W::mnuSSelectAll_Click);
    item(*mnuSelect1, "mnuSSelectNone", keyed("Select &NONE", "Alt+N"), &W::mnuSSelectNone_Click);
    item(*mnuSelect1, "mnuSInvertSelection", keyed("&Invert Selection", "F9"),
         &W::mnuSInvertSelection_Click);
    // Both adding entries call the same handlers as the = and Insert keys in File1_KeyUp, so menu
    // and keyboard cannot drift apart.
    mnuAddAll = item(m, "mnuAddAll", keyed("Add &ALL Files", "= Key"), &W::CmdAddAll_Click);
    mnuAddSelected =
        item(m, "mnuAddSelected", keyed("Add &SELECTED File(s)", "Insert Key"), &W::CmdAdd_Click);
    item(m, "mnuSourceLine4", QStringLiteral("-"));
    QMenu *utilities =
        forms::addSubMenu(m, QStringLiteral("mnuFileUtil"), QStringLiteral("File Utilities"));
    item(*utilities, "mnuMediaPlayer1", keyed("&Media Player", "Ctrl+M"),
         &W::mnuMediaPlayer1_Click);
    item(*utilities, "mnuFileUtilLine2", QStringLiteral("-"));
    item(*utilities, "mnuExploreFolder1", keyed("&Explore Source Folder", "Shift+F8"),
         &W::mnuExploreFolder1_Click);
    item(*utilities, "mnuFileUtilLine1", QStringLiteral("-"));
    item(*utilities, "mnuFolderInfo", keyed("Source &Folder Information", "Alt+F2"),
         &W::mnuFolderInfo_Click);
    mnuSoundInfo1 =
        item(m, "mnuSoundInfo1", keyed("Sound &File Information", "F11"), &W::mnuSoundInfo1_Click);
    item(m, "mnuSourceLine2", QStringLiteral("-"));
    mnuSOpenSelected =
        item(m, "mnuSOpenSelected", openCaption("Alt+W"), &W::mnuSOpenSelected_Click);
}

// The count below the list is not updated here; it follows File1's own PathChange signal.
void frmEditSounds::Dir1_Change()
{
    // The kit has moved the file list and the folder picker along.
    forms::setMousePointer(forms::vbDefault);
}

// Runs on File1's PathChange signal, and mnuRefresh_Click also calls it directly. The singular has
// a wording of its own; larger counts are grouped, so 1234 files read as "1,234".
void frmEditSounds::File1_PathChange()
{
    const int files = File1->listCount();
    if (files == 0)
        lblSourceMsg->setText(QStringLiteral("There are no sound files in this folder..."));
    else if (files == 1)
        lblSourceMsg->setText(QStringLiteral("There is one sound file in this folder..."));
    else
        lblSourceMsg->setText(QStringLiteral("There are ") +
                              rt::Format(files, QStringLiteral("###,##0")) +
                              QStringLiteral(" sound files in this folder..."));
}

// Insert, = and the F9 and F11 keys act whatever modifiers are held, whereas F2 needs Alt and F8
// needs Shift and do nothing without them. The masks test a single bit, so Ctrl+Alt+F2 also brings
// up the folder report.
void frmEditSounds::File1_KeyUp(int keyCode, int shift)
{
    using namespace forms;
    // Function key codes are consecutive: VK_F1 is 112, so F2 is 113, F8 is 119, F9 is 120 and F11
    // is 122.
    constexpr int F2 = VK_F1 + 1, F8 = VK_F1 + 7, F9 = VK_F1 + 8, F11 = VK_F1 + 10;
    if (keyCode == VK_INSERT)
        CmdAdd_Click();
    else if (keyCode == VK_OEM_PLUS)
        CmdAddAll_Click();
    else if (keyCode == F2 && (shift & vbAltMask))
        mnuFolderInfo_Click();
    else if (keyCode == F9)
        mnuSInvertSelection_Click();
    else if (keyCode == F11)
        mnuSoundInfo1_Click();
    else if (keyCode == F8 && (shift & vbShiftMask))
        mnuExploreFolder1_Click();
}

// The entries are brought up to date for every button, before the test for the right one.
// CmdMenu1_Click passes the right button to open the same popup without a click in the list.
// Folder information stays enabled for an empty folder, since its report copes with no files.
void frmEditSounds::File1_MouseUp(int button)
{
    const bool files = File1->listCount() > 0;
    mnuSelect1->menuAction()->setEnabled(files);
    for (forms::MenuItem *item : {mnuAddAll, mnuAddSelected, mnuSoundInfo1, mnuSOpenSelected})
        item->setEnabled(files);
    if (button != forms::vbRightButton)
        return;
    // The list's top left corner is converted to form coordinates and then to twips, the unit
    // PopupMenu is given. At 15 twips a pixel, a corner at x = 16 becomes 240.
    const QPoint corner = File1->mapTo(this, QPoint(0, 0));
    forms::PopupMenu(*this, *mnuSourcePopup, forms::vbPopupMenuRightButton,
                     forms::twipsFromPixels(corner.x()), forms::twipsFromPixels(corner.y()),
                     mnuCloseMenu2);
}

// The list takes the focus before the popup opens, so that the keyboard is back on the files and
// not on the button when the menu closes.
void frmEditSounds::CmdMenu1_Click()
{
    forms::DoEvents();
    File1->setFocus();
    File1_MouseUp(forms::vbRightButton);
}

// The busy test comes before anything else because DoEvents further down can deliver another click
// or key while the marking is still under way. An empty list only brings up the caller's message.
void frmEditSounds::markSource(Marking marking, const QString &whenEmpty)
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0) {
        inform(whenEmpty);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The list is hidden during the loop so that it does not repaint for each file. Hiding a
    // control takes the focus away from it, so it has to be shown again first and then given the
    // focus.
    File1->hide();
    for (int index = 0; index < File1->listCount(); ++index) {
        // Invert reads each row's present state just before writing it: with rows 0 and 2 of three
        // marked, only row 1 is marked afterwards.
        const bool on = marking == Marking::All    ? true
                        : marking == Marking::None ? false
                                                   : !File1->selected(index);
        File1->setSelected(index, on);
    }
    File1->show();
    File1->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

// The counterpart of markSource for the play list. It changes only which items are selected; the
// current item, which the explore and information commands use, stays where it was.
void frmEditSounds::markPlayList(Marking marking, const QString &whenEmpty)
{
    if (forms::isBusy())
        return;
    if (ListPlay->count() == 0) {
        inform(whenEmpty);
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ListPlay->hide();
    for (int row = 0; row < ListPlay->count(); ++row) {
        QListWidgetItem *item = ListPlay->item(row);
        item->setSelected(marking == Marking::All    ? true
                          : marking == Marking::None ? false
                                                     : !item->isSelected());
    }
    ListPlay->show();
    // Emptied after the loop, so that text it held before, or was given while the selection was
    // changing, does not remain.
    lblSelected->clear();
    ListPlay->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::mnuSSelectAll_Click()
{
    markSource(Marking::All,
               QStringLiteral("There are no files in the selected directory to select..."));
}

void frmEditSounds::mnuSSelectNone_Click()
{
    markSource(Marking::None, QStringLiteral("There are no files in the selected directory, "
                                             "nothing to deselect..."));
}

void frmEditSounds::mnuSInvertSelection_Click()
{
    markSource(Marking::Invert, QStringLiteral("There are no files in the selected directory to "
                                               "select and/or de-select..."));
}

void frmEditSounds::mnuPSelectAll_Click()
{
    markPlayList(Marking::All,
                 QStringLiteral("There are no sound files in the Play List, nothing to select..."));
}

void frmEditSounds::mnuPSelectNone_Click()
{
    markPlayList(Marking::None, QStringLiteral("There are no sound files in the Play List, "
                                               "nothing to de-select..."));
}

void frmEditSounds::mnuPInvert_Click()
{
    markPlayList(Marking::Invert, QStringLiteral("There are no sound files in the Play List to "
                                                 "select and/or de-select..."));
}

// An empty file name gives an empty argument list, so the player starts with nothing loaded. The
// open commands rely on this when no file is selected, and mnuMediaPlayer1_Click asks for it on
// purpose.
void frmEditSounds::startMediaPlayer(const QString &file)
{
    // The file goes to the player as one argument, whatever blanks or quotes its name holds,
    // and a player that cannot be started is reported.
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::MediaPlayer,
                                 file.isEmpty() ? QStringList() : QStringList{file});
    if (!started.ok())
        forms::MsgBox(QStringLiteral("Unable to start Media Player.") + MainModule::CrLf2 +
                          started.errorText + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical);
}

// Opens one file only, the first marked one from the top: with rows 2 and 5 marked, row 2 is
// opened even if row 5 is the current one. With nothing marked, the player starts without a file.
void frmEditSounds::mnuSOpenSelected_Click()
{
    if (forms::isBusy())
        return;
    QString file;
    if (File1->listCount() > 0) {
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        for (int index = 0; index < File1->listCount(); ++index) {
            if (File1->selected(index)) {
                file = sourceFolder() + File1->list(index);
                break;
            }
        }
        forms::setMousePointer(forms::vbDefault);
    }
    startMediaPlayer(file);
}

void frmEditSounds::mnuPOpenSelected_Click()
{
    if (forms::isBusy())
        return;
    // A negative result means that no row is selected, and the player then starts empty. The
    // entry's text is passed as it stands, with no folder put before it as for the source list.
    const int first = firstSelected();
    startMediaPlayer(first >= 0 ? ListPlay->item(first)->text() : QString());
}

void frmEditSounds::mnuMediaPlayer1_Click()
{
    if (forms::isBusy())
        return;
    startMediaPlayer(QString());
}

void frmEditSounds::mnuMediaPlayer2_Click()
{
    mnuMediaPlayer1_Click();
}

// The failure text is the caller's whole sentence naming the folder that was wanted; the system's
// reason follows it after a blank line.
void frmEditSounds::explore(const QString &folder, const QString &failure)
{
    const platform::desktop::Started started =
        platform::desktop::start(platform::desktop::Program::FileManager, {folder});
    if (!started.ok())
        forms::MsgBox(failure + MainModule::CrLf2 + started.errorText + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbCritical);
}

void frmEditSounds::mnuExploreFolder1_Click()
{
    if (forms::isBusy())
        return;
    explore(File1->path(), QStringLiteral("Unable to start Windows Explorer to show the current "
                                          "source file folder."));
}

// Works from the current item, not from the selected ones, so exactly one folder is shown however
// many entries are marked.
void frmEditSounds::mnuExploreSelFile_Click()
{
    if (forms::isBusy())
        return;
    const QListWidgetItem *current = ListPlay->currentItem();
    if (ListPlay->count() == 0 || !current) {
        inform(QStringLiteral("A sound file has not been selected in the Play List, unable to "
                              "explore folder..."));
        return;
    }
    const QString entry = current->text();
    // Cuts the file name off the end by length. "C:\Snd\a.wav" has 12 characters and its name part
    // 5, so the first 7 remain: "C:\Snd\".
    explore(entry.left(entry.size() - ModuleIO::GetFileNamePart(entry).size()),
            QStringLiteral("Unable to start Windows Explorer to show the selected sound file's "
                           "folder."));
}

void frmEditSounds::mnuExploreShow_Click()
{
    if (forms::isBusy())
        return;
    const QString show = lblShowName->text();
    // A show that has not been saved carries this fixed text in place of a path, so there is no
    // folder to cut out of it.
    if (show == MainModule::UntitledShow) {
        inform(QStringLiteral("The current slide show has not been saved, no folder to "
                              "browse..."));
        return;
    }
    explore(show.left(show.size() - ModuleIO::GetFileNamePart(show).size()),
            QStringLiteral("Unable to start Windows Explorer to show the current slide show "
                           "folder."));
}

// Serves both information commands, so the paths must be complete: the lengths are read from disk
// at the time of the report. A file whose length cannot be read adds nothing to the total and does
// not stop the report.
void frmEditSounds::folderReport(const QString &heading, const QString &where,
                                 const QStringList &paths, int selected, const QString &title)
{
    // A double holds whole byte counts exactly up to 2 to the power 53, far beyond the range of a
    // 32-bit sum.
    double total = 0;
    for (const QString &path : paths) {
        rt::Error error;
        const qint64 length = rt::FileLen(path, &error);
        if (!error.failed())
            total += double(length);
    }
    // This picture has no compulsory digit, so a count of zero comes out as empty text and is
    // replaced by "None". The selected count below uses "###,##0", which prints 0 as "0".
    QString count = rt::Format(paths.size(), QStringLiteral("###,###"));
    if (count.isEmpty())
        count = QStringLiteral("None");
    const QString size =
        total > 0 ? rt::Format(total, QStringLiteral("###,###")) + QStringLiteral(" bytes")
                  : QStringLiteral("0 bytes");
    using MainModule::CrLf;
    using MainModule::CrLf2;
    forms::MsgBox(heading + CrLf2 + where + CrLf + QString(21, u'_') + CrLf2 +
                      QStringLiteral("Number of valid files = ") + count + CrLf +
                      QStringLiteral("Number of files selected = ") +
                      rt::Format(selected, QStringLiteral("###,##0")) + CrLf +
                      QStringLiteral("Total file size = ") + size,
                  forms::vbOKOnly | forms::vbInformation, title);
}

void frmEditSounds::mnuFolderInfo_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString folder = withBackslash(File1->path());
    QStringList paths;
    int selected = 0;
    for (int index = 0; index < File1->listCount(); ++index) {
        // File1 lists bare names, and folderReport needs full paths to read the lengths.
        paths << folder + File1->list(index);
        selected += File1->selected(index) ? 1 : 0;
    }
    folderReport(QStringLiteral("Current source file folder:"), folder, paths, selected,
                 QStringLiteral("Pictavo - [Source Folder Information]"));
    forms::setMousePointer(forms::vbDefault);
}

// The entries go to the report unchanged, as they already carry their folders. An empty play list
// is reported too, with "None" and "0 bytes".
void frmEditSounds::mnuListInfo_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QStringList paths;
    for (int row = 0; row < ListPlay->count(); ++row)
        paths << ListPlay->item(row)->text();
    folderReport(QStringLiteral("Play List Information:"), lblShowName->text(), paths,
                 selectedCount(), QStringLiteral("Pictavo - [Play List Information]"));
    forms::setMousePointer(forms::vbDefault);
}

// Reports on the current row, marked or not. An index below zero means that no row is current,
// which can happen even when the list has files, so both conditions are tested before the name is
// fetched.
void frmEditSounds::mnuSoundInfo1_Click()
{
    if (File1->listCount() == 0 || File1->listIndex() < 0) {
        inform(QStringLiteral("Unable to show sound information.") + MainModule::CrLf2 +
               QStringLiteral("Select a sound file in the File List and then try again..."));
        return;
    }
    ModuleIO::ShowFileInfo(withBackslash(File1->path()) + File1->list(File1->listIndex()), 1, 0, 0,
                           0);
}

void frmEditSounds::mnuSoundInfo2_Click()
{
    const QListWidgetItem *current = ListPlay->currentItem();
    if (ListPlay->count() == 0 || !current) {
        inform(QStringLiteral("Unable to show sound information.") + MainModule::CrLf2 +
               QStringLiteral("Select a sound file in the Play List and then try again..."));
        return;
    }
    ModuleIO::ShowFileInfo(current->text(), 1, 0, 0, 0);
}

void frmEditSounds::mnuRefresh_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const rt::Error error = File1->refresh();
    if (error.failed()) {
        // The normal pointer is restored before the message, so that the user does not answer it
        // under an hourglass. The count label keeps its previous text on this path.
        forms::setMousePointer(forms::vbDefault);
        forms::MsgBox(QStringLiteral("Unable to refresh the current directory.") +
                          MainModule::CrLf2 + error.description() + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation);
        return;
    }
    // A refresh rereads the same folder, so the label is updated directly instead of waiting for a
    // change of path.
    File1_PathChange();
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::mnuSBrowse_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    storeUncheckedChoice();
    probeCurrentDrive();
    // The mode has to be set before TimerPopup is enabled, so that it is in place when the timer
    // fires. The hourglass is left on at return, as the browser has yet to open.
    MainModule::BrowseWavMode = BrowseWavFrm::FromPlayListSource;
    forms::DoEvents();
    // The browser opens once the menu or key event that asked for it has returned.
    TimerPopup->setEnabled(true);
}
