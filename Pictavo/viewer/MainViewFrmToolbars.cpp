// The main window's two toolbars: the main toolbar, whose buttons and button menus run the
// commands of the menus (or show their help topics in the context-help mode), and the quick
// toolbar, whose action list and buttons apply a file action to the open image, the favourite
// folder or one of the twelve quick folders.
//
// A button whose command is a menu item's runs that item, as a click on it does, so that the
// button and the item can never do different things, and a command that arrives later with
// its part of the program reaches the button with no change here.

#include "MainViewFrm.h"

#include "DeleteImgFrm.h"
#include "DesktopPrograms.h"
#include "DirListBox.h"
#include "DriveListBox.h"
#include "Forms.h"
#include "ImageList.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "OpenFrm.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "Registry.h"
#include "RenameImgFrm.h"
#include "RuntimeFiles.h"
#include "SaveCopyFrm.h"
#include "ThemeIcon.h"
#include "Toolbar.h"
#include "Twips.h"
#include "TabControl.h"
#include "frmCopyImages.h"
#include "frmFileBrowser.h"
#include "frmMoveCurrentImg.h"
#include "frmMoveImages.h"
#include "frmQuickFolders.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QLoggingCategory>

#include <span>

// runMenuItem logs under this category when a button or entry names a menu item that does not
// exist.
Q_LOGGING_CATEGORY(toolbarTargets, "pictavo.mainview.toolbar")

