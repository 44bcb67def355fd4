#pragma once

// The registry's keys in memory and their REGEDIT4 text form, the format in which each root
// key is kept on disk:
//
//     REGEDIT4
//
//     [HKEY_CURRENT_USER\Software\Pictavo\Settings]
//     @="default value"
//     "EXEPath"="C:\\Pictavo\\"
//     "Count"=dword:0000002a
//     "Data"=hex:01,02,03
//
// Strings escape only the backslash and the double quote, as the registry editor does; a
// string holding a line break (which a line of the file cannot hold) is written in the
// editor's hex(1) form. REG_EXPAND_SZ is hex(2), other types hex(n); long hex data continues
// on lines that start with two blanks after a line ending in a backslash.

#include "Registry.h"

#include <QString>

#include <vector>

namespace platform::registry {

struct StoredValue
{
    QString name;
    win::RegValue data;

    bool operator==(const StoredValue &other) const = default;
};

struct Key
{
    QString name;
    QList<StoredValue> values; // in the order they were first set
    std::vector<Key> subkeys;  // in order of their names without regard to case

    Key *subkey(const QString &subkeyName);
    const Key *subkey(const QString &subkeyName) const;
    // Finds the subkey or inserts it; `created` tells which.
    Key &ensureSubkey(const QString &subkeyName, bool &created);
    bool removeSubkey(const QString &subkeyName);

    const StoredValue *value(const QString &valueName) const;
    // True when the value was new or its data changed.
    bool setValue(const QString &valueName, const win::RegValue &data);
    bool removeValue(const QString &valueName);

    bool operator==(const Key &other) const = default;
};

// The key at the end of `path` (steps found without regard to case), or null.
Key *findKey(Key &root, const QStringList &path);
const Key *findKey(const Key &root, const QStringList &path);

struct ParsedFile
{
    // False when the text is not a REGEDIT4 file at all (no REGEDIT4 line first, or binary
    // data in it): the caller keeps such a file aside rather than overwrite it.
    bool valid = false;
    Key root;
    // Lines that were not understood and were passed over, with the values of a section whose
    // header was not understood.
    int skippedLines = 0;
};

// Reads the keys of one root (`rootName`, such as "HKEY_CURRENT_USER") from REGEDIT4 text.
// Sections of another root are passed over.
ParsedFile parseRegedit4(const QString &text, const QString &rootName);

// Writes the keys of one root as REGEDIT4 text, lines ending in CR LF. Every key has its
// section, so empty keys survive; the root itself only when it holds values.
QString writeRegedit4(const Key &root, const QString &rootName);

} // namespace platform::registry
