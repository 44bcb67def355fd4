// The description file manager's search tab: the drive walk that finds description files,
// the text search through them, and the found list's selection and delete commands.

#include "frmAdvDescription.h"

#include "Application.h"
#include "CancelFlag.h"
#include "Controls.h"
#include "DriveListBox.h"
#include "Files.h"
#include "FolderDialogKit.h"
#include "FolderWalk.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleIO.h"
#include "ModuleIODescriptions.h"
#include "ModuleIOFiles.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "RuntimeFiles.h"
#include "RuntimeFormat.h"
#include "TabControl.h"
#include "Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace MainModule;

namespace {

// Builds the search tab and runs its commands on one shared list of description file paths. A
// search runs in two phases: a walk of the chosen drive adds paths to the list, then, if search
// text was given, each listed file is loaded and the files that match become selected. The
// selection is thus both the result of the text search and the input of the delete command.
// Everything runs on the interface thread, with DoEvents calls in between so that the search
// button can be clicked again to cancel. The button's caption tells a start from a cancel, and
// both phases poll the same flag.
const QString Title = QStringLiteral("Pictavo");
const QString DescriptionName = QStringLiteral("!Description");
const QString SearchCaption = QStringLiteral("S&earch Drive");
const QString CancelCaption = QStringLiteral("Canc&el Search");
const QString IdleStatus = QStringLiteral("(Double-click file for details.)");
// The delete command keeps at most this many entries.
constexpr int MaxKept = 10'001;

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// Puts separators between the thousands, so 12345 reads 12,345.
QString grouped(qint64 n)
{
    return rt::Format(double(n), QStringLiteral("###,###"));
}

// Cuts the fixed file name off a list entry and keeps the trailing separator:
// "C:\Pics\!Description" has 20 characters, the name has 12, and the first 8, "C:\Pics\", remain.
// The length is taken on trust, so an entry must end in DescriptionName, as those made by
// SearchDriveForDescFiles do.
QString folderOf(const QString &entry)
{
    return entry.left(entry.size() - DescriptionName.size());
}

} // namespace

