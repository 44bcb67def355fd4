/*
 * Lets the user reorder, sort, prune and check a copy of one of two twenty-entry favourite arrays,
 * and writes the array only when OK is pressed. showFor stores the choice in ArrangeShows, and
 * Form_Load then reads it, so that order has to stay. List1 holds the entries in the user's order,
 * while m_sorted holds the same entries in alphabetical order. Loading, removing and verifying
 * must change both together, because CmdSort_Click refills List1 straight from m_sorted. Moving an
 * entry changes List1 alone, since the set of entries stays the same.
 */
#include "frmArrangeList.h"

#include "Controls.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleDialogState.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "ModuleIO.h"
#include "ModuleIOSettings.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ResPictures.h"
#include "Twips.h"

#include <QListWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int programIcon = 101;
constexpr int helpPicture = 109;
// The help topic follows the list being arranged: the constructor sets the files topic, and
// Form_Load replaces it when shows are arranged.
constexpr int filesTopic = 1580;
constexpr int showsTopic = 1600;

const QString Title = QStringLiteral("Pictavo");

// It returns nothing, so the slots can write `return notice(...)` to show the message and leave in
// one statement.
void notice(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation, Title);
}

// Hands out a reference to the global array itself, so CmdOK_Click writes the program's favourites
// in place through it. Form_Load only reads through it.
std::array<QString, 20> &listOf(bool shows)
{
    return shows ? MainModule::FavoriteShows : MainModule::FavoriteFiles;
}