namespace {

using Command = void (MainViewFrm::*)();

// What a button or entry runs: a command of the window, or a menu item by its name.
struct Target
{
    // Takes precedence in runTarget if both fields are set. The tables fill at most one of them,
    // through call() or item().
    Command command = nullptr;
    const char *menuItem = nullptr;
};

// The name is looked up only when the button is clicked, so a misspelt one still compiles and
// shows up as a logged error and a button that does nothing. call() has its command checked by the
// compiler.
constexpr Target item(const char *name)
{
    return Target{nullptr, name};
}

constexpr Target call(Command command)
{
    return Target{command, nullptr};
}

// The buttons of the main toolbar in their design order; a row without key is a separator.
struct MainButton
{
    // Ties the row together: it is the toolbar button's key, the key of the picture in ImageList1
    // and the value a click is matched by. It has to be unique in the table, because the click
    // handler stops at the first match.
    const char *key;
    int style;
    const char *description;
    const char *toolTip;
    // Shown instead of running the command in the context-help mode. The two help buttons carry 0,
    // which is never read, since their clicks are handled before the table is searched.
    int helpTopic;
    // May be null, as in the "Wizard" row, whereas ownIcon is filled in every row that has a key.
    const char *themeIcon;
    const char *ownIcon;
    // Left empty for the three keys that the click handler treats itself. A new row with a key
    // needs a target, because the handler passes it to runTarget without testing it.
    Target target;
};

// Keys whose clicks the routine handles itself rather than through a target.
constexpr char FileKey[] = "File";
// ShowContextHelp releases this button through a literal "Help2" of its own, so the two spellings
// have to change together.
constexpr char HelpModeKey[] = "Help2";
constexpr char HelpKey[] = "Help";

// A click on "Print", for example, finds its row by key and runs mnuPrintImage, or shows topic
// 1620 in the context-help mode. The shortcuts in the tool tips are text only; changing a menu's
// shortcut means changing it here by hand.
const MainButton mainButtons[] = {
    {"New", forms::tbrDefault, "New Image", "New Image  (Ctrl+N)", 560, "document-new",
     "pictavo-new", item("mnuNewImage")},
    {"Open", forms::tbrDropdown, "Open Image", "Open Image  (F2)", 300, "document-open",
     "pictavo-open", call(&MainViewFrm::mnuOpen_Click)},
    {FileKey,
     forms::tbrDefault,
     "File Utilities",
     "File Utilities",
     30,
     "system-file-manager",
     "pictavo-file-utilities",
     {}},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"Print", forms::tbrDefault, "Print Image", "Print Image  (F7)", 1620, "document-print",
     "pictavo-print", item("mnuPrintImage")},
    {"PrintOptions", forms::tbrDefault, "Print Output Options", "Print Output Options  (Ctrl+F7)",
     1610, "document-print-preview", "pictavo-print-options", item("mnuPrintOptions")},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"Copy", forms::tbrDefault, "Copy to Clipboard", "Copy to Clipboard  (Ctrl+C)", 790,
     "edit-copy", "pictavo-copy", item("mnuCopy")},
    {"Paste", forms::tbrDefault, "Paste from Clipboard", "Paste from Clipboard  (Ctrl+V)", 800,
     "edit-paste", "pictavo-paste", item("mnuPaste")},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"Find", forms::tbrDropdown, "Find Images", "Find Images  (Shift+F2)", 570, "edit-find",
     "pictavo-find", call(&MainViewFrm::mnuFindImage_Click)},
    {"Fullscreen", forms::tbrDropdown, "Full Screen View", "Full Screen View  (F5)", 290,
     "view-fullscreen", "pictavo-fullscreen", call(&MainViewFrm::CmdFullScreen_Click)},
    {"Thumbnail", forms::tbrDropdown, "Thumbnail Browser", "Thumbnail Browser  (Ctrl+B)", 1280,
     "view-grid", "pictavo-thumbnails", item("mnuThumbnailBrowse")},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"Slide Show Editor", forms::tbrDefault, "Slide Show Editor", "Slide Show Editor  (F4)", 820,
     "x-office-presentation", "pictavo-show-editor", item("mnuSlideShow")},
    {"Wizard", forms::tbrDefault, "Slide Show Wizard", "Slide Show Wizard  (Ctrl+F10)", 1440,
     nullptr, "pictavo-show-wizard", item("mnuSlideShowWizard")},
    {"Load Slide Show", forms::tbrDropdown, "Load Slide Show", "Load Slide Show  (Ctrl+F4)", 830,
     "media-playback-start", "pictavo-show-load", item("mnuOpenSlideShow")},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"Add", forms::tbrDefault, "Add to Favorites List", "Add to Favorites List  (F9)", 880,
     "bookmark-new", "pictavo-favorite-add", item("mnuFavoritesAdd")},
    {"Arrange", forms::tbrDefault, "Arrange Favorites List",
     "Arrange Favorites List  (Backspace Key)", 1580, "view-sort-ascending",
     "pictavo-favorite-arrange", item("mnuArrangeList")},
    {"Remove", forms::tbrDefault, "Remove from Favorites List",
     "Remove from Favorites List  (Shift+F9)", 890, "list-remove", "pictavo-favorite-remove",
     item("mnuFavoritesRemove")},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"Description", forms::tbrDropdown, "Description Options", "Description Options  (Ctrl+X)",
     1560, "format-justify-left", "pictavo-description", item("mnuDescOptions")},
    {"Preferences", forms::tbrDefault, "Preferences", "Preferences  (F12)", 270,
     "preferences-system", "pictavo-preferences", item("mnuPref")},
    {nullptr, forms::tbrSeparator, nullptr, nullptr, 0, nullptr, nullptr, {}},
    {"About", forms::tbrDefault, "About Pictavo", "About Pictavo  (Ctrl+A)", 120, "help-about",
     "pictavo-about", item("mnuAbout")},
    {HelpModeKey,
     forms::tbrCheck,
     "Context Sensitive Help",
     "Click here to show help on selected item.",
     0,
     "help-contextual",
     "pictavo-context-help",
     {}},
    {HelpKey, forms::tbrDefault, "Help", "Help  (F1)", 0, "help-contents", "pictavo-help", {}},
};

// The entries of the drop-down buttons' menus.
struct MenuEntry
{
    // The key of the mainButtons row that owns the entry. That row has to exist and should have
    // the drop-down style, as the six buttons named here do.
    const char *button;
    const char *text;
    // Has to be unique across all buttons, not just within one menu: Toolbar1_ButtonMenuClick
    // searches the whole table by this key and does not ask which button the entry belongs to.
    const char *key;
    int helpTopic;
    Target target;
};

