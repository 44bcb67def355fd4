/*
 * Finds files that share a name, letter case aside, on the drives the user picks, and lets the
 * user preview, open, inspect or delete them; contents are not compared. A search runs from
 * CmdFind_Click through runSearch, whose walker passes each file it finds to record; record looks
 * the name up in a hash index and gathers repeats in m_groups, which fill the visible list once
 * the walk ends. Events are let in during the walk, so buttons can be pressed in mid-search:
 * SearchCancelled, m_searchOnStack and m_restartAsked keep the nested calls apart.
 */
#include "frmDuplicateFiles.h"

#include "Application.h"
#include "CancelFlag.h"
#include "Controls.h"
#include "Drives.h"
#include "FindImageFrm.h"
#include "FolderDialogKit.h"
#include "FolderWalk.h"
#include "Forms.h"
#include "FoundFiles.h"
#include "Help.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIOFileInfo.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

const QString Title = QStringLiteral("Pictavo");
constexpr int programIcon = 101;
constexpr int searchIcon = 107;
// The Windows virtual-key code of the Delete key, compared with the code that the list's KeyDown
// signal passes; it is not a Qt::Key value.
constexpr int deleteKey = 46;
// Sizes and positions in this dialog are in twips, 1440 to the inch. At 96 dpi, where a pixel is
// 15 twips, 9375 by 5895 comes to 625 by 393 pixels.
constexpr int innerWidth = 9375;
constexpr int innerHeight = 5895;
// The runtime errors of a drive without a disk in it.
constexpr int errBadFileNameOrNumber = 52;
constexpr int errDiskNotReady = 71;

// These texts are both shown and matched: typeText puts one at the end of a drive's line and
// selectType finds drives by that ending. Changing one here changes both sides together, but no
// text may be the ending of another.
const QString FixedText = QStringLiteral("  [Fixed Disk]");
const QString RemovableText = QStringLiteral("  [Removable]");
const QString NetworkText = QStringLiteral("  [Network]");
const QString CdRomText = QStringLiteral("  [CD-ROM]");

QString typeText(win::UINT type)
{
    switch (type) {
    case win::DRIVE_REMOVABLE:
        return RemovableText;
    case win::DRIVE_FIXED:
        return FixedText;
    case win::DRIVE_REMOTE:
        return NetworkText;
    case win::DRIVE_CDROM:
        return CdRomText;
    case win::DRIVE_RAMDISK:
        return QStringLiteral("  [RAM Disk]");
    default:
        return QStringLiteral("  [Unknown]");
    }
}

QString emptyListText()
{
    return QStringLiteral("No supported files were found.") + MainModule::CrLf2 +
           QStringLiteral("Select drive(s) and press the \"Search\" button to find duplicate "
                          "files...");
}

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

} // namespace

const QString frmDuplicateFiles::IdleText =
    QStringLiteral(" Select drive(s) to examine and then press the Search button...");

QString frmDuplicateFiles::driveLine(const QString &root)
{
    return root.left(3).toUpper() + typeText(win::GetDriveType(root));
}