// The sorted list box's order: the whole path, without regard to case.
bool sortedBefore(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace

// Form_Load is called here and not by the constructor, so the flag must be set before that call.
// The dialog is filled before it is shown.
void frmArrangeList::showFor(bool shows)
{
    MainModule::ArrangeShows = shows ? 1 : 0;
    frmArrangeList &dialog = forms::Form<frmArrangeList>::get();
    dialog.Form_Load();
    forms::Form<frmArrangeList>::showModal(forms::AfterModal::Unload);
}

// Builds the dialog with the texts for files; Form_Load changes the title, heading and help topic
// when shows are arranged. No entries are loaded here.
frmArrangeList::frmArrangeList()
{
    setObjectName(QStringLiteral("frmArrangeList"));
    // With CustomizeWindowHint the window gets just the parts named here, a title bar and a close
    // button, and no minimize or maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Arrange Favorite Files List"));
    setWindowIcon(ResPictures::windowIcon(programIcon));
    setFixedSize(forms::pixelsFromTwips(7575), forms::pixelsFromTwips(5055));
    forms::setHelpContextId(*this, filesTopic);

    lblMsg = forms::label(*this, "lblMsg",
                          QStringLiteral("Favorite Files List          (Double-click to show full "
                                         "path.)"),
                          {120, 120, 5415, 255});
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    forms::moveInTwips(*List1, 120, 405, 5415, 3540);
    lblSelFile = forms::label(*this, "lblSelFile", QString(), {120, 4020, 5415, 255});
    lblSelFile->setToolTip(QStringLiteral("Click here to show full path of file."));
    lblSelFile->setCursor(Qt::PointingHandCursor);
    lblNumFiles = forms::label(*this, "lblNumFiles", QString(), {120, 4380, 5415, 255});

    // The right-hand column shares one left edge, width and height, so a button here needs only
    // its top. The tops step by 435 twips (405, 840, 1275 and so on), which leaves 60 between
    // buttons 375 high.
    const auto at = [this](const char *name, const QString &caption, int top, const QString &tip) {
        return forms::button(*this, name, caption, {5700, top, 1695, 375}, tip);
    };
    CmdMoveUp = at("CmdMoveUp", QStringLiteral("Move &Up"), 405,
                   QStringLiteral("Move file up the list one position."));
    CmdMoveDown = at("CmdMoveDown", QStringLiteral("Move &Down"), 840,
                     QStringLiteral("Move file down the list one position."));
    CmdTop = at("CmdTop", QStringLiteral("&Top"), 1275,
                QStringLiteral("Move selected file to the top of the list."));
    CmdBottom = at("CmdBottom", QStringLiteral("&Bottom"), 1710,
                   QStringLiteral("Move selected file to the bottom of the list."));
    CmdSort = at("CmdSort", QStringLiteral("&Sort Files"), 2145,
                 QStringLiteral("Sort the files in alphabetical order."));
    CmdRemove = at("CmdRemove", QStringLiteral("&Remove File"), 2580,
                   QStringLiteral("Remove the selected file from your Favorites List."));
    CmdVerify = at("CmdVerify", QStringLiteral("&Verify All"), 3015,
                   QStringLiteral("Check to see if all files still exist."));
    CmdOK = forms::button(*this, "CmdOK", QStringLiteral("&OK"), {5700, 3570, 795, 375},
                          QStringLiteral("Save changes to the Favorites List."));
    // As the default button, OK is also pressed by the Enter key.
    CmdOK->setDefault(true);
    QFont bold = CmdOK->font();
    bold.setBold(true);
    CmdOK->setFont(bold);
    CmdCancel = forms::button(*this, "CmdCancel", QStringLiteral("&Cancel"), {6600, 3570, 795, 375},
                              QStringLiteral("Don't save changes."));
    CmdHelp = forms::button(*this, "CmdHelp", QString(), {5700, 4080, 1695, 435},
                            QStringLiteral("Press \"F1\" for help on any dialog."));
    FolderDialogKit::setButtonPicture(*CmdHelp, helpPicture, "help-contents",
                                      QStringLiteral("&Help"));

    // currentRowChanged also fires when code changes the row, so each setCurrentRow that moves to
    // another row refreshes lblSelFile without a separate call.
    connect(List1, &QListWidget::currentRowChanged, this, &frmArrangeList::List1_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &frmArrangeList::List1_DblClick);
    connect(lblSelFile, &forms::Label::Click, this, &frmArrangeList::lblSelFile_Click);
    connect(CmdMoveUp, &QPushButton::clicked, this, &frmArrangeList::CmdMoveUp_Click);
    connect(CmdMoveDown, &QPushButton::clicked, this, &frmArrangeList::CmdMoveDown_Click);
    connect(CmdTop, &QPushButton::clicked, this, &frmArrangeList::CmdTop_Click);
    connect(CmdBottom, &QPushButton::clicked, this, &frmArrangeList::CmdBottom_Click);
    connect(CmdSort, &QPushButton::clicked, this, &frmArrangeList::CmdSort_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmArrangeList::CmdRemove_Click);
    connect(CmdVerify, &QPushButton::clicked, this, &frmArrangeList::CmdVerify_Click);
    connect(CmdOK, &QPushButton::clicked, this, &frmArrangeList::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmArrangeList::CmdCancel_Click);
    connect(CmdHelp, &QPushButton::clicked, this, &frmArrangeList::CmdHelp_Click);
}

// The plural fits into the messages as "your Favorite Files List" or "your Favorite Shows List".
QString frmArrangeList::word() const
{
    return m_shows ? QStringLiteral("Shows") : QStringLiteral("Files");
}

// Returns a copy, so a caller cannot disturb the order that addSorted relies on.
QStringList frmArrangeList::sortedList() const
{
    return m_sorted;
}

// Inserts at the place found by binary search, which works only while m_sorted is already in
// sortedBefore order. upper_bound puts a path behind its equals, so of "C:\a.jpg" and "C:\A.JPG"
// the one added first stays first. Duplicates are kept, as they are in List1.
void frmArrangeList::addSorted(const QString &path)
{
    m_sorted.insert(std::upper_bound(m_sorted.begin(), m_sorted.end(), path, sortedBefore), path);
}

// Fills both lists from the chosen array. Only the shows case sets texts, because the constructor
// has already set those for files.
void frmArrangeList::Form_Load()
{
    m_shows = MainModule::ArrangeShows != 0;
    if (m_shows) {
        m_helpContext = showsTopic;
        forms::setHelpContextId(*this, showsTopic);
        setWindowTitle(QStringLiteral("Arrange Favorite Shows List"));
        lblMsg->setText(QStringLiteral("Favorite Shows List          (Double-click to show full "
                                       "path.)"));
    }
    List1->clear();
    m_sorted.clear();
    // Empty slots are skipped, so gaps in the array vanish here: entries in slots 0, 3 and 7
    // become rows 0, 1 and 2.
    for (const QString &entry : listOf(m_shows)) {
        if (entry.isEmpty())
            continue;
        List1->addItem(entry);
        addSorted(entry);
    }
    lblNumFiles->setText(QStringLiteral("There are ") + QString::number(List1->count()) +
                         QStringLiteral(" files in your Favorite ") + word() +
                         QStringLiteral(" List."));
    // Selecting the first row also puts its file name in lblSelFile through List1_Click. An empty
    // list has no row to select.
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    forms::DoEvents();
    forms::setMousePointer(forms::vbDefault);
}

// Shows only the file name part of the current entry. Without a current item the label is emptied,
// so no stale name is left behind.
void frmArrangeList::List1_Click()
{
    QListWidgetItem *item = List1->currentItem();
    lblSelFile->setText(item ? ModuleIO::GetFileNamePart(item->text()) : QString());
}

// Shows the full path, which the label leaves out. lblSelFile_Click comes through here too, so
// there may be no current item.
void frmArrangeList::List1_DblClick()
{
    QListWidgetItem *item = List1->currentItem();
    if (!item)
        return;
    notice(QStringLiteral("Selected Favorite File:") + MainModule::CrLf2 + item->text());
}

void frmArrangeList::lblSelFile_Click()
{
    if (List1->count() == 0)
        return notice(QStringLiteral("There are no files in your Favorites list..."));
    List1_DblClick();
}

// Serves the four move buttons. It refuses with a message when nothing is selected or the entry is
// already at the end it should move towards; otherwise it takes the item out and puts it back at
// its new row.
void frmArrangeList::move(Move where)
{
    if (forms::isBusy())
        return;
    // An item can be current without being selected, for example after a Ctrl+click on it. Both
    // are required, and -1 stands for no usable selection.
    const int i =
        List1->currentItem() && List1->currentItem()->isSelected() ? List1->currentRow() : -1;
    const int n = List1->count();
    // The focus returns to the list after the message, so the user can go on choosing with the
    // keyboard.
    const auto refuse = [this](const QString &text) {
        notice(text);
        List1->setFocus();
    };
    if (i < 0)
        return refuse(QStringLiteral("Select the file to move and then try again..."));
    const bool upwards = where == Move::Up || where == Move::Top;
    // These two checks keep the target inside the list. With a single entry (i = 0, n = 1) both
    // ends are reached, so each of the four moves is refused.
    if (upwards && i == 0)
        return refuse(QStringLiteral("The selected file is already at the top of the list..."));
    if (!upwards && i == n - 1)
        return refuse(QStringLiteral("The selected file is already at the bottom of the "
                                     "list..."));
    // The target is the row the item has after the move. With A B C D E and C at i = 2, Up gives
    // 1, Down 3, Top 0 and Bottom 4. For Down, taking C out leaves A B D E, and inserting at 3
    // gives A B D C E, so no correction for the removed row is needed.
    const int target = where == Move::Up     ? i - 1
                       : where == Move::Down ? i + 1
                       : where == Move::Top  ? 0
                                             : n - 1;
    // takeItem hands ownership of the item to this code and insertItem gives it back to the list,
    // so nothing is deleted or copied.
    QListWidgetItem *item = List1->takeItem(i);
    List1->insertItem(target, item);
    // Taking the item out made another row current, so the moved entry is selected again. Repeated
    // clicks then keep moving the same file.
    List1->setCurrentRow(target);
    List1->setFocus();
}

void frmArrangeList::CmdMoveUp_Click()
{
    move(Move::Up);
}

void frmArrangeList::CmdMoveDown_Click()
{
    move(Move::Down);
}

void frmArrangeList::CmdTop_Click()
{
    move(Move::Top);
}

void frmArrangeList::CmdBottom_Click()
{
    move(Move::Bottom);
}

// Replaces the user's order with that of m_sorted. No sorting happens here, because addSorted has
// kept the copy in order. The favourites array keeps its old order until OK.
void frmArrangeList::CmdSort_Click()
{
    if (forms::isBusy())
        return;
    if (List1->count() == 0)
        return notice(QStringLiteral("There are no files to sort..."));
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    List1->clear();
    List1->addItems(m_sorted);
    // Row 0 exists, because an empty list was turned away above.
    List1->setCurrentRow(0);
    List1->setFocus();
    forms::setMousePointer(forms::vbDefault);
}

// Rewrites the count line after entries were removed, with separate wording for none, one and
// several. With none left it also clears the file name, as no entry remains for it to describe.
void frmArrangeList::setCountLine()
{
    const int n = List1->count();
    if (n == 0) {
        lblSelFile->clear();
        lblNumFiles->setText(QStringLiteral("There are no files in your Favorite ") + word() +
                             QStringLiteral(" List."));
    } else if (n == 1) {
        lblNumFiles->setText(QStringLiteral("There is one file in your Favorite ") + word() +
                             QStringLiteral(" List."));
    } else {
        lblNumFiles->setText(QStringLiteral("There are ") + QString::number(n) +
                             QStringLiteral(" files in your Favorite ") + word() +
                             QStringLiteral(" List."));
    }
}

// Removes the selected entry from both lists; the file on disk is not touched.
void frmArrangeList::CmdRemove_Click()
{
    if (forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // Run on each way out after the hourglass was set, so the early returns restore the pointer as
    // well.
    const auto end = [] { forms::setMousePointer(forms::vbDefault); };
    if (List1->count() == 0) {
        notice(QStringLiteral("There are no more files to remove from the list..."));
        return end();
    }
    QListWidgetItem *current = List1->currentItem();
    if (!current || !current->isSelected()) {
        notice(QStringLiteral("Select the file to remove and then try again..."));
        List1->setFocus();
        return end();
    }
    const int i = List1->currentRow();
    // The path is copied before the item is deleted, because it is still needed to find the entry
    // in m_sorted.
    const QString path = current->text();
    // takeItem passes ownership to the caller, so the item has to be deleted here.
    delete List1->takeItem(i);
    // The search is for the exact text, and only one copy is removed. If a path is listed twice,
    // one stays in each list, so the two still match.
    const qsizetype sortedAt = m_sorted.indexOf(path);
    if (sortedAt >= 0)
        m_sorted.removeAt(sortedAt);
    // The entry that followed takes over the selection. After removing row 1 of 5, row 1 is
    // selected again; after removing row 4, min(4, 3) picks the new last row.
    if (List1->count() > 0)
        List1->setCurrentRow(std::min(i, List1->count() - 1));
    List1->setFocus();
    setCountLine();
    forms::DoEvents();
    end();
}

// Looks for each listed file and drops those not found from both lists. The saved favourites
// change only if OK follows.
void frmArrangeList::CmdVerify_Click()
{
    if (forms::isBusy())
        return;
    if (List1->count() == 0)
        return notice(QStringLiteral("There are no files to verify..."));
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    // The entries found are gathered first and List1 is rebuilt after the loop, so no row shifts
    // while it is being read. They keep the user's order.
    QStringList kept;
    int missing = 0;
    for (int i = 0; i < List1->count(); ++i) {
        const QString path = List1->item(i)->text();
        // A drive that cannot be read finds no file there: the entry is missing like any
        // other, and the check goes on.
        if (ModuleSlides::plainFileExists(path))
            kept << path;
        else
            ++missing;
    }
    // With nothing missing, the lists and the selection stay as they are.
    if (missing == 0) {
        notice(QStringLiteral("All of the files in your Favorite ") + word() +
               QStringLiteral(" List have been located, there are no problems..."));
    } else {
        List1->clear();
        // The sorted copy is rebuilt along with List1; otherwise a later sort would bring the
        // missing entries back.
        m_sorted.clear();
        for (const QString &path : kept) {
            List1->addItem(path);
            addSorted(path);
        }
        if (List1->count() > 0)
            List1->setCurrentRow(0);
        List1->setFocus();
        setCountLine();
        notice(missing == 1 ? QStringLiteral("One file could not be found in your Favorite ") +
                                  word() + QStringLiteral(" List, it has been removed...")
                            : QString::number(missing) +
                                  QStringLiteral(" files could not be found in your Favorite ") +
                                  word() + QStringLiteral(" List, they have been removed..."));
    }
    forms::setMousePointer(forms::vbDefault);
}

// Writes the rows back from slot 0 on, so entries removed in the dialog leave no gaps.
void frmArrangeList::CmdOK_Click()
{
    std::array<QString, 20> &list = listOf(m_shows);
    // All slots are emptied first; without this, a list that became shorter would keep its old
    // entries at the end.
    list.fill(QString());
    // The second condition keeps the index within the array's 20 slots, whatever the list holds.
    for (int i = 0; i < List1->count() && i < int(list.size()); ++i)
        list[size_t(i)] = List1->item(i)->text();
    if (m_shows)
        ModuleIO::SaveFavoriteShows();
    else
        MainModule::UpdateFavoriteFilesMenu();
    Form_Unload();
}

// Nothing has to be undone, because the array is written only by CmdOK_Click.
void frmArrangeList::CmdCancel_Click()
{
    Form_Unload();
}

void frmArrangeList::CmdHelp_Click()
{
    ModuleHelp::ShowHelpTopic(m_helpContext);
    List1->setFocus();
}

// The common end of OK and Cancel. Unloading is the last step and both callers return right after
// it; keep it so, and use no member afterwards.
void frmArrangeList::Form_Unload()
{
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    forms::unload(*this);
}
