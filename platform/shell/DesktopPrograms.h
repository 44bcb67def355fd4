#pragma once

// The desktop's own programs that stand for the ones Windows brought along: the file manager
// (the explorer), the text editor (Notepad), the media player, the display, screen saver and
// sound settings (the control panel pages), and the programs that format a disk and copy one.
//
// Each entry is one command the user may set, as a command line in the program settings area
// (section "Desktop", value named after the entry, e.g. FileManager = "nautilus -w"). Without a
// setting the entry takes the desktop's default: the desktop's opener (xdg-open) for the file
// manager; for the text editor the program the desktop opens plain text with (its desktop
// entry's command, in a terminal where the entry asks for one), so that a web page opens as
// its source and not in the browser; otherwise the first of a few well-known settings programs
// that is installed. An entry with neither has no program, and its start fails with a text
// that says why and where to name one.
//
// The folders and documents an entry is handed are added to its command as arguments of their
// own, never spliced into a command line, so a name with blanks or quotes stays one argument.
// Every start goes through the launcher of the process module (tests record them there).

#include "WinTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace platform::desktop {

enum class Program {
    FileManager,
    TextEditor,
    MediaPlayer,
    DisplaySettings,
    ScreenSaverSettings,
    SoundSettings,
    FormatDisk,
    DiskCopy,
};

// The settings section of the commands, under the program settings area.
inline constexpr char SettingsSection[] = "Desktop";

// The value name of an entry's command ("FileManager").
QString settingName(Program program);

// The command the entry runs: the program first, then its own arguments; empty when neither
// the user nor the desktop gives one.
QStringList command(Program program);
// The command that opens these host files or folders with the entry's program, each one
// argument (where the desktop entry of the text editor places them); empty as above.
QStringList commandWith(Program program, const QStringList &hostPaths);

// The outcome of a start: the process id, or 0 with the Windows error and a text for the user
// (without a closing full stop, like the runtime's error texts that messages end with "...").
struct Started
{
    qint64 pid = 0;
    win::DWORD error = win::ERROR_SUCCESS;
    QString errorText;

    bool ok() const { return pid != 0; }
};

// Starts the entry's program with `windowsPaths` (folders or documents, as Windows paths)
// handed over one argument each, after the command's own arguments. A path that names
// nothing of this machine fails with ERROR_PATH_NOT_FOUND and starts nothing. Nothing waits
// for the program.
Started start(Program program, const QStringList &windowsPaths = {});

// Where the desktop's programs are looked for: a bare program name in, its host path out
// (empty: not installed). By default the executable search path; tests set a machine of
// their own, with or without the desktop's programs. An empty function puts the default back.
void setProgramFinder(std::function<QString(const QString &)> finder);

// The desktop entry (its text) of the program the desktop opens a MIME type with; empty when
// the desktop names none. By default the entry that xdg-mime names, read from the desktop's
// application folders; tests set a desktop of their own, with or without a text editor. An
// empty function puts the default back; reset() leaves it as it is.
using HandlerLookup = std::function<QString(const QString &mimeType)>;
void setHandlerLookup(HandlerLookup lookup);

// --- The desktop wallpaper ------------------------------------------------------------------

// Who took a wallpaper: the user's own command, GNOME's background settings, or nobody (the
// wallpaper is then only recorded in the suite's own settings).
enum class WallpaperHandover { Command, Gnome, RecordedOnly };

// The value name of the user's wallpaper command in the settings section; the command gets the
// picture's host path and "tile" or "center" as its last two arguments.
inline constexpr char WallpaperSetting[] = "Wallpaper";

// Hands a wallpaper picture (a Windows path of an existing file) to the desktop: the user's
// command where one is named, else GNOME's org.gnome.desktop.background settings through
// gsettings where that is installed, else nobody. A start that fails counts as nobody, and so
// does a gsettings that refuses the picture (its exit status says so).
WallpaperHandover setDesktopWallpaper(const QString &windowsPath, bool tile);

// The picture the desktop shows (GNOME's picture-uri), as a Windows path: empty when the
// desktop does not say, or names no file of this machine's drives.
QString desktopWallpaper();

// One run of GNOME's settings tool: whether it ran at all, its exit status and what it printed.
struct GsettingsRun
{
    bool ran = false;
    int exitCode = -1;
    QString output;
};
using Gsettings = std::function<GsettingsRun(const QStringList &arguments)>;
// Runs gsettings with these arguments and waits for it. By default the gsettings that the
// program finder finds (none: it did not run); tests put a desktop of their own in its place.
// An empty function puts the default back; reset() leaves it as it is.
void setGsettings(Gsettings gsettings);

// Puts the module's state back to its start values (the default program finder).
void reset();

} // namespace platform::desktop
