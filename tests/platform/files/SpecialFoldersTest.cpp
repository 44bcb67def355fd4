/*
 * Checks where the Windows, system, temporary and shell folders lie, both as Windows paths and on
 * the host disk. Most cases run in the sandboxed root on C:, while useUserFolders switches to the
 * layout that follows the user's own XDG folders. The environment variables and files decide the
 * outcome, so a test changes them first, then calls reinitialise() and only then asks for paths.
 * Lookups that fail are checked for their error code, and often for an output string that was
 * emptied as well. The last test takes a file lock to play a second running copy.
 */
#include "Sandbox.h"

#include "Drives.h"
#include "Profile.h"
#include "SpecialFolders.h"
#include "SystemRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class SpecialFoldersTest : public Sandbox
{
protected:
    void SetUp() override
    {
        // HOME is saved before the base class sets anything up, so the value kept is the one from
        // outside the test.
        m_home = qgetenv("HOME");
        // qgetenv gives an empty array both for an unset and for an empty variable; this flag
        // tells them apart, so that TearDown can unset HOME instead of leaving it empty.
        m_hadHome = qEnvironmentVariableIsSet("HOME");
        Sandbox::SetUp();
    }
    void TearDown() override
    {
        if (m_hadHome)
            qputenv("HOME", m_home);
        else
            qunsetenv("HOME");
        Sandbox::TearDown();
    }

    // Leaves the sandboxed root: the system root falls back to $XDG_DATA_HOME/pictavo/system,
    // the home folder is the sandbox's, and E: maps the whole sandbox so that the user's
    // folders lie under a drive.
    void useUserFolders(const QByteArray &userDirs)
    {
        QDir().mkpath(base() + QStringLiteral("/home"));
        qputenv("HOME", QFile::encodeName(base() + QStringLiteral("/home")));
        // The path is relative to base(), so this lands in the sandbox's XDG configuration folder,
        // where the user's folder names are looked up.
        makeFile(QStringLiteral("xdg/config/user-dirs.dirs"), userDirs);
        qunsetenv("PICTAVO_SYSTEM_ROOT");
        qputenv("PICTAVO_DRIVES", QStringLiteral("A=%1:removable;C=%2:fixed;E=%3:fixed")
                                      .arg(hostA(), hostC(), base())
                                      .toLocal8Bit());
        // Comes last, once the folder, the file and the variables are all in place.
        reinitialise();
    }

private:
    QByteArray m_home;
    bool m_hadHome = false;
};

