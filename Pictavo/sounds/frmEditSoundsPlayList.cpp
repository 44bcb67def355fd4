// The sound editor's play list: the working copy ListPlay, filled from the show's play list
// when the window opens and written back by OK on this tab; adding from the source pane,
// removing, the order commands, the list's keys and its popup.

#include "frmEditSounds.h"

#include "Controls.h"
#include "FileListBox.h"
#include "FolderDialogKit.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PlayListOrder.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "Runtime.h"
#include "RuntimeFormat.h"
#include "TabControl.h"
#include "Twips.h"

#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// Index of the play list's page in SSTab1; buildPlayListTab() puts its controls on that page, so
// it has to follow the order of the tabs.
constexpr int playListTab = 1;
constexpr int addPicture = 116;
constexpr int addAllPicture = 117;
constexpr int removePicture = 118;
constexpr int removeAllPicture = 120;

// The popup captions name the key of their command in brackets, ten blanks after the text.
QString keyed(const char *text, const char *key)
{
    // The key in brackets is only text: keyed("Select &ALL", "F5") gives "Select &ALL", ten blanks
    // and "[F5]". ListPlay_KeyUp() tests for the list's keys on its own, so changing a key there
    // means changing its caption too.
    return QString::fromUtf8(text) + QStringLiteral("          [") + QString::fromUtf8(key) + u']';
}

void inform(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation);
}

using MenuBuilder = forms::MenuBuilder<frmEditSounds>;

// The play list box: the window hears of a mouse release once the list has handled it (so the
// current entry is the one clicked), and a right click opens the popup without touching the
// selection.
class PlayListBox : public QListWidget
{
public:
    using QListWidget::QListWidget;
    // Called with the button as a forms constant, after the list's own handling. It may stay
    // unset; the release handler tests it before the call.
    std::function<void(int button)> released;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A right press never reaches QListWidget, which in multi-selection mode could change the
        // selection the popup's commands are about to work on.
        if (event->button() != Qt::RightButton)
            QListWidget::mousePressEvent(event);
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        QListWidget::mouseMoveEvent(event);
        // Dragging with the left button alone marks every entry it passes.
        if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
            // The position may lie below the last entry or outside the rows, where itemAt() gives
            // null and nothing is marked. Entries are only ever switched on here, so dragging back
            // over them does not clear them.
            if (QListWidgetItem *item = itemAt(event->position().toPoint()))
                item->setSelected(true);
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The right release is kept from the list just as its press was, but the callback below
        // still runs for it, and that is what opens the popup.
        if (event->button() != Qt::RightButton)
            QListWidget::mouseReleaseEvent(event);
        if (released)
            released(forms::mouseButton(event->button()));
    }
};

} // namespace

const QString frmEditSounds::CloseMenuCaption = QStringLiteral(">>  Close Menu  <<          (Esc)");

QString frmEditSounds::openCaption(const char *key)
{
    return keyed("\u00BB\u00BB  &Open Selected File  \u00AB\u00AB", key);
}

