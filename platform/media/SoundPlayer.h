#pragma once

// The system sound player: wave files played once, in a loop or while the caller waits. One
// sound plays at a time; a new one ends the one before, and an empty name ends it too.

#include "WinTypes.h"

#include <QString>

namespace win {

inline constexpr DWORD SND_SYNC = 0x0000;
inline constexpr DWORD SND_ASYNC = 0x0001;
inline constexpr DWORD SND_NODEFAULT = 0x0002;
inline constexpr DWORD SND_MEMORY = 0x0004;
inline constexpr DWORD SND_LOOP = 0x0008;
inline constexpr DWORD SND_NOSTOP = 0x0010;
inline constexpr DWORD SND_PURGE = 0x0040;
inline constexpr DWORD SND_ALIAS = 0x00010000;
inline constexpr DWORD SND_FILENAME = 0x00020000;
inline constexpr DWORD SND_RESOURCE = 0x00040004;

// Plays a wave file (a Windows path). TRUE when the sound was started (or, synchronously, has
// played); FALSE when the file is missing or is no wave file, when there is no wave output,
// and when SND_NOSTOP meets a sound still playing. Sounds held in memory or in a module's
// resources, and the named system sounds, are not kept on this machine: FALSE, as for a
// missing sound with no default. A loop must be asynchronous.
BOOL PlaySound(const QString &sound, HANDLE module, DWORD flags);

// The older form: the same flags in their low bits, no module.
BOOL sndPlaySound(const QString &sound, UINT flags);

} // namespace win
