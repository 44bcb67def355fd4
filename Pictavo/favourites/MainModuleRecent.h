#pragma once

// The recent and favourite lists (MainModuleSettings.h holds them): how an entry is added,
// moved, dropped and pruned, how the main window's File and Favorites menus show them, when
// they are written back to PICTAVO.INI, and the hand-over of opened files to the shell's
// recent documents. Paths are compared as the file system compares them, without regard to
// letter case. The menu steps are skipped while the main window is not loaded; the lists and
// the settings file are kept all the same.

#include "Hook.h"

#include <QString>

namespace MainModule {

// After an image file was opened: entry 1 stays, another recent entry moves to the top, a new
// path becomes entry 1 with its first character upper-cased (in the caller's string too) and
// pushes entry 7 into the older list. Always hands the path to the shell.
void AddRecentFile(QString &path);
// Puts a path at the head of the older recent files unless it is already among them.
void PushMoreRecentFile(const QString &path);
// Takes a path out of the older recent files.
void RemoveMoreRecentFile(const QString &path);
// Rebuilds mnuLast1 to mnuLast7, mnuMoreRecent and mnuFileLine3 and writes the recent lists.
void UpdateRecentFilesMenu();
// Drops a path from the recent file lists when no file is found there (a drive that cannot be
// searched keeps it).
void RemoveMissingRecentFile(const QString &path);

// After a show file was read or written: a new full path goes to the top of the recent shows.
void AddRecentShow(QString &path);
// Drops a show from the recent shows when no file is found there.
void RemoveMissingRecentShow(const QString &path);
// Adds a show to the first free favourite show entry, with a message when it is already there
// or the list is full.
void AddFavoriteShow(const QString &path);
// Empties the first favourite show entry equal to `path` and writes the favourite shows when
// there was one (the other entries keep their places).
void RemoveFavoriteShow(const QString &path);

// Rebuilds the favourite entries of the Favorites menu; every call after the first of the run
// also writes the twenty FavoriteFile keys.
// False when the file could not be written.
bool UpdateFavoriteFilesMenu();

// Hands an opened file to the shell's recent documents, when the settings allow it.
void AddToShellRecentDocs(const QString &path);

// The recent and favourite show hooks of MainModuleShow.h connected to these routines, for as
// long as their holder keeps them.
struct RecentListHooks
{
    platform::HookInstallation addRecentShow;
    platform::HookInstallation removeMissingRecentShow;
    platform::HookInstallation addFavoriteShow;
};
[[nodiscard]] RecentListHooks installRecentListHooks();

// Puts the module's state back to its start values (the favourite menu's first call again).
void resetRecent();

} // namespace MainModule