// An entry need not do the same as its button. The "Fullscreen" button calls CmdFullScreen_Click
// while its first entry calls mnuFullScreen_Click, and "Thumbnail" shows topic 1280 while its
// first entry shows 1260.
const MenuEntry menuEntries[] = {
    {"Open", "Open Image  (F2)", "bmOpen", 300, call(&MainViewFrm::mnuOpen_Click)},
    {"Open", "Open Favorite File", "bmFavorite", 910, call(&MainViewFrm::OpenFaveFile)},
    {"Open", "Open Recent File  (Shift+F10)", "bmRecent", 260, item("mnuMoreRecent")},
    {"Find", "Find Images  (Shift+F2)", "bmFind", 570, call(&MainViewFrm::mnuFindImage_Click)},
    {"Find", "Find Slide Shows  (Shift+F4)", "bmFindShows", 840, item("mnuFindSlideShow")},
    {"Find", "Search For Duplicate Files  (Ctrl+F2)", "bmFindDup", 1060,
     call(&MainViewFrm::mnuSearchDuplicate_Click)},
    {"Fullscreen", "Full Screen View  (F5)", "bmFullscreen", 290,
     call(&MainViewFrm::mnuFullScreen_Click)},
    {"Fullscreen", "View Animated GIF  (Ctrl+F5)", "bmViewGif", 1340,
     call(&MainViewFrm::mnuAnimatedGIF_Click)},
    {"Fullscreen", "Tile Image  (Shift+F5)", "bmTile", 1730,
     call(&MainViewFrm::mnuTileImage_Click)},
    {"Thumbnail", "Thumbnails - Browse Folder  (Ctrl+B)", "bmThumbnail", 1260,
     item("mnuThumbnailBrowse")},
    {"Thumbnail", "Thumbnails - Select Files  (Ctrl+W)", "bmThumbnail2", 1270,
     item("mnuThumbnailSelect")},
    {"Thumbnail", "Pictavo Thumbnailer", "bmThumbnail3", 1830,
     call(&MainViewFrm::mnuRunThumbnailer_Click)},
    {"Load Slide Show", "Load Slide Show  (Ctrl+F4)", "bmLoadShow", 830, item("mnuOpenSlideShow")},
    {"Load Slide Show", "Load Favorite Show", "bmLoadFavShow", 830, item("mnuLoadFavoriteShow")},
    {"Load Slide Show", "Load Recent Show", "bmLoadRecShow", 400, item("mnuLoadRecentShow")},
    {"Description", "Description Options  (Ctrl+X)", "bmDescOpt", 1560, item("mnuDescOptions")},
    {"Description", "Image Information  (F11)", "bmImgInfo", 280,
     call(&MainViewFrm::mnuImageSize_Click)},
};

// The quick toolbar's buttons after the action list.
struct QuickButton
{
    const char *key; // nullptr: a separator
    const char *description;
    const char *toolTip;
    const char *themeIcon;
    const char *ownIcon;
};

// Only the fixed buttons stand here. The twelve folder buttons that follow them are made by a loop
// in buildQuickToolbar.
const QuickButton quickButtons[] = {
    {"COP", "Image Currently Open", "Perform action on image currently open.", "image-x-generic",
     "pictavo-image-open"},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
    {"FF", "Favorite Folder", "Favorite Folder", "user-bookmarks", "pictavo-favorite-folder"},
};

// Toolbar2_ButtonClick compares these keys one by one, so a new row also needs a branch there.
// None of them may begin with a capital F, which marks the folder buttons.
const QuickButton browseButtons[] = {
    {"tFirst", "", "View FIRST image in current folder.", "go-first", "pictavo-first"},
    {"tBack", "", "View PREVIOUS image in current folder.", "go-previous", "pictavo-previous"},
    {"tNext", "", "View NEXT image in current folder.", "go-next", "pictavo-next"},
    {"tLast", "", "View LAST image in current folder.", "go-last", "pictavo-last"},
    {"tBrowser", "", "Show File Browser  (F10)", nullptr, "pictavo-file-browser"},
};

// Every button and the action list show this topic in the context-help mode.
constexpr int quickToolbarTopic = 1640;
// The picture all twelve quick folders share.
constexpr char quickFolderTheme[] = "folder";
constexpr char quickFolderOwn[] = "pictavo-quick-folder";

// The quick actions by number (ComboFAction's index).
enum QuickAction : int {
    // The values have to match the order of the entries in ComboFAction. The folder handlers use
    // ActionBrowse and ActionRename as the lower and upper bounds of a valid action, so an action
    // added after ActionRename would be rejected until those tests are changed too.
    ActionBrowse = 0,
    ActionCopy = 1,
    ActionDelete = 2,
    ActionExplore = 3,
    ActionMove = 4,
    ActionOpen = 5,
    ActionRename = 6,
};

bool helpMode()
{
    // The pointer's shape is the only record of the mode, so any code that sets another pointer
    // also ends the mode.
    return forms::mousePointer() == forms::vbArrowQuestion;
}