void frmEditSounds::buildPlayListTab()
{
    QWidget &page = *SSTab1->page(playListTab);

    // The four buttons between the panes share their left edge and size and differ only in top.
    // Their right edge is 4440 + 555 = 4995, which leaves 105 before the play list column at 5100.
    const auto side = [&page](const char *name, int top, const QString &tip) {
        return forms::button(page, name, QString(), {4440, top, 555, 435}, tip);
    };
    CmdAddAll = side("CmdAddAll", 1560, QStringLiteral("Add all files to play list."));
    CmdAdd = side("CmdAdd", 2100, QStringLiteral("Add selected files to play list."));
    CmdRemove = side("CmdRemove", 2940, QStringLiteral("Remove selected files from play list."));
    CmdRemoveAll = side("CmdRemoveAll", 3480, QStringLiteral("Remove all files from play list."));
    FolderDialogKit::setButtonPicture(*CmdAddAll, addAllPicture, "go-last", QStringLiteral(">>"));
    FolderDialogKit::setButtonPicture(*CmdAdd, addPicture, "go-next", QStringLiteral(">"));
    FolderDialogKit::setButtonPicture(*CmdRemove, removePicture, "go-previous",
                                      QStringLiteral("<"));
    FolderDialogKit::setButtonPicture(*CmdRemoveAll, removeAllPicture, "go-first",
                                      QStringLiteral("<<"));

    CmdMenu2 = forms::button(page, "CmdMenu2", QStringLiteral("\u25BE"), {5100, 585, 315, 285},
                             QStringLiteral("Click here to show popup menu."));
    CmdMenu2->setCursor(Qt::PointingHandCursor);
    auto *label2 = forms::label(page, "Label2", QStringLiteral("[Play List]  ---  Sound Files:"),
                                {5460, 600, 3660, 300});
    label2->setToolTip(QStringLiteral("Click button to the left of this caption for menu."));
    lblShowName = forms::label(page, "lblShowName", QString(), {5100, 915, 4020, 255});
    lblShowName->setToolTip(QStringLiteral("Filename of current slide show."));
    lblShowName->setCursor(Qt::PointingHandCursor);

    // The callback is only on PlayListBox, so it is set through the local pointer before the list
    // is stored in ListPlay, which the rest of the window knows as a plain QListWidget.
    auto *list = new PlayListBox(&page);
    list->released = [this](int button) { ListPlay_MouseUp(button); };
    ListPlay = list;
    ListPlay->setObjectName(QStringLiteral("ListPlay"));
    // In this mode a click toggles its entry and leaves the others as they were. Selected rows and
    // the current row are therefore separate things: the commands work on the first, lblSelected
    // shows the second.
    ListPlay->setSelectionMode(QAbstractItemView::MultiSelection);
    ListPlay->setToolTip(
        QStringLiteral("Double-click filename to open, click right mouse button for menu."));
    forms::moveInTwips(*ListPlay, 5100, 1230, 4020, 3255);

    lblNumSounds = forms::label(page, "lblNumSounds",
                                QStringLiteral("There are no sounds in the play list..."),
                                {5100, 4560, 4020, 255});
    lblNumSounds->setToolTip(QStringLiteral("Number of sound files in play list."));
    lblNumSounds->setCursor(Qt::PointingHandCursor);
    lblSelected = forms::label(page, "lblSelected", QString(), {5100, 4860, 4020, 255});
    lblSelected->setToolTip(QStringLiteral("Filename of currently selected sound."));
    lblSelected->setCursor(Qt::PointingHandCursor);
    CheckRandom =
        forms::checkBox(page, "CheckRandom", QStringLiteral("Play sounds using a &random order."),
                        {5100, 5220, 4020, 285});

    connect(CmdAddAll, &QPushButton::clicked, this, &frmEditSounds::CmdAddAll_Click);
    connect(CmdAdd, &QPushButton::clicked, this, &frmEditSounds::CmdAdd_Click);
    connect(CmdRemove, &QPushButton::clicked, this, &frmEditSounds::CmdRemove_Click);
    connect(CmdRemoveAll, &QPushButton::clicked, this, &frmEditSounds::CmdRemoveAll_Click);
    connect(CmdMenu2, &QPushButton::clicked, this, &frmEditSounds::CmdMenu2_Click);
    connect(lblNumSounds, &forms::Label::Click, this, &frmEditSounds::mnuListInfo_Click);
    connect(lblShowName, &forms::Label::Click, this, &frmEditSounds::lblShowName_Click);
    connect(lblSelected, &forms::Label::Click, this, &frmEditSounds::lblSelected_Click);
    // A double-click opens the entry, as the list's tool tip says.
    connect(ListPlay, &QListWidget::itemDoubleClicked, this, [this] { mnuPOpenSelected_Click(); });
}