TEST_F(SpecialFoldersTest, WindowsSystemAndTemporaryFoldersAreWindowsPaths)
{
    QString path;
    // The return value is the length of the path without a terminator: "C:\" is 3 characters and
    // "WINDOWS" 7, which makes 10. "\SYSTEM" adds 7 more for 17.
    EXPECT_EQ(win::GetWindowsDirectory(path), 10u);
    EXPECT_EQ(path, QStringLiteral("C:\\WINDOWS"));
    EXPECT_EQ(win::GetSystemDirectory(path), 17u);
    EXPECT_EQ(path, QStringLiteral("C:\\WINDOWS\\SYSTEM"));
    // Unlike the other two, this path ends in a backslash, which is counted: 3 + 4 + 1 = 8.
    EXPECT_EQ(win::GetTempPath(path), 8u);
    EXPECT_EQ(path, QStringLiteral("C:\\TEMP\\"));

    EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/WINDOWS/SYSTEM.INI")));
    EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/WINDOWS/WIN.INI")));
    EXPECT_TRUE(QFileInfo(hostC() + QStringLiteral("/WINDOWS/SYSTEM")).isDir());
    const QFile::Permissions mode = QFileInfo(hostC() + QStringLiteral("/TEMP")).permissions();
    EXPECT_TRUE(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    EXPECT_FALSE(mode.testAnyFlags(QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther));
}

TEST_F(SpecialFoldersTest, TheTemporaryFolderIsKeptPrivate)
{
    const QString temp = hostC() + QStringLiteral("/TEMP");
    QString path;

    // Opened up by someone: narrowed again before it is handed out.
    QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
    // The call itself must repair the mode; nothing is reinitialised between opening the folder up
    // and asking for it.
    EXPECT_EQ(win::GetTempPath(path), 8u);
    EXPECT_FALSE(QFileInfo(temp).permissions().testAnyFlags(QFile::ReadOther | QFile::WriteOther |
                                                            QFile::ExeOther));

    // Removed while the program runs: made again.
    QDir(temp).removeRecursively();
    EXPECT_EQ(win::GetTempPath(path), 8u);
    EXPECT_TRUE(QFileInfo(temp).isDir());

    // A link in its place could lead the fixed temporary names anywhere: refused.
    QDir(temp).removeRecursively();
    // The target is a real folder, so the refusal below is due to the link itself and not to a
    // dangling target. The old TEMP had to go first, because QFile::link does not replace an
    // existing name.
    QDir().mkpath(base() + QStringLiteral("/elsewhere"));
    ASSERT_TRUE(QFile::link(base() + QStringLiteral("/elsewhere"), temp));
    // A value from before the call shows that a refusal clears the output instead of leaving it
    // untouched.
    path = QStringLiteral("old");
    EXPECT_EQ(win::GetTempPath(path), 0u);
    EXPECT_EQ(win::GetLastError(), win::ERROR_ACCESS_DENIED);
    EXPECT_TRUE(path.isEmpty());
}

// A root that the map leaves out becomes a drive of its own; only with every letter taken does
// it stay out of reach.
TEST_F(SpecialFoldersTest, ARootUnderNoDriveHasNoWindowsPaths)
{
    // A: maps hostA() and B: to Z: map folders below it, for example B: to hostA()/B. All 26
    // letters are then in use and none of them leads to the system root, which lies outside
    // hostA().
    QStringList every{QStringLiteral("A=%1:removable").arg(hostA())};
    for (char letter = 'B'; letter <= 'Z'; ++letter)
        every << QStringLiteral("%1=%2/%1:fixed").arg(QChar::fromLatin1(letter), hostA());
    qputenv("PICTAVO_DRIVES", every.join(u';').toLocal8Bit());
    reinitialise();

    QString path;
    EXPECT_EQ(win::GetWindowsDirectory(path), 0u);
    EXPECT_EQ(win::GetLastError(), win::ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(win::GetSystemDirectory(path), 0u);
    EXPECT_EQ(win::GetTempPath(path), 0u);
    EXPECT_EQ(platform::specialfolders::path(win::CSIDL_DESKTOP), QString());
    win::ITEMIDLIST idList;
    // The folder number is a known one, so the failure is E_FAIL; E_INVALIDARG is kept for numbers
    // that name no folder.
    EXPECT_EQ(win::SHGetSpecialFolderLocation(0, win::CSIDL_DESKTOP, idList), win::E_FAIL);

    // The profile files of the Windows folder still work by their bare names.
    EXPECT_TRUE(win::WriteProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"),
                                        QStringLiteral("(None)")));
    // The default is empty, so a length of 6, that of "(None)", can only come from the value just
    // written.
    EXPECT_EQ(win::GetProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"),
                                    QString(), path),
              6u);
}

TEST_F(SpecialFoldersTest, ASandboxedRootHoldsEveryFolderAsWindows98LaysThemOut)
{
    const struct
    {
        int csidl;
        const char *path;
    } cases[] = {
        {win::CSIDL_DESKTOP, "C:\\WINDOWS\\Desktop"},
        {win::CSIDL_DESKTOPDIRECTORY, "C:\\WINDOWS\\Desktop"},
        {win::CSIDL_PROGRAMS, "C:\\WINDOWS\\Start Menu\\Programs"},
        {win::CSIDL_PERSONAL, "C:\\My Documents"},
        {win::CSIDL_FAVORITES, "C:\\WINDOWS\\Favorites"},
        {win::CSIDL_STARTUP, "C:\\WINDOWS\\Start Menu\\Programs\\StartUp"},
        {win::CSIDL_RECENT, "C:\\WINDOWS\\Recent"},
        {win::CSIDL_SENDTO, "C:\\WINDOWS\\SendTo"},
        {win::CSIDL_STARTMENU, "C:\\WINDOWS\\Start Menu"},
        {win::CSIDL_NETHOOD, "C:\\WINDOWS\\NetHood"},
        {win::CSIDL_FONTS, "C:\\WINDOWS\\Fonts"},
        {win::CSIDL_TEMPLATES, "C:\\WINDOWS\\ShellNew"},
        {win::CSIDL_COMMON_STARTMENU, "C:\\WINDOWS\\All Users\\Start Menu"},
        {win::CSIDL_COMMON_PROGRAMS, "C:\\WINDOWS\\All Users\\Start Menu\\Programs"},
        {win::CSIDL_COMMON_STARTUP, "C:\\WINDOWS\\All Users\\Start Menu\\Programs\\StartUp"},
        {win::CSIDL_COMMON_DESKTOPDIRECTORY, "C:\\WINDOWS\\All Users\\Desktop"},
        {win::CSIDL_APPDATA, "C:\\WINDOWS\\Application Data"},
        {win::CSIDL_PRINTHOOD, "C:\\WINDOWS\\PrintHood"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.csidl);
        const QString expected = QString::fromLatin1(c.path);
        win::ITEMIDLIST idList;
        // An assertion, because the path checks below mean nothing without a valid id list.
        ASSERT_EQ(win::SHGetSpecialFolderLocation(0, c.csidl, idList), win::S_OK);
        QString path = QStringLiteral("old");
        EXPECT_EQ(win::SHGetPathFromIDList(idList, path), win::TRUE_);
        EXPECT_EQ(path, expected);
        EXPECT_EQ(platform::specialfolders::path(c.csidl), expected);
        // No folder of the table is created by this test, so finding it on disk shows that the
        // platform code made it.
        EXPECT_TRUE(QFileInfo(platform::toHost(expected)).isDir());
        // The added slash keeps a sibling whose name merely begins like the C: folder from
        // matching.
        EXPECT_TRUE(platform::specialfolders::hostPath(c.csidl).startsWith(hostC() + u'/'));
    }
}

