/*
 * Finds the host folder and Windows path behind a CSIDL number. A table row names a place under
 * the system root and, for some folders, a folder of the user's own, which is preferred unless the
 * root is sandboxed. The lookups by number go through findPlace and then resolve, which creates a
 * missing folder, so merely asking for a path can change the disk. The functions for the Windows,
 * system and temporary folders skip the table and convert paths supplied by systemroot.
 */
#include "SpecialFolders.h"

#include "Drives.h"
#include "SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace platform::specialfolders {

namespace {

// Where a folder lives when it has no freedesktop.org counterpart or the root is sandboxed.
enum class Base { None, Root, Windows };

// The user's own folder that stands for it otherwise.
enum class Xdg { None, Desktop, Documents, Templates, Applications, Autostart, Fonts, Data };

struct FolderPlace
{
    int csidl;
    Base base;              // Base::None: a virtual folder, no path
    const char16_t *inRoot; // below the base, '/' between steps
    Xdg xdg;
};

// The array size must follow the rows: one row too many does not compile, one too few leaves a
// zeroed entry at the end. Rows with the same Xdg value meet in one folder outside a sandbox: the
// start menu, its Programs folder and the All Users forms of both all give the applications
// folder.
constexpr std::array<FolderPlace, 24> folders = {{
    {win::CSIDL_DESKTOP, Base::Windows, u"Desktop", Xdg::Desktop},
    {win::CSIDL_INTERNET, Base::None, u"", Xdg::None},
    {win::CSIDL_PROGRAMS, Base::Windows, u"Start Menu/Programs", Xdg::Applications},
    {win::CSIDL_CONTROLS, Base::None, u"", Xdg::None},
    {win::CSIDL_PRINTERS, Base::None, u"", Xdg::None},
    {win::CSIDL_PERSONAL, Base::Root, u"My Documents", Xdg::Documents},
    {win::CSIDL_FAVORITES, Base::Windows, u"Favorites", Xdg::None},
    {win::CSIDL_STARTUP, Base::Windows, u"Start Menu/Programs/StartUp", Xdg::Autostart},
    {win::CSIDL_RECENT, Base::Windows, u"Recent", Xdg::None},
    {win::CSIDL_SENDTO, Base::Windows, u"SendTo", Xdg::None},
    {win::CSIDL_BITBUCKET, Base::None, u"", Xdg::None},
    {win::CSIDL_STARTMENU, Base::Windows, u"Start Menu", Xdg::Applications},
    {win::CSIDL_DESKTOPDIRECTORY, Base::Windows, u"Desktop", Xdg::Desktop},
    {win::CSIDL_DRIVES, Base::None, u"", Xdg::None},
    {win::CSIDL_NETWORK, Base::None, u"", Xdg::None},
    {win::CSIDL_NETHOOD, Base::Windows, u"NetHood", Xdg::None},
    {win::CSIDL_FONTS, Base::Windows, u"Fonts", Xdg::Fonts},
    {win::CSIDL_TEMPLATES, Base::Windows, u"ShellNew", Xdg::Templates},
    {win::CSIDL_COMMON_STARTMENU, Base::Windows, u"All Users/Start Menu", Xdg::Applications},
    {win::CSIDL_COMMON_PROGRAMS, Base::Windows, u"All Users/Start Menu/Programs",
     Xdg::Applications},
    {win::CSIDL_COMMON_STARTUP, Base::Windows, u"All Users/Start Menu/Programs/StartUp",
     Xdg::Autostart},
    {win::CSIDL_COMMON_DESKTOPDIRECTORY, Base::Windows, u"All Users/Desktop", Xdg::Desktop},
    {win::CSIDL_APPDATA, Base::Windows, u"Application Data", Xdg::Data},
    {win::CSIDL_PRINTHOOD, Base::Windows, u"PrintHood", Xdg::None},
}};

// The pointer leads into the constant table and stays valid for the whole run. It is null for a
// number without a row, so callers test it before they use the place.
const FolderPlace *findPlace(int csidl)
{
    for (const FolderPlace &place : folders) {
        if (place.csidl == csidl)
            return &place;
    }
    return nullptr;
}

// XDG_TEMPLATES_DIR of user-dirs.dirs, which QStandardPaths does not read. Its values are
// "$HOME/..." or absolute paths in double quotes; the folder defaults to ~/Templates.
QString templatesFolder()
{
    const QString home = QDir::homePath();
    QFile file(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/user-dirs.dirs"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (!line.startsWith(u"XDG_TEMPLATES_DIR="))
                continue;
            // With home /home/u, the line XDG_TEMPLATES_DIR="$HOME/Vorlagen" loses its quotes
            // here, and mid(5) then drops the five characters of $HOME but keeps the slash, giving
            // /home/u/Vorlagen.
            QString value = line.mid(line.indexOf(u'=') + 1).trimmed();
            if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
                value = value.mid(1, value.size() - 2);
            value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
            // The slash is part of the test so that a longer variable name beginning with $HOME is
            // not taken for the home folder.
            if (value == u"$HOME" || value.startsWith(u"$HOME/"))
                value = home + value.mid(5);
            // The first absolute value wins. A relative one is passed over and reading goes on,
            // down to the default if no later line serves.
            if (QDir::isAbsolutePath(value))
                return QDir::cleanPath(value);
        }
    }
    return home + QStringLiteral("/Templates");
}

