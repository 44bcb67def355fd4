// The main window's menu tree: seven menus, every item with its name, caption, shortcut and
// command.

#include "MainViewFrm.h"
#include "PackageFrm.h"

#include "MainModule.h"
#include "MainModuleBrowse.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "NewImageFrm.h"
#include "PictureBox.h"
#include "Pointer.h"

#include <QMenu>
#include <QMenuBar>

#include <vector>

namespace {

using Command = void (MainViewFrm::*)();

// Builds the tree top-down: each call adds an item at a level, under the last submenu opened at
// the level above it.
class MenuBuilder
{
public:
    // The builder only borrows the window, so it must not outlive it. No menu is open yet after
    // construction, so top() has to be called before sub(), line() or item(), or parent() throws.
    explicit MenuBuilder(MainViewFrm &window) : m_window(window) {}

    // A top menu; while the help pointer is shown, opening it shows its help topic.
    QMenu *top(const char *name, const char *caption, int helpTopic)
    {
        // Name and caption are decoded as UTF-8 here and in the other methods, so captions may
        // hold characters beyond ASCII, provided this source is saved as UTF-8.
        QMenu *menu = forms::addMenu(*m_window.menuBar(), QString::fromUtf8(name),
                                     QString::fromUtf8(caption));
        // The handler runs long after the builder is gone, since buildMenus() keeps the builder as
        // a local. The window's address is therefore copied out, because capturing the builder's
        // this would leave a dangling pointer.
        MainViewFrm *window = &m_window;
        // aboutToShow fires on every opening, just before the menu appears, so the pointer shape
        // is tested afresh each time. Passing the window as context also makes Qt drop the
        // connection when the window is destroyed.
        QObject::connect(menu, &QMenu::aboutToShow, window, [window, helpTopic] {
            if (forms::mousePointer() == forms::vbArrowQuestion) {
                // PictureTemp is read when the menu opens, not while the tree is built, so it has
                // to exist by then but not necessarily when top() runs.
                window->PictureTemp->setFocus();
                window->ShowContextHelp(helpTopic);
            }
        });
        // Starting a top menu discards the whole path of the previous one. From here on level 1
        // means this menu, and level 2 is invalid until sub(1, ...) opens a submenu.
        m_menus = {menu};
        return menu;
    }

    // The level is that of the submenu's own entry, so its contents go one level deeper: after
    // sub(2, ...) the items inside use level 3. It stays the target for that deeper level until
    // another sub() at the same or a shallower level, or a top(), replaces it.
    QMenu *sub(int level, const char *name, const char *caption)
    {
        // The parent is looked up before the path is cut. That lookup throws if the level is
        // deeper than the open path, so the resize below can shorten the vector but never pad it
        // with null pointers.
        QMenu *menu =
            forms::addSubMenu(parent(level), QString::fromUtf8(name), QString::fromUtf8(caption));
        // Cutting to level entries and then appending puts the new submenu at index level. With
        // File, File Utilities and Copy open, sub(2, "mnuDeleteMenu", ...) finds its parent at
        // index 1, cuts the path to two entries and appends Delete at index 2, so Copy is no
        // longer reachable.
        m_menus.resize(std::size_t(level));
        m_menus.push_back(menu);
        return menu;
    }

    // A separator is an ordinary menu item whose caption is a single hyphen, following the Visual
    // Basic convention. It is returned so that a caller can keep hold of it, which most callers do
    // not need.
    forms::MenuItem *line(int level, const char *name)
    {
        return forms::addMenuItem(parent(level), QString::fromUtf8(name), QStringLiteral("-"));
    }

    // An item whose Click the caller connects.
    forms::MenuItem *item(int level, const char *name, const char *caption,
                          const char *shortcut = "")
    {
        // Shortcut strings are plain ASCII such as "Ctrl+Shift+F7", so Latin-1 is enough for them,
        // while captions need UTF-8.
        return forms::addMenuItem(parent(level), QString::fromUtf8(name),
                                  QString::fromUtf8(caption),
                                  QKeySequence(QString::fromLatin1(shortcut)));
    }

    // Creates the item through the overload above, then wires its Click to a window method.
    // Command covers only void methods without parameters, so a handler that needs an index or
    // lives in another class has to use the overload above and connect by hand.
    forms::MenuItem *item(int level, const char *name, const char *caption, const char *shortcut,
                          Command command)
    {
        forms::MenuItem *added = item(level, name, caption, shortcut);
        QObject::connect(added, &forms::MenuItem::Click, &m_window, command);
        return added;
    }

private:
    // Level 1 maps to index 0, the top menu. A level deeper than the open path, or level 0, makes
    // at() throw std::out_of_range. A level that is wrong but still open is not detected: the item
    // simply lands in whichever submenu was opened there last.
    QMenu &parent(int level) { return *m_menus.at(std::size_t(level - 1)); }

