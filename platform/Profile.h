#pragma once

// Profile files (GetPrivateProfileString and its kin) with Windows semantics: section and key
// names without regard to case, the file created on its first write, WIN.INI in the Windows
// folder for the GetProfile/WriteProfile forms. File names are Windows paths; a bare name
// means a file in the Windows folder, as on Windows.

#include "WinTypes.h"

#include <QString>

namespace win {

// The value of `key` in `section`, or `defaultValue`; returns the length of the text given.
DWORD GetPrivateProfileString(const QString &section, const QString &key,
                              const QString &defaultValue, QString &returned,
                              const QString &fileName);
UINT GetPrivateProfileInt(const QString &section, const QString &key, int defaultValue,
                          const QString &fileName);

// Sets `key` to `value`. A null `value` (QString()) deletes the key, a null `key` deletes the
// whole section. Non-zero on success.
BOOL WritePrivateProfileString(const QString &section, const QString &key, const QString &value,
                               const QString &fileName);

DWORD GetProfileString(const QString &section, const QString &key, const QString &defaultValue,
                       QString &returned);
BOOL WriteProfileString(const QString &section, const QString &key, const QString &value);

} // namespace win

namespace platform::profile {

// Puts the module's state back to its start values.
void reset();

} // namespace platform::profile
