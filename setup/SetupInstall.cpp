/*
 * Installs the files listed in SetupBootstrap's state by version, then starts the main setup
 * program or arranges for it to follow a restart. InstallBootFiles() sets folders() once and lets
 * handle() turn each result into the next step. A newer file that cannot be replaced now goes to
 * ReplaceOnReboot(), which raises restartNeeded; StartMainSetup() reads that flag. The setup
 * folder, system folder and list must be read beforehand, and IsNewerVersion() and
 * ReplaceOnReboot() depend on the folders that InstallBootFiles() sets.
 */
#include "SetupInstall.h"

#include "SetupBootstrap.h"

#include "Application.h"
#include "MsgBox.h"

#include "Drives.h"
#include "Files.h"
#include "Process.h"
#include "Profile.h"
#include "Registry.h"
#include "VersionInstall.h"

#include <optional>

namespace SetupInstall {

namespace {

using SetupBootstrap::LoadString;
using SetupBootstrap::state;

// The short (8.3) form of a folder, ending with a backslash; the folder as it stands when the
// short form cannot be had.
QString shortFolder(const QString &folder)
{
    // The closing backslash lets callers append a file name directly: C:\PKG becomes C:\PKG\.
    QString shortPath;
    if (win::GetShortPathName(folder, shortPath) == 0 || shortPath.isEmpty())
        shortPath = folder;
    return shortPath.endsWith(u'\\') ? shortPath : shortPath + u'\\';
}

struct Folders
{
    QString source;
    QString destination;
};

Folders &folders()
{
    static Folders f;
    return f;
}

// Abort, Retry or Ignore, titled with the file's name; Ignore is the default.
int ask(int textId, const QString &fileName)
{
    return forms::MsgBox(LoadString(textId),
                         forms::vbAbortRetryIgnore | forms::vbQuestion | forms::vbDefaultButton3,
                         fileName);
}

void stop(int textId, const QString &title)
{
    forms::MsgBox(LoadString(textId), forms::vbCritical | forms::vbOKOnly, title);
}

std::optional<quint64> fileVersion(const QString &path)
{
    win::DWORD handle = 0;
    const win::DWORD size = win::GetFileVersionInfoSize(path, handle);
    if (size == 0)
        return std::nullopt;
    QByteArray data;
    win::VS_FIXEDFILEINFO info;
    if (!win::GetFileVersionInfo(path, handle, size, data) ||
        !win::VerQueryValue(data, QStringLiteral("\\"), info))
        return std::nullopt;
    // Version 4.72.3110.1 arrives as 0x00040048 and 0x0C260001 and becomes 0x000400480C260001.
    return quint64(info.dwFileVersionMS) << 32 | info.dwFileVersionLS;
}

// Entry goes on to the next list entry, whether this one was installed, scheduled or skipped; Stop
// ends the installation with 0; Retry installs the same file again.
enum class Next { Entry, Stop, Retry };

// One result of the installation service, handled by the first rule that matches.
Next handle(win::DWORD result, const QString &name)
{
    const auto question = [&](int textId) {
        switch (ask(textId, name)) {
        case forms::vbAbort:
            return Next::Stop;
        case forms::vbRetry:
            return Next::Retry;
        default:
            return Next::Entry;
        }
    };
    // An older source wins over all other bits: the installed file stays, without a question.
    if (result == 0 || (result & win::VIF_SRCOLD))
        return Next::Entry;
    if (result & (win::VIF_FILEINUSE | win::VIF_ACCESSVIOLATION | win::VIF_SHARINGVIOLATION |
                  win::VIF_OUTOFMEMORY)) {
        // An equal, older or unversioned file counts as done. ReplaceOnReboot() runs only for a
        // strictly newer one, and the user is asked only when it returns 0.
        if (IsNewerVersion(name) != 1 || ReplaceOnReboot(name) != 0)
            return Next::Entry;
        return question(122);
    }
    // Several bits can be set at once, and the order picks the one text shown: VIF_DIFFLANG with
    // VIF_DIFFTYPE asks question 120 alone.
    if (result & win::VIF_WRITEPROT)
        return question(116);
    if (result & win::VIF_DIFFLANG)
        return question(120);
    if (result & win::VIF_DIFFCODEPG)
        return question(123);
    if (result & win::VIF_DIFFTYPE)
        return question(124);
    // VIF_MISMATCH can accompany the specific difference bits, so it is tested after them; placed
    // earlier, it would end setup where the user now gets a choice.
    if (result & win::VIF_MISMATCH) {
        stop(121, name);
        return Next::Stop;
    }
    if (result & win::VIF_CANNOTREADSRC) {
        stop(110, name);
        return Next::Stop;
    }
    if (result & win::VIF_OUTOFSPACE) {
        stop(117, LoadString(103));
        return Next::Stop;
    }
    return Next::Entry;
}

} // namespace

int InstallBootFiles()
{
    SetupBootstrap::State &s = state();
    // Without the system folder every file would land in the root of the current drive.
    if (s.systemFolder.isEmpty()) {
        stop(112, LoadString(103));
        return 0;
    }
    folders().source = shortFolder(s.setupFolder);
    folders().destination = shortFolder(s.systemFolder);
    for (const QString &name : s.entries) {
        // The first empty name ends the list: with FILE1, FILE2 and FILE4 set, FILE4 is not
        // installed.
        if (name.isEmpty())
            return 1;
        // The session's end stops the copy between two files, as Abort does.
        if (forms::endRequested())
            return 0;
        // Clears a read-only attribute that would make the installation report VIF_WRITEPROT. On a
        // first installation there is no file to change yet, so the result is not checked.
        win::SetFileAttributes(folders().destination + name, win::FILE_ATTRIBUTE_NORMAL);
        const auto install = [&] {
            QString temporary;
            return win::VerInstallFile(win::VIFF_DONTDELETEOLD, name, name, folders().source,
                                       folders().destination, folders().destination, temporary);
        };
        win::DWORD result = install();
        for (;;) {
            const Next next = handle(result, name);
            if (next == Next::Stop)
                return 0;
            if (next == Next::Entry)
                break;
            result = install();
        }
    }
    return 1;
}

int IsNewerVersion(const QString &fileName)
{
    const std::optional<quint64> installed = fileVersion(folders().destination + fileName);
    if (!installed)
        return 0;
    const std::optional<quint64> offered = fileVersion(folders().source + fileName);
    if (!offered)
        return 0;
    // The four 16-bit parts, most significant first, compare as one 64-bit number.
    return *offered > *installed ? 1 : 0;
}

int ReplaceOnReboot(const QString &fileName)
{
    state().restartNeeded = 1;
    // A name of fewer than three characters has no temporary name; nothing can be scheduled.
    if (fileName.size() < 3)
        return 0;
    // COMCTL32.DLL waits as COMCTL32.TMP in the destination folder, so the restart only has to
    // rename it there.
    const QString temporary = fileName.left(fileName.size() - 3) + QStringLiteral("TMP");
    const QString installed = folders().destination + fileName;
    const QString waiting = folders().destination + temporary;
    if (!win::CopyFile(folders().source + fileName, waiting, win::FALSE_))
        return 0;
    if (SetupBootstrap::IsWindowsNT() == 1)
        return win::MoveFileEx(waiting, installed,
                               win::MOVEFILE_REPLACE_EXISTING | win::MOVEFILE_DELAY_UNTIL_REBOOT);
    // Outside the NT family the rename section of wininit.ini does the work at the next start; its
    // key is the target and its value the source.
    win::WritePrivateProfileString(QStringLiteral("rename"), installed, waiting,
                                   QStringLiteral("wininit.ini"));
    return 1;
}

QString CommandLine()
{
    const SetupBootstrap::State &s = state();
    return u'"' + s.setupFolder + s.mainSetup + QStringLiteral("\" \"") + s.setupFolder + u'"';
}

int StartMainSetup()
{
    QString command = CommandLine();
    if (state().restartNeeded == 1) {
        const int answer =
            forms::MsgBox(LoadString(115), forms::vbYesNo | forms::vbQuestion, LoadString(103));
        // The RunOnce entry must be written before the restart ends the session. Answering No
        // writes no entry and starts nothing, yet still returns 1.
        if (answer == forms::vbYes) {
            command += QStringLiteral(" /STARTUP");
            SetRunOnce(command);
            if (SetupBootstrap::IsWindowsNT() == 1)
                RestartWindows();
            else
                win::ExitWindowsEx(win::EWX_REBOOT, 0);
        }
        return 1;
    }
    // WinExec() reports success with a value above 31; lower values are error codes.
    if (win::WinExec(command, win::SW_SHOWNORMAL) <= 31) {
        stop(112, state().mainSetup);
        return 0;
    }
    return 1;
}

void RestartWindows()
{
    // The shutdown privilege is the machine's to grant; the emulated restart needs none.
    win::ExitWindowsEx(win::EWX_REBOOT, 0);
}

void SetRunOnce(const QString &text)
{
    win::HKEY key{};
    if (win::RegCreateKeyEx(win::HKEY_LOCAL_MACHINE, RunOnceKey, win::REG_OPTION_NON_VOLATILE,
                            win::KEY_ALL_ACCESS, key) != win::ERROR_SUCCESS)
        return;
    // The value name is fixed, so a repeated setup replaces the earlier command instead of adding
    // a second one.
    win::RegSetValueEx(key, RunOnceValue, win::REG_SZ, text);
    win::RegCloseKey(key);
}

} // namespace SetupInstall