    MainViewFrm &m_window;
    // The currently open path, not the whole tree: index 0 is the top menu and index n the submenu
    // last opened at level n. It holds at most three entries in this tree. The pointers are plain
    // references to menus that the builder never deletes.
    std::vector<QMenu *> m_menus;
};

} // namespace

// The order of the calls matters, because each item attaches to the submenu opened most recently
// at the level above. Moving a sub() call without its items sends those items elsewhere. Pointers
// are stored in members for some items only; the rest are just created and connected. Keep the
// shortcuts distinct across all menus, since Qt reports a key sequence shared by two enabled
// actions as ambiguous and triggers neither.
void MainViewFrm::buildMenus()
{
    MenuBuilder b(*this);

    // The last argument is the help topic shown when this menu is opened with the help pointer;
    // each top menu passes its own number.
    mnuFile = b.top("mnuFile", "&File", 30);
    b.item(1, "mnuNewWindow", "New &Window", "Ctrl+F1", &MainViewFrm::mnuNewWindow_Click);
    // The handler belongs to NewImageFrm, so it does not fit Command and is connected directly.
    // The window is given as context, which ties the connection to the window's lifetime.
    connect(b.item(1, "mnuNewImage", "&New Image", "Ctrl+N"), &forms::MenuItem::Click, this,
            &NewImageFrm::runNewImageCommand);
    b.line(1, "mnuFileLine7");
    mnuOpen = b.item(1, "mnuOpen", "&Open Image", "F2", &MainViewFrm::mnuOpen_Click);
    b.sub(1, "mnuOpenWith", "Open With...");
    // The array is indexed by the slot number itself, 1 to 5, so this loop leaves index 0
    // untouched.
    for (int n = 1; n <= 5; ++n) {
        // The first item's name carries no digit: the names run mnuOpenEditor, mnuOpenEditor2 and
        // so on to mnuOpenEditor5. The byte array is a named local so that the pointer passed to
        // item() stays valid.
        const QByteArray name = n == 1 ? "mnuOpenEditor" : "mnuOpenEditor" + QByteArray::number(n);
        // A starting caption, giving "1 - No Editor Selected" for the first slot.
        const QByteArray caption = QByteArray::number(n) + " - No Editor Selected";
        // Only slot 1 gets Shift+F6, as a key sequence can serve just one of the five items.
        mnuOpenEditor[std::size_t(n)] =
            b.item(2, name.constData(), caption.constData(), n == 1 ? "Shift+F6" : "");
        // n is captured by value, so each item keeps its own slot number. A reference to the loop
        // variable would be dangling by the time the item is clicked.
        connect(mnuOpenEditor[std::size_t(n)], &forms::MenuItem::Click, this,
                [this, n] { mnuOpenEditor_Click(n); });
    }
    b.line(2, "mnuOpenWithLine1");
    for (int n = 1; n <= 5; ++n) {
        // Same naming rule as the editor items: no digit for slot 1, then 2 to 5.
        const QByteArray name =
            n == 1 ? "mnuSelectProgram" : "mnuSelectProgram" + QByteArray::number(n);
        // The ampersand sits before the digit, so the digit is the access key: "Select Program &3"
        // is chosen with 3 while the submenu is open.
        const QByteArray caption = "Select Program &" + QByteArray::number(n);
        connect(b.item(2, name.constData(), caption.constData()), &forms::MenuItem::Click, this,
                [this, n] { mnuSelectProgram_Click(n); });
    }
    // Opening another submenu at level 1 drops Open With from the path, so the level 2 items that
    // follow go under Find.
    b.sub(1, "mnuFind", "Find");
    b.item(2, "mnuFindImage", "&Find Image(s)", "Shift+F2", &MainViewFrm::mnuFindImage_Click);
    b.item(2, "mnuSearchDuplicate", "&Search For Duplicate Files", "Ctrl+F2",
           &MainViewFrm::mnuSearchDuplicate_Click);
    b.sub(1, "mnuThumbnail", "Thumbnails");
    mnuThumbnailBrowse = b.item(2, "mnuThumbnailBrowse", "&Browse Folder", "Ctrl+B",
                                &MainViewFrm::mnuThumbnailBrowse_Click);
    b.item(2, "mnuThumbnailSelect", "&Select Files", "Ctrl+W",
           &MainViewFrm::mnuThumbnailSelect_Click);
    b.line(2, "mnuThumbnailLine1");
    b.item(2, "mnuRunThumbnailer", "Pictavo &Thumbnailer", "",
           &MainViewFrm::mnuRunThumbnailer_Click);
    b.sub(1, "mnuWallpaper", "Wallpaper");
    b.item(2, "mnuLoadWallpaper", "Get Desktop &Wallpaper", "F6",
           &MainViewFrm::mnuLoadWallpaper_Click);
    mnuSetWallpaper =
        b.item(2, "mnuSetWallpaper", "&Set Desktop Wallpaper", "Ctrl+F3",
               &MainViewFrm::mnuSetWallpaper_Click);
    b.line(2, "mnuWallpaperLine1");
    b.item(2, "mnuClearWallpaper", "&Clear Desktop Wallpaper", "Shift+F3",
           &MainViewFrm::mnuClearWallpaper_Click);
    b.sub(1, "mnuImport", "Import");
    b.item(2, "mnuCaptureDesktop", "Capture Entire &Desktop", "Ctrl+F6",
           &MainViewFrm::mnuCaptureDesktop_Click);
    b.line(2, "mnuImportLine3");
    b.item(2, "mnuImportTGA", "Import TG&A", "Ctrl+Q", &MainViewFrm::mnuImportTGA_Click);
    b.item(2, "mnuImportPCX", "Import PC&X", "Ctrl+K", &MainViewFrm::mnuImportPCX_Click);
    b.line(2, "mnuImportLine2");
    b.item(2, "mnuTempFile", "&Temporary File", "", &MainViewFrm::mnuTempFile_Click);
    b.sub(1, "mnuExport", "Export");
    mnuExportBMP = b.item(2, "mnuExportBMP", "Export BM&P", "F3", &MainViewFrm::mnuExportBMP_Click);
    mnuExportJPG = b.item(2, "mnuExportJPG", "Export JP&G", "Ctrl+G", &MainViewFrm::mnuExportJPG_Click);
    b.sub(1, "mnuPrint", "Print");
    mnuPrintImage = b.item(2, "mnuPrintImage", "&Print Image", "F7", &MainViewFrm::mnuPrintImage_Click);
    b.line(2, "mnuPrintLine1");
    b.item(2, "mnuPrinterSetup", "Printer &Setup", "Ctrl+Shift+F7",
           &MainViewFrm::mnuPrinterSetup_Click);
    b.item(2, "mnuPrintOptions", "Output &Options", "Ctrl+F7",
           &MainViewFrm::mnuPrintOptions_Click);
    b.line(1, "mnuFileLine5");
    // This submenu holds further submenus, so sub() is called at level 2 below and the actual
    // commands sit at level 3. The path is then File, File Utilities and the current inner
    // submenu.
    mnuFileUtilities = b.sub(1, "mnuFileUtilities", "File Utilities");
    b.sub(2, "mnuFileCopy", "Copy");
    mnuSaveCopy =
        b.item(3, "mnuSaveCopy", "C&urrent Image", "Ctrl+U", &MainViewFrm::mnuSaveCopy_Click);
    b.line(3, "mnuFileCopyLine1");
    b.item(3, "mnuFileCopyImages", "&Image(s)", "Ctrl+E", &MainViewFrm::mnuFileCopyImages_Click);
    b.line(3, "mnuFileCopyLine2");
    b.item(3, "mnuCopyFromFloppy", "Images &From Floppy", "Ctrl+F",
           &MainViewFrm::mnuCopyFromFloppy_Click);
    b.item(3, "mnuCopyImgToFloppy", "Images &To Floppy", "Ctrl+T",
           &MainViewFrm::mnuCopyImgToFloppy_Click);
    b.item(3, "mnuDiskcopyFloppy", "Fr&om Floppy To Floppy", "Ctrl+O",
           &MainViewFrm::mnuDiskcopyFloppy_Click);
    b.sub(2, "mnuDeleteMenu", "Delete");
    mnuDeleteCurrentImage = b.item(3, "mnuDeleteCurrentImage", "&Current Image", "Shift+Del",
                                   &MainViewFrm::mnuDeleteCurrentImage_Click);
    b.line(3, "mnuDeleteLine1");
    // Shift+Ins here and Ctrl+Ins on the next item are bound to delete commands, so they are not
    // available as alternative paste and copy keys.
    b.item(3, "mnuDeleteImages", "&Image(s)", "Shift+Ins", &MainViewFrm::mnuDeleteImages_Click);
    b.item(3, "mnuDelImgOnFloppy", "Images &On Floppy", "Ctrl+Ins",
           &MainViewFrm::mnuDelImgOnFloppy_Click);
    b.line(3, "mnuDeleteLine2");
    b.item(3, "mnuDelEmptyFolder", "Empty &Folder", "Alt+Backspace",
           &MainViewFrm::mnuDelEmptyFolder_Click);
    b.sub(2, "mnuExplore", "Explore");
    mnuExploreFolder = b.item(3, "mnuExploreFolder", "&Current Image Folder", "Shift+F8",
                              &MainViewFrm::mnuExploreFolder_Click);
    b.line(3, "mnuExploreLine");
    b.item(3, "mnuExplorer", "&Drive(s)", "F8", &MainViewFrm::mnuExplorer_Click);
    b.item(3, "mnuExploreFloppy", "Floppy Dis&k", "Ctrl+F8", &MainViewFrm::mnuExploreFloppy_Click);
    b.line(3, "mnuExploreLine2");
    b.item(3, "mnuWinFolder", "&Windows Folder", "Ctrl+Shift+F8", &MainViewFrm::mnuWinFolder_Click);
    b.item(3, "mnuExploreMyDocuments", "M&y Documents", "Ctrl+Y",
           &MainViewFrm::mnuExploreMyDocuments_Click);
    b.item(3, "mnuExploreFavFolder", "&Favorite Folder", "Shift+F12",
           &MainViewFrm::mnuExploreFavFolder_Click);
    b.sub(2, "mnuMove", "Move");
    mnuMoveCurrentImg = b.item(3, "mnuMoveCurrentImg", "&Current Image", "Shift+F11",
                               &MainViewFrm::mnuMoveCurrentImg_Click);
    b.line(3, "mnuMoveLine1");
    b.item(3, "mnuMoveImages", "&Image(s)", "Ctrl+F11", &MainViewFrm::mnuMoveImages_Click);
    b.sub(2, "mnuRename", "Rename");
    mnuRenameCurrentImg = b.item(3, "mnuRenameCurrentImg", "Cu&rrent Image", "Ctrl+R",
                                 &MainViewFrm::mnuRenameCurrentImg_Click);
    b.line(3, "mnuRenameLine1");
    b.item(3, "mnuRenameImg", "I&mage(s)", "Ctrl+M", &MainViewFrm::mnuRenameImg_Click);
    // Level 2 places this line in File Utilities itself, between Rename and Zip, even though the
    // Rename submenu is still on the path.
    b.line(2, "mnuFileUtilLine1");
    b.sub(2, "mnuZip", "Zip");
    // The caption is a starting text, and the item is kept in a member so that it can be reached
    // after the tree is built.
    mnuZipStartProgram = b.item(3, "mnuZipStartProgram", "No Zip Program Selected", "",
                                &MainViewFrm::mnuZipStartProgram_Click);
    b.line(3, "mnuZipLine1");
    mnuZipCurImage =
        b.item(3, "mnuZipCurImage", "&Current Image", "", &MainViewFrm::mnuZipCurImage_Click);
    mnuZipImgFolder = b.item(3, "mnuZipImgFolder", "Current &Image Folder", "",
                             &MainViewFrm::mnuZipImgFolder_Click);
    b.line(3, "mnuZipLine3");
    mnuZipFolder = b.item(3, "mnuZipFolder", "&Folder", "", &MainViewFrm::mnuZipFolder_Click);
    b.line(3, "mnuZipLine2");
    b.item(3, "mnuZipSelProgram", "Select Zip &Program", "", &MainViewFrm::mnuZipSelProgram_Click);
    // This steps back two levels at once. The path File, File Utilities, Zip is cut to File alone
    // before System is appended, so level 2 now means System and level 3 is closed until the next
    // sub(2, ...).
    b.sub(1, "mnuSystem", "System");
    b.item(2, "mnuMediaPlayer", "&Media Player", "Ctrl+Shift+F6",
           &MainViewFrm::mnuMediaPlayer_Click);
    b.line(2, "mnuSystemLine2");
    b.sub(2, "mnuSSaver", "Screen Saver");
    b.item(3, "mnuSetScreenSaver", "&Properties", "Ctrl+Shift+F2",
           &MainViewFrm::mnuSetScreenSaver_Click);
    b.item(3, "mnuSSaverSettings", "&Settings", "Ctrl+Shift+F11",
           &MainViewFrm::mnuSSaverSettings_Click);
    b.sub(2, "mnuDevices", "Devices");
    b.item(3, "mnuDisplayProperties", "Display &Properties", "Ctrl+Shift+F3",
           &MainViewFrm::mnuDisplayProperties_Click);
    b.item(3, "mnuMultimediaProperties", "&Multimedia Properties", "Ctrl+Shift+F1",
           &MainViewFrm::mnuMultimediaProperties_Click);
    b.line(2, "mnuSystemLine1");
    b.item(2, "mnuShellDiskcopy", "&Diskcopy", "", &MainViewFrm::mnuShellDiskcopy_Click);
    b.item(2, "mnuFormatFloppy", "&Format Floppy Disk", "", &MainViewFrm::mnuFormatFloppy_Click);
    b.line(1, "mnuFileLine2");
    // Slots 1 to 7 use the number as the array index, like the editor items, but here slot 1 has
    // its digit too: mnuLast1 to mnuLast7.
    for (int n = 1; n <= 7; ++n) {
        const QByteArray name = "mnuLast" + QByteArray::number(n);
        // The caption starts as the bare slot number. The temporary byte array lives until the end
        // of the full statement, and item() has converted the text to a QString by then, so taking
        // constData() from it is valid.
        mnuLast[std::size_t(n)] = b.item(1, name.constData(), QByteArray::number(n).constData());
        connect(mnuLast[std::size_t(n)], &forms::MenuItem::Click, this,
                [this, n] { mnuLast_Click(n); });
    }
    // The key is written into the caption, padded with spaces, instead of being passed as a
    // shortcut. Such hints, used in several menus, are only text and must be edited by hand if the
    // key handling changes.
    mnuMoreRecent = b.item(1, "mnuMoreRecent", "  &More...          Shift+F10", "",
                           &MainViewFrm::mnuMoreRecent_Click);
    // Most separators are created and forgotten; this one is kept in a member, as are
    // mnuFavoritesLine1 and mnuOptionsLine4.
    mnuFileLine3 = b.line(1, "mnuFileLine3");
    b.item(1, "mnuExitToLauncher", "Exit to &Launcher", "", &MainViewFrm::mnuExitToLauncher_Click);
    mnuExit = b.item(1, "mnuExit", "E&xit          [Escape Key]", "", &MainViewFrm::mnuExit_Click);

    // The top() call resets the path, so level 1 now adds to Edit and nothing further can be added
    // to File through the builder.
    mnuEdit = b.top("mnuEdit", "&Edit", 530);
    mnuUndo = b.item(1, "mnuUndo", "Can't Undo", "Ctrl+Z", &MainViewFrm::mnuUndo_Click);
    b.line(1, "mnuEditLine4");
    b.item(1, "mnuCopy", "&Copy", "Ctrl+C", &MainViewFrm::mnuCopy_Click);
    b.item(1, "mnuPaste", "&Paste", "Ctrl+V", &MainViewFrm::mnuPaste_Click);
    b.line(1, "mnuEditLine3");
    b.sub(1, "mnuFilp", "Flip");
    b.item(2, "mnuFlipHorizontal", "&Horizontally", "Ctrl+H",
           &MainViewFrm::mnuFlipHorizontal_Click);
    b.item(2, "mnuFlipVertically", "&Vertically", "Ctrl+J",
           &MainViewFrm::mnuFlipVertically_Click);
    b.sub(1, "mnuRotate", "Rotate");
    // The degree sign is not ASCII and relies on the UTF-8 decoding in item().
    b.item(2, "mnu90CW", "90° CW          [Alt+Right Arrow]", "", &MainViewFrm::mnu90CW_Click);
    b.item(2, "mnu90CCW", "90° CCW          [Alt+Left Arrow]", "", &MainViewFrm::mnu90CCW_Click);
    b.line(2, "mnuRotateLine2");
    b.item(2, "mnu180Degrees", "180°          [Alt+Down Arrow]", "",
           &MainViewFrm::mnu180Degrees_Click);
    b.line(2, "mnuRotateLine1");
    b.item(2, "mnuArbitrary", "&Arbitrary...          [Alt+Up Arrow]", "",
           &MainViewFrm::mnuArbitrary_Click);
    b.sub(1, "mnuResize", "Resize");
    b.item(2, "mnu25Smaller", "25% Smaller          [1 Key]", "", &MainViewFrm::mnu25Smaller_Click);
    b.item(2, "mnu25Larger", "25% Larger          [2 Key]", "", &MainViewFrm::mnu25Larger_Click);
    b.line(2, "mnuResizeLine2");
    b.item(2, "mnu50Smaller", "50% Smaller          [3 Key]", "", &MainViewFrm::mnu50Smaller_Click);
    b.item(2, "mnu50Larger", "50% Larger          [4 Key]", "", &MainViewFrm::mnu50Larger_Click);
    b.line(2, "mnuResizeLine1");
    b.item(2, "mnuEditImageSize", "&Arbitrary...          [5 Key]", "",
           &MainViewFrm::mnuEditImageSize_Click);
    // Back at level 1, so Crop lands in Edit itself and not in Resize. Adding an item never
    // changes the path; only top() and sub() do.
    b.item(1, "mnuCrop", "C&rop          [0 Key]", "", &MainViewFrm::mnuCrop_Click);
    b.line(1, "mnuEditLine2");
    b.item(1, "mnuReloadImage", "Re&load Image", "Ctrl+L", &MainViewFrm::mnuReloadImage_Click);
    b.line(1, "mnuEditLine1");
    b.item(1, "mnuClear", "Clear &Screen", "Del", &MainViewFrm::mnuClear_Click);

    mnuBrowseMenu = b.top("mnuBrowseMenu", "&Browse", 1910);
    // The four step commands end up in one routine through the small handlers at the end of the
    // file.
    mnuBrowseFirst = b.item(1, "mnuBrowseFirst", "&First", "", &MainViewFrm::mnuBrowseFirst_Click);
    mnuBrowsePrevious =
        b.item(1, "mnuBrowsePrevious", "&Previous", "", &MainViewFrm::mnuBrowsePrevious_Click);
    mnuBrowseNext = b.item(1, "mnuBrowseNext", "&Next", "", &MainViewFrm::mnuBrowseNext_Click);
    mnuBrowseLast = b.item(1, "mnuBrowseLast", "&Last", "", &MainViewFrm::mnuBrowseLast_Click);
    b.line(1, "mnuBrowseLine1");
    mnuFileBrowser = b.item(1, "mnuFileBrowser", "Show File &Browser          F10", "",
                            &MainViewFrm::mnuFileBrowser_Click);
    b.line(1, "mnuBrowseLine2");
    mnuRefreshFBrowser = b.item(1, "mnuRefreshFBrowser", "&Refresh File Browser", "",
                                &MainViewFrm::mnuRefreshFBrowser_Click);
    mnuResizeFBrowser = b.item(1, "mnuResizeFBrowser", "Revert to &Default Size", "",
                               &MainViewFrm::mnuResizeFBrowser_Click);

    mnuSlideShowMenu = b.top("mnuSlideShowMenu", "&Slide Show", 540);
    mnuSlideShow =
        b.item(1, "mnuSlideShow", "Slide Show &Editor", "F4", &MainViewFrm::mnuSlideShow_Click);
    b.item(1, "mnuSlideShowWizard", "Slide Show &Wizard          Ctrl+F10", "",
           &MainViewFrm::mnuSlideShowWizard_Click);
    b.item(1, "mnuOpenSlideShow", "&Load Slide Show", "Ctrl+F4",
           &MainViewFrm::mnuOpenSlideShow_Click);
    b.line(1, "mnuSlideShowLine3");
    b.sub(1, "mnuFavoriteShows", "Favorite Shows");
    b.item(2, "mnuLoadFavoriteShow", "&Load Favorite Show", "",
           &MainViewFrm::mnuLoadFavoriteShow_Click);
    b.item(2, "mnuLoadRecentShow", "Load &Recent Show", "", &MainViewFrm::mnuLoadRecentShow_Click);
    b.line(2, "mnuSlideShowLine4");
    b.item(2, "mnuViewFavorites", "&View Favorites As Slide Show          [! Key]", "",
           &MainViewFrm::mnuViewFavorites_Click);
    b.item(2, "mnuSaveFavoritesAsShow", "&Save Favorites As Slide Show          [@ Key]", "",
           &MainViewFrm::mnuSaveFavoritesAsShow_Click);
    b.sub(1, "mnuShowFileUtilities", "File Utilities");
    b.item(2, "mnuFindSlideShow", "&Find Slide Show(s)", "Shift+F4",
           &MainViewFrm::mnuFindSlideShow_Click);
    b.line(2, "mnuSlideUtilLine1");
    b.item(2, "mnuRenameShow", "&Rename Slide Show", "Shift+F7", &MainViewFrm::mnuRenameShow_Click);
    b.item(2, "mnuDeleteSlideShow", "&Delete Slide Show", "Ctrl+Shift+F4",
           &MainViewFrm::mnuDeleteSlideShow_Click);
    b.line(2, "mnuSlideUtilLine2");
    b.item(2, "mnuUtilityModule", "&Utility Module", "", &MainViewFrm::mnuUtilityModule_Click);
    b.sub(1, "mnuPackageMenu", "Slide Show Package");
    // The show packager.
    QObject::connect(b.item(2, "mnuPackage", "&Save", "Ctrl+S"), &forms::MenuItem::Click, this,
                     [this] { PackageFrm::mnuPackage_Click(*this); });
    // Unlike Save above, which passes the window to PackageFrm through a lambda, Delete is handled
    // by a method of the window and so can be given as a Command.
    b.item(2, "mnuDeletePackage", "&Delete", "Ctrl+D", &MainViewFrm::mnuDeletePackage_Click);

    // This member must be set before the favorites array further down, which dereferences it.
    mnuFavorites = b.top("mnuFavorites", "Fa&vorites", 550);
    mnuFavoritesAdd =
        b.item(1, "mnuFavoritesAdd", "&Add To List", "F9", &MainViewFrm::mnuFavoritesAdd_Click);
    mnuOrganize = b.sub(1, "mnuOrganize", "Organize");
    b.item(2, "mnuArrangeList", "&Arrange List          (Backspace Key)", "",
           &MainViewFrm::mnuArrangeList_Click);
    b.line(2, "mnuOrganizeLine1");
    b.item(2, "mnuFavoritesRemove", "&Remove From List", "Shift+F9",
           &MainViewFrm::mnuFavoritesRemove_Click);
    b.item(2, "mnuFavoritesClear", "&Clear List", "Ctrl+F9", &MainViewFrm::mnuFavoritesClear_Click);
    b.line(1, "mnuFavoritesLine3");
    b.sub(1, "mnuFolders", "Folders");
    b.item(2, "mnuFavoriteFolder", "&Favorite Folder", "Ctrl+Shift+F9",
           &MainViewFrm::mnuFavoriteFolder_Click);
    b.item(2, "mnuQuickFolders", "&Quick Folders", "Ctrl+Shift+F5",
           &MainViewFrm::mnuQuickFolders_Click);
    // Separates the fixed commands from the favorites entries, which are created after it.
    mnuFavoritesLine1 = b.line(1, "mnuFavoritesLine1");
    // The entries bypass the builder and are given the menu directly, so no level is involved.
    // QStringList(20) is a list of twenty empty captions, not a list holding the number 20.
    mnuFavoritesList =
        new forms::MenuArray(*mnuFavorites, QStringLiteral("mnuFavoritesList"), QStringList(20));
    // One connection serves the whole array, in contrast to the numbered items in File, where each
    // item gets its own lambda.
    connect(mnuFavoritesList, &forms::MenuArray::Click, this, &MainViewFrm::mnuFavoritesList_Click);

    mnuOptions = b.top("mnuOptions", "&Options", 180);
    mnuFullScreen =
        b.item(1, "mnuFullScreen", "&Full Screen View", "F5", &MainViewFrm::mnuFullScreen_Click);
    mnuAnimatedGIF = b.item(1, "mnuAnimatedGIF", "&View Animated GIF", "Ctrl+F5",
                            &MainViewFrm::mnuAnimatedGIF_Click);
    mnuTileImage =
        b.item(1, "mnuTileImage", "Til&e Image", "Shift+F5", &MainViewFrm::mnuTileImage_Click);
    b.line(1, "mnuOptionsLine3");
    mnuImageSize =
        b.item(1, "mnuImageSize", "&Image Information", "F11", &MainViewFrm::mnuImageSize_Click);
    // Ctrl+X is taken by this command, so it is not free for a Cut item in Edit.
    b.item(1, "mnuDescOptions", "&Description Options", "Ctrl+X",
           &MainViewFrm::mnuDescOptions_Click);
    b.line(1, "mnuOptionsLine2");
    b.item(1, "mnuPref", "&Preferences", "F12", &MainViewFrm::mnuPref_Click);
    b.item(1, "mnuAdvancedSettings", "&Advanced Settings", "Ctrl+Shift+F12",
           &MainViewFrm::mnuAdvancedSettings_Click);
    // The only separator of this menu that is kept in a member; the item after it is kept as well.
    mnuOptionsLine4 = b.line(1, "mnuOptionsLine4");
    mnuSelectLanguage = b.item(1, "mnuSelectLanguage", "Select Language", "",
                               &MainViewFrm::mnuSelectLanguage_Click);
    b.line(1, "mnuOptionsLine1");
    mnuTopmost =
        b.item(1, "mnuTopmost", "&Topmost Window", "Ctrl+F12", &MainViewFrm::mnuTopmost_Click);

    mnuHelp = b.top("mnuHelp", "&Help", 40);
    mnuAbout = b.item(1, "mnuAbout", "&About Pictavo", "Ctrl+A", &MainViewFrm::mnuAbout_Click);
    mnuDemo = b.item(1, "mnuDemo", "Pictavo &Demo", "", &MainViewFrm::mnuDemo_Click);
    b.line(1, "mnuHelpLine3");
    b.item(1, "mnuSysInfo", "System &Information", "Ctrl+I", &MainViewFrm::mnuSysInfo_Click);
    mnuTipOfDay =
        b.item(1, "mnuTipOfDay", "&Tip of the Day", "Ctrl+P", &MainViewFrm::mnuTipOfDay_Click);
    b.line(1, "mnuHelpLine2");
    b.sub(1, "mnuInternet", "World Wide Web");
    b.item(2, "mnuWebSite", "&Pictavo Web Site", "", &MainViewFrm::mnuWebSite_Click);
    b.line(2, "mnuWWWLine2");
    b.item(2, "mnuOnlineHelp", "&On-line Help Documentation", "",
           &MainViewFrm::mnuOnlineHelp_Click);
    b.item(2, "mnuWebFaq", "&Frequently Asked Questions", "", &MainViewFrm::mnuWebFaq_Click);
    b.line(2, "mnuWWWLine3");
    b.item(2, "mnuCheckForUpgrade", "Check For &Upgrade", "",
           &MainViewFrm::mnuCheckForUpgrade_Click);
    mnuWebLanguages = b.item(2, "mnuWebLanguages", "Check For Other &Languages", "",
                             &MainViewFrm::mnuWebLanguages_Click);
    b.line(2, "mnuWWWLine");
    b.item(2, "mnuMainWebSite", "www.pictavo.example", "", &MainViewFrm::mnuMainWebSite_Click);
    b.item(1, "mnuReadmeHtm", "&README.HTM", "", &MainViewFrm::mnuReadmeHtm_Click);
    b.line(1, "mnuHelpLine1");
    b.sub(1, "mnuHelpTopic", "Help Topic...");
    b.item(2, "mnuHelpSearch", "&Search...", "Shift+F1", &MainViewFrm::mnuHelpSearch_Click);
    b.line(2, "mnuHelpTopicLine2");
    b.item(2, "mnuGettingStarted", "&Quick Start Guide", "", &MainViewFrm::mnuGettingStarted_Click);
    b.item(2, "mnuHelpCreateShow", "&How to Create a Slide Show", "",
           &MainViewFrm::mnuHelpCreateShow_Click);
    // Carries the same caption as mnuWebFaq in the World Wide Web submenu, but is a separate item
    // with its own handler, so a change to one does not affect the other.
    b.item(2, "mnuFaq", "&Frequently Asked Questions", "", &MainViewFrm::mnuFaq_Click);
    b.line(2, "mnuHelpTopicLine1");
    b.item(2, "mnuReadmeTxt", "README.TXT", "", &MainViewFrm::mnuReadmeTxt_Click);
    // Level 1 puts this directly in Help, after the Help Topic submenu.
    b.item(1, "mnuHelpContents", "Help &Contents", "F1", &MainViewFrm::mnuHelpContents_Click);
}

// The four handlers differ only in the step they pass. None of them checks whether there are
// images or whether the position is already at an end, so such cases are left to BrowseImages.
void MainViewFrm::mnuBrowseFirst_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::First);
}

// Like the other handlers given to the builder, this must stay a void method without parameters,
// or it no longer matches Command.
void MainViewFrm::mnuBrowsePrevious_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::Previous);
}

void MainViewFrm::mnuBrowseNext_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::Next);
}

// Last is requested as a step, not as a position, so the handler needs no image count.
void MainViewFrm::mnuBrowseLast_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::Last);
}
