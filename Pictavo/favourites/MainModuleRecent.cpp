#include "MainModuleRecent.h"

#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "ModuleINI.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "ShellServices.h"

#include <QMenu>

#include <algorithm>

namespace MainModule {

namespace {

// The longest path a menu shows whole; a longer one shows as "..." and its last 57 characters.
constexpr qsizetype menuPathLimit = 60;
constexpr qsizetype menuPathTail = 57;
// Topic of the help file for the favourite show messages.
constexpr int favoriteShowsHelp = 1410;

bool firstFavoriteMenu = true;

QString menuPath(const QString &path)
{
    return path.size() > menuPathLimit ? QStringLiteral("...") + path.right(menuPathTail) : path;
}

QString withUpperDrive(const QString &path)
{
    return path.isEmpty() ? path : path.left(1).toUpper() + path.mid(1);
}

// Whether a pruning routine keeps the path: a search finds the file (normal, read-only and
// archive files; hidden and system files count as missing), or the search itself fails, as on
// a drive without a disk.
bool keepEntry(const QString &path)
{
    rt::Error error;
    const QString found = rt::Dir(path, rt::vbNormal | rt::vbReadOnly | rt::vbArchive, &error);
    return error.failed() || !found.isEmpty();
}

// Takes entry `index` out of a list whose filled entries come first, closing the gap.
template <std::size_t N> void removeAt(std::array<QString, N> &list, std::size_t index)
{
    std::move(list.begin() + qsizetype(index) + 1, list.end(), list.begin() + qsizetype(index));
    list.back().clear();
}

// Puts `path` first, moving the entries before `index` down by one; the entry at `index` is
// overwritten.
template <std::size_t N>
void moveToFront(std::array<QString, N> &list, std::size_t first, std::size_t index,
                 const QString &path)
{
    std::move_backward(list.begin() + qsizetype(first), list.begin() + qsizetype(index),
                       list.begin() + qsizetype(index) + 1);
    list[first] = path;
}

template <std::size_t N>
qsizetype find(const std::array<QString, N> &list, std::size_t first, const QString &path)
{
    const QString upper = path.toUpper();
    for (std::size_t i = first; i < N; ++i) {
        if (list[i].toUpper() == upper)
            return qsizetype(i);
    }
    return -1;
}

MainViewFrm *mainWindow()
{
    return MainViewFrm::current();
}

void hideMoreRecentWhenEmpty()
{
    if (MainViewFrm *window = mainWindow(); window && MoreRecentFiles[0].isEmpty())
        window->mnuMoreRecent->setVisible(false);
}

void favoriteShowMessage(const QString &text)
{
    forms::MsgBox(text, forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton,
                  QStringLiteral("Pictavo"), QString(), favoriteShowsHelp);
}

} // namespace

void AddToShellRecentDocs(const QString &path)
{
    if (!UseRecentDocuments || OldWindowsNT)
        return;
    win::SHAddToRecentDocs(win::SHARD_PATH, path);
    forms::DoEvents();
}

void AddRecentFile(QString &path)
{
    AddToShellRecentDocs(path);
    // A name the settings file cannot hold (one with a line break) leaves the list as it was.
    if (path.isEmpty() || !KeepRecent || !ModuleINI::CanStoreValue(path))
        return;
    const qsizetype k = find(RecentFiles, 1, path);
    if (k == 1)
        return;
    if (k > 1) {
        const QString stored = RecentFiles[std::size_t(k)];
        moveToFront(RecentFiles, 1, std::size_t(k), stored);
        UpdateRecentFilesMenu();
        return;
    }
    path = withUpperDrive(path);
    const QString pushedOut = RecentFiles[7];
    moveToFront(RecentFiles, 1, 7, path);
    RemoveMoreRecentFile(path);
    if (!pushedOut.isEmpty())
        PushMoreRecentFile(pushedOut);
    UpdateRecentFilesMenu();
}

void PushMoreRecentFile(const QString &path)
{
    if (find(MoreRecentFiles, 0, path) >= 0)
        return;
    moveToFront(MoreRecentFiles, 0, MoreRecentFiles.size() - 1, path);
}

void RemoveMoreRecentFile(const QString &path)
{
    const qsizetype i = find(MoreRecentFiles, 0, path);
    if (i >= 0)
        removeAt(MoreRecentFiles, std::size_t(i));
}

void UpdateRecentFilesMenu()
{
    if (MainViewFrm *window = mainWindow()) {
        const bool any = std::any_of(RecentFiles.begin() + 1, RecentFiles.end(),
                                     [](const QString &entry) { return !entry.isEmpty(); });
        window->mnuFileLine3->setVisible(any);
        for (std::size_t n = 1; n <= 7; ++n) {
            forms::MenuItem *item = window->mnuLast[n];
            if (RecentFiles[n].isEmpty()) {
                item->setVisible(false);
                continue;
            }
            item->setCaption(QStringLiteral("  ") + menuPath(RecentFiles[n]));
            item->setVisible(true);
        }
        if (!MoreRecentFiles[0].isEmpty()) {
            window->mnuMoreRecent->setVisible(true);
            window->mnuFileLine3->setVisible(true);
        } else {
            window->mnuMoreRecent->setVisible(false);
        }
    }
    ModuleIO::SaveRecentFiles();
}

void RemoveMissingRecentFile(const QString &path)
{
    // A copy: the caller may hand over one of the list entries, which move below.
    const QString target = path;
    if (target.isEmpty() || !KeepRecent)
        return;
    forms::DoEvents();
    if (keepEntry(target))
        return;
    RemoveMoreRecentFile(target);
    const qsizetype k = find(RecentFiles, 1, target);
    if (k < 1) {
        hideMoreRecentWhenEmpty();
        ModuleIO::SaveRecentFiles();
        return;
    }
    removeAt(RecentFiles, std::size_t(k));
    if (!MoreRecentFiles[0].isEmpty()) {
        RecentFiles[7] = MoreRecentFiles[0];
        removeAt(MoreRecentFiles, 0);
    }
    UpdateRecentFilesMenu();
}

void AddRecentShow(QString &path)
{
    AddToShellRecentDocs(path);
    // Only a full path can be found again from the list, and only one the settings file can
    // hold.
    if (path.size() < 8 || !path.contains(u':') || !KeepRecent || !ModuleINI::CanStoreValue(path))
        return;
    if (find(RecentShows, 0, path) >= 0)
        return;
    path = withUpperDrive(path);
    moveToFront(RecentShows, 0, RecentShows.size() - 1, path);
    ModuleIO::SaveRecentShows();
}

void RemoveMissingRecentShow(const QString &path)
{
    const QString target = path;
    if (target.isEmpty() || !KeepRecent || keepEntry(target))
        return;
    const qsizetype i = find(RecentShows, 0, target);
    if (i < 0)
        return;
    removeAt(RecentShows, std::size_t(i));
    ModuleIO::SaveRecentShows();
}

void AddFavoriteShow(const QString &path)
{
    if (path.size() <= 7 || !path.contains(u':'))
        return;
    const QString show = withUpperDrive(path);
    if (find(FavoriteShows, 0, show) >= 0) {
        favoriteShowMessage(QStringLiteral("The slide show:") + CrLf2 + show + CrLf2 +
                            QStringLiteral("...is already in your Favorite Shows List."));
        return;
    }
    const auto free = std::find_if(FavoriteShows.begin(), FavoriteShows.end(),
                                   [](const QString &entry) { return entry.isEmpty(); });
    if (free == FavoriteShows.end()) {
        favoriteShowMessage(QStringLiteral("Your \"Favorite Shows\" list is full, you need to "
                                           "remove an item first.") +
                            CrLf2 + QStringLiteral("Unable to add slide show to list..."));
        return;
    }
    *free = show;
    ModuleIO::SaveFavoriteShows();
}

void RemoveFavoriteShow(const QString &path)
{
    for (QString &entry : FavoriteShows) {
        if (!entry.isEmpty() && entry.compare(path, Qt::CaseInsensitive) == 0) {
            entry.clear();
            ModuleIO::SaveFavoriteShows();
            return;
        }
    }
}

bool UpdateFavoriteFilesMenu()
{
    if (MainViewFrm *window = mainWindow()) {
        bool any = false;
        for (std::size_t i = 0; i < FavoriteFiles.size(); ++i) {
            forms::MenuItem *item = window->mnuFavoritesList->item(int(i));
            if (!item)
                continue;
            if (FavoriteFiles[i].isEmpty()) {
                item->setVisible(false);
                continue;
            }
            any = true;
            item->setCaption(menuPath(FavoriteFiles[i]));
            item->setVisible(true);
        }
        window->mnuFavoritesLine1->setVisible(any);
        window->mnuOrganize->menuAction()->setEnabled(any);
    }
    // The first call comes right after the lists were read: there is nothing new to write.
    if (firstFavoriteMenu) {
        firstFavoriteMenu = false;
        return true;
    }
    return ModuleIO::saveSetting(FavoriteFiles);
}

RecentListHooks installRecentListHooks()
{
    return {AddRecentShowHook.install([](const QString &path) {
                QString show = path;
                AddRecentShow(show);
            }),
            RemoveMissingRecentShowHook.install(
                [](const QString &path) { RemoveMissingRecentShow(path); }),
            AddFavoriteShowHook.install([](const QString &path) { AddFavoriteShow(path); })};
}

void resetRecent()
{
    firstFavoriteMenu = true;
}

} // namespace MainModule
