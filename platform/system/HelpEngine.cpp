/*
 * Turns help requests into page files under a help file's folder and hands them to ShellExecute.
 * The numeric WinHelp does the main work: it resolves the help file to a full path, maps the
 * command to a page name, checks folder and page, and launches. The keyword overload ends in the
 * same path unless the file already counts as open. One process-wide state holds the message
 * handler, the open files and the window place; it has no lock. Failures come back as FALSE with
 * the reason in the last error.
 */
#include "HelpEngine.h"

#include "Drives.h"
#include "Process.h"
#include "ShellServices.h"
#include "SpecialFolders.h"

#include <QFileInfo>
#include <QStringList>

namespace platform::help {

namespace {

struct HelpState
{
    std::function<void(const HelpMessage &)> show;
    QStringList openFiles;
    win::HELPWININFO place;
};

// Built on first use, so a handler can be set even while other static objects are still being
// constructed.
HelpState &state()
{
    static HelpState s;
    return s;
}

// The engine's messages bear its own title, not the program's.
const QString engineTitle = QStringLiteral("Windows Help");

// Callers set the last error after this returns, so nothing the handler does can overwrite the
// code that WinHelp's caller reads.
void tell(const QString &text)
{
    if (!state().show)
        return;
    try {
        state().show({engineTitle, text});
    } catch (...) {
        // A message that cannot be shown leaves help as it was.
    }
}

QString fileNamePart(const QString &windowsPath)
{
    // Without a backslash lastIndexOf gives -1, so mid(0) returns the whole name.
    return windowsPath.mid(windowsPath.lastIndexOf(u'\\') + 1);
}

bool isFolder(const QString &windowsPath)
{
    const ResolvedPath resolved = resolvePath(windowsPath);
    return resolved.error == win::ERROR_SUCCESS && resolved.exists &&
           QFileInfo(resolved.hostPath).isDir();
}

bool isFile(const QString &windowsPath)
{
    const ResolvedPath resolved = resolvePath(windowsPath);
    return resolved.error == win::ERROR_SUCCESS && resolved.exists &&
           QFileInfo(resolved.hostPath).isFile();
}

// The full path of the help file the engine is asked for. A bare name that is not in the
// current folder is looked for in the Windows folder, where shared help files were installed.
QString locate(const QString &helpFile)
{
    const QString full = fullWindowsPath(helpFile);
    // A colon rules out drive-relative names such as C:X.HLP as well as full paths.
    const bool bareName =
        !helpFile.contains(u'\\') && !helpFile.contains(u'/') && !helpFile.contains(u':');
    // The test is for the folder of pages; the help file itself need not exist.
    if (!bareName || full.isEmpty() || isFolder(pagesFolder(full)))
        return full;
    QString windowsFolder;
    if (win::GetWindowsDirectory(windowsFolder) == 0)
        return full;
    if (!windowsFolder.endsWith(u'\\'))
        windowsFolder += u'\\';
    const QString inWindows = windowsFolder + helpFile;
    // When neither place has pages the first path is returned, and openPage then reports it
    // missing.
    return isFolder(pagesFolder(inWindows)) ? inWindows : full;
}

void remember(const QString &file)
{
    // Ignores case as Windows paths do, so a file is listed once; HELP_QUIT compares the same way
    // when it removes it.
    if (!state().openFiles.contains(file, Qt::CaseInsensitive))
        state().openFiles << file;
}

win::BOOL openPage(win::HWND owner, const QString &file, const QString &pageName)
{
    const QString folder = pagesFolder(file);
    if (folder.isEmpty() || !isFolder(folder)) {
        tell(QStringLiteral("Cannot find the %1 file.\r\n\r\nContact your application vendor "
                            "for a new copy of the Help file.")
                 .arg(fileNamePart(file)));
        win::SetLastError(win::ERROR_FILE_NOT_FOUND);
        return win::FALSE_;
    }
    // The folder already ends in a backslash, so the page name is simply appended.
    const QString page = folder + pageName;
    if (!isFile(page)) {
        tell(QStringLiteral("The topic does not exist. Contact your application vendor for an "
                            "updated Help file."));
        win::SetLastError(win::ERROR_FILE_NOT_FOUND);
        return win::FALSE_;
    }
    const qintptr result =
        win::ShellExecute(owner, QStringLiteral("open"), page, QString(), folder, win::SW_SHOW);
    // The file counts as open only after a successful launch, because an empty-key search opens
    // nothing for a listed file.
    if (result > 32) {
        remember(file);
        return win::TRUE_;
    }
    if (result == win::SE_ERR_NOASSOC) {
        tell(QStringLiteral("Cannot display the %1 file: no web browser is set up to open its "
                            "pages.")
                 .arg(fileNamePart(file)));
        win::SetLastError(win::ERROR_NO_ASSOCIATION);
    } else {
        win::SetLastError(win::ERROR_FILE_NOT_FOUND);
    }
    return win::FALSE_;
}

} // namespace

void setMessageHandler(std::function<void(const HelpMessage &)> handler)
{
    state().show = std::move(handler);
}

void reset()
{
    state().openFiles.clear();
    state().place = win::HELPWININFO();
}

QString pagesFolder(const QString &helpFile)
{
    const QString full = fullWindowsPath(helpFile);
    // A trailing backslash means a folder, which has no file title to build the pages folder from.
    if (full.isEmpty() || full.endsWith(u'\\'))
        return QString();
    const qsizetype slash = full.lastIndexOf(u'\\');
    return full.left(slash + 1) + pagesFolderName(full.mid(slash + 1));
}

QString pagesFolderName(const QString &helpFileName)
{
    // Only the last extension goes: A.B.HLP gives help\A.B\. A name whose only dot comes first,
    // such as .HLP, is kept whole.
    const qsizetype dot = helpFileName.lastIndexOf(u'.');
    const QString title = dot > 0 ? helpFileName.left(dot) : helpFileName;
    return QStringLiteral("help\\") + title + u'\\';
}

QStringList openFiles()
{
    return state().openFiles;
}

win::HELPWININFO windowPlace()
{
    return state().place;
}

} // namespace platform::help