// Creates the controls with the page as their parent, so Qt deletes them along with it. Positions
// and sizes are in twips.
void frmAdvDescription::buildSearchTab(QWidget &page)
{
    forms::label(page, "Label2", QStringLiteral("Select drive to search for descriptions:"),
                 {240, 480, 4000, 255});
    Drive1 = new forms::DriveListBox(&page);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setToolTip(QStringLiteral("Click here to select drive."));
    forms::moveInTwips(*Drive1, 240, 750, 3000, 330);
    CmdSearchDrive = forms::button(page, "CmdSearchDrive", SearchCaption, {5520, 720, 2055, 375},
                                   QStringLiteral("Search selected drive for description files."));
    lblTextBox = forms::label(page, "lblTextBox",
                              QStringLiteral("Text to search for in description:          "
                                             "(Leave blank to find all descriptions.)"),
                              {240, 1200, 7320, 255});
    txtSearch = new QLineEdit(&page);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setToolTip(QStringLiteral("Enter search string here."));
    txtSearch->setMaxLength(100);
    forms::moveInTwips(*txtSearch, 240, 1470, 6720, 315);
    // A description file holds neither character, so no search can find them.
    forms::refuseTyped(*txtSearch, QStringLiteral(",\""));
    // Routes the box's events through eventFilter, which handles Enter and selects the text on
    // focus.
    txtSearch->installEventFilter(this);
    CmdClearSearch = forms::button(page, "CmdClearSearch", QString(), {7080, 1440, 480, 375},
                                   QStringLiteral("Click here to clear search text."));
    FolderDialogKit::setButtonPicture(*CmdClearSearch, -1, "edit-clear", QStringLiteral("X"));
    lblFoundMsg =
        forms::label(page, "lblFoundMsg", QStringLiteral("No description files were found..."),
                     {240, 1920, 4000, 255});
    lblStatus = forms::label(page, "lblStatus", IdleStatus, {4320, 1920, 3240, 255});
    ListFound = new QListWidget(&page);
    ListFound->setObjectName(QStringLiteral("ListFound"));
    forms::moveInTwips(*ListFound, 240, 2190, 5160, 1800);
    // With sorting on, a new entry goes to its sorted row and not to the end, so a row number does
    // not stay tied to a path while entries are being added.
    ListFound->setSortingEnabled(true);
    // Each click toggles one entry and leaves the others alone, which lets the user correct by
    // hand what a text search selected.
    ListFound->setSelectionMode(QAbstractItemView::MultiSelection);
    // These buttons share a column and a size and differ in their top position, caption and tip.
    const auto button = [&page](const char *name, const QString &caption, int top,
                                const QString &tip) {
        return forms::button(page, name, caption, {5520, top, 2055, 375}, tip);
    };
    CmdAll = button("CmdAll", QStringLiteral("&All"), 2190,
                    QStringLiteral("Select all description files."));
    CmdNone = button("CmdNone", QStringLiteral("&None"), 2640,
                     QStringLiteral("De-select all description files."));
    CmdInvert =
        button("CmdInvert", QStringLiteral("&Invert"), 3090, QStringLiteral("Invert selection."));
    CmdClearSelected =
        forms::button(page, "CmdClearSelected",
                      QStringLiteral("Delete Selected Description &Files"), {240, 4110, 3255, 375},
                      QStringLiteral("Click here to delete all of the selected "
                                     "description files."));
    // Connected after all the controls of this tab exist, so nothing emitted while they were being
    // set up reaches a handler.
    connect(CmdSearchDrive, &QPushButton::clicked, this, &frmAdvDescription::CmdSearchDrive_Click);
    connect(CmdClearSearch, &QPushButton::clicked, this, &frmAdvDescription::CmdClearSearch_Click);
    connect(CmdAll, &QPushButton::clicked, this, &frmAdvDescription::CmdAll_Click);
    connect(CmdNone, &QPushButton::clicked, this, &frmAdvDescription::CmdNone_Click);
    connect(CmdInvert, &QPushButton::clicked, this, &frmAdvDescription::CmdInvert_Click);
    connect(CmdClearSelected, &QPushButton::clicked, this,
            &frmAdvDescription::CmdClearSelected_Click);
    connect(ListFound, &QListWidget::itemDoubleClicked, this,
            &frmAdvDescription::ListFound_DblClick);
    connect(Drive1, &forms::DriveListBox::Change, this, &frmAdvDescription::Drive1_Change);
}

// Enter in the search box acts as a click on the search button. Returning true ends the key event
// here; passed on, it could also press the dialog's default button.
bool frmAdvDescription::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            CmdSearchDrive->setFocus();
            CmdSearchDrive_Click();
            return true;
        }
    }
    // The focus event is not swallowed: the box still needs it for its own cursor handling.
    if (watched == txtSearch && event->type() == QEvent::FocusIn)
        txtSearch->selectAll();
    return QDialog::eventFilter(watched, event);
}

// Derives the caption from the list's current count, so it must be called after each change to the
// list.
void frmAdvDescription::updateFoundCaption()
{
    const int n = ListFound->count();
    if (n == 0)
        lblFoundMsg->setText(QStringLiteral("No description files were found..."));
    else if (n == 1)
        lblFoundMsg->setText(QStringLiteral("Found one description file:"));
    else
        lblFoundMsg->setText(QStringLiteral("Found ") + grouped(n) +
                             QStringLiteral(" description files:"));
    // Lets the new count be painted while a search is still running. Events are handled here, so a
    // cancel click can arrive during this call.
    if (n >= 1)
        forms::DoEvents();
}

// Adds a path unless it is already listed, ignoring case, so "C:\PICS\!Description" is refused
// when "C:\Pics\!Description" is there. The scan is linear, so the cost of each addition grows
// with the list.
void frmAdvDescription::AddToFoundList(const QString &path)
{
    const QString key = path.toUpper();
    bool there = false;
    for (int i = 0; i < ListFound->count() && !there; ++i)
        there = ListFound->item(i)->text().toUpper() == key;
    if (!there) {
        ListFound->addItem(path);
        forms::DoEvents();
    }
    updateFoundCaption();
}