// The key of a button as the table gives it; the buttons' own keys are QStrings.
bool is(const QString &key, const char *name)
{
    // The null test keeps separator rows out: a view of a null name is empty and would equal the
    // empty key that the separators on the bar have.
    return name && key == QLatin1StringView(name);
}

void runTarget(MainViewFrm &window, const Target &target)
{
    if (target.command)
        (window.*target.command)();
    else
        window.runMenuItem(target.menuItem);
}

// A directory search that includes folders finds an entry for the folder: it exists and can
// be read.
bool folderAnswers(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    // The search result passes through the shared DialogReturn, so each call with a folder name
    // overwrites what was there. An empty name returns earlier and leaves it alone.
    MainModule::DialogReturn = rt::Dir(folder, rt::vbDirectory);
    return !MainModule::DialogReturn.isEmpty();
}

// The dialog's drive and folder lists go to the folder, as the quick-folder popup of the
// dialogs does it.
void pointLists(forms::DriveListBox *drive, forms::DirListBox *dir, const QString &folder)
{
    // The drive is the first character of the path, D for D:\Pics. The folder is set last, so the
    // lists end on it whatever the change of drive does to the folder list. Either list may be
    // null and is then skipped.
    if (drive)
        drive->setDrive(folder.left(1));
    if (dir)
        dir->setPath(folder);
}

// Watches the action list for the focus, which the list's GotFocus event stands for.
class FocusWatcher : public QObject
{
public:
    // The parent owns the watcher, so it is deleted with the parent and needs no cleanup of its
    // own.
    FocusWatcher(QObject *parent, std::function<void()> onFocus)
        : QObject(parent), m_onFocus(std::move(onFocus))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A filter runs before the watched list gets the event, so the callback is called while
        // the focus change is still being delivered. The base class's result is returned, so the
        // list then handles the event as usual.
        if (event->type() == QEvent::FocusIn)
            m_onFocus();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onFocus;
};

} // namespace

bool MainViewFrm::runMenuItem(const char *name)
{
    // The search covers all descendants of the window and matches object names, so renaming a menu
    // item's object breaks the targets that name it.
    auto *found = findChild<forms::MenuItem *>(QString::fromLatin1(name));
    if (!found) {
        qCCritical(toolbarTargets) << "no menu item" << name;
        return false;
    }
    // The signal is emitted without asking whether the item is enabled, so the item's handler has
    // to make its own checks. The result true says only that the item was found, not that its
    // command succeeded.
    Q_EMIT found->Click();
    return true;
}

void MainViewFrm::buildMainToolbar()
{
    Toolbar1 = new forms::Toolbar(m_client);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // Has to run before the image list is handed over, because ImageList1 is created there.
    applyToolbarPictures();
    Toolbar1->setImageList(ImageList1);
    // The user may rearrange it with a double click on its background.
    Toolbar1->setAllowCustomize(true);

    auto &buttons = Toolbar1->buttons();
    for (const MainButton &row : mainButtons) {
        if (!row.key) {
            buttons.add(0, QString(), QString(), forms::tbrSeparator);
            continue;
        }
        const QString key = QString::fromLatin1(row.key);
        // The same key names the button and its picture, which is why applyToolbarPictures fills
        // ImageList1 from the same table.
        forms::Button &button = buttons.add(0, key, QString(), row.style, forms::ImageRef(key));
        button.setDescription(QString::fromLatin1(row.description));
        button.setToolTipText(QString::fromLatin1(row.toolTip));
    }
    // A second pass, because each entry finds its button by key and the button has to be on the
    // bar by then.
    for (const MenuEntry &entry : menuEntries)
        Toolbar1->button(entry.button)
            .buttonMenus()
            .add(0, QString::fromLatin1(entry.key), QString::fromLatin1(entry.text));

    // Connected after the buttons are in place, so a Change signal raised while the bar is being
    // filled cannot reach Toolbar1_Change and be recorded as a rearrangement by the user.
    connect(Toolbar1, &forms::Toolbar::ButtonClick, this, &MainViewFrm::Toolbar1_ButtonClick);
    connect(Toolbar1, &forms::Toolbar::ButtonMenuClick, this,
            &MainViewFrm::Toolbar1_ButtonMenuClick);
    connect(Toolbar1, &forms::Toolbar::Change, this, &MainViewFrm::Toolbar1_Change);
}

