// The main window's menus: the entries that the command states switch and the recent and
// favourite lists fill.

#include "MainViewFrm.h"

#include "MainModuleBrowse.h"
#include "MainModuleRecent.h"
#include "MenuArray.h"

#include <QMenu>
#include <QMenuBar>

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

void MainViewFrm::buildMenus()
{
    using forms::addMenuItem;
    using forms::addSubMenu;
    QMenuBar &bar = *menuBar();

    QMenu &file = *forms::addMenu(bar, text("mnuFile"), text("&File"));
    QMenu &utilities = *addSubMenu(file, text("mnuFileUtilities"), text("File &Utilities"));
    QMenu &copy = *addSubMenu(utilities, text("mnuCopy"), text("&Copy"));
    mnuSaveCopy = addMenuItem(copy, text("mnuSaveCopy"), text("C&urrent Image"));
    QMenu &remove = *addSubMenu(utilities, text("mnuDelete"), text("&Delete"));
    mnuDeleteCurrentImage =
        addMenuItem(remove, text("mnuDeleteCurrentImage"), text("&Current Image"));
    QMenu &rename = *addSubMenu(utilities, text("mnuRename"), text("&Rename"));
    mnuRenameCurrentImg = addMenuItem(rename, text("mnuRenameCurrentImg"), text("Cu&rrent Image"));
    QMenu &move = *addSubMenu(utilities, text("mnuMove"), text("&Move"));
    mnuMoveCurrentImg = addMenuItem(move, text("mnuMoveCurrentImg"), text("&Current Image"));
    QMenu &explore = *addSubMenu(utilities, text("mnuExplore"), text("&Explore"));
    mnuExploreFolder =
        addMenuItem(explore, text("mnuExploreFolder"), text("&Current Image Folder"));
    QMenu &zip = *addSubMenu(utilities, text("mnuZip"), text("&Zip"));
    mnuZipStartProgram = addMenuItem(zip, text("mnuZipStartProgram"), text("&Start Zip Program"));
    mnuZipCurImage = addMenuItem(zip, text("mnuZipCurImage"), text("&Current Image"));
    mnuZipImgFolder = addMenuItem(zip, text("mnuZipImgFolder"), text("Current &Image Folder"));
    mnuExportBMP = addMenuItem(file, text("mnuExportBMP"), text("Export BM&P"));
    mnuExportJPG = addMenuItem(file, text("mnuExportJPG"), text("Export JP&G"));
    mnuSetWallpaper = addMenuItem(file, text("mnuSetWallpaper"), text("&Set Desktop Wallpaper"));
    mnuPrintImage = addMenuItem(file, text("mnuPrintImage"), text("&Print Image"));
    addMenuItem(file, text("mnuFileLine2"), text("-"));
    for (int n = 1; n <= 7; ++n) {
        mnuLast[std::size_t(n)] = addMenuItem(file, QStringLiteral("mnuLast%1").arg(n), QString());
        connect(mnuLast[std::size_t(n)], &forms::MenuItem::Click, this,
                [this, n] { mnuLast_Click(n); });
    }
    mnuMoreRecent = addMenuItem(file, text("mnuMoreRecent"), text("  &More...          Shift+F10"));
    mnuFileLine3 = addMenuItem(file, text("mnuFileLine3"), text("-"));

    mnuEdit = forms::addMenu(bar, text("mnuEdit"), text("&Edit"));
    mnuUndo = addMenuItem(*mnuEdit, text("mnuUndo"), text("Can't Undo"));

    QMenu &view = *forms::addMenu(bar, text("mnuView"), text("&View"));
    mnuFullScreen = addMenuItem(view, text("mnuFullScreen"), text("&Full Screen View"));
    connect(mnuFullScreen, &forms::MenuItem::Click, this, &MainViewFrm::mnuFullScreen_Click);
    mnuAnimatedGIF = addMenuItem(view, text("mnuAnimatedGIF"), text("&View Animated GIF"));
    mnuTileImage = addMenuItem(view, text("mnuTileImage"), text("Til&e Image"));
    connect(mnuAnimatedGIF, &forms::MenuItem::Click, this, &MainViewFrm::mnuAnimatedGIF_Click);
    connect(mnuTileImage, &forms::MenuItem::Click, this, &MainViewFrm::mnuTileImage_Click);

    QMenu &browse = *forms::addMenu(bar, text("mnuBrowse"), text("&Browse"));
    mnuBrowseFirst = addMenuItem(browse, text("mnuBrowseFirst"), text("&First"));
    mnuBrowsePrevious = addMenuItem(browse, text("mnuBrowsePrevious"), text("&Previous"));
    mnuBrowseNext = addMenuItem(browse, text("mnuBrowseNext"), text("&Next"));
    mnuBrowseLast = addMenuItem(browse, text("mnuBrowseLast"), text("&Last"));
    connect(mnuBrowseFirst, &forms::MenuItem::Click, this, &MainViewFrm::mnuBrowseFirst_Click);
    connect(mnuBrowsePrevious, &forms::MenuItem::Click, this,
            &MainViewFrm::mnuBrowsePrevious_Click);
    connect(mnuBrowseNext, &forms::MenuItem::Click, this, &MainViewFrm::mnuBrowseNext_Click);
    connect(mnuBrowseLast, &forms::MenuItem::Click, this, &MainViewFrm::mnuBrowseLast_Click);

    QMenu &favorites = *forms::addMenu(bar, text("mnuFavorites"), text("F&avorites"));
    mnuFavoritesAdd = addMenuItem(favorites, text("mnuFavoritesAdd"), text("&Add To List"));
    mnuOrganize = addSubMenu(favorites, text("mnuOrganize"), text("&Organize"));
    mnuFavoritesLine1 = addMenuItem(favorites, text("mnuFavoritesLine1"), text("-"));
    QStringList blanks;
    for (int n = 0; n < 20; ++n)
        blanks.append(QString());
    mnuFavoritesList = new forms::MenuArray(favorites, text("mnuFavoritesList"), blanks);

    QMenu &options = *forms::addMenu(bar, text("mnuOptions"), text("&Options"));
    mnuImageSize = addMenuItem(options, text("mnuImageSize"), text("&Image Information"));
}

void MainViewFrm::mnuBrowseFirst_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::First);
}

void MainViewFrm::mnuBrowsePrevious_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::Previous);
}

void MainViewFrm::mnuBrowseNext_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::Next);
}

void MainViewFrm::mnuBrowseLast_Click()
{
    MainModule::BrowseImages(MainModule::BrowseStep::Last);
}
