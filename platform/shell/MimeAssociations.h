#pragma once

// Which program the desktop opens a kind of file with, and changing it: the freedesktop MIME
// database tells the file type of an extension and its description, the applications' desktop
// entries tell which programs can open a type, and the desktop's own tool, xdg-mime, reads and
// sets the default one (it writes the user's mimeapps.list, as the desktop's "Open With"
// dialogs do). Where Windows keeps a file class in its registry, this machine keeps these.
//
// xdg-mime is a program: tests put their own in place with setTool, and the folders of the
// desktop entries with setApplicationFolders, so that no test depends on what the machine has
// installed.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::mimeassoc {

struct Application
{
    QString id;   // the desktop entry's file name, "org.gnome.eog.desktop"
    QString name; // its Name, as the desktop shows it
    bool operator==(const Application &) const = default;
};

// The MIME type of files with this extension (".jpg" or "jpg"), by name alone; empty when the
// database knows none for it.
QString mimeTypeOfExtension(const QString &extension);
// The MIME type of a file (a Windows path), by its name; empty when unknown.
QString mimeTypeOfFile(const QString &windowsPath);
// The database's description of a type ("JPEG image"); empty for an unknown type.
QString description(const QString &mimeType);

// From the text of a desktop entry: its Name, its MimeType list, and whether it is meant to be
// offered (an Application that is neither NoDisplay nor Hidden).
QString entryName(const QString &entryText);
QStringList entryMimeTypes(const QString &entryText);
bool entryOffered(const QString &entryText);

// The text of the desktop entry with this id, from the first application folder that holds
// it; empty when none does.
QString entryText(const QString &id);
// The command that a desktop entry runs to open these host files: its Exec line split as the
// desktop splits it (double quotes group, and inside them a backslash escapes the next
// character), the program first, with the field codes filled in: %f and %u by the first file
// (a path, a file: address), %F and %U by all of them, %c by the entry's name, %% by a percent
// sign; the other codes give nothing. A line without a place for files gets them at its end,
// so that the program still opens them. Empty when the entry has no Exec or its line cannot be
// read (a quote left open).
QStringList entryCommand(const QString &entryText, const QStringList &hostFiles);
// The entry's program runs in a terminal (Terminal=true).
bool entryTerminal(const QString &entryText);

// The programs whose desktop entries say they open the type, by name, each id once (the
// first folder that holds it wins, as the desktop reads them).
QList<Application> applicationsFor(const QString &mimeType);
// The program of a desktop entry id; an empty name when no folder holds it.
Application application(const QString &id);

// The program that opens the type by default (xdg-mime query default); nothing when none is
// set or the tool cannot run.
std::optional<Application> defaultApplication(const QString &mimeType);
// Makes a program the default for the type (xdg-mime default). False, with a text for the user
// in `error`, when the tool cannot be run or reports a failure.
bool setDefaultApplication(const QString &id, const QString &mimeType, QString *error = nullptr);

// The tool: runs xdg-mime with the arguments and gives its standard output, or nothing when it
// cannot be started or ends with a failure. An empty function puts the real one back.
using Tool = std::function<std::optional<QString>(const QStringList &arguments)>;
void setTool(Tool tool);
// The folders of the desktop entries (host paths); empty puts the desktop's own back
// ($XDG_DATA_HOME and $XDG_DATA_DIRS, each with "applications").
void setApplicationFolders(const QStringList &hostFolders);

} // namespace platform::mimeassoc