void MainViewFrm::applyToolbarPictures()
{
    // Both toolbars' pictures are made once, by whichever toolbar is built first.
    if (ImageList1)
        return;
    // ImageList1 also serves as the mark that the pictures exist, so both lists have to be filled
    // in this one call; a list left for later would be skipped by the test above.
    ImageList1 = new forms::ImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    ImageList2 = new forms::ImageList(this);
    ImageList2->setObjectName(QStringLiteral("ImageList2"));
    for (const MainButton &row : mainButtons)
        if (row.key)
            ImageList1->add(
                forms::themeIcon(row.themeIcon, row.ownIcon, QString::fromLatin1(row.description)),
                QString::fromLatin1(row.key));
    const auto addQuick = [this](const QuickButton &row) {
        if (row.key)
            ImageList2->add(
                forms::themeIcon(row.themeIcon, row.ownIcon, QString::fromLatin1(row.toolTip)),
                QString::fromLatin1(row.key));
    };
    for (const QuickButton &row : quickButtons)
        addQuick(row);
    for (const QuickButton &row : browseButtons)
        addQuick(row);
    // Not part of either table: one picture under the key "Folder", which the loop in
    // buildQuickToolbar gives to all twelve folder buttons.
    ImageList2->add(forms::themeIcon(quickFolderTheme, quickFolderOwn, u"Folder"),
                    QStringLiteral("Folder"));
}

void MainViewFrm::buildQuickToolbar()
{
    Toolbar2 = new forms::Toolbar(m_client);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    applyToolbarPictures();
    auto &buttons = Toolbar2->buttons();
    const auto separator = [&buttons] {
        buttons.add(0, QString(), QString(), forms::tbrSeparator);
    };
    const auto add = [&buttons](const QuickButton &row, const forms::ImageRef &picture) {
        if (!row.key)
            return;
        forms::Button &button =
            buttons.add(0, QString::fromLatin1(row.key), QString(), forms::tbrDefault, picture);
        button.setDescription(QString::fromLatin1(row.description));
        button.setToolTipText(QString::fromLatin1(row.toolTip));
    };

    // The action list sits in the toolbar's first place; its index is the action number.
    forms::Button &actions = buttons.add(0, QStringLiteral("FA"), QString(), forms::tbrPlaceholder);
    actions.setDescription(QStringLiteral("Select Action"));
    // In twips: 1500 are 100 pixels at the common 15 twips to a pixel.
    actions.setWidth(1500);
    ComboFAction = new QComboBox(Toolbar2);
    ComboFAction->setObjectName(QStringLiteral("ComboFAction"));
    ComboFAction->setToolTip(QStringLiteral("Select action to perform."));
    // The Tab key passes the list by, and only a mouse click gives it the focus. That click is
    // also what brings the FocusIn event the filter below waits for.
    ComboFAction->setFocusPolicy(Qt::ClickFocus);
    actions.setControl(ComboFAction);
    // activated comes only from a choice by the user, also when the same entry is picked again,
    // and not from code that sets the index. The focus therefore goes back to the picture area
    // after each choice.
    connect(ComboFAction, &QComboBox::activated, this, &MainViewFrm::ComboFAction_Click);
    ComboFAction->installEventFilter(new FocusWatcher(this, [this] { ComboFAction_GotFocus(); }));

    for (const QuickButton &row : quickButtons) {
        if (row.key)
            add(row, forms::ImageRef(QString::fromLatin1(row.key)));
        else
            separator();
    }
    for (int n = 1; n <= 12; ++n) {
        // True for 1, 5 and 9, so the folders stand in three groups of four, the same grouping as
        // the pages of the quick folders dialog.
        if (n % 4 == 1)
            separator();
        const QString name = QStringLiteral("Quick Folder ") + QString::number(n);
        // The keys run from F1 to F12, and Toolbar2_ButtonClick reads the folder number back out
        // of them.
        forms::Button &button = buttons.add(0, QStringLiteral("F") + QString::number(n), QString(),
                                            forms::tbrDefault, forms::ImageRef("Folder"));
        button.setDescription(name);
        button.setToolTipText(name);
    }
    separator();
    for (const QuickButton &row : browseButtons)
        add(row, forms::ImageRef(QString::fromLatin1(row.key)));
    Toolbar2->setImageList(ImageList2);
    connect(Toolbar2, &forms::Toolbar::ButtonClick, this, &MainViewFrm::Toolbar2_ButtonClick);
}