TEST_F(SpecialFoldersTest, VirtualAndUnknownFoldersHaveNoPath)
{
    for (const int csidl : {win::CSIDL_INTERNET, win::CSIDL_CONTROLS, win::CSIDL_PRINTERS,
                            win::CSIDL_BITBUCKET, win::CSIDL_DRIVES, win::CSIDL_NETWORK}) {
        SCOPED_TRACE(csidl);
        win::ITEMIDLIST idList;
        // A virtual folder still has an id list; only turning that list into a path fails.
        EXPECT_EQ(win::SHGetSpecialFolderLocation(0, csidl, idList), win::S_OK);
        QString path = QStringLiteral("old");
        EXPECT_EQ(win::SHGetPathFromIDList(idList, path), win::FALSE_);
        EXPECT_TRUE(path.isEmpty());
        EXPECT_TRUE(platform::specialfolders::path(csidl).isEmpty());
    }
    for (const int csidl : {-1, 12, 15, 28, 0x8000, 1000}) {
        SCOPED_TRACE(csidl);
        win::ITEMIDLIST idList;
        // These numbers are refused at the first step already. The list left after the refusal
        // must not turn into a path either.
        EXPECT_EQ(win::SHGetSpecialFolderLocation(0, csidl, idList), win::E_INVALIDARG);
        QString path;
        EXPECT_EQ(win::SHGetPathFromIDList(idList, path), win::FALSE_);
    }
}

TEST_F(SpecialFoldersTest, FoldersAlreadyThereAreFoundInAnyLetterCase)
{
    // Made before the first lookup, so that the lookup has an existing folder to find. The
    // returned path keeps the case on disk.
    QDir().mkpath(hostC() + QStringLiteral("/WINDOWS/START MENU/PROGRAMS"));
    EXPECT_EQ(platform::specialfolders::path(win::CSIDL_PROGRAMS),
              QStringLiteral("C:\\WINDOWS\\START MENU\\PROGRAMS"));
    // On a host that tells letter case apart, a second tree beside the first would split the
    // user's programs between two folders.
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/WINDOWS/Start Menu")));
}

TEST_F(SpecialFoldersTest, ALowerCaseSystemIniFromAWindowsDiskIsNotHidden)
{
    // The upper-case file has to go so that the lower-case one is the only copy when the platform
    // starts again.
    QFile::remove(hostC() + QStringLiteral("/WINDOWS/SYSTEM.INI"));
    makeFile(QStringLiteral("c/WINDOWS/system.ini"), "[boot]\r\nSCRNSAVE.EXE=C:\\A.SCR\r\n");
    reinitialise();
    // Had a new SYSTEM.INI been created here, the lookup below could read that one and miss the
    // screen saver entry.
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/WINDOWS/SYSTEM.INI")));
    QString value;
    win::GetPrivateProfileString(QStringLiteral("boot"), QStringLiteral("SCRNSAVE.EXE"), QString(),
                                 value, QStringLiteral("SYSTEM.INI"));
    EXPECT_EQ(value, QStringLiteral("C:\\A.SCR"));
}