frmDuplicateFiles::frmDuplicateFiles()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Search For Duplicate Files"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(innerWidth), forms::pixelsFromTwips(innerHeight));
    forms::setHelpContextId(*this, HelpContextID);

    forms::label(*this, nullptr, QStringLiteral("Duplicate File(s) Found:"), {120, 60, 3000, 255});
    ListFiles = forms::listBox(*this, "ListFiles", {120, 300, 9135, 2415});
    forms::label(*this, nullptr, QStringLiteral("Select Drive(s):"), {120, 2790, 2000, 255});
    ListDrives = new QListWidget(this);
    ListDrives->setObjectName(QStringLiteral("ListDrives"));
    // In this mode a click switches one row and leaves the others as they are, so several drives
    // can be gathered without holding a key.
    ListDrives->setSelectionMode(QAbstractItemView::MultiSelection);
    forms::moveInTwips(*ListDrives, 120, 3030, 3135, 1455);
    CmdAll = forms::button(*this, "CmdAll", QStringLiteral("Select &ALL"), {3360, 3030, 1455, 375},
                           QStringLiteral("Select all drives in list."));
    CmdNone =
        forms::button(*this, "CmdNone", QStringLiteral("Select &NONE"), {3360, 3480, 1455, 375},
                      QStringLiteral("De-select all drives in list."));
    CmdFixed = forms::button(*this, "CmdFixed", QStringLiteral("&Fixed Disk(s)"),
                             {4920, 3030, 1455, 375}, QStringLiteral("Only select fixed disks."));
    CmdRemovable =
        forms::button(*this, "CmdRemovable", QStringLiteral("&Removable"), {6480, 3030, 1455, 375},
                      QStringLiteral("Only select removable drives."));
    CmdCDROM = forms::button(*this, "CmdCDROM", QStringLiteral("C&D-ROM"), {4920, 3480, 1455, 375},
                             QStringLiteral("Only select CD-ROMs."));
    CmdNetwork =
        forms::button(*this, "CmdNetwork", QStringLiteral("Networ&k"), {6480, 3480, 1455, 375},
                      QStringLiteral("Only select network drives."));
    CmdPreview = forms::button(*this, "CmdPreview", QString(), {8760, 3030, 495, 375},
                               QStringLiteral("Click here to preview the selected file."));
    FolderDialogKit::setButtonPicture(*CmdPreview, 112, "zoom-in", QStringLiteral("Preview"));
    CmdShowPath = forms::button(*this, "CmdShowPath", QString(), {8760, 3480, 495, 375},
                                QStringLiteral("Show more information on the selected file."));
    FolderDialogKit::setButtonPicture(*CmdShowPath, 115, "dialog-information",
                                      QStringLiteral("Information"));
    picStatus = forms::label(*this, "picStatus", QString(), {120, 4590, 9135, 300});
    picStatus->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Image1 = forms::label(*this, "Image1", QString(), {120, 5040, 480, 480});
    Image1->setPixmap(rt::LoadResPicture(searchIcon, rt::vbResIcon));
    Image1->setToolTip(QStringLiteral("Search for duplicate files."));
    CheckMovies = forms::checkBox(*this, "CheckMovies", QStringLiteral("Find &movies also."),
                                  {720, 5040, 1900, 255});
    CheckSounds = forms::checkBox(*this, "CheckSounds", QStringLiteral("Find &sounds also."),
                                  {720, 5310, 1900, 255});
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {2760, 5100, 495, 375},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, 109, "help-contents", QStringLiteral("Help"));
    CmdDelete = forms::button(*this, "CmdDelete", QStringLiteral("Dele&te"),
                              {3360, 5100, 1455, 375}, QStringLiteral("Delete the selected file."));
    CmdOpen = forms::button(*this, "CmdOpen", QStringLiteral("Op&en"), {4920, 5100, 1455, 375},
                            QStringLiteral("Click here to open the selected file."));
    CmdFind = forms::button(*this, "CmdFind", QStringLiteral("&Search"), {6480, 5100, 1455, 375},
                            QStringLiteral("Click here to search for duplicate image files."));
    // Enter presses this button, which means that it also cancels while a search runs, as the same
    // button then reads Cancel.
    CmdFind->setDefault(true);
    CmdClose = forms::button(*this, "CmdClose", QString(), {8040, 5100, 1215, 375},
                             QStringLiteral("Click here when finished searching for files."));
    FolderDialogKit::setButtonPicture(*CmdClose, 117, "window-close", QStringLiteral("Close"));
    // These act on a found file, so they stay off until the first search ends and
    // setSearchingControls(false) turns them on. That happens even when nothing was found, so the
    // handlers below check for an empty list themselves.
    for (QPushButton *later : {CmdDelete, CmdOpen, CmdPreview, CmdShowPath})
        later->setEnabled(false);

    connect(CmdFind, &QPushButton::clicked, this, &frmDuplicateFiles::CmdFind_Click);
    connect(CmdClose, &QPushButton::clicked, this, &frmDuplicateFiles::CmdClose_Click);
    connect(CmdAll, &QPushButton::clicked, this, &frmDuplicateFiles::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &frmDuplicateFiles::CmdNone_Click);
    connect(CmdFixed, &QPushButton::clicked, this, [this] {
        selectType(FixedText, QStringLiteral("Error, unable to determine which drives (if any) "
                                             "are fixed disks..."));
    });
    connect(CmdRemovable, &QPushButton::clicked, this, [this] {
        selectType(RemovableText,
                   QStringLiteral("A removable disk could not be found on your system..."));
    });
    connect(CmdCDROM, &QPushButton::clicked, this, [this] {
        selectType(CdRomText,
                   QStringLiteral("A CD-ROM drive could not be found on your system..."));
    });
    connect(CmdNetwork, &QPushButton::clicked, this, [this] {
        selectType(NetworkText,
                   QStringLiteral("A network drive could not be found on your system..."));
    });
    connect(CmdDelete, &QPushButton::clicked, this, &frmDuplicateFiles::CmdDelete_Click);
    connect(CmdShowPath, &QPushButton::clicked, this, &frmDuplicateFiles::CmdShowPath_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &frmDuplicateFiles::CmdOpen_Click);
    connect(CmdPreview, &QPushButton::clicked, this, &frmDuplicateFiles::CmdPreview_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmDuplicateFiles::CmdHelp_Click);
    connect(ListFiles, &forms::ListBox::DblClick, this, &frmDuplicateFiles::CmdPreview_Click);
    // The key reaches CmdDelete_Click whether or not the Delete button is enabled, so the handler
    // cannot count on the button's state.
    connect(ListFiles, &forms::ListBox::KeyDown, this, [this](int keyCode, int) {
        if (keyCode == deleteKey)
            CmdDelete_Click();
    });

    // Comes last because it writes to the status label and fills and selects rows of ListDrives,
    // which must exist by then.
    Form_Load();
}

