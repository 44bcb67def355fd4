#pragma once

// File version information and the version-checked installation of system files: the
// services a setup program uses to put shared libraries into the system folder without
// replacing a newer copy, and to replace a copy in use when the machine next starts.
//
// A file's version information is the fixed block that Windows programs carry in their
// version resource (the VS_FIXEDFILEINFO record, found by its signature 0xFEEF04BD). Linux
// programs carry none unless they embed the block (the suite's setup does), so for most of them
// every call reports "no version information" and the callers' rules for such files apply; a
// Windows file copied here keeps its block and is read.
//
// Restarting the machine: the emulated machine never really restarts (this is the user's own
// session, and no program of the suite may end it). ExitWindowsEx with EWX_REBOOT stands for
// the restart: it carries out what Windows does while it starts again, the rename list in
// WININIT.INI of the Windows folder, then the command lines of the RunOnce key, each started
// once and removed.

#include "WinTypes.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace win {

inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;

// The fixed part of a version resource.
struct VS_FIXEDFILEINFO
{
    DWORD dwSignature = 0xFEEF04BD;
    DWORD dwStrucVersion = 0x00010000;
    DWORD dwFileVersionMS = 0;
    DWORD dwFileVersionLS = 0;
    DWORD dwProductVersionMS = 0;
    DWORD dwProductVersionLS = 0;
    DWORD dwFileFlagsMask = 0;
    DWORD dwFileFlags = 0;
    DWORD dwFileOS = 0;
    DWORD dwFileType = 0;
    DWORD dwFileSubtype = 0;
    DWORD dwFileDateMS = 0;
    DWORD dwFileDateLS = 0;
};

// The size of the file's version information (a Windows path), 0 when it has none or cannot
// be read (the last error then says which). `handle` is set to 0, as Windows sets it.
DWORD GetFileVersionInfoSize(const QString &fileName, DWORD &handle);
// The version information itself; FALSE when the file has none.
BOOL GetFileVersionInfo(const QString &fileName, DWORD handle, DWORD length, QByteArray &data);
// The fixed part of the information (subBlock "\"); FALSE for any other block or for data
// that holds no fixed part.
BOOL VerQueryValue(const QByteArray &data, const QString &subBlock, VS_FIXEDFILEINFO &info);

// VerInstallFile flags and results.
inline constexpr DWORD VIFF_FORCEINSTALL = 0x1;
inline constexpr DWORD VIFF_DONTDELETEOLD = 0x2;
inline constexpr DWORD VIF_TEMPFILE = 0x1;
inline constexpr DWORD VIF_MISMATCH = 0x2;
inline constexpr DWORD VIF_SRCOLD = 0x4;
inline constexpr DWORD VIF_DIFFLANG = 0x8;
inline constexpr DWORD VIF_DIFFCODEPG = 0x10;
inline constexpr DWORD VIF_DIFFTYPE = 0x20;
inline constexpr DWORD VIF_WRITEPROT = 0x40;
inline constexpr DWORD VIF_FILEINUSE = 0x80;
inline constexpr DWORD VIF_OUTOFSPACE = 0x100;
inline constexpr DWORD VIF_ACCESSVIOLATION = 0x200;
inline constexpr DWORD VIF_SHARINGVIOLATION = 0x400;
inline constexpr DWORD VIF_CANNOTCREATE = 0x800;
inline constexpr DWORD VIF_CANNOTDELETE = 0x1000;
inline constexpr DWORD VIF_CANNOTRENAME = 0x2000;
inline constexpr DWORD VIF_CANNOTDELETECUR = 0x4000;
inline constexpr DWORD VIF_OUTOFMEMORY = 0x8000;
inline constexpr DWORD VIF_CANNOTREADSRC = 0x10000;
inline constexpr DWORD VIF_CANNOTREADDST = 0x20000;

// Installs `srcDir`+`srcFileName` as `destDir`+`destFileName` (folders end in a backslash).
// 0 when the file was installed. Otherwise the result bits: VIF_CANNOTREADSRC for a source
// that is not a readable plain file; VIF_SRCOLD when both files carry version information and
// the present copy's file version is higher; VIF_DIFFTYPE | VIF_MISMATCH when their file
// types, subtypes or operating systems differ; VIF_WRITEPROT for a read-only present copy;
// VIF_FILEINUSE for a present copy in use (platform::versioninstall::setInUseProbe);
// VIF_OUTOFSPACE for a full disk, VIF_ACCESSVIOLATION for a folder that refuses the copy,
// VIF_CANNOTCREATE for any other failure. VIFF_FORCEINSTALL passes over the version and type
// checks. The copy is written beside the target and renamed over it, so a present copy that is
// a symbolic link is replaced, never followed. `tmpFile` is left empty: no temporary copy stays.
DWORD VerInstallFile(DWORD flags, const QString &srcFileName, const QString &destFileName,
                     const QString &srcDir, const QString &destDir, const QString &curDir,
                     QString &tmpFile);

// MoveFileEx flags. MOVEFILE_DELAY_UNTIL_REBOOT records the move for the next restart (the
// pending renames of the Windows NT family) instead of doing it now.
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
inline constexpr DWORD MOVEFILE_COPY_ALLOWED = 0x2;
inline constexpr DWORD MOVEFILE_DELAY_UNTIL_REBOOT = 0x4;
BOOL MoveFileEx(const QString &existingFileName, const QString &newFileName, DWORD flags);

// ExitWindowsEx flags.
inline constexpr UINT EWX_LOGOFF = 0x0;
inline constexpr UINT EWX_SHUTDOWN = 0x1;
inline constexpr UINT EWX_REBOOT = 0x2;
// The emulated restart (above) for EWX_REBOOT; TRUE. Every other request is refused with
// ERROR_ACCESS_DENIED: the session is not the programs' to end.
BOOL ExitWindowsEx(UINT flags, DWORD reason);

} // namespace win

namespace platform::versioninstall {

// Puts the module's state back to its start values (no probe, no pending restart work).
void reset();

// Whether a present file (a host path) is in use. Linux replaces a file in use safely (the
// running program keeps the old one), so by default no file is; tests set their own answer.
void setInUseProbe(std::function<bool(const QString &hostPath)> probe);

// The version information bytes embedded in a file's bytes, when it carries a fixed block.
std::optional<win::VS_FIXEDFILEINFO> findFixedInfo(const QByteArray &bytes);

// The bytes of a fixed block for a version (a.b.c.d), for files that carry one and for tests.
QByteArray fixedInfoBytes(const win::VS_FIXEDFILEINFO &info);
win::VS_FIXEDFILEINFO fixedInfo(int a, int b, int c, int d);

// The restart's work, as ExitWindowsEx(EWX_REBOOT) does it: the start-up renames, then RunOnce.
void restartMachine();

// The number of emulated restarts since the last reset; for tests.
int restartCount();

} // namespace platform::versioninstall