// Takes out the first entry equal to the path, ignoring case. One is enough for entries that came
// through AddToFoundList, which refuses duplicates.
void frmAdvDescription::RemoveFromFoundList(const QString &path)
{
    const QString key = path.toUpper();
    for (int i = 0; i < ListFound->count(); ++i) {
        if (ListFound->item(i)->text().toUpper() == key) {
            // takeItem hands ownership of the item to the caller, so it has to be deleted here.
            delete ListFound->takeItem(i);
            break;
        }
    }
    updateFoundCaption();
}

// CmdSearchDrive is left out on purpose of this list: it has to stay clickable during a search, as
// it is then the cancel button.
void frmAdvDescription::setSearchControlsEnabled(bool enabled)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{Drive1, txtSearch, ListFound, CmdAll, CmdNone, CmdInvert,
                                          CmdClearSelected, CmdOK, CmdClearSearch})
        control->setEnabled(enabled);
}

// Starts a search or, while one is running, cancels it. The cancelling click arrives as a nested
// call, delivered by a DoEvents inside the running search. It just raises the flag and returns;
// the outer call then notices the flag, leaves its loops and restores the controls.
void frmAdvDescription::CmdSearchDrive_Click()
{
    if (CmdSearchDrive->text() != SearchCaption) {
        SearchCancelled = true;
        forms::DoEvents();
        txtSearch->selectAll();
        txtSearch->setFocus();
        return;
    }
    SSTab1->setTab(0);
    const QString drive = Drive1->drive();
    // Cancel in this box leaves before any state has changed, so there is nothing to restore.
    DialogResult = forms::MsgBox(
        QStringLiteral("About to search ") + forms::DriveListBox::driveText(drive.left(2)) +
            QStringLiteral(" for description files.") + CrLf2 +
            QStringLiteral("This could take several minutes to complete..."),
        forms::vbOKCancel | forms::vbInformation, Title);
    if (DialogResult == forms::vbCancel) {
        txtSearch->selectAll();
        txtSearch->setFocus();
        return;
    }
    forms::setMousePointer(forms::vbArrowHourglass);
    forms::DoEvents();
    // Must be cleared before the walk, or the flag of an earlier cancelled search would stop this
    // one at once.
    SearchCancelled = false;
    CmdSearchDrive->setText(CancelCaption);
    forms::DoEvents();
    QPalette highlighted = lblStatus->palette();
    // Copied before the colour is changed, so that the label can get its former palette back at
    // the end.
    const QPalette idle = highlighted;
    highlighted.setColor(QPalette::WindowText, Qt::darkRed);
    lblStatus->setPalette(highlighted);
    lblStatus->setText(QStringLiteral("(Searching for files, please wait...)"));
    forms::DoEvents();
    // Surrounding white space is dropped before the text is read, so a box holding just blanks
    // counts as empty and lists all description files.
    txtSearch->setText(txtSearch->text().trimmed());
    setSearchControlsEnabled(false);
    const QString text = txtSearch->text();
    forms::DoEvents();

    // Builds the root from the drive letter alone: a drive text starting with "c:" gives "C:\".
    // The list is not emptied first, so entries of earlier searches stay and are covered by the
    // text search too.
    SearchDriveForDescFiles(drive.left(1).toUpper() + QStringLiteral(":\\"));
    forms::DoEvents();
    // The text search works on the list that the walk has filled, so it has to come second. It is
    // skipped after a cancel.
    if (!text.isEmpty() && !searchCancelled())
        textSearch(text);

    // From here on the steps undo the preparation, after a cancel as well. Without the old caption
    // the next click would be taken for a cancel.
    CmdSearchDrive->setText(SearchCaption);
    forms::DoEvents();
    lblStatus->setPalette(idle);
    lblStatus->setText(IdleStatus);
    forms::DoEvents();
    setSearchControlsEnabled(true);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
    // A search with text reports its own result in textSearch, so this message is for the plain
    // listing only.
    if (!searchCancelled() && text.isEmpty()) {
        inform(ListFound->count() > 0
                   ? QStringLiteral("Finished searching the selected drive for description "
                                    "files...")
                   : QStringLiteral("No description files were found on the selected drive..."));
    }
    txtSearch->selectAll();
    txtSearch->setFocus();
}