frmDuplicateFiles::~frmDuplicateFiles() = default;

// Fills the drive list and selects the fixed disks, so that a search can start without further
// choice. If the system names no drives, it falls back on the default floppy, C: and the drive the
// program runs from.
void frmDuplicateFiles::Form_Load()
{
    setStatus(IdleText);
    forms::DoEvents();
    QString buffer;
    const win::DWORD length = win::GetLogicalDriveStrings(buffer);
    // The system returns the roots one after another, each closed by a null character: "C:\",
    // null, "D:\", null splits into two roots. A length of zero gives an empty list and leads to
    // the fallback.
    const QStringList roots = buffer.left(int(length)).split(QChar(0), Qt::SkipEmptyParts);
    if (roots.isEmpty()) {
        ListDrives->addItem(MainModule::DefaultFloppy + RemovableText);
        ListDrives->addItem(QStringLiteral("C:\\") + FixedText);
        // Adds the program's own drive only when it is not C:, which is already listed. Its type
        // is not asked for, so the type buttons pass it over.
        if (MainModule::AppPath.left(1).toUpper() != u"C")
            ListDrives->addItem(MainModule::AppPath.left(3).toUpper() +
                                QStringLiteral("  [Unknown]"));
    } else {
        for (const QString &root : roots)
            ListDrives->addItem(driveLine(root));
    }
    selectType(FixedText,
               QStringLiteral("Error, unable to determine which drives (if any) are fixed "
                              "disks..."));
    forms::setMousePointer(forms::vbDefault);
}

QString frmDuplicateFiles::status() const
{
    return picStatus->text();
}

void frmDuplicateFiles::setStatus(const QString &text)
{
    picStatus->setText(text);
}

// Reads the groups rather than the list box, so it gives the paths in the order the list shows
// them, group after group, even before the list has been filled.
QStringList frmDuplicateFiles::duplicatePaths() const
{
    QStringList lines;
    for (const QStringList &group : m_groups)
        lines += group;
    return lines;
}

void frmDuplicateFiles::CmdAll_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ListDrives->selectAll();
    forms::setMousePointer(forms::vbDefault);
}

void frmDuplicateFiles::CmdNone_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ListDrives->clearSelection();
    forms::setMousePointer(forms::vbDefault);
}