// Builds the popup once, submenu by submenu. The entries stored in members are those
// ListPlay_MouseUp() enables, disables or passes to PopupMenu(); the others need no later access
// and stay local.
void frmEditSounds::buildListPopup()
{
    using W = frmEditSounds;
    mnuListPopup = new QMenu(this);
    mnuListPopup->setObjectName(QStringLiteral("mnuListPopup"));
    mnuListPopup->setTitle(QStringLiteral("ListPopup"));
    MenuBuilder m(*this, *mnuListPopup);
    // Has no handler, as there is nothing to do beyond closing the menu.
    mnuCloseMenu3 = m.item("mnuCloseMenu3", CloseMenuCaption);
    m.separator("mnuListLine1");
    mnuSelect2 = m.sub("mnuSelect2", "Select");
    // A second builder that fills the submenu, while m goes on adding to the popup itself. The
    // same is done below for the sound order and the file utilities.
    MenuBuilder select = m.in(mnuSelect2);
    select.item("mnuPSelectAll", keyed("Select &ALL", "F5"), &W::mnuPSelectAll_Click);
    select.item("mnuPSelectNone", keyed("Select &NONE", "F6"), &W::mnuPSelectNone_Click);
    select.item("mnuPInvert", keyed("Invert &Selection", "F9"), &W::mnuPInvert_Click);
    mnuRemoveAll =
        m.item("mnuRemoveAll", keyed("Remove &ALL Files", "Backspace Key"), &W::CmdRemoveAll_Click);
    mnuRemoveSelected = m.item("mnuRemoveSelected", keyed("Remove &SELECTED File(s)", "Delete Key"),
                               &W::CmdRemove_Click);
    m.separator("mnuListLine2");
    mnuSoundOrder = m.sub("mnuSoundOrder", "Sound Order");
    MenuBuilder order = m.in(mnuSoundOrder);
    order.item("mnuMoveUp", keyed("Move Sound(s) &UP", "- Key"), &W::mnuMoveUp_Click);
    order.item("mnuMoveDown", keyed("Move Sound(s) &DOWN", "+ Key"), &W::mnuMoveDown_Click);
    order.separator("mnuOrderLine1");
    order.item("mnuMoveTop", keyed("Move Sound(s) To &TOP", "F7"), &W::mnuMoveTop_Click);
    order.item("mnuMoveBottom", keyed("Move Sound(s) To &BOTTOM", "F8"), &W::mnuMoveBottom_Click);
    order.separator("mnuOrderLine2");
    order.item("mnuReverse", keyed("&REVERSE Sound Order", "~ Key"), &W::mnuReverse_Click);
    order.item("mnuRandomize", keyed("RANDOMI&ZE Sound Order", "Insert Key"),
               &W::mnuRandomize_Click);
    mnuMissing =
        m.item("mnuMissing", keyed("Remove &Missing Sounds", "Ctrl+F2"), &W::mnuMissing_Click);
    m.separator("mnuListLine3");
    QMenu *utilities = m.sub("mnuFileUtil2", "File Utilities");
    MenuBuilder util = m.in(utilities);
    util.item("mnuMediaPlayer2", keyed("&Media Player", "Alt+M"), &W::mnuMediaPlayer2_Click);
    util.separator("mnuFileUtil2Line1");
    util.item("mnuExploreShow", keyed("Explore Slide Show &Folder", "Shift+F8"),
              &W::mnuExploreShow_Click);
    mnuExploreSelFile =
        util.item("mnuExploreSelFile", keyed("&Explore Selected Files Folder", "Ctrl+F8"),
                  &W::mnuExploreSelFile_Click);
    util.separator("mnuFileUtil2Line2");
    util.item("mnuListInfo", keyed("&Play List Information", "Alt+F2"), &W::mnuListInfo_Click);
    mnuSoundInfo2 =
        m.item("mnuSoundInfo2", keyed("Sound &File Information", "F11"), &W::mnuSoundInfo2_Click);
    m.separator("mnuListLine4");
    mnuPOpenSelected =
        m.item("mnuPOpenSelected", openCaption("Alt+F12"), &W::mnuPOpenSelected_Click);
}