// The single test for a cancel, used by the walk, the text search and the closing message alike.
bool frmAdvDescription::searchCancelled()
{
    return forms::CancelFlag(SearchCancelled).raised();
}

// Walks the drive from the root and lists one entry for each folder with a description file that
// is not marked system.
void frmAdvDescription::SearchDriveForDescFiles(const QString &root)
{
    // The searches' one walk: a folder reached again through a symbolic link is not walked
    // again, and the pseudo file systems are never entered.
    FolderWalk::Walker walker({DescriptionName});
    FolderWalk::Breather breather;
    QString lastFolder;
    // The folder arrives with its trailing separator, as folder and name are joined directly.
    // Comparing with the last folder alone finds repeats as long as a folder's files are reported
    // one after another; AddToFoundList catches the rest.
    walker.onFile = [&](const QString &folder, const QString &name) {
        // A folder's own settings file is marked system; only a visible one is a description
        // file, and one per folder is listed.
        if (folder == lastFolder ||
            (win::GetFileAttributes(folder + name) & win::FILE_ATTRIBUTE_SYSTEM))
            return;
        lastFolder = folder;
        // Built from DescriptionName and not from the reported name, which gives each entry the
        // fixed ending that folderOf cuts off.
        AddToFoundList(folder + DescriptionName);
    };
    walker.stopped = [&] {
        breather.breathe();
        return searchCancelled();
    };
    walker.walk(root);
}