// Makes the selection exactly the drives whose line ends with the given type: rows of other types
// are switched off, so an earlier choice is replaced and not added to. When no row matches,
// nothing is left selected and the user sees the missing text.
bool frmDuplicateFiles::selectType(const QString &type, const QString &missing)
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    bool found = false;
    for (int row = 0; row < ListDrives->count(); ++row) {
        QListWidgetItem *line = ListDrives->item(row);
        const bool ofType = line->text().endsWith(type);
        line->setSelected(ofType);
        found = found || ofType;
    }
    if (!found)
        inform(missing);
    forms::setMousePointer(forms::vbDefault);
    return found;
}

// Switches the dialog between its idle and searching states. CmdFind is left enabled because it
// becomes the Cancel button, and its caption is what CmdFind_Click reads to tell the two states
// apart. The drive list is left usable as well, so its selection can change during a search.
void frmDuplicateFiles::setSearchingControls(bool searching)
{
    CmdFind->setText(searching ? QStringLiteral("&Cancel") : QStringLiteral("&Search"));
    CmdFind->setToolTip(searching ? QStringLiteral("Click here to stop searching for duplicate "
                                                   "files.")
                                  : QStringLiteral("Click here to search for duplicate files."));
    for (QWidget *control : std::initializer_list<QWidget *>{
             CmdClose, CmdOpen, CmdPreview, CmdAll, CmdNone, CmdFixed, CmdRemovable, CmdCDROM,
             CmdNetwork, CmdDelete, CmdShowPath, CheckMovies, CheckSounds})
        control->setEnabled(!searching);
}

