#pragma once

// The settings file cache: one text settings file at a time held in memory as a list of lines,
// answering reads and writes of single keys. The main program reads and writes PICTAVO.INI
// only through it (and reads SYSTEM.INI and a package's setup.ini, and writes the settings
// files of a package).
//
// It is deliberately not the Windows profile functions (platform/registry/Profile.h): section
// and key names are matched exactly, with case; at most 1,001 non-blank lines of at most 500
// characters are loaded, each trimmed of blanks; a set is dropped once the cache holds more
// than 1,000 lines; a save rewrites the whole file with a blank line before every section line
// but the first. The other programs of the suite use the profile functions on the same file.
//
// Every use follows one pattern inside one routine: LoadIniFile, GetIniValue per key,
// ClearIniCache; or LoadIniFile, SetIniValue per key, SaveIniFile. Nothing stays in memory
// between uses. Paths are Windows paths. No routine shows a message; only SaveIniFile tells
// whether it failed.

#include <QString>
#include <QStringList>

namespace ModuleINI {

// The cache's limits: lines loaded, characters kept of a line, lines above which a set is
// dropped.
inline constexpr int MaxLoadedLines = 1001;
inline constexpr int MaxLineLength = 500;
inline constexpr int MaxLinesForSet = 1000;

// Replaces the cache with the file's lines. A missing or unreadable file leaves it empty.
void LoadIniFile(const QString &path);

// The value of the key in the first section of that name; empty when the section, the key or
// the cache is missing, or when either name is empty.
QString GetIniValue(const QString &section, const QString &key);

// Sets the key: replaces its first line in the section, or inserts it before the next section
// line, or appends it (with the section line when the section is missing). Does nothing when
// either name is empty, when the cache holds more than 1,000 lines, or when a name or the
// value holds a line break (which would write lines of its own into the file).
void SetIniValue(const QString &section, const QString &key, const QString &value);

// Whether SetIniValue can store the value: one without a line break. A list of recent paths
// leaves out a path that cannot be stored, or its key would keep the entry that stood there
// before and the list come back with that entry twice.
bool CanStoreValue(const QString &value);

// Empties the cache.
void ClearIniCache();

// Writes the cache to the file and empties it. Other programs of the suite keep their keys in
// the same file and may have written it since the load: the save takes the file's lock (the
// one every writer of the suite's settings files takes), reads the file again and makes in it
// only the changes of this cache, the keys whose line differs from the one the load found, by
// the rules of SetIniValue; every other line is written as the file now has it. So a key another
// program set or deleted meanwhile stays as it left it, and programs that save at the same
// moment keep each other's keys. A save to another file than the one loaded writes the cache
// as it stands (a copy); one without a load sets its keys in the file as it stands.
//
// The file is replaced atomically, so a full disk or a crash leaves the old file whole. When
// the file cannot be written, or another program holds its lock for seconds, the cache keeps
// its lines. A file that exists but cannot be read is left untouched: writing would replace its
// keys with the few that were just set. True when the file was written; a caller that has
// already taken the new values into use reports a false.
bool SaveIniFile(const QString &path);

// The cache's lines, in file order (the lines a save writes before the lines it carries
// through unloaded).
QStringList IniLines();
int IniLineCount();

// Puts the cache back to its start state: empty.
void reset();

} // namespace ModuleINI