void MainViewFrm::Toolbar1_ButtonClick(forms::Button *button)
{
    if (!button)
        return;
    const QString key = button->key();
    if (key == QLatin1StringView(HelpModeKey)) {
        // The pointer tells whether this click starts or ends the mode. Starting it also moves the
        // focus to PictureTemp, away from the action list, whose next FocusIn can then ask for
        // help.
        if (helpMode()) {
            forms::setMousePointer(forms::vbDefault);
        } else {
            forms::setMousePointer(forms::vbArrowQuestion);
            PictureTemp->setFocus();
        }
        forms::DoEvents();
        return;
    }
    if (key == QLatin1StringView(HelpKey)) {
        // This button also ends the context-help mode, without asking the pointer first.
        Toolbar1->button(HelpModeKey).setValue(forms::tbrUnpressed);
        forms::setMousePointer(forms::vbDefault);
        mnuHelpContents_Click();
        return;
    }
    for (const MainButton &row : mainButtons) {
        if (!is(key, row.key))
            continue;
        // Asked before the special case below, so in the context-help mode "File" shows its topic
        // 30 instead of opening its menu.
        if (helpMode()) {
            ShowContextHelp(row.helpTopic);
            return;
        }
        if (key == QLatin1StringView(FileKey)) {
            // Just below the button, whichever mouse button picks the item.
            forms::DoEvents();
            // The menu is placed in the client area's coordinates, while the button's are relative
            // to the bar, so the bar's top is added: a bar at 0 with a button at 30 that is 330
            // high puts the menu at 360. All values are in twips.
            const QRect bar = forms::twipsGeometry(*Toolbar1);
            forms::PopupMenu(*m_client, *mnuFileUtilities, forms::vbPopupMenuRightButton,
                             button->left(), bar.top() + button->top() + button->height());
            return;
        }
        runTarget(*this, row.target);
        return;
    }
}

void MainViewFrm::Toolbar1_ButtonMenuClick(forms::ButtonMenu *entry)
{
    if (!entry)
        return;
    const QString key = entry->key();
    for (const MenuEntry &row : menuEntries) {
        if (!is(key, row.key))
            continue;
        if (helpMode()) {
            // ShowContextHelp also puts the pointer back, so the mode lasts for one answer and the
            // next click runs its command again.
            ShowContextHelp(row.helpTopic);
            return;
        }
        runTarget(*this, row.target);
        return;
    }
}

void MainViewFrm::Toolbar1_Change()
{
    // Nothing reads the layout back: every start shows the design layout. A registry that
    // cannot be written loses only this record.
    Toolbar1->saveToolbar(win::HKEY_CURRENT_USER, QStringLiteral("Software\\Pictavo\\Settings"),
                          QStringLiteral("Toolbar1"));
}

void MainViewFrm::Toolbar2_ButtonClick(forms::Button *button)
{
    if (!button)
        return;
    // Comes before the busy test, so the bar still answers with its help topic while other work is
    // running.
    if (helpMode()) {
        ShowContextHelp(quickToolbarTopic);
        return;
    }
    if (forms::isBusy())
        return;
    // The index is -1 when nothing is selected in the list. Each of the three users below treats a
    // number outside the actions as a case of its own.
    const int action = ComboFAction->currentIndex();
    const QString key = button->key();
    if (key == u"COP") {
        switch (action) {
        // The browser is opened first if it is not showing. find() may still return null
        // afterwards, so the pane is tested before it is used.
        case ActionBrowse:
            if (!MainModule::ShowFileBrowser)
                mnuFileBrowser_Click();
            if (frmFileBrowser *pane = forms::Form<frmFileBrowser>::find())
                pane->SetBrowserFile();
            return;
        case ActionCopy:
            runMenuItem("mnuSaveCopy");
            return;
        case ActionDelete:
            runMenuItem("mnuDeleteCurrentImage");
            return;
        case ActionExplore:
            mnuExploreFolder_Click();
            return;
        case ActionMove:
            runMenuItem("mnuMoveCurrentImg");
            return;
        case ActionOpen:
            mnuOpen_Click();
            return;
        case ActionRename:
            runMenuItem("mnuRenameCurrentImg");
            return;
        // Reached with no action selected, index -1, for instance: the button then shows the image
        // information instead.
        default:
            mnuImageSize_Click();
            return;
        }
    }
    if (key == u"FF") {
        quickFolderOnFavorite(action);
        return;
    }
    if (key == u"tFirst")
        mnuBrowseFirst_Click();
    else if (key == u"tBack")
        mnuBrowsePrevious_Click();
    else if (key == u"tNext")
        mnuBrowseNext_Click();
    else if (key == u"tLast")
        mnuBrowseLast_Click();
    else if (key == u"tBrowser")
        mnuFileBrowser_Click();
    else if (key.size() >= 2 && key.at(0) == u'F') {
        // Only F1 to F12 get through. F13 fails the range, "FA" is no number, and "F07" would read
        // as 7 but differs from the rebuilt key F7.
        bool number = false;
        const int folder = key.mid(1).toInt(&number);
        if (number && folder >= 1 && folder <= 12 && key == u'F' + QString::number(folder))
            ClickQuickToolbar(folder, action);
    }
}

