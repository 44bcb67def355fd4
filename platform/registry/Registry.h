#pragma once

// The registry: keys and values under HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE, kept as
// REGEDIT4 files in the system root, and the program settings area (GetSetting/SaveSetting).
//
// Key and value names are found without regard to case and keep the case they were created
// with. HKEY_CLASSES_ROOT is HKEY_LOCAL_MACHINE\Software\Classes. Each root key is one file,
// rewritten atomically after every change. Several programs of the suite run at once and
// share the files: each call first picks up a file another process has rewritten, and every
// change is made under a lock file, on the latest contents, so no program loses another's
// change.
//
// The registry calls return the Windows error code (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ...)
// and, like Windows' own registry calls, leave the last error alone.

#include "WinTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace win {

// A key handle: one of the predefined roots, or a small number into the table of open keys.
enum class HKEY : quintptr {};

inline constexpr HKEY HKEY_CLASSES_ROOT = HKEY(0x80000000u);
inline constexpr HKEY HKEY_CURRENT_USER = HKEY(0x80000001u);
inline constexpr HKEY HKEY_LOCAL_MACHINE = HKEY(0x80000002u);

// Value types.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_MULTI_SZ = 7;

// Access rights asked for when a key is opened. A handle refuses what it was not opened for
// with ERROR_ACCESS_DENIED.
inline constexpr DWORD KEY_QUERY_VALUE = 0x0001;
inline constexpr DWORD KEY_SET_VALUE = 0x0002;
inline constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr DWORD KEY_NOTIFY = 0x0010;
inline constexpr DWORD KEY_CREATE_LINK = 0x0020;
inline constexpr DWORD KEY_READ = 0x20019;
inline constexpr DWORD KEY_WRITE = 0x20006;
inline constexpr DWORD KEY_EXECUTE = KEY_READ;
inline constexpr DWORD KEY_ALL_ACCESS = 0xF003F;

// RegCreateKeyEx options and dispositions. Volatile keys are kept like the others: the
// emulated machine never restarts, so "until the next restart" is for ever.
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// One value's type and data. Strings (REG_SZ, REG_EXPAND_SZ) are in `text`, cut at their
// first NUL as every Windows reader cuts them; REG_DWORD is in `number`; every other type
// keeps its bytes as stored.
struct RegValue
{
    DWORD type = REG_NONE;
    QString text;
    DWORD number = 0;
    QByteArray bytes;

    static RegValue fromString(const QString &text, DWORD type = REG_SZ);
    static RegValue fromDword(DWORD number);
    static RegValue fromBytes(const QByteArray &bytes, DWORD type = REG_BINARY);

    bool isString() const { return type == REG_SZ || type == REG_EXPAND_SZ; }
    bool operator==(const RegValue &other) const = default;
};

// Opens an existing key below `key` (an empty `subKey` opens `key` itself again). `options`
// is reserved and must be 0. ERROR_FILE_NOT_FOUND when a step is missing, ERROR_BAD_PATHNAME
// for a path with a leading backslash or an empty step.
LONG RegOpenKeyEx(HKEY key, const QString &subKey, DWORD options, DWORD access, HKEY &result);

// Opens the key, creating it and every missing step. `disposition` tells whether the last
// step was created (REG_CREATED_NEW_KEY) or existed (REG_OPENED_EXISTING_KEY). Creating
// needs KEY_CREATE_SUB_KEY on `key`; a name with a control character is refused with
// ERROR_INVALID_PARAMETER.
LONG RegCreateKeyEx(HKEY key, const QString &subKey, DWORD options, DWORD access, HKEY &result,
                    DWORD *disposition = nullptr);

// Closes a handle; closing a predefined root does nothing.
LONG RegCloseKey(HKEY key);

// A value's type and data. An empty name is the key's default (unnamed) value.
LONG RegQueryValueEx(HKEY key, const QString &valueName, RegValue &value);
// A value's type and, for REG_SZ and REG_EXPAND_SZ, its text; the text is empty for a value
// of another type, which the caller recognises by `type`.
LONG RegQueryValueEx(HKEY key, const QString &valueName, DWORD &type, QString &text);
// A value's type and, for REG_DWORD, its number (0 for a value of another type).
LONG RegQueryValueEx(HKEY key, const QString &valueName, DWORD &type, DWORD &number);

// Sets a value, creating it when missing. The text form takes REG_SZ or REG_EXPAND_SZ (text
// after a NUL is dropped), the number form REG_DWORD; any other pairing of type and data is
// ERROR_INVALID_PARAMETER. A value name with a control character is refused the same way.
LONG RegSetValueEx(HKEY key, const QString &valueName, const RegValue &value);
LONG RegSetValueEx(HKEY key, const QString &valueName, DWORD type, const QString &text);
LONG RegSetValueEx(HKEY key, const QString &valueName, DWORD type, DWORD number);

LONG RegDeleteValue(HKEY key, const QString &valueName);

// Deletes a key below `key`. On Windows 95 and 98 (the default machine) the key goes with all
// its subkeys; on a machine set to Windows NT a key that has subkeys is refused with
// ERROR_ACCESS_DENIED. An empty `subKey` deletes the key `key` itself; the predefined roots
// cannot be deleted.
LONG RegDeleteKey(HKEY key, const QString &subKey);

// The name of the index-th subkey (in order of their names without regard to case) and of the
// index-th value (in the order they were first set); ERROR_NO_MORE_ITEMS past the last.
LONG RegEnumKeyEx(HKEY key, DWORD index, QString &name);
LONG RegEnumValue(HKEY key, DWORD index, QString &valueName);
LONG RegEnumValue(HKEY key, DWORD index, QString &valueName, RegValue &value);

// The default value of `subKey` (of `key` itself when empty) as text: empty, with
// ERROR_SUCCESS, when the key exists but has no default string value.
LONG RegQueryValue(HKEY key, const QString &subKey, QString &text);
// Sets the default value of `subKey`, creating the key; `type` must be REG_SZ.
LONG RegSetValue(HKEY key, const QString &subKey, DWORD type, const QString &text);

} // namespace win

namespace rt {

// The runtime's program settings, under HKEY_CURRENT_USER\Software\<appName>\<section>; the
// suite's own area is appName "Pictavo". Every value is a string.

// The value, or `defaultValue` when the value is missing or is not a string.
QString GetSetting(const QString &appName, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Writes the value (an empty text stays present and empty), creating the section. False when
// the registry could not be written or a name is empty.
bool SaveSetting(const QString &appName, const QString &section, const QString &key,
                 const QString &value);

// Deletes one value, or with an empty `key` the whole section with all its values. False when
// what was named does not exist (the runtime reports that as an error) or cannot be deleted.
// The section must be named: a whole application's area is never deleted by accident.
bool DeleteSetting(const QString &appName, const QString &section, const QString &key = QString());

// The section's string values as (name, value) pairs, in the order they were first set;
// empty when the section is missing.
QList<std::pair<QString, QString>> GetAllSettings(const QString &appName, const QString &section);

} // namespace rt

namespace platform::registry {

// Puts the module's state back to its start values: closes every handle and forgets what was
// read, so the files are read again at the next call.
void reset();

// How long a change waits for another program that holds a registry file's lock before it
// gives up with ERROR_CANTWRITE (10 seconds unless changed; reset() restores it).
void setLockTimeout(int milliseconds);

// The host file that holds a root key ("HKEY_CURRENT_USER.reg" in the registry folder).
QString hostFile(win::HKEY root);

} // namespace platform::registry