QString xdgFolder(Xdg xdg)
{
    const auto data = [] {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    };
    switch (xdg) {
    case Xdg::Desktop:
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    case Xdg::Documents:
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    case Xdg::Templates:
        return templatesFolder();
    case Xdg::Applications:
        return data() + QStringLiteral("/applications");
    case Xdg::Autostart:
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/autostart");
    case Xdg::Fonts:
        return data() + QStringLiteral("/fonts");
    case Xdg::Data:
        return data();
    case Xdg::None:
        break;
    }
    return {};
}

// The host folder of a special folder under the system root. Existing steps are found in
// any letter case (a Windows folder copied from a real machine spells them its own way).
QString rootFolder(const FolderPlace &place)
{
    QString host = place.base == Base::Root ? systemroot::hostRoot() : systemroot::windowsHost();
    // Each step is looked up inside the folder found for the step before. For "Start
    // Menu/Programs" with START MENU on disk, Programs is sought within START MENU. A step that
    // matches nothing keeps the table's spelling, and so do the steps below it, since a missing
    // folder lists no entries; resolve then creates them under those names.
    for (const QString &step : QString::fromUtf16(place.inRoot).split(u'/')) {
        const QString exact = host + u'/' + step;
        QString found = exact;
        // The exact spelling goes first: it wins over a neighbour that differs only in case, and
        // the folder is read only when it is absent.
        if (!QFileInfo::exists(exact)) {
            const QStringList entries =
                QDir(host).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
            for (const QString &entry : entries) {
                if (entry.compare(step, Qt::CaseInsensitive) == 0) {
                    found = host + u'/' + entry;
                    break;
                }
            }
        }
        host = found;
    }
    return host;
}

// In a sandbox the user's own folders are never given, so nothing is created among them. Outside
// one, rows without an Xdg counterpart, such as SendTo, still live under the system root, as does
// a folder for which the lookup comes back empty. An empty result means a virtual folder.
QString hostFolderOf(const FolderPlace &place)
{
    if (place.base == Base::None)
        return {};
    if (!systemroot::sandboxed() && place.xdg != Xdg::None) {
        const QString xdg = xdgFolder(place.xdg);
        if (!xdg.isEmpty())
            return QDir::cleanPath(xdg);
    }
    return rootFolder(place);
}