namespace {

// A dialog that a quick action opens at a folder: loaded hidden and pointed there, then shown
// by its menu command.
template <typename Dialog, typename Point>
void presetAndRun(MainViewFrm &window, const char *menuItem, Point point)
{
    // The point routine works on the dialog before the menu command shows it, so the user sees it
    // already at the folder. This depends on the command using the same instance that get()
    // returns. The hourglass covers only the loading and is gone before the dialog opens.
    forms::setMousePointer(forms::vbHourglass);
    forms::DoEvents();
    point(forms::Form<Dialog>::get());
    forms::setMousePointer(forms::vbDefault);
    window.runMenuItem(menuItem);
}

} // namespace

void MainViewFrm::quickFolderOnFavorite(int action)
{
    using namespace MainModule;
    // Without a usable folder or a valid action the button leads to the command that chooses the
    // folder. An index of -1 therefore opens it even when the folder is fine. The empty test and
    // folderAnswers run first, so a missing folder is noticed whatever the action.
    if (FavoriteFolder.isEmpty() || !folderAnswers(FavoriteFolder) || action < ActionBrowse ||
        action > ActionRename) {
        runMenuItem("mnuFavoriteFolder");
        return;
    }
    const bool imageOpen = !CurrentImageFile.isEmpty();
    switch (action) {
    case ActionBrowse:
        if (!ShowFileBrowser)
            mnuFileBrowser_Click();
        if (frmFileBrowser *pane = forms::Form<frmFileBrowser>::find()) {
            pane->Text1->setText(FavoriteFolder);
            pane->CmdGo_Click();
        }
        return;
    case ActionCopy:
        // With an image open, the action concerns that image and uses the single-file dialog;
        // without one, it uses the dialog for several files. Move makes the same choice, while
        // Delete and Rename go to their folder dialogs in both cases.
        if (imageOpen)
            presetAndRun<SaveCopyFrm>(*this, "mnuSaveCopy",
                                      [](SaveCopyFrm &d) { d.CmdFF_Click(); });
        else
            presetAndRun<frmCopyImages>(*this, "mnuFileCopyImages",
                                        [](frmCopyImages &d) { d.CmdFF_Click(); });
        return;
    case ActionDelete:
        presetAndRun<DeleteImgFrm>(*this, "mnuDeleteImages",
                                   [](DeleteImgFrm &d) { d.CmdFF_Click(); });
        return;
    case ActionExplore:
        // That command tests the folder once more and offers to choose another, so nothing has to
        // be handled here when it has vanished since the test above.
        mnuExploreFavFolder_Click();
        return;
    case ActionMove:
        // The destination side of the move dialogs.
        if (imageOpen)
            presetAndRun<frmMoveCurrentImg>(*this, "mnuMoveCurrentImg",
                                            [](frmMoveCurrentImg &d) { d.CmdFF2_Click(); });
        else
            presetAndRun<frmMoveImages>(*this, "mnuMoveImages",
                                        [](frmMoveImages &d) { d.CmdFF_Click(); });
        return;
    case ActionOpen:
        presetAndRun<OpenFrm>(*this, "mnuOpen", [](OpenFrm &d) { d.CmdFF_Click(); });
        return;
    case ActionRename:
        presetAndRun<RenameImgFrm>(*this, "mnuRenameImg", [](RenameImgFrm &d) { d.CmdFF_Click(); });
        return;
    default:
        return;
    }
}

