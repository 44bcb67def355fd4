#pragma once

// Running a program as the desktop's screen saver. Windows runs the screen saver named in
// SYSTEM.INI, a .SCR program; this machine has no such host. Where xscreensaver is installed,
// its program list (the "programs:" resource of the user's ~/.xscreensaver) takes the program
// as one more entry, which is then made the one xscreensaver runs ("mode: one", "selected:").
// Without xscreensaver nothing is registered and the caller tells the user how to start the
// saver show.
//
// xscreensaver runs an entry's command through the shell, so every argument is written
// single-quoted: a show name holding blanks, quotes or "$" stays one argument and runs
// nothing. The rest of the user's file (other settings, other programs) is kept as it was.
//
// Tests set the host (the test sandbox sets none), so no test reads or writes the user's file.

#include <QString>
#include <QStringList>

#include <optional>

namespace platform::screensaver {

// Where xscreensaver keeps the user's settings, when xscreensaver is installed.
struct XScreenSaver
{
    QString settingsFile; // host path of the settings file
};

// The machine's xscreensaver: installed when the program is on the executable search path,
// with the settings in ~/.xscreensaver. Empty when it is not installed.
std::optional<XScreenSaver> xscreensaver();

// Puts a host of the test's own in place of the machine's (nullopt in the inner optional:
// no xscreensaver); an empty argument puts the machine's back.
void setXScreenSaver(std::optional<std::optional<XScreenSaver>> host);

// The outcome of a registration.
enum class Registration {
    Registered, // the entry stands in the program list and is the one xscreensaver runs
    NoHost,     // xscreensaver is not installed: nothing was written
    Failed,     // the settings file could not be read or written (it is left as it was)
};

// Makes `programHost` with `arguments` the program xscreensaver runs, under the entry name
// `name`; an entry of that name already in the list is replaced, not repeated.
Registration registerProgram(const QString &name, const QString &programHost,
                             const QStringList &arguments);

// The program-list line of an entry: its name in double quotes, then the command with every
// part single-quoted for the shell.
QString programEntry(const QString &name, const QString &programHost, const QStringList &arguments);

} // namespace platform::screensaver
