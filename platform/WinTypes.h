#pragma once

// The few fixed-width types and constants that the Windows calls of this layer speak in.
// Calls take and give QString where Windows fills a character buffer: the returned count
// or flag keeps its Windows meaning (0 for failure, a length for success).

#include <QtGlobal>

namespace win {

using BOOL = int;
using DWORD = quint32;
using LONG = qint32;
using UINT = quint32;
using HANDLE = qintptr;
using HWND = qintptr;

inline constexpr BOOL FALSE_ = 0;
inline constexpr BOOL TRUE_ = 1;
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;
inline constexpr int MAX_PATH = 260;

// Last-error codes that callers of this layer look at.
inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_READY = 21;
inline constexpr DWORD ERROR_NO_MORE_FILES = 18;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_MORE_DATA = 234;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_BADKEY = 1010;

// The calling thread's last error, as SetLastError/GetLastError keep it.
DWORD GetLastError();
void SetLastError(DWORD code);

} // namespace win