// Host and Windows path of a real folder, created when missing; false when it cannot be
// created or lies under no drive.
bool resolve(const FolderPlace &place, QString &host, QString &windows)
{
    host = hostFolderOf(place);
    if (host.isEmpty())
        return false;
    // The Windows path is worked out before anything is created, so a folder that no drive reaches
    // is refused without leaving a new directory behind. `host` and `windows` may already be
    // filled when the answer is false; callers use them only after true.
    windows = platform::toWindows(host);
    if (windows.isEmpty())
        return false;
    if (!QFileInfo(host).isDir() && !QDir().mkpath(host))
        return false;
    return QFileInfo(host).isDir();
}

} // namespace

// Nothing is kept between calls, so there is nothing to put back.
void reset() {}

// Empty for an unknown number, a virtual folder, or a folder that cannot be made or lies on no
// drive. The null test must stay first, because resolve takes the place by reference.
QString path(int csidl)
{
    const FolderPlace *place = findPlace(csidl);
    QString host;
    QString windows;
    if (!place || !resolve(*place, host, windows))
        return {};
    return windows;
}

// Names the same folder as path() and fails in the same cases, even though only the host form is
// returned: a folder without a Windows path gives nothing here either.
QString hostPath(int csidl)
{
    const FolderPlace *place = findPlace(csidl);
    QString host;
    QString windows;
    if (!place || !resolve(*place, host, windows))
        return {};
    return host;
}

} // namespace platform::specialfolders

namespace win {

namespace {

// A folder of the system root as a Windows path without a trailing backslash.
UINT giveFolder(const QString &host, QString &buffer)
{
    // The returned length is that of the text alone, with no terminating null counted. Zero means
    // failure, and only then is the last error set.
    buffer = platform::toWindows(host);
    if (buffer.isEmpty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    return UINT(buffer.size());
}

} // namespace

UINT GetWindowsDirectory(QString &buffer)
{
    return giveFolder(platform::systemroot::windowsHost(), buffer);
}

UINT GetSystemDirectory(QString &buffer)
{
    return giveFolder(platform::systemroot::systemHost(), buffer);
}

DWORD GetTempPath(QString &buffer)
{
    buffer.clear();
    // Each running copy has a folder of its own, so that copies never write over each other's
    // fixed temporary names.
    const QString folder = platform::systemroot::copyTempHost();
    if (folder.isEmpty()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    // The last error set by giveFolder stands for this failure.
    if (giveFolder(folder, buffer) == 0)
        return 0;
    if (!buffer.endsWith(u'\\'))
        buffer += u'\\';
    return DWORD(buffer.size());
}

HRESULT SHGetSpecialFolderLocation(HWND owner, int csidl, ITEMIDLIST &idList)
{
    Q_UNUSED(owner);
    // Cleared first, so that a failed call leaves no earlier folder in the list.
    idList = ITEMIDLIST{};
    const platform::specialfolders::FolderPlace *place = platform::specialfolders::findPlace(csidl);
    if (!place)
        return E_INVALIDARG;
    // A virtual folder succeeds with its number and an empty path. SHGetPathFromIDList then
    // answers FALSE_ for it, which is how a caller learns that it has no place on disk.
    if (place->base == platform::specialfolders::Base::None) {
        idList.csidl = csidl;
        return S_OK;
    }
    QString host;
    QString windows;
    // A known folder that cannot be provided gives E_FAIL, while a number missing from the table
    // gave E_INVALIDARG above.
    if (!platform::specialfolders::resolve(*place, host, windows))
        return E_FAIL;
    idList.csidl = csidl;
    idList.windowsPath = windows;
    return S_OK;
}

BOOL SHGetPathFromIDList(const ITEMIDLIST &idList, QString &path)
{
    path.clear();
    // Only the list is examined, not the disk: the folder existed when the list was filled, and
    // its removal since then goes unnoticed here.
    if (idList.csidl < 0 || idList.windowsPath.isEmpty())
        return FALSE_;
    path = idList.windowsPath;
    return TRUE_;
}

} // namespace win