// Selects each listed file that has a description containing the text, ignoring case, and counts
// files and matching descriptions. If one file has three matching descriptions and another has
// one, files is 2 and matches is 4. A description that holds the text twice still counts once.
void frmAdvDescription::textSearch(const QString &text)
{
    lblStatus->setText(QStringLiteral("(Searching for description, please wait...)"));
    forms::DoEvents();
    qint16 files = 0;
    qint16 matches = 0;
    const QString key = text.toUpper();
    // The selection marks the matches below, so one left over from before would be counted as a
    // hit.
    ListFound->clearSelection();
    for (int i = 0; i < ListFound->count(); ++i) {
        QListWidgetItem *item = ListFound->item(i);
        // Fills the shared ModuleIO::DescTexts and returns the number of entries to read. The
        // texts must be used before the next load.
        const int count = ModuleIO::LoadDescriptionFile(folderOf(item->text()));
        forms::DoEvents();
        if (searchCancelled())
            break;
        for (int d = 0; d < count; ++d) {
            if (ModuleIO::DescTexts[size_t(d)].toUpper().contains(key)) {
                // The counters are 16 bits wide and stop at 32,767 instead of overflowing.
                if (matches < 32'767)
                    ++matches;
                item->setSelected(true);
            }
            forms::DoEvents();
            if (searchCancelled())
                break;
        }
        // Also reached after a cancel inside the inner loop, so a file that had already matched is
        // still counted.
        if (item->isSelected() && files < 32'767)
            ++files;
    }
    const QString quoted = u'"' + text + u'"';
    if (files == 0 && !searchCancelled()) {
        inform(QStringLiteral("The following description text could not be found:") + CrLf2 +
               quoted + CrLf2 +
               (ListFound->count() == 0
                    ? QStringLiteral("No description files were found on the selected drive...")
                    : QStringLiteral("Select another drive to search and then try again...")));
    } else {
        inform(quoted + QStringLiteral(" was found in ") + grouped(files) +
               QStringLiteral(" description file(s) a total of ") + grouped(matches) +
               QStringLiteral(" time(s)."));
    }
}

void frmAdvDescription::CmdAll_Click()
{
    if (ListFound->count() == 0) {
        inform(QStringLiteral("No description files were found to select..."));
        return;
    }
    ListFound->selectAll();
}

void frmAdvDescription::CmdNone_Click()
{
    if (ListFound->count() == 0) {
        inform(QStringLiteral("No description files were found to de-select..."));
        return;
    }
    ListFound->clearSelection();
}

void frmAdvDescription::CmdInvert_Click()
{
    if (ListFound->count() == 0) {
        inform(QStringLiteral("No description files were found, nothing to select..."));
        return;
    }
    // Painting is held back so that the list is redrawn once and not after each entry.
    ListFound->setUpdatesEnabled(false);
    for (int i = 0; i < ListFound->count(); ++i)
        ListFound->item(i)->setSelected(!ListFound->item(i)->isSelected());
    ListFound->setUpdatesEnabled(true);
}

// Deletes the selected files after a confirmation and rebuilds the list from the entries that were
// not selected. The hourglass is set at the start, so each early return has to reset the pointer.
void frmAdvDescription::CmdClearSelected_Click()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    if (ListFound->count() == 0 || ListFound->selectedItems().isEmpty()) {
        forms::setMousePointer(forms::vbDefault);
        inform(ListFound->count() == 0
                   ? QStringLiteral("No description files were found, nothing to delete...")
                   : QStringLiteral("No description files were selected, nothing to delete..."));
        return;
    }
    DialogResult = forms::MsgBox(QStringLiteral("About to delete the selected description "
                                                "files.") +
                                     CrLf2 + QStringLiteral("Are you sure?"),
                                 forms::vbYesNo | forms::vbQuestion, Title);
    if (DialogResult != forms::vbYes) {
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // The remaining paths are collected as strings because clear() deletes the items they come
    // from.
    QStringList kept;
    for (int i = 0; i < ListFound->count(); ++i) {
        const QListWidgetItem *item = ListFound->item(i);
        if (item->isSelected())
            ModuleIO::DeleteFileOrRecycle(item->text(), false);
        else if (kept.size() < MaxKept)
            kept << item->text();
    }
    ListFound->clear();
    ListFound->addItems(kept);
    Dir2_Change();
    // addItems goes round AddToFoundList, so the caption has to be brought up to date here.
    updateFoundCaption();
    forms::setMousePointer(forms::vbDefault);
}

void frmAdvDescription::CmdClearSearch_Click()
{
    if (txtSearch->text().isEmpty())
        inform(QStringLiteral("The description to search for text box is already clear..."));
    else
        txtSearch->clear();
    txtSearch->setFocus();
}

// Shows the path, size and number of descriptions of the current entry. A size that cannot be read
// is replaced by a note, and the rest is still shown.
void frmAdvDescription::ListFound_DblClick()
{
    QListWidgetItem *item = ListFound->currentItem();
    if (!item)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    const QString path = item->text();
    rt::Error error;
    const qint64 size = rt::FileLen(path, &error);
    const QString sizeText = error.failed()
                                 ? QStringLiteral("(Unable to get file size.)")
                                 : QStringLiteral("File size = ") +
                                       rt::Format(double(size), QStringLiteral("###,##0")) +
                                       QStringLiteral(" bytes");
    // A click toggles an entry in this list, so the first click of the double-click has changed
    // the selection; this toggles it back.
    item->setSelected(!item->isSelected());
    const int count = ModuleIO::LoadDescriptionFile(folderOf(path));
    forms::DoEvents();
    inform(QStringLiteral("Selected description file:") + CrLf2 + path + CrLf2 + sizeText + CrLf +
           QStringLiteral("Number of descriptions = ") + QString::number(count));
    forms::setMousePointer(forms::vbDefault);
}

// Passes the choice on to Drive2, whose result also tells whether the drive can be used. If it
// cannot, Drive1 goes back to the drive the program runs from: an AppPath of "C:\Pictavo\" gives
// "C:".
void frmAdvDescription::Drive1_Change()
{
    if (Drive2->setDrive(Drive1->drive()).failed()) {
        forms::MsgBox(QStringLiteral("The selected drive is currently not available...") + CrLf2 +
                          rt::errorText(68) + QStringLiteral("..."),
                      forms::vbOKOnly | forms::vbExclamation, Title);
        Drive1->setDrive(AppPath.left(2));
    }
}