void frmDuplicateFiles::CmdFind_Click()
{
    // The caption is the state here: this text must match the one set in setSearchingControls, or
    // a press during a search would ask for a restart instead of cancelling.
    if (CmdFind->text() == u"&Cancel") {
        forms::setMousePointer(forms::vbArrowHourglass);
        forms::DoEvents();
        setStatus(IdleText);
        forms::DoEvents();
        // Only raises the flag. The walk further down the stack stops when it next asks
        // searchCancelled, while the buttons are already back in their idle state.
        SearchCancelled = true;
        setSearchingControls(false);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The cancelled search has not returned yet: this one runs when it has, so that two walks
    // never share the dialog's lists.
    if (m_searchOnStack) {
        // Repeated presses while the old walk winds down set the same flag, so they lead to one
        // new search and not to several.
        m_restartAsked = true;
        return;
    }
    m_searchOnStack = true;
    // A loop rather than a nested call: the old runSearch has fully returned, with its walker
    // gone, before the next one clears the shared lists.
    do {
        m_restartAsked = false;
        runSearch();
    } while (m_restartAsked);
    m_searchOnStack = false;
}

// Runs one search from the checks and the confirmation to the filled list. The early returns come
// before any state is changed, so they leave the earlier results and the buttons as they were.
void frmDuplicateFiles::runSearch()
{
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    if (ListDrives->count() == 0) {
        forms::MsgBox(QStringLiteral("Error, unable to search for duplicate files.") +
                          MainModule::CrLf2 +
                          QStringLiteral("The current drive letters could not be aquired from "
                                         "system..."),
                      forms::vbOKOnly | forms::vbCritical, Title);
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (ListDrives->selectedItems().isEmpty()) {
        inform(QStringLiteral("Select the drive(s) to search and then try again..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    if (forms::MsgBox(QStringLiteral("You are about to search the selected drive(s) for duplicate "
                                     "files...") +
                          MainModule::CrLf2 +
                          QStringLiteral("This could take several minutes to complete."),
                      forms::vbOKCancel | forms::vbInformation, Title) == forms::vbCancel) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    setSearchingControls(true);
    setStatus(QStringLiteral(" Preparing to search selected drive(s) for duplicate files, please "
                             "wait..."));
    forms::DoEvents();

    // Counters, name index and groups are reset together: a record's group is a position in
    // m_groups, so a record kept from the last search would point into the wrong group.
    ListFiles->clear();
    bool driveErrorShown = false;
    RecordedCount = 0;
    DuplicateCount = 0;
    SearchCancelled = false;
    clearNames();
    m_groups.clear();
    m_skipped = 0;

    // The file types are read once, here; the two check boxes are disabled for the length of the
    // search, so the choice on screen stays the one in use.
    FolderWalk::Walker walker(FolderWalk::masksOf(
        FindImageFrm::patternFor(CheckMovies->isChecked(), CheckSounds->isChecked())));
    FolderWalk::Breather breather;
    // The walker calls this to learn whether to give up. Breathing comes before the test, so a
    // Cancel press handled in between is seen by the same call.
    walker.stopped = [&] {
        breather.breathe();
        return searchCancelled();
    };
    const auto searchingText = [this](const QString &line) {
        return QStringLiteral(" Searching drive ") + line +
               QStringLiteral(" for duplicate files, please wait...   FOUND: ") +
               rt::Format(DuplicateCount, QStringLiteral("###,##0"));
    };
    for (int row = 0; row < ListDrives->count(); ++row) {
        const QString line = ListDrives->item(row)->text();
        // A line's selection is read when the loop reaches it: the user may change it meanwhile.
        if (ListDrives->item(row)->isSelected() && probeDrive(line, driveErrorShown)) {
            setStatus(searchingText(line));
            forms::DoEvents();
            // Set anew for each drive because it refers to this pass's line, which is gone after
            // the pass; it must not be called once walk has returned. The breather limits how
            // often the status text is redrawn, as doing so for each file would slow the walk.
            walker.onFile = [&](const QString &folder, const QString &name) {
                record(folder, name);
                if (DuplicateCount > 0 && breather.due())
                    setStatus(searchingText(line));
            };
            walker.walk(line.left(3));
        }
        forms::DoEvents();
        if (searchCancelled())
            break;
    }
    m_skipped = walker.skipped();

    const QString unread =
        m_skipped == 0 ? QString()
                       : QStringLiteral("  (") + rt::Format(m_skipped, QStringLiteral("###,##0")) +
                             QStringLiteral(" folder(s) could not be read and were skipped)");
    // Reached after a cancelled search too, so the duplicates found up to that point are still
    // listed. If a drive error has been shown, the box saying that nothing was found is left out.
    if (DuplicateCount == 0) {
        if (!driveErrorShown)
            inform(QStringLiteral("No duplicate files were found on the selected drive(s)...") +
                   (unread.isEmpty() ? QString() : MainModule::CrLf2 + unread.trimmed()));
    } else {
        // Hidden while it fills, so that a long list is not repainted for each added row.
        ListFiles->hide();
        for (const QStringList &group : m_groups) {
            for (const QString &path : group)
                ListFiles->addItem(path);
        }
        ListFiles->show();
        forms::DoEvents();
    }
    // After a cancel the status and the buttons have already been put back. Doing it again here
    // would cover the idle text with a message that the drives had been searched.
    if (!SearchCancelled) {
        setStatus(DuplicateCount == 0
                      ? QStringLiteral(" Selected drive(s) have been searched, no duplicate files "
                                       "were found...") +
                            unread
                      : QStringLiteral(" Selected drive(s) have been searched, ") +
                            rt::Format(DuplicateCount, QStringLiteral("###,###")) +
                            QStringLiteral(" duplicate files were found...") + unread);
        forms::DoEvents();
        setSearchingControls(false);
    }
    forms::setMousePointer(forms::vbDefault);
}

// Tells whether the search should stop, and is asked both from within the walk and between drives.
// An end request taken here gets the same reset as the Cancel branch of CmdFind_Click, since
// runSearch leaves the buttons alone once the flag is set.
bool frmDuplicateFiles::searchCancelled()
{
    if (forms::CancelFlag(SearchCancelled).takeEndRequest()) {
        setStatus(IdleText);
        setSearchingControls(false);
    }
    return SearchCancelled;
}

// Lists the drive's root to learn whether it can be read, and repeats for as long as the user
// answers Retry. False means that the drive is to be skipped; the search goes on with the next
// one.
bool frmDuplicateFiles::probeDrive(const QString &line, bool &errorShown)
{
    for (;;) {
        rt::Error error;
        rt::Dir(line.left(3) + u'*', rt::vbNormal | rt::vbDirectory, &error);
        if (!error.failed())
            return true;
        // Not cleared when a retry works, so runSearch knows that a message was shown at some
        // point in this search.
        errorShown = true;
        const QString reason =
            error.number == errBadFileNameOrNumber || error.number == errDiskNotReady
                ? QStringLiteral("Insert a disk in the selected drive and then try again...")
                : QStringLiteral("Error: ") + error.description() + QStringLiteral("...");
        if (forms::MsgBox(QStringLiteral("Unable to search ") + line +
                              QStringLiteral(" for duplicate files.") + MainModule::CrLf2 + reason,
                          forms::vbRetryCancel | forms::vbInformation, Title) != forms::vbRetry)
            return false;
    }
}

namespace {

// A name's hash, letter case aside: each UTF-16 unit folded as Qt's case-insensitive comparison
// folds it, so that names that comparison finds equal hash alike, and a name never matches one
// of another length, as on Windows.
quint32 nameHash(QStringView name)
{
    quint32 hash = 2166136261u;
    for (const QChar unit : name) {
        const char16_t u = unit.unicode();
        // The short path for ASCII adds 0x20 to capitals, turning 0x41 "A" into 0x61 "a", and
        // spares the table lookup for the usual names. "Photo.JPG" and "photo.jpg" therefore hash
        // alike.
        const char32_t folded = u < 0x80 ? (u >= u'A' && u <= u'Z' ? char32_t(u + 0x20) : u)
                                         : QChar::toCaseFolded(char32_t(u));
        // Unsigned arithmetic, so the product wraps at 32 bits by definition.
        hash = (hash ^ folded) * 16777619u;
    }
    // FNV leaves its low bits, which pick the slot, poorly mixed.
    hash ^= hash >> 16;
    hash *= 0x85ebca6bu;
    hash ^= hash >> 13;
    return hash;
}

// Must be a power of two: slots are picked with size - 1 as a bit mask, and doubling keeps that
// true.
constexpr size_t FirstIndexSize = size_t(1) << 10;

} // namespace

void frmDuplicateFiles::clearNames()
{
    m_records.clear();
    // Room for the names of a large drive, so that they are not moved as they come: only the
    // part in use takes memory.
    m_records.reserve(size_t(1) << 17);
    // An index that grew in an earlier search keeps its size and is only emptied, so a repeated
    // search need not grow it again. An entry of -1 marks a free slot; other values are positions
    // in m_records.
    if (m_index.empty())
        m_index.resize(FirstIndexSize);
    std::fill(m_index.begin(), m_index.end(), -1);
}

// Looks a name up in a table with open addressing: m_index holds positions, m_records the names in
// order of arrival. The reference returned is good only until the next call, as adding a record
// may move the others.
frmDuplicateFiles::NameRecord &frmDuplicateFiles::findOrAdd(const QString &folder,
                                                            const QString &name, bool &added)
{
    // At most half of the slots are taken, so a probe ends soon at a free one.
    if ((m_records.size() + 1) * 2 > m_index.size()) {
        // With 1024 slots, 512 names still fit, as 512 * 2 is not above 1024; the call that finds
        // 512 names stored doubles the index to 2048. The old positions are dropped and entered
        // again, since each depends on the mask.
        m_index.assign(std::max(m_index.size() * 2, FirstIndexSize), -1);
        const size_t mask = m_index.size() - 1;
        for (size_t at = 0; at < m_records.size(); ++at) {
            size_t slot = m_records[at].hash & mask;
            // Stored names are all different, so the first free slot will do and no names are
            // compared; the saved hash spares working it out again.
            while (m_index[slot] >= 0)
                slot = (slot + 1) & mask;
            m_index[slot] = qint32(at);
        }
    }
    const quint32 hash = nameHash(name);
    const size_t mask = m_index.size() - 1;
    size_t slot = hash & mask;
    for (; m_index[slot] >= 0; slot = (slot + 1) & mask) {
        NameRecord &record = m_records[size_t(m_index[slot])];
        // Comparing the hashes first avoids most text comparisons. The names must still be
        // compared, as different names can share a hash.
        if (record.hash == hash && record.name.compare(name, Qt::CaseInsensitive) == 0) {
            added = false;
            return record;
        }
    }
    // Taken before the record is appended, when the size is the position the new record will get.
    // Its group of -1 means that the name has been seen once.
    m_index[slot] = qint32(m_records.size());
    added = true;
    return m_records.emplace_back(NameRecord{name, folder, hash, -1});
}

// Takes one file from the walker. The first file of a name is only remembered; folder and name are
// joined as they stand, so the folder must end with its separator.
void frmDuplicateFiles::record(const QString &folder, const QString &name)
{
    ++RecordedCount;
    bool added = false;
    NameRecord &first = findOrAdd(folder, name, added);
    if (added)
        return;
    const QString path = folder + name;
    if (first.group < 0) {
        // The second file of a name opens its group at the end of the list, above the first.
        first.group = int(m_groups.size());
        m_groups.push_back({path, first.folder + first.name});
        // Counts the first file as well, which was not a duplicate until now. Three files of one
        // name, met in folders A, B and C, take the count from 0 to 2 to 3 and are listed as C, B,
        // A.
        DuplicateCount += 2;
    } else {
        // Every further file goes to the top of its group.
        m_groups[size_t(first.group)].prepend(path);
        ++DuplicateCount;
    }
}

void frmDuplicateFiles::CmdClose_Click()
{
    if (!searchHoldsTheWindow())
        forms::unload(*this);
}

// QDialog calls this for the Escape key, and its own version would hide the window without asking
// whether a search is running.
void frmDuplicateFiles::reject()
{
    CmdClose_Click();
}

bool frmDuplicateFiles::searchHoldsTheWindow()
{
    // A cancelled search enables Close at once, but its walk is still on the stack until it
    // has returned: the window must outlive it.
    if (CmdClose->isEnabled() && !m_searchOnStack)
        return false;
    inform(QStringLiteral("Press the Cancel button to stop searching for files..."));
    return true;
}

// Covers closing from the title bar, which does not pass through CmdClose_Click first. Ignoring
// the event keeps the window open.
void frmDuplicateFiles::closeEvent(QCloseEvent *event)
{
    if (searchHoldsTheWindow()) {
        event->ignore();
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QDialog::closeEvent(event);
}

void frmDuplicateFiles::CmdDelete_Click()
{
    if (ListFiles->listCount() == 0) {
        inform(emptyListText());
        return;
    }
    const int index = ListFiles->listIndex();
    if (index < 0) {
        inform(QStringLiteral("Select a file to delete and then try again..."));
        return;
    }
    const QString path = ListFiles->list(index);
    // Compared without regard to case because Windows paths that differ only in case name the same
    // file. The test must come before the deletion, so that the image now open is left alone.
    if (path.compare(MainModule::CurrentImageFile, Qt::CaseInsensitive) == 0) {
        inform(QStringLiteral("Unable to delete file, this image is currently open..."));
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    ModuleIO::DeleteFileOrRecycle(path, true);
    MainModule::RemoveMissingRecentFile(path);
    ListFiles->removeItem(index);
    // Keeps a row selected so that files can be deleted one after another. Removing row 2 of five
    // selects the file that moved up into row 2; removing the last, row 4, selects row 3.
    if (ListFiles->listCount() > 0)
        ListFiles->setListIndex(std::min(index, ListFiles->listCount() - 1));
    setStatus(IdleText);
    forms::DoEvents();
}

void frmDuplicateFiles::CmdShowPath_Click()
{
    if (ListFiles->listCount() == 0) {
        inform(emptyListText());
        return;
    }
    // The list can hold files with none chosen, in which case the index is negative and there is
    // no path to pass on.
    if (ListFiles->listIndex() < 0) {
        inform(QStringLiteral("Select a file first, if you need to see more information..."));
        return;
    }
    ModuleIO::ShowFileInfo(ListFiles->list(ListFiles->listIndex()), 1, 0, 0, 0);
}

void frmDuplicateFiles::CmdOpen_Click()
{
    FoundFiles::OpenFoundFile(*this, *ListFiles, FoundFiles::Caller::Duplicates);
}

// Serves the preview button and a double click in the list alike.
void frmDuplicateFiles::CmdPreview_Click()
{
    FoundFiles::PreviewFoundFile(*this, *ListFiles);
}

void frmDuplicateFiles::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(HelpContextID);
}
