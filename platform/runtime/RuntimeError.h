#pragma once

// The runtime's numbered errors. The runtime raises an error where a statement fails; our
// programs handle every failure where it happens, so the statements of this layer return the
// error instead, and callers show its description ("the system's error description") in their
// own messages.

#include "WinTypes.h"

#include <QString>

namespace rt {

// The error numbers that the layer's statements give.
inline constexpr int errNone = 0;
inline constexpr int errInvalidProcedureCall = 5;
inline constexpr int errOverflow = 6;
inline constexpr int errOutOfMemory = 7;
inline constexpr int errSubscriptOutOfRange = 9;
inline constexpr int errDivisionByZero = 11;
inline constexpr int errTypeMismatch = 13;
// The statement was stopped before its end (the program is asked to end, or the work was given
// up): nothing is wrong with what it worked on, and nothing was done. Not an error to report:
// asked again once the program goes on, the statement does its work.
inline constexpr int errUserInterrupt = 18;
inline constexpr int errBadFileNameOrNumber = 52;
inline constexpr int errFileNotFound = 53;
inline constexpr int errBadFileMode = 54;
inline constexpr int errFileAlreadyOpen = 55;
inline constexpr int errDeviceIoError = 57;
inline constexpr int errFileAlreadyExists = 58;
inline constexpr int errDiskFull = 61;
inline constexpr int errInputPastEndOfFile = 62;
inline constexpr int errTooManyFiles = 67;
inline constexpr int errDeviceUnavailable = 68;
inline constexpr int errPermissionDenied = 70;
inline constexpr int errDiskNotReady = 71;
inline constexpr int errRenameAcrossDrives = 74;
inline constexpr int errPathFileAccess = 75;
inline constexpr int errPathNotFound = 76;
inline constexpr int errInvalidPropertyValue = 380;
inline constexpr int errCantCreateObject = 429;
inline constexpr int errInvalidPicture = 481;

// The runtime's description of an error number, as its Err object gives it ("File not found").
// Empty for 0; numbers the runtime does not name give its text for an application error.
QString errorText(int number);

// The result of a statement: 0 when it succeeded, else the runtime error it raised.
struct Error
{
    int number = errNone;

    bool failed() const { return number != errNone; }
    // Stopped before its end (errUserInterrupt): a failure to pass over without a word, leaving
    // everything as it was.
    bool stopped() const { return number == errUserInterrupt; }
    QString description() const { return errorText(number); }
};

// The runtime error that a file statement raises when the Windows call under it failed with
// this last-error code.
int errorFromWin(win::DWORD code);

} // namespace rt
