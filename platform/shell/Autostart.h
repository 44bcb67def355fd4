#pragma once

// Starting a program with the desktop session: a freedesktop autostart entry (a ".desktop"
// file of type Application) in the user's autostart folder, $XDG_CONFIG_HOME/autostart.
// The entry's file is named after the entry's name in lower case with blanks as dashes
// ("Pictavo Launcher" -> pictavo-launcher.desktop); its Exec line quotes every argument by the
// desktop entry rules, so a program folder with blanks or quotes still starts.

#include <QString>
#include <QStringList>

namespace platform::autostart {

// The host folder of the user's autostart entries.
QString folder();

// The host path of the entry of that name.
QString entryPath(const QString &name);

// The Exec value that starts `programHost` with `arguments`, escaped as the file stores it.
QString execLine(const QString &programHost, const QStringList &arguments);

// Writes (or replaces) the entry; false when it could not be written.
bool write(const QString &name, const QString &programHost, const QStringList &arguments);

// Deletes the entry; true when it is gone afterwards (also when there was none).
bool remove(const QString &name);

// Whether the entry's file exists.
bool exists(const QString &name);

} // namespace platform::autostart
