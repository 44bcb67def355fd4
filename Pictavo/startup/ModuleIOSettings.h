#pragma once

// The main program's [Viewer] settings in PICTAVO.INI: the loader that fills the settings
// variables (MainModuleSettings.h) at start-up, and the writers that store them back in groups.
// Every routine goes through the settings cache (ModuleINI.h): a writer loads the whole file,
// sets its keys and saves it, so the other keys and sections of the file, the other programs'
// among them, stay as they were. None shows a message (but the exit writer's clipboard
// question); the single-key writer tells whether the file was written.

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <cstddef>

class QWidget;

namespace ModuleIO {

// The settings file: AppPath + "PICTAVO.INI".
QString settingsFilePath();

// The forms values take in the file: a flag as "True" or "False", a number as decimal text.
QString iniFlag(bool value);
QString iniNumber(qint64 value);

// The single-key writer: stores one setting of MainModuleSettings.h (a variable, or a whole
// list such as FavoriteFiles) as its row of the settings table says, and keeps the rest of the
// file. Pass the settings variable itself; anything else is a programming error, reported
// as an unknown key (which fails a test) and storing nothing. False when the file could not
// be written (a dialog that has already taken the value into use says so).
bool saveSettingOf(const void *variable);

inline bool saveSetting(const bool &variable)
{
    return saveSettingOf(&variable);
}
inline bool saveSetting(const qint16 &variable)
{
    return saveSettingOf(&variable);
}
inline bool saveSetting(const qint32 &variable)
{
    return saveSettingOf(&variable);
}
inline bool saveSetting(const QString &variable)
{
    return saveSettingOf(&variable);
}
template <std::size_t N> bool saveSetting(const std::array<QString, N> &list)
{
    return saveSettingOf(list.data());
}
// A value rather than a variable has no row: refused when the program is built.
void saveSetting(bool &&) = delete;
void saveSetting(qint16 &&) = delete;
void saveSetting(qint32 &&) = delete;
void saveSetting(QString &&) = delete;

// Reads [Viewer] of the settings file into the settings variables, once, at start-up, after
// the Windows version check (OldWindowsNT) and before the device checks. Missing keys and
// values that are not valid for their key take the key's default; a missing or unreadable
// file gives every default. Also makes AppPath + "SLIDES" when it is missing, and takes a
// stored folder in LastOpenedFile as the current folder.
void LoadSettings();

// The OK button of the Preferences dialog.
void SavePreferences();

// The main window, when it unloads at program exit: stores the window's position and size
// (when it is neither minimised nor maximised; a null window keeps the stored ones), the last
// used values of the dialogs and the last opened file or folder; deletes the temporary image
// files and drops a vanished one from the recent files; and offers to clear a picture from
// the clipboard.
void SaveExitSettings(const QWidget *mainWindow);

// The lists: FavoriteShow1 to FavoriteShow20, RecentShow1 to RecentShow20, Recent1 to Recent7
// with MoreRecentFiles1 to MoreRecentFiles20.
void SaveFavoriteShows();
void SaveRecentShows();
void SaveRecentFiles();

// The show options: the OK buttons of the slide show options dialog and the sound editor, and
// the slide show editor when it unloads.
void SaveSlideShowOptions();

} // namespace ModuleIO