// Appends to ListPlay without clearing it, so it expects an empty list; a second call would list
// each sound twice. With no play list it returns early and the caption set by buildPlayListTab()
// stays.
void frmEditSounds::PlayListPopulate()
{
    // The count is held apart from the array, so it is limited to the array's size before it is
    // used as an index; a negative count becomes 0.
    const int count = std::clamp<int>(ModuleSlides::PlayListCount, 0, ModuleSlides::PlayListSlots);
    if (count < 1)
        return;
    // An entry emptied elsewhere (a file removed from the show) is no row of its own.
    for (int index = 0; index < count; ++index) {
        if (!ModuleSlides::PlayList[size_t(index)].isEmpty())
            ListPlay->addItem(ModuleSlides::PlayList[size_t(index)]);
    }
    UpdatePLCaptions();
    // Takes slot 0 itself, not the first row shown. If that slot was emptied, the folder comes out
    // empty and the source pane is not moved.
    const QString first = ModuleSlides::PlayList[0];
    // Cuts the name off the end and keeps the separator: for "C:\Music\a.mp3", 14 characters less
    // the 5 of "a.mp3" leaves the 9 of "C:\Music\".
    const QString folder = first.left(first.size() - ModuleIO::GetFileNamePart(first).size());
    // A folder that has gone leaves the source pane where it was.
    if (!folder.isEmpty())
        m_folderKit->moveTo(folder);
}

// Copies the rows back in the order shown. Texts are taken as they stand, so each row must hold a
// full path, which addFiles() and PlayListPopulate() see to.
void frmEditSounds::PlayListUpdate()
{
    // Every slot is emptied first, so a shortened list leaves nothing behind: going from five
    // sounds to three, slots 3 and 4 end up blank instead of keeping their old paths.
    std::fill(ModuleSlides::PlayList.begin(), ModuleSlides::PlayList.end(), QString());
    // Rows past the last slot are not written, which keeps the index inside the array and the
    // stored count in step with what was copied.
    const int count = std::min(ListPlay->count(), ModuleSlides::PlayListSlots);
    ModuleSlides::PlayListCount = qint16(count);
    for (int index = 0; index < count; ++index)
        ModuleSlides::PlayList[size_t(index)] = ListPlay->item(index)->text();
}

// Counts the rows afresh, so it has to be called after the list has changed, as the add and remove
// commands do.
void frmEditSounds::UpdatePLCaptions()
{
    const int count = ListPlay->count();
    if (count == 0)
        lblNumSounds->setText(QStringLiteral("There are no sounds in the play list..."));
    else if (count == 1)
        lblNumSounds->setText(QStringLiteral("One sound file total..."));
    else
        lblNumSounds->setText(rt::Format(count, QStringLiteral("###,##0")) +
                              QStringLiteral(" sound files total..."));
}

int frmEditSounds::selectedCount() const
{
    int selected = 0;
    for (int row = 0; row < ListPlay->count(); ++row)
        selected += ListPlay->item(row)->isSelected() ? 1 : 0;
    return selected;
}

// Gives the insertion point for the add commands: the topmost selected row, or -1, which
// addFiles() takes as "append at the end".
int frmEditSounds::firstSelected() const
{
    for (int row = 0; row < ListPlay->count(); ++row) {
        if (ListPlay->item(row)->isSelected())
            return row;
    }
    return -1;
}

QString frmEditSounds::sourceFolder() const
{
    return m_folderKit->folder();
}

// Puts the names into the list in the order given, before row insertAt or at the end when it is
// negative. It checks neither the limit nor for duplicates; callers test the limit first, and a
// sound may be listed more than once.
void frmEditSounds::addFiles(const QStringList &names, int insertAt)
{
    // The names are joined to the folder directly, so the folder has to end in a separator.
    const QString folder = sourceFolder();
    // Hidden while it is filled, so that it does not repaint for each entry. A hidden widget
    // cannot hold the focus, which is why setFocus() comes after show().
    ListPlay->hide();
    for (const QString &name : names) {
        // Moving the index on after each insertion keeps the names in order: two files added at
        // row 2 become rows 2 and 3, and the entry that was there moves to row 4. Without the step
        // they would come out reversed.
        if (insertAt >= 0)
            ListPlay->insertItem(insertAt++, folder + name);
        else
            ListPlay->addItem(folder + name);
    }
    ListPlay->show();
    ListPlay->setFocus();
}

namespace {

const QString noFilesToAdd =
    QStringLiteral("There are no sound files in the selected directory to add...");

// Builds the text from MaxPlayList, the same constant the add commands compare with, so the number
// shown follows the limit.
QString limitMessage()
{
    return QStringLiteral("You can only have ") +
           rt::Format(ModuleSlides::MaxPlayList, QStringLiteral("###,##0")) +
           QStringLiteral(" sound files in a Play List...");
}

} // namespace