TEST_F(SpecialFoldersTest, WithoutASandboxTheUsersOwnFoldersServe)
{
    // Only the desktop and the templates folder are named. The documents folder is left out on
    // purpose, and the table below expects it at its default, Documents in the home folder.
    useUserFolders("# written by xdg-user-dirs-update\n"
                   "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                   "XDG_TEMPLATES_DIR=\"$HOME/Vorlagen\"\n");
    // Everything below relies on the fallback being in effect, so the test stops here if the root
    // still counts as sandboxed.
    ASSERT_FALSE(platform::systemroot::sandboxed());
    // Favorites, Recent and SendTo are expected below this root instead of among the user's
    // folders.
    const QString system = QStringLiteral("E:\\xdg\\data\\pictavo\\system");
    const struct
    {
        int csidl;
        QString path;
    } cases[] = {
        {win::CSIDL_DESKTOP, QStringLiteral("E:\\home\\Schreibtisch")},
        {win::CSIDL_DESKTOPDIRECTORY, QStringLiteral("E:\\home\\Schreibtisch")},
        {win::CSIDL_COMMON_DESKTOPDIRECTORY, QStringLiteral("E:\\home\\Schreibtisch")},
        {win::CSIDL_PERSONAL, QStringLiteral("E:\\home\\Documents")},
        {win::CSIDL_TEMPLATES, QStringLiteral("E:\\home\\Vorlagen")},
        {win::CSIDL_STARTMENU, QStringLiteral("E:\\xdg\\data\\applications")},
        {win::CSIDL_PROGRAMS, QStringLiteral("E:\\xdg\\data\\applications")},
        {win::CSIDL_COMMON_PROGRAMS, QStringLiteral("E:\\xdg\\data\\applications")},
        {win::CSIDL_STARTUP, QStringLiteral("E:\\xdg\\config\\autostart")},
        {win::CSIDL_FONTS, QStringLiteral("E:\\xdg\\data\\fonts")},
        {win::CSIDL_APPDATA, QStringLiteral("E:\\xdg\\data")},
        {win::CSIDL_FAVORITES, system + QStringLiteral("\\WINDOWS\\Favorites")},
        {win::CSIDL_RECENT, system + QStringLiteral("\\WINDOWS\\Recent")},
        {win::CSIDL_SENDTO, system + QStringLiteral("\\WINDOWS\\SendTo")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.csidl);
        EXPECT_EQ(platform::specialfolders::path(c.csidl), c.path);
        EXPECT_TRUE(QFileInfo(platform::toHost(c.path)).isDir());
    }
    QString path;
    // "\WINDOWS" adds 8 characters to the 26 of the system root, 34 in all.
    EXPECT_EQ(win::GetWindowsDirectory(path), win::UINT(system.size() + 8));
    EXPECT_EQ(path, system + QStringLiteral("\\WINDOWS"));

    // Without the drive that holds them, the user's folders have no Windows path.
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed").arg(hostC()).toLocal8Bit());
    reinitialise();
    win::ITEMIDLIST idList;
    // Only C: is mapped now, so no drive leads to the home folder, although the desktop itself is
    // still a known folder.
    EXPECT_EQ(win::SHGetSpecialFolderLocation(0, win::CSIDL_DESKTOP, idList), win::E_FAIL);
    EXPECT_TRUE(platform::specialfolders::path(win::CSIDL_PERSONAL).isEmpty());
}

// Running copies never share their fixed temporary names.
TEST_F(SpecialFoldersTest, EachRunningCopyHasATemporaryFolderOfItsOwn)
{
    QString path;
    ASSERT_EQ(win::GetTempPath(path), 8u);
    EXPECT_EQ(path, QStringLiteral("C:\\TEMP\\"));

    // Another copy holds the first place: this one gets the next, a private folder of its own.
    platform::systemroot::reset();
    // The lock file is that of place 1. A flock lock belongs to the open file description, so this
    // separate open competes with the platform code as another process would, although both run in
    // one process.
    const int other = ::open(QFile::encodeName(platform::systemroot::copyLockHost(1)).constData(),
                             O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    // LOCK_NB makes this fail at once instead of hanging if the first place has not been given up
    // by the reset above.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    path.clear();
    // "copy-2\" adds 7 characters to the 8 of "C:\TEMP\".
    EXPECT_EQ(win::GetTempPath(path), 15u);
    EXPECT_EQ(path, QStringLiteral("C:\\TEMP\\copy-2\\"));
    const QString folder = hostC() + QStringLiteral("/TEMP/copy-2");
    EXPECT_FALSE(QFileInfo(folder).permissions().testAnyFlags(
        QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther));

    // Once the other copy has ended, a copy that starts takes the first place again.
    ::close(other);
    // Closing the only descriptor released the lock; the reset then stands for a copy that starts
    // afresh and chooses its place anew.
    platform::systemroot::reset();
    EXPECT_EQ(win::GetTempPath(path), 8u);
    EXPECT_EQ(path, QStringLiteral("C:\\TEMP\\"));
}