void MainViewFrm::ClickQuickToolbar(int folder, int action)
{
    using namespace MainModule;
    // Any number outside 1 to 11 becomes 12, so the index below always stays between 1 and 12. The
    // paths are stored under the slot number itself, not from 0.
    const int slot = folder >= 1 && folder <= 11 ? folder : 12;
    const QString path = QuickFolderPath[std::size_t(slot)];
    if (path.isEmpty() || !folderAnswers(path) || action < ActionBrowse || action > ActionRename) {
        // The quick folders dialog on that slot, which at once browses for its folder.
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        frmQuickFolders &dialog = forms::Form<frmQuickFolders>::get();
        // Tells the dialog which slot to work on, so it has to be set before the menu command
        // runs. For the page, slots 5 and 8 give (5 - 1) / 4 = 1 and (8 - 1) / 4 = 1, and slot 9
        // gives 2; slots 1 to 4 leave the page as it is.
        QuickFolderSlot = qint16(slot);
        // Slots 5 to 8 stand on the second page, 9 to 12 on the third.
        if (slot > 4)
            dialog.SSTab1->setTab((slot - 1) / 4);
        forms::setMousePointer(forms::vbDefault);
        runMenuItem("mnuQuickFolders");
        return;
    }
    const bool imageOpen = !CurrentImageFile.isEmpty();
    // One generic lambda serves every dialog that has a Drive1 and a Dir1. It holds path by
    // reference, which is sound because presetAndRun calls it before returning and keeps no copy.
    const auto lists = [&path](auto &dialog) { pointLists(dialog.Drive1, dialog.Dir1, path); };
    switch (action) {
    case ActionBrowse:
        if (!ShowFileBrowser)
            mnuFileBrowser_Click();
        if (frmFileBrowser *pane = forms::Form<frmFileBrowser>::find()) {
            pane->Text1->setText(path);
            pane->CmdGo_Click();
        }
        return;
    case ActionCopy:
        if (imageOpen)
            presetAndRun<SaveCopyFrm>(*this, "mnuSaveCopy", lists);
        else
            presetAndRun<frmCopyImages>(*this, "mnuFileCopyImages", lists);
        return;
    case ActionDelete:
        presetAndRun<DeleteImgFrm>(*this, "mnuDeleteImages", lists);
        return;
    case ActionExplore: {
        forms::setMousePointer(forms::vbHourglass);
        forms::DoEvents();
        const platform::desktop::Started started =
            platform::desktop::start(platform::desktop::Program::FileManager, {path});
        // Both outcomes have to put the pointer back, as the hourglass was set before the start.
        // The message names the folder by its number on the toolbar, not by its path.
        if (!started.ok()) {
            SetNoTopmost();
            forms::MsgBox(QStringLiteral("Error, unable to start Windows Explorer to show the "
                                         "contents of Quick Folder ") +
                              QString::number(folder) + u'.' + CrLf2 + started.errorText +
                              QStringLiteral("..."),
                          forms::vbOKOnly | forms::vbCritical);
            SetTopmost();
            forms::setMousePointer(forms::vbDefault);
            return;
        }
        minimiseWhenTopmost();
        forms::setMousePointer(forms::vbDefault);
        return;
    }
    case ActionMove:
        if (imageOpen)
            presetAndRun<frmMoveCurrentImg>(*this, "mnuMoveCurrentImg", lists);
        else
            presetAndRun<frmMoveImages>(*this, "mnuMoveImages", [&path](frmMoveImages &dialog) {
                // In the dialog for several files the second pair of lists is the destination, so
                // the shared lambda, which sets the first pair, does not fit here.
                pointLists(dialog.Drive2, dialog.Dir2, path);
            });
        return;
    case ActionOpen:
        presetAndRun<OpenFrm>(*this, "mnuOpen", lists);
        return;
    case ActionRename:
        presetAndRun<RenameImgFrm>(*this, "mnuRenameImg", lists);
        return;
    default:
        return;
    }
}

void MainViewFrm::ComboFAction_Click()
{
    // The window's keys work again at once.
    PictureTemp->setFocus();
    forms::DoEvents();
}

void MainViewFrm::ComboFAction_GotFocus()
{
    // The list gets the focus on each ordinary use too, so outside the context-help mode this does
    // nothing.
    if (!helpMode())
        return;
    // The focus leaves the list before the topic opens, so the click that asked for help does not
    // leave the keyboard with the list. ShowContextHelp comes last and ends the mode.
    PictureTemp->setFocus();
    forms::DoEvents();
    ShowContextHelp(quickToolbarTopic);
}