// Adds the files selected in the source pane, in the order that pane lists them, in front of the
// first selected play list entry or at the end when none is selected.
void frmEditSounds::CmdAdd_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0) {
        inform(noFilesToAdd);
        return;
    }
    // From here on, each way out has to put the normal pointer back, including the refusal over
    // the limit.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QStringList names;
    for (int index = 0; index < File1->listCount(); ++index) {
        if (File1->selected(index))
            names << File1->list(index);
    }
    // Nothing is added unless all of it fits.
    if (names.size() + ListPlay->count() > ModuleSlides::MaxPlayList) {
        inform(limitMessage());
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    // Runs even when no file was selected; nothing is added then, but the play list still gets the
    // focus before the message appears.
    addFiles(names, firstSelected());
    if (names.isEmpty())
        inform(QStringLiteral("No sound files are selected, nothing to add..."));
    UpdatePLCaptions();
    forms::setMousePointer(forms::vbDefault);
}

// Like CmdAdd_Click(), but takes every file of the pane whatever its selection.
void frmEditSounds::CmdAddAll_Click()
{
    if (forms::isBusy())
        return;
    if (File1->listCount() == 0) {
        inform(noFilesToAdd);
        return;
    }
    // The number of files is known without collecting names, so the limit is tested before the
    // hourglass goes up and this return has no pointer to restore. A list that comes to exactly
    // MaxPlayList is accepted.
    if (File1->listCount() + ListPlay->count() > ModuleSlides::MaxPlayList) {
        inform(limitMessage());
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    QStringList names;
    for (int index = 0; index < File1->listCount(); ++index)
        names << File1->list(index);
    addFiles(names, firstSelected());
    UpdatePLCaptions();
    forms::setMousePointer(forms::vbDefault);
}

// Removes the selected rows without asking. mnuMissing_Click() relies on this: it selects the
// missing files and then calls here.
void frmEditSounds::CmdRemove_Click()
{
    if (forms::isBusy())
        return;
    if (ListPlay->count() == 0) {
        inform(QStringLiteral("There are no sound files in the Play List to remove..."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ListPlay->hide();
    bool removed = false;
    // Goes from the last row up, because taking a row out moves those below it. With rows 1 and 2
    // selected, row 2 goes first and row 1 is still row 1; counting upwards would skip the second
    // of two neighbours.
    for (int row = ListPlay->count() - 1; row >= 0; --row) {
        if (ListPlay->item(row)->isSelected()) {
            // takeItem() hands the item over to the caller, so it must be deleted here or it would
            // leak.
            delete ListPlay->takeItem(row);
            removed = true;
        }
    }
    ListPlay->show();
    ListPlay->setFocus();
    if (!removed)
        inform(QStringLiteral("No sound files are selected in the Play List, nothing to "
                              "remove..."));
    UpdatePLCaptions();
    // The path shown may belong to an entry just removed, so it is blanked; the next key or mouse
    // release on the list fills it again.
    lblSelected->clear();
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::CmdRemoveAll_Click()
{
    if (forms::isBusy())
        return;
    if (ListPlay->count() == 0) {
        inform(QStringLiteral("There are no sound files in the Play List to remove..."));
        return;
    }
    // Asked before the hourglass is set, so a No leaves both the list and the pointer as they
    // were.
    MainModule::DialogResult =
        forms::MsgBox(QStringLiteral("Remove all of the sound files from the Play List?"),
                      forms::vbYesNo | forms::vbQuestion);
    if (MainModule::DialogResult != forms::vbYes)
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    ListPlay->clear();
    ListPlay->setFocus();
    lblSelected->clear();
    UpdatePLCaptions();
    forms::setMousePointer(forms::vbDefault);
}

// Takes a copy of the texts and selection marks, which the PlayListOrder functions can rearrange
// without touching the widget. setPlayEntries() is the way back.
PlayListOrder::Entries frmEditSounds::playEntries() const
{
    PlayListOrder::Entries entries;
    for (int row = 0; row < ListPlay->count(); ++row)
        entries.push_back({ListPlay->item(row)->text(), ListPlay->item(row)->isSelected()});
    return entries;
}

// Rebuilds the whole list from the entries. Row numbers and entry indexes match because the list
// is cleared first, and that is what lets the selection be restored by index.
void frmEditSounds::setPlayEntries(const PlayListOrder::Entries &entries, int current)
{
    ListPlay->hide();
    ListPlay->clear();
    for (const PlayListOrder::Entry &entry : entries)
        ListPlay->addItem(entry.text);
    // A current of -1, or one past the end, sets no current row. NoUpdate keeps this call from
    // changing the selection, which is restored separately in the loop below.
    if (current >= 0 && current < ListPlay->count())
        ListPlay->setCurrentRow(current, QItemSelectionModel::NoUpdate);
    for (int row = 0; row < ListPlay->count(); ++row)
        ListPlay->item(row)->setSelected(entries[size_t(row)].selected);
    ListPlay->show();
}

// The shared course of the six order commands: copy the entries, let command.run rearrange the
// copy, then write it back or explain the refusal. Only Done touches the list, so a refused
// command leaves the rows and their selection as they were.
void frmEditSounds::runOrder(const OrderCommand &command)
{
    // The commands that pass guarded as false, reverse and randomize, go ahead without the busy
    // check.
    if (command.guarded && forms::isBusy())
        return;
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    PlayListOrder::Entries entries = playEntries();
    // Stays -1 unless the rearrangement sets it; the commands that ignore the argument therefore
    // have setPlayEntries() set no current row.
    int current = -1;
    using PlayListOrder::Outcome;
    const Outcome outcome = command.run(entries, current);
    switch (outcome) {
    case Outcome::Done:
        setPlayEntries(entries, current);
        forms::DoEvents();
        ListPlay->setFocus();
        break;
    case Outcome::Empty:
        inform(command.empty);
        break;
    case Outcome::OneEntry:
        inform(command.one);
        break;
    case Outcome::NoneSelected:
        inform(command.none);
        break;
    case Outcome::AtEdge:
        inform(command.atEdge);
        break;
    }
    forms::setMousePointer(forms::vbDefault);
}

void frmEditSounds::mnuMoveUp_Click()
{
    // The fields are filled by position: guard, function, then the texts for an empty list, a
    // single entry, nothing selected and already at the edge. Four strings in a row compile in any
    // order, so a swap would only show as the wrong message.
    runOrder({true, &PlayListOrder::moveUp,
              QStringLiteral("There is nothing in the Play List, unable to move file(s) up..."),
              QStringLiteral("There is only one item in the Play List, unable to move file(s) "
                             "up..."),
              QStringLiteral("Select the sound(s) to move up and then try again..."),
              QStringLiteral("The selected file(s) are already at top of the Play List, unable to "
                             "move file(s) up...")});
}

void frmEditSounds::mnuMoveDown_Click()
{
    runOrder({true, &PlayListOrder::moveDown,
              QStringLiteral("There is nothing in the Play List, unable to move file(s) down..."),
              QStringLiteral("There is only one item in the Play List, unable to move file(s) "
                             "down..."),
              QStringLiteral("Select the sounds(s) to move down and then try again..."),
              QStringLiteral("The selected file(s) are already at bottom of the Play List, unable "
                             "to move file(s) down...")});
}

void frmEditSounds::mnuMoveTop_Click()
{
    // moveToTop() takes the entries alone, so the lambda fits it to the signature of run and drops
    // the current row.
    runOrder(
        {true,
         [](PlayListOrder::Entries &entries, int &) { return PlayListOrder::moveToTop(entries); },
         QStringLiteral("There is nothing in the Play List, unable to move file(s) to the "
                        "top..."),
         QStringLiteral("There is only one item in the Play List, file is already at the "
                        "top..."),
         QStringLiteral("Select the sounds(s) to move to the top and then try again..."),
         QStringLiteral("The selected file is already at the top of the Play List, unable to "
                        "move file...")});
}

void frmEditSounds::mnuMoveBottom_Click()
{
    runOrder({true,
              [](PlayListOrder::Entries &entries, int &) {
                  return PlayListOrder::moveToBottom(entries);
              },
              QStringLiteral("There is nothing in the Play List, unable to move file(s) to the "
                             "bottom..."),
              QStringLiteral("There is only one item in the Play List, file is already at the "
                             "bottom..."),
              QStringLiteral("Select the sounds(s) to move to the bottom and then try again..."),
              QStringLiteral("The selected file is already at the bottom of the Play List, unable "
                             "to move file...")});
}

void frmEditSounds::mnuReverse_Click()
{
    // The last two texts are empty because reversing does not depend on a selection. reverse()
    // must not answer NoneSelected or AtEdge, or runOrder() would show a blank message.
    runOrder(
        {false,
         [](PlayListOrder::Entries &entries, int &) { return PlayListOrder::reverse(entries); },
         QStringLiteral("There are no files in the Play List, unable to reverse the order of "
                        "sounds..."),
         QStringLiteral("There is only one file in the Play List, no need to reverse the "
                        "order of sounds..."),
         QString(), QString()});
}

void frmEditSounds::mnuRandomize_Click()
{
    runOrder({false,
              [](PlayListOrder::Entries &entries, int &) {
                  // Reseeds only from three entries up; for fewer, the generator's state is left
                  // alone.
                  if (entries.size() > 2)
                      rt::Randomize();
                  // The random numbers are passed in as a function, so randomize() does not itself
                  // depend on the runtime's generator.
                  return PlayListOrder::randomize(entries, [] { return rt::Rnd(); });
              },
              QStringLiteral("There are no files in the Play List, unable to randomize sound "
                             "order..."),
              QStringLiteral("There is only one file in the Play List, unable to randomize sound "
                             "order..."),
              QString(), QString()});
}

// Finds the entries whose file does not exist, selects exactly those and, after a Yes, has
// CmdRemove_Click() take them out.
void frmEditSounds::mnuMissing_Click()
{
    if (forms::isBusy())
        return;
    if (ListPlay->count() == 0) {
        inform(QStringLiteral("There are no sounds in the Play List, unable to remove missing "
                              "files."));
        return;
    }
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    int missing = 0;
    for (int row = 0; row < ListPlay->count(); ++row) {
        const bool found = ModuleSlides::plainFileExists(ListPlay->item(row)->text());
        // Found files are deselected as well as missing ones selected; otherwise an entry the user
        // had marked earlier would be removed along with them. The earlier selection is lost even
        // when nothing is missing.
        ListPlay->item(row)->setSelected(!found);
        missing += found ? 0 : 1;
    }
    // The normal pointer is back before any message and before CmdRemove_Click(), which makes its
    // own busy check and sets the hourglass itself.
    forms::setMousePointer(forms::vbDefault);
    if (missing == 0) {
        inform(QStringLiteral("All of the sounds in the current Play List could be found, there "
                              "are no missing files to remove."));
        return;
    }
    // One missing file gets the singular wording. With rows 1 and 4 of five missing, the count is
    // 2 and the plural text is used.
    const QString question =
        missing == 1
            ? QStringLiteral("One sound file is missing and has been selected in the Play "
                             "List.") +
                  MainModule::CrLf2 + QStringLiteral("Remove missing file from the Play List?")
            : rt::Format(missing, QStringLiteral("###,##0")) +
                  QStringLiteral(" sound files are missing and have been selected in the Play "
                                 "List.") +
                  MainModule::CrLf2 + QStringLiteral("Remove missing files from the Play List?");
    // After a No the missing files stay selected, so the user can look them over and still remove
    // them with Delete.
    MainModule::DialogResult = forms::MsgBox(question, forms::vbYesNo | forms::vbQuestion);
    if (MainModule::DialogResult == forms::vbYes)
        CmdRemove_Click();
}

// Runs the command that belongs to a released key and then refreshes the path shown below the
// list. Keys without a command, such as the arrows, go straight to that last step.
void frmEditSounds::ListPlay_KeyUp(int keyCode, int shift)
{
    using namespace forms;
    const bool alt = shift & vbAltMask;
    const bool ctrl = shift & vbCtrlMask;
    const bool shifted = shift & vbShiftMask;
    // The function key codes follow one another, so Fn is VK_F1 + n - 1: F5 is VK_F1 + 4 and F11
    // is VK_F1 + 10.
    constexpr int F2 = VK_F1 + 1, F5 = VK_F1 + 4, F6 = VK_F1 + 5, F7 = VK_F1 + 6, F8 = VK_F1 + 7,
                  F9 = VK_F1 + 8, F11 = VK_F1 + 10;
    // The order of the tests matters where a key has several meanings. Shift+F8 and Ctrl+F8 must
    // come before plain F8, which would otherwise take both. F2 does nothing without Alt or Ctrl,
    // and Alt wins when both are held.
    if (keyCode == VK_SUBTRACT || keyCode == VK_OEM_MINUS)
        mnuMoveUp_Click();
    else if (keyCode == VK_ADD || keyCode == VK_OEM_PLUS)
        mnuMoveDown_Click();
    else if (keyCode == VK_DELETE)
        CmdRemove_Click();
    else if (keyCode == VK_BACK)
        CmdRemoveAll_Click();
    else if (keyCode == F5)
        mnuPSelectAll_Click();
    else if (keyCode == F6)
        mnuPSelectNone_Click();
    else if (keyCode == VK_OEM_3)
        mnuReverse_Click();
    else if (keyCode == F11)
        mnuSoundInfo2_Click();
    else if (keyCode == VK_F12 && alt)
        mnuPOpenSelected_Click();
    else if (keyCode == F2 && alt)
        mnuListInfo_Click();
    else if (keyCode == F2 && ctrl)
        mnuMissing_Click();
    else if (keyCode == F7)
        mnuMoveTop_Click();
    else if (keyCode == F8 && shifted)
        mnuExploreShow_Click();
    else if (keyCode == F8 && ctrl)
        mnuExploreSelFile_Click();
    else if (keyCode == F8)
        mnuMoveBottom_Click();
    else if (keyCode == F9)
        mnuPInvert_Click();
    else if (keyCode == VK_INSERT)
        mnuRandomize_Click();
    forms::DoEvents();
    // Moving through the list with the arrow keys shows each entry's path.
    const QListWidgetItem *current = ListPlay->currentItem();
    // Read after the command has run, since it may have removed or moved the entry; without a
    // current entry the label is blanked.
    lblSelected->setText(current ? current->text() : QString());
}

// Runs for each button released on the list and also serves CmdMenu2_Click(). Any button refreshes
// the path and the menu states; only the right one goes on to open the popup.
void frmEditSounds::ListPlay_MouseUp(int button)
{
    const QListWidgetItem *current = ListPlay->currentItem();
    lblSelected->setText(current ? current->text() : QString());
    // Depends on the list having rows, not on a selection, so the commands have to deal with
    // "nothing selected" themselves. Entries not named here, such as the play list information,
    // are not switched off for an empty list.
    const bool entries = ListPlay->count() > 0;
    // A submenu is greyed out in its parent through its menuAction(), the entry that opens it.
    mnuSelect2->menuAction()->setEnabled(entries);
    mnuSoundOrder->menuAction()->setEnabled(entries);
    for (forms::MenuItem *item : {mnuRemoveAll, mnuRemoveSelected, mnuExploreSelFile, mnuMissing,
                                  mnuSoundInfo2, mnuPOpenSelected})
        item->setEnabled(entries);
    if (button != forms::vbRightButton)
        return;
    // The popup opens at the list's top left corner, not at the pointer, so it appears in the same
    // place from CmdMenu2. The corner is in pixels of this window and is converted to twips for
    // PopupMenu().
    const QPoint corner = ListPlay->mapTo(this, QPoint(0, 0));
    forms::PopupMenu(*this, *mnuListPopup, forms::vbPopupMenuRightButton,
                     forms::twipsFromPixels(corner.x()), forms::twipsFromPixels(corner.y()),
                     mnuCloseMenu3);
}

void frmEditSounds::CmdMenu2_Click()
{
    forms::DoEvents();
    ListPlay->setFocus();
    // Acts as a right button release on the list, so the button gets the same refreshed menu
    // states and the same popup as a right click.
    ListPlay_MouseUp(forms::vbRightButton);
}
