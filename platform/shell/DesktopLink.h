#pragma once

// Freedesktop link files: the ".desktop" entries that Linux file managers and desktops make
// where Windows makes a shortcut. A "Link" entry names a file or a web address by its URL, an
// "Application" entry starts a program. The programs treat a link to a local file as this
// machine's kind of shortcut: it has a target, as a .lnk file has.
//
// Reading never trusts the file. It is read only when it is an ordinary file no larger than
// any real entry (a pipe or a device named ".desktop" never blocks the reader); it must be
// UTF-8 text without NUL bytes whose first group is [Desktop Entry]; of that group only the
// plain Type and URL keys count (translations and other groups are passed over), and a file
// that gives either of them twice is no entry, so that nothing else can see a different
// target in it than the programs do.
//
//     const desktoplink::Entry entry = desktoplink::read(path);
//     if (entry.type == desktoplink::Type::Link)
//         target = desktoplink::windowsPathOfUrl(entry.url); // empty: names no file here

#include <QByteArray>
#include <QString>

namespace platform::desktoplink {

// The largest entry file read: real entries are a few hundred bytes, one with many
// translations some tens of kilobytes.
inline constexpr qint64 MaxEntryBytes = 256 * 1024;

enum class Type {
    NotAnEntry,  // unreadable, too large, not UTF-8 text, no [Desktop Entry] first, no Type
    Link,        // Type=Link
    Application, // Type=Application
    Other,       // any other type (Directory, or one unknown here)
};

struct Entry
{
    Type type = Type::NotAnEntry;
    // The URL key of a link, its escapes (\s \n \t \r \\) undone; empty when it has none.
    QString url;
};

// True when a file name ends in ".desktop", in any case.
bool isDesktopFileName(const QString &name);

// The entry held in the bytes of a file.
Entry parse(const QByteArray &bytes);

// Reads the entry file at a Windows path; NotAnEntry when it cannot be read as one.
Entry read(const QString &windowsPath);

// The Windows path of the file a link's URL names: a file: URL of this machine (no host, or
// "localhost"), without query or fragment, naming an absolute host path without NUL on a
// mapped drive and outside the host's pseudo file systems. Empty for anything else: a web
// address, a file on another machine, a relative or malformed URL.
QString windowsPathOfUrl(const QString &url);

// --- Launchers written beside the utility's desktop shortcuts ---------------------------------
// A .lnk file means nothing to a Linux desktop, so each shortcut the utility makes gets a
// freedesktop entry beside it: an Application entry that starts a program, or a Link entry to a
// document. Paths are Windows paths and reach the entry as this machine's paths.
struct Launcher
{
    QString name;          // the entry's Name, as the desktop shows it
    QString target;        // the program or document
    QString workingFolder; // an Application's Path; empty: none
    bool application = false;
};

// The text of the entry: UTF-8, LF line ends, every value escaped as the format asks (the
// program quoted for Exec, with % doubled). Empty when a path lies on no mapped drive.
QByteArray launcherText(const Launcher &launcher);

// Writes the entry at a Windows path through the layer's atomic replace, executable so that
// the desktop may start it. False when it cannot be written.
bool writeLauncher(const QString &windowsPath, const Launcher &launcher);

} // namespace platform::desktoplink
