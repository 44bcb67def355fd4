/*
 * Maps Windows error codes to the runtime's error numbers, and those numbers to the texts a user
 * sees. A file statement that fails passes its last-error code to errorFromWin and returns the
 * number, and Error::description later asks errorText for the words. Both are plain switches that
 * keep no state.
 */
#include "RuntimeError.h"

namespace rt {

// The texts are fixed English and do not follow the runtime's locale.
QString errorText(int number)
{
    switch (number) {
    case errNone:
        return {};
    case errInvalidProcedureCall:
        return QStringLiteral("Invalid procedure call or argument");
    case errOverflow:
        return QStringLiteral("Overflow");
    case errOutOfMemory:
        return QStringLiteral("Out of memory");
    case errSubscriptOutOfRange:
        return QStringLiteral("Subscript out of range");
    case errDivisionByZero:
        return QStringLiteral("Division by zero");
    case errTypeMismatch:
        return QStringLiteral("Type mismatch");
    case errUserInterrupt:
        return QStringLiteral("User interrupt occurred");
    case errBadFileNameOrNumber:
        return QStringLiteral("Bad file name or number");
    case errFileNotFound:
        return QStringLiteral("File not found");
    case errBadFileMode:
        return QStringLiteral("Bad file mode");
    case errFileAlreadyOpen:
        return QStringLiteral("File already open");
    case errDeviceIoError:
        return QStringLiteral("Device I/O error");
    case errFileAlreadyExists:
        return QStringLiteral("File already exists");
    case errDiskFull:
        return QStringLiteral("Disk full");
    case errInputPastEndOfFile:
        return QStringLiteral("Input past end of file");
    case errTooManyFiles:
        return QStringLiteral("Too many files");
    case errDeviceUnavailable:
        return QStringLiteral("Device unavailable");
    case errPermissionDenied:
        return QStringLiteral("Permission denied");
    case errDiskNotReady:
        return QStringLiteral("Disk not ready");
    case errRenameAcrossDrives:
        return QStringLiteral("Can't rename with different drive");
    case errPathFileAccess:
        return QStringLiteral("Path/File access error");
    case errPathNotFound:
        return QStringLiteral("Path not found");
    case errInvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case errCantCreateObject:
        return QStringLiteral("ActiveX component can't create object");
    case errInvalidPicture:
        return QStringLiteral("Invalid picture");
    // A new error constant needs its own case above, or its users will see this general text.
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

// Take the code straight after the failed call, as a later Windows call can replace it. Several
// codes share one number, so the way back is not possible. A code of 0 gives errNone, which
// callers read as success.
int errorFromWin(win::DWORD code)
{
    switch (code) {
    case win::ERROR_SUCCESS:
        return errNone;
    case win::ERROR_FILE_NOT_FOUND:
        return errFileNotFound;
    case win::ERROR_PATH_NOT_FOUND:
        return errPathNotFound;
    // The same number that a path statement gives for a letter without a mapped drive, so both
    // ways of finding out agree.
    case win::ERROR_INVALID_DRIVE:
        return errDeviceUnavailable;
    case win::ERROR_NOT_SAME_DEVICE:
        return errRenameAcrossDrives;
    // These two are told apart from the general access error below: a write-protected disk or a
    // file in use gives 70, not 75.
    case win::ERROR_WRITE_PROTECT:
    case win::ERROR_SHARING_VIOLATION:
        return errPermissionDenied;
    case win::ERROR_NOT_READY:
        return errDiskNotReady;
    case win::ERROR_GEN_FAILURE:
        return errDeviceIoError;
    case win::ERROR_FILE_EXISTS:
    case win::ERROR_ALREADY_EXISTS:
        return errFileAlreadyExists;
    case win::ERROR_DISK_FULL:
        return errDiskFull;
    case win::ERROR_INVALID_NAME:
        return errBadFileNameOrNumber;
    case win::ERROR_INVALID_PARAMETER:
        return errInvalidProcedureCall;
    default:
        // Access denied, a folder that is not empty, a name too long: the runtime reports
        // them all as an access error of the path.
        return errPathFileAccess;
    }
}

} // namespace rt