namespace win {

BOOL WinHelp(HWND owner, const QString &helpFile, UINT command, quintptr data)
{
    using namespace platform::help;
    try {
        if (helpFile.trimmed().isEmpty()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE_;
        }
        const QString file = locate(helpFile);
        if (file.isEmpty()) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE_;
        }
        switch (command) {
        case HELP_CONTEXT:
        case HELP_CONTEXTPOPUP:
            // The cast keeps the low 32 bits as an unsigned number, so data 12 opens 12.html and a
            // negative value passed in becomes a large positive one.
            return openPage(owner, file, QString::number(DWORD(data)) + QStringLiteral(".html"));
        // HELP_INDEX has the same value as HELP_CONTENTS, so this case covers it.
        case HELP_CONTENTS:
        case HELP_FINDER:
        case HELP_FORCEFILE:
            return openPage(owner, file, QStringLiteral("index.html"));
        case HELP_QUIT:
            state().openFiles.removeIf([&file](const QString &open) {
                return open.compare(file, Qt::CaseInsensitive) == 0;
            });
            // Succeeds even when the file was not listed, so quitting twice does no harm.
            return TRUE_;
        default:
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE_;
        }
    } catch (...) {
        // No exception leaves for the caller; whatever was thrown is reported as lack of memory.
        SetLastError(ERROR_OUTOFMEMORY);
        return FALSE_;
    }
}

BOOL WinHelp(HWND owner, const QString &helpFile, UINT command, const QString &key)
{
    using namespace platform::help;
    if (command != HELP_KEY && command != HELP_PARTIALKEY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    // The search (an empty key) opens in the help window of the file. A browser has no such
    // window to reuse: where the file's pages are open already, as after the topic the Search
    // commands show first, the contents are a link away there, and a second page would be a
    // second window for one command.
    if (key.trimmed().isEmpty() && !helpFile.trimmed().isEmpty() &&
        state().openFiles.contains(locate(helpFile), Qt::CaseInsensitive))
        return TRUE_;
    // The keyword is dropped here, and an empty file name also arrives here to be refused by the
    // numeric overload.
    return WinHelp(owner, helpFile, HELP_CONTENTS, quintptr(0));
}

BOOL WinHelp(HWND, const QString &helpFile, UINT command, const HELPWININFO &info)
{
    if (command != HELP_SETWINPOS || helpFile.trimmed().isEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE_;
    }
    // One place is kept for all help files; the file name is only checked for being non-empty.
    platform::help::state().place = info;
    return TRUE_;
}

} // namespace win
