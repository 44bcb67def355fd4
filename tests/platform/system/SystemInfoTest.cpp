/*
 * Exercises the Win32-style system calls for version, display, metrics, memory, screen saver and
 * wallpaper, together with the screen saver password functions. What the machine reports comes
 * from machine::Facts, which a test replaces through setFacts() and reinitialise() drops again.
 * Desktop settings live in two places: the profile, meaning the registry's desktop key and for the
 * wallpaper also WIN.INI, and a session state that outlasts reinitialise() but not a reboot.
 * SPIF_UPDATEINIFILE decides whether a change reaches the profile, and a current session value
 * wins when a setting is read back. The tests therefore compare the call's answer with the stored
 * value.
 */
#include "SystemInfo.h"
#include "Profile.h"
#include "Registry.h"
#include "Sandbox.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

#include <unistd.h>

using namespace win;
namespace machine = platform::machine;

namespace {

// Helpers that return a value check with EXPECT_EQ, because gtest's ASSERT macros return without a
// value and so compile only in functions returning void.
class SystemInfoTest : public Sandbox
{
protected:
    // The string value under Control Panel\desktop, or "<missing>".
    static QString desktopString(const QString &name)
    {
        HKEY key{};
        // Opening rather than creating the key keeps this a pure read: a key that does not exist
        // yet gives "<missing>" and is not brought into being by the check.
        if (RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\desktop"), 0, KEY_READ,
                         key) != ERROR_SUCCESS)
            return QStringLiteral("<missing>");
        DWORD type = 0;
        QString text;
        const LONG result = RegQueryValueEx(key, name, type, text);
        RegCloseKey(key);
        // A value of another type also counts as missing, so a test that sees "1" has shown that
        // it was stored as REG_SZ.
        return result == ERROR_SUCCESS && type == REG_SZ ? text : QStringLiteral("<missing>");
    }

    // Writes straight to the registry, past SystemParametersInfo and the password functions, so a
    // test can set up states those would not produce. A failed ASSERT_EQ leaves only this helper;
    // the calling test carries on.
    static void setDesktopValue(const QString &name, const RegValue &value)
    {
        HKEY key{};
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, QStringLiteral("Control Panel\\desktop"), 0,
                                 KEY_ALL_ACCESS, key),
                  LONG(ERROR_SUCCESS));
        RegSetValueEx(key, name, value);
        RegCloseKey(key);
    }

    static bool screenSaverActive()
    {
        // The seed differs from TRUE_, so an output that was never written cannot pass for an
        // active screen saver.
        BOOL active = -1;
        EXPECT_EQ(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, &active, 0), TRUE_);
        return active == TRUE_;
    }

    static QString wallpaper()
    {
        // The seed makes an empty result meaningful: it shows that the call cleared the string and
        // did not merely leave it alone.
        QString text = QStringLiteral("stale");
        EXPECT_EQ(SystemParametersInfo(SPI_GETDESKWALLPAPER, 0, text, 0), TRUE_);
        return text;
    }
};

// --- Version --------------------------------------------------------------------------------

TEST_F(SystemInfoTest, TheMachineIsWindows98SecondEditionUnlessSet)
{
    // The size field is not set by hand; the record's own initial value has to satisfy
    // GetVersionEx, which rejects other sizes.
    OSVERSIONINFO info;
    ASSERT_EQ(GetVersionEx(info), TRUE_);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_WINDOWS);
    EXPECT_EQ(info.dwMajorVersion, 4u);
    EXPECT_EQ(info.dwMinorVersion, 10u);
    // Windows 9x repeats the version in the build number's high word.
    EXPECT_EQ(info.dwBuildNumber, 0x040A08AEu);
    EXPECT_EQ(info.szCSDVersion, QStringLiteral(" A "));
    // The low byte is the major version 4 and the next byte the minor version 0x0A, which is 10.
    // The set top bit marks a system that is not NT.
    EXPECT_EQ(GetVersion(), 0xC0000A04u);

    machine::setFacts(machine::Facts::windowsNT4());
    ASSERT_EQ(GetVersionEx(info), TRUE_);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.dwMajorVersion, 4u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 1381u);
    EXPECT_EQ(GetVersion() & 0x80000000u, 0u);
    // On NT the top bit is clear and the high word carries the build: 1381 shifted up by 16, with
    // minor 0 and major 4 below it.
    EXPECT_EQ(GetVersion(), 1381u << 16 | 4u);

    machine::setFacts(machine::Facts::windows95());
    ASSERT_EQ(GetVersionEx(info), TRUE_);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    // Only the low word is compared, since on Windows 9x the high word repeats the version.
    EXPECT_EQ(info.dwBuildNumber & 0xFFFF, 950u);

    // A fresh start discards the facts set above, so the default machine is back.
    reinitialise();
    EXPECT_EQ(machine::facts().platformId, VER_PLATFORM_WIN32_WINDOWS);
}

TEST_F(SystemInfoTest, AVersionRecordOfAnotherSizeIsLeftAlone)
{
    OSVERSIONINFO info;
    // The call checks this size before it fills anything in. The 77 below is a marker that would
    // be overwritten if the record were touched on the failing path.
    info.dwOSVersionInfoSize = 156;
    info.dwMajorVersion = 77;
    EXPECT_EQ(GetVersionEx(info), FALSE_);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(info.dwMajorVersion, 77u);
}

// --- Display ----------------------------------------------------------------------------------

TEST_F(SystemInfoTest, TheDisplayContextReportsTheMachinesDepthAndResolution)
{
    machine::Facts facts;
    facts.screenSize = QSize(1024, 768);
    machine::setFacts(facts);
    // This one context serves the whole test. The facts change while it is open and its answers
    // follow, so capabilities are looked up at each query and not fixed at creation.
    const HDC dc = CreateIC(QStringLiteral("display"), QString(), QString());
    ASSERT_NE(dc, 0);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 24);
    EXPECT_EQ(GetDeviceCaps(dc, PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 768);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
    EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASDISPLAY);
    // The width in millimetres follows from pixels and resolution: 1024 / 96 * 25.4 is 270.9,
    // rounded to 271.
    EXPECT_EQ(GetDeviceCaps(dc, HORZSIZE), 271);
    // An inch has 1440 twips, so 96 pixels to the inch give 15 twips each.
    EXPECT_EQ(machine::twipsPerPixelX(), 15);
    EXPECT_EQ(machine::twipsPerPixelY(), 15);

    // One colour depth with the answers expected for it. Only 8 bits has a palette, with 256
    // entries, and there NUMCOLORS is the 20 reserved colours and not 256; at 16 and 32 bits
    // NUMCOLORS is -1.
    struct Depth
    {
        int bits;
        int numColors;
        int paletteSize;
    };
    for (const Depth depth :
         {Depth{4, 16, 0}, Depth{8, 20, 256}, Depth{16, -1, 0}, Depth{32, -1, 0}}) {
        facts.bitsPerPixel = depth.bits;
        machine::setFacts(facts);
        EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), depth.bits);
        EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), depth.numColors) << depth.bits;
        EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), depth.paletteSize) << depth.bits;
    }

    EXPECT_EQ(DeleteDC(dc), TRUE_);
    // A handle can be deleted once. Afterwards it is unknown, so a second delete fails and a
    // capability query answers 0.
    EXPECT_EQ(DeleteDC(dc), FALSE_);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), 0);
    EXPECT_EQ(CreateIC(QStringLiteral("WINSPOOL"), QString(), QString()), 0);
}

TEST_F(SystemInfoTest, TheScreenIsThePrimaryScreenUnlessSet)
{
    // Without a screen size in the facts, the metrics follow the real primary screen, so the
    // expected values are read from Qt and not written down.
    const QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), screen->geometry().width());
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), screen->geometry().height());

    machine::Facts facts;
    facts.screenSize = QSize(640, 480);
    machine::setFacts(facts);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);
    // The full-screen client height is 433 here: 480 less the 19 of the caption and a further 28.
    EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 480 - 28 - 19);
}

TEST_F(SystemInfoTest, WindowMetricsAreThoseOfWindows98)
{
    // The last pair is an index that does not exist. It yields 0, the same as a real metric whose
    // value is zero, such as SM_SWAPBUTTON.
    const std::pair<int, int> metrics[] = {
        {SM_CYCAPTION, 19}, {SM_CYMENU, 19},    {SM_CXFRAME, 4},    {SM_CYFRAME, 4},
        {SM_CXDLGFRAME, 3}, {SM_CXBORDER, 1},   {SM_CXVSCROLL, 16}, {SM_CYHSCROLL, 16},
        {SM_CXSIZE, 18},    {SM_CXICON, 32},    {SM_CXSMICON, 16},  {SM_CXEDGE, 2},
        {SM_CMONITORS, 1},  {SM_SWAPBUTTON, 0}, {9999, 0},
    };
    for (const auto &[index, expected] : metrics)
        EXPECT_EQ(GetSystemMetrics(index), expected) << index;

    // The start-up checks turn them into twips: a 4-pixel frame on both sides is 120 twips.
    EXPECT_EQ(2 * GetSystemMetrics(SM_CXFRAME) * machine::twipsPerPixelX(), 120);

    machine::Facts facts;
    facts.captionHeight = 23;
    machine::setFacts(facts);
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 23);
}

// --- Memory -----------------------------------------------------------------------------------

TEST_F(SystemInfoTest, MemoryFiguresAreCappedAtTwoGigabytesLessOneAsWindows9xReportedThem)
{
    machine::Facts facts;
    machine::MemoryFigures memory;
    // The figures are 64-bit because 16 GB does not fit the 32-bit fields of MEMORYSTATUS; the
    // conversion has to cap them and not let them wrap.
    memory.totalPhysical = 16ull << 30;
    memory.availablePhysical = 4ull << 30;
    memory.totalPageFile = 18ull << 30;
    memory.availablePageFile = 1000;
    memory.usedByProcess = 100ull << 20;
    facts.memory = memory;
    machine::setFacts(facts);

    MEMORYSTATUS status;
    GlobalMemoryStatus(status);
    EXPECT_EQ(status.dwLength, 32u);
    // The load is worked out before capping: 12 of 16 GB in use is 75 percent. From the capped
    // fields, which are equal, it would come out as 0.
    EXPECT_EQ(status.dwMemoryLoad, 75u);
    EXPECT_EQ(status.dwTotalPhys, 0x7FFFFFFFu);
    EXPECT_EQ(status.dwAvailPhys, 0x7FFFFFFFu);
    EXPECT_EQ(status.dwTotalPageFile, 0x7FFFFFFFu);
    // A figure below the cap passes through unchanged, and each field is capped on its own.
    EXPECT_EQ(status.dwAvailPageFile, 1000u);
    EXPECT_EQ(status.dwTotalVirtual, 0x7FC00000u);
    // Available address space is the fixed total less what the process uses, here 100 MB.
    EXPECT_EQ(status.dwAvailVirtual, 0x7FC00000u - (100u << 20));

    memory.totalPhysical = 64ull << 20;
    memory.availablePhysical = 16ull << 20;
    // The facts hold a copy of the figures, so a change to the local record counts only after it
    // is assigned and set again.
    facts.memory = memory;
    machine::setFacts(facts);
    GlobalMemoryStatus(status);
    EXPECT_EQ(status.dwTotalPhys, 64u << 20);
    EXPECT_EQ(status.dwAvailPhys, 16u << 20);
}

TEST_F(SystemInfoTest, HostMemoryComesFromTheKernelsFigures)
{
    const auto figures = machine::parseMemInfo(QStringLiteral("MemTotal:        2048 kB\n"
                                                              "MemFree:          100 kB\n"
                                                              "MemAvailable:     512 kB\n"
                                                              "SwapTotal:       1024 kB\n"
                                                              "SwapFree:         256 kB\n"),
                                               QStringLiteral("Name:\tx\nVmRSS:\t   40 kB\n"));
    // The kernel's kB are multiplied by 1024. The page file figures include physical memory: the
    // total is 2048 + 1024 = 3072 and the available part 512 + 256 = 768. MemFree is ignored when
    // MemAvailable is given, and the process's use comes from VmRSS in the second text.
    ASSERT_TRUE(figures.has_value());
    EXPECT_EQ(figures->totalPhysical, 2048u * 1024);
    EXPECT_EQ(figures->availablePhysical, 512u * 1024);
    EXPECT_EQ(figures->totalPageFile, 3072u * 1024);
    EXPECT_EQ(figures->availablePageFile, 768u * 1024);
    EXPECT_EQ(figures->usedByProcess, 40u * 1024);

    // Older kernels have no MemAvailable: free memory and the caches stand in for it.
    const auto older = machine::parseMemInfo(QStringLiteral("MemTotal: 1000 kB\nMemFree: 100 kB\n"
                                                            "Buffers: 20 kB\nCached: 30 kB\n"));
    ASSERT_TRUE(older.has_value());
    // 100 free, 20 in buffers and 30 cached make 150. The missing swap lines do not make the text
    // invalid.
    EXPECT_EQ(older->availablePhysical, 150u * 1024);
    EXPECT_FALSE(machine::parseMemInfo(QStringLiteral("garbage")).has_value());

    MEMORYSTATUS status;
    // No facts are set here, so these are the live host's figures; only relations that hold on any
    // machine can be checked.
    GlobalMemoryStatus(status);
    EXPECT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    EXPECT_LE(status.dwMemoryLoad, 100u);
}

// --- Screen saver -----------------------------------------------------------------------------

TEST_F(SystemInfoTest, ScreenSaverActiveIsTheDesktopValueWhenWrittenToTheProfile)
{
    // With neither a profile value nor a session value the screen saver counts as inactive.
    EXPECT_FALSE(screenSaverActive());
    ASSERT_EQ(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 1, nullptr,
                                   SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE),
              TRUE_);
    EXPECT_EQ(desktopString(QStringLiteral("ScreenSaveActive")), QStringLiteral("1"));
    EXPECT_TRUE(screenSaverActive());

    // Without SPIF_UPDATEINIFILE the change lasts for the session and the profile keeps its
    // value; every program sees the session's.
    ASSERT_EQ(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 0, nullptr, 0), TRUE_);
    EXPECT_EQ(desktopString(QStringLiteral("ScreenSaveActive")), QStringLiteral("1"));
    // The fresh start stands for another program. It still sees the session's 0 although the
    // profile says 1, so the session value is kept outside the process.
    reinitialise();
    EXPECT_FALSE(screenSaverActive());

    ASSERT_EQ(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 1, nullptr, SPIF_UPDATEINIFILE), TRUE_);
    ASSERT_EQ(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 0, nullptr, SPIF_UPDATEINIFILE), TRUE_);
    // Switching off stores "0" and does not remove the value.
    EXPECT_EQ(desktopString(QStringLiteral("ScreenSaveActive")), QStringLiteral("0"));
    EXPECT_FALSE(screenSaverActive());
}

TEST_F(SystemInfoTest, ASessionOfAnEarlierBootIsOver)
{
    ASSERT_EQ(SystemParametersInfo(SPI_SETSCREENSAVEACTIVE, 1, nullptr, SPIF_UPDATEINIFILE), TRUE_);
    QFile session(machine::sessionFile());
    // WriteOnly truncates, so this record replaces whatever the session file held. Its boot id is
    // not the running system's, hence its 0 is disregarded and the profile's 1 counts.
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    session.write("BootId=00000000-0000-0000-0000-000000000000\r\nScreenSaveActive=0\r\n");
    session.close();
    EXPECT_TRUE(screenSaverActive());
}

TEST_F(SystemInfoTest, ScreenSaverTimeOutIsKeptInSeconds)
{
    BOOL seconds = 0;
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0), TRUE_);
    // 900 seconds is the answer while no time-out has been stored.
    EXPECT_EQ(seconds, 900);
    ASSERT_EQ(SystemParametersInfo(SPI_SETSCREENSAVETIMEOUT, 300, nullptr, SPIF_UPDATEINIFILE),
              TRUE_);
    EXPECT_EQ(desktopString(QStringLiteral("ScreenSaveTimeOut")), QStringLiteral("300"));
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENSAVETIMEOUT, 0, &seconds, 0), TRUE_);
    EXPECT_EQ(seconds, 300);
}

TEST_F(SystemInfoTest, TheRunningFlagIsSharedAndDiesWithItsProgram)
{
    BOOL running = -1;
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENSAVERRUNNING, 0, &running, 0), TRUE_);
    EXPECT_EQ(running, FALSE_);

    BOOL previous = -1;
    // The new state goes in as the second argument and the state before it comes back through the
    // third, so one call both sets and reports.
    ASSERT_EQ(SystemParametersInfo(SPI_SCREENSAVERRUNNING, TRUE_, &previous, 0), TRUE_);
    EXPECT_EQ(previous, FALSE_);
    // Another program (a fresh start of the layer) sees it.
    reinitialise();
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENSAVERRUNNING, 0, &running, 0), TRUE_);
    EXPECT_EQ(running, TRUE_);

    ASSERT_EQ(SystemParametersInfo(SPI_SCREENSAVERRUNNING, FALSE_, &previous, 0), TRUE_);
    EXPECT_EQ(previous, TRUE_);
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENSAVERRUNNING, 0, &running, 0), TRUE_);
    EXPECT_EQ(running, FALSE_);

    // A flag left by a program that has ended (here: this process number with another start
    // time, as when the number has been given to a new process) does not count.
    QByteArray bootId;
    {
        // The real boot id is needed. A record from another boot is dropped anyway, and the check
        // below would then say nothing about the start time.
        QFile file(QStringLiteral("/proc/sys/kernel/random/boot_id"));
        if (file.open(QIODevice::ReadOnly))
            bootId = file.readAll().trimmed();
    }
    QFile session(machine::sessionFile());
    ASSERT_TRUE(session.open(QIODevice::WriteOnly));
    // The flag names its owner as process number and start time. This process is alive, but it did
    // not start at time 1, so the pair does not match and the flag is void.
    session.write("BootId=" + bootId + "\r\nScreenSaverRunning=" + QByteArray::number(::getpid()) +
                  ":1\r\n");
    session.close();
    ASSERT_EQ(SystemParametersInfo(SPI_GETSCREENSAVERRUNNING, 0, &running, 0), TRUE_);
    EXPECT_EQ(running, FALSE_);
}

TEST_F(SystemInfoTest, UnknownActionsAndMissingOutputsFail)
{
    // Clearing the last error first shows that the failing call itself set the code checked below.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SystemParametersInfo(9999, 0, nullptr, 0), FALSE_);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(SystemParametersInfo(SPI_GETSCREENSAVEACTIVE, 0, nullptr, 0), FALSE_);
    // A const string cannot receive the path, so a request to read the wallpaper into it has to
    // fail, as a null pointer does above.
    const QString constant;
    EXPECT_EQ(SystemParametersInfo(SPI_GETDESKWALLPAPER, 0, constant, 0), FALSE_);
}

// --- Wallpaper --------------------------------------------------------------------------------

TEST_F(SystemInfoTest, SettingTheWallpaperWritesTheProfileAndWinIniAsWindows98Did)
{
    // The picture must exist before it can be set, as a missing file is refused. The sandbox's c
    // directory is drive C:.
    makeFile(QStringLiteral("c/WINDOWS/Pictavo Wallpaper.BMP"), "BM");
    EXPECT_EQ(wallpaper(), QString());

    const QString path = QStringLiteral("C:\\WINDOWS\\Pictavo Wallpaper.BMP");
    ASSERT_EQ(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, path,
                                   SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE),
              TRUE_);
    EXPECT_EQ(desktopString(QStringLiteral("Wallpaper")), path);
    // The path must land in both stores, the registry value and the Desktop section of WIN.INI.
    QString fromWinIni;
    GetProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"), QString(), fromWinIni);
    EXPECT_EQ(fromWinIni, path);
    EXPECT_EQ(wallpaper(), path);

    // "(None)" is no wallpaper.
    ASSERT_EQ(
        SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, QStringLiteral("(None)"), SPIF_UPDATEINIFILE),
        TRUE_);
    // The profile keeps the literal word, while reading the wallpaper back turns it into an empty
    // string.
    EXPECT_EQ(desktopString(QStringLiteral("Wallpaper")), QStringLiteral("(None)"));
    EXPECT_EQ(wallpaper(), QString());
}

TEST_F(SystemInfoTest, AMissingPictureLeavesTheWallpaperAsItWas)
{
    makeFile(QStringLiteral("c/old.bmp"), "BM");
    ASSERT_EQ(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, QStringLiteral("C:\\old.bmp"),
                                   SPIF_UPDATEINIFILE),
              TRUE_);
    SetLastError(ERROR_SUCCESS);
    // The failure comes before anything is stored, so the profile value and the reported wallpaper
    // both remain the old picture.
    EXPECT_EQ(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, QStringLiteral("C:\\missing.bmp"),
                                   SPIF_UPDATEINIFILE),
              FALSE_);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(desktopString(QStringLiteral("Wallpaper")), QStringLiteral("C:\\old.bmp"));
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\old.bmp"));
}

TEST_F(SystemInfoTest, AWallpaperForTheSessionOnlyLeavesTheProfile)
{
    makeFile(QStringLiteral("c/a.bmp"), "BM");
    makeFile(QStringLiteral("c/b.bmp"), "BM");
    ASSERT_EQ(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, QStringLiteral("C:\\a.bmp"),
                                   SPIF_UPDATEINIFILE),
              TRUE_);
    // With no flags only the session changes: the call then reports b.bmp, while the registry and
    // WIN.INI keep a.bmp for later sessions.
    ASSERT_EQ(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, QStringLiteral("C:\\b.bmp"), 0), TRUE_);
    EXPECT_EQ(wallpaper(), QStringLiteral("C:\\b.bmp"));
    EXPECT_EQ(desktopString(QStringLiteral("Wallpaper")), QStringLiteral("C:\\a.bmp"));
    QString fromWinIni;
    GetProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"), QString(), fromWinIni);
    EXPECT_EQ(fromWinIni, QStringLiteral("C:\\a.bmp"));
}

// --- Screen saver password --------------------------------------------------------------------

TEST_F(SystemInfoTest, ThePasswordIsKeptAsASaltedHashAndVerified)
{
    EXPECT_FALSE(machine::hasScreenSaverPassword());
    // While no password is set, every input is accepted, so callers need not ask
    // hasScreenSaverPassword() first.
    EXPECT_TRUE(machine::verifyScreenSaverPassword(QStringLiteral("anything")));

    ASSERT_TRUE(machine::setScreenSaverPassword(QStringLiteral("Secret \u00e9")));
    EXPECT_TRUE(machine::hasScreenSaverPassword());
    EXPECT_EQ(desktopString(QStringLiteral("ScreenSaveUsePassword")), QStringLiteral("1"));
    EXPECT_TRUE(machine::verifyScreenSaverPassword(QStringLiteral("Secret \u00e9")));
    // The comparison respects case, and a null string does not pass once a password exists.
    EXPECT_FALSE(machine::verifyScreenSaverPassword(QStringLiteral("secret \u00e9")));
    EXPECT_FALSE(machine::verifyScreenSaverPassword(QString()));

    // Nothing on disk holds the password itself, and the same password is salted anew.
    const QByteArray file = readFile(platform::registry::hostFile(HKEY_CURRENT_USER));
    EXPECT_FALSE(file.contains("Secret"));
    // Binary registry data may be written as hex digits, so the password's bytes are searched for
    // in that form too. toHex() gives lower case, hence the file is lowered first.
    EXPECT_FALSE(file.toLower().contains(QByteArray("Secret").toHex()));
    ASSERT_TRUE(machine::setScreenSaverPassword(QStringLiteral("Secret \u00e9")));
    // The password is unchanged, so the file can differ only through a new salt and the hash made
    // with it.
    EXPECT_NE(readFile(platform::registry::hostFile(HKEY_CURRENT_USER)), file);

    ASSERT_TRUE(machine::clearScreenSaverPassword());
    EXPECT_FALSE(machine::hasScreenSaverPassword());
    // Clearing leaves the flag in place as "0", and verification accepts anything again.
    EXPECT_EQ(desktopString(QStringLiteral("ScreenSaveUsePassword")), QStringLiteral("0"));
    EXPECT_TRUE(machine::verifyScreenSaverPassword(QStringLiteral("anything")));
}

TEST_F(SystemInfoTest, APasswordFlagWithoutAPasswordAsksForNothing)
{
    // The flag alone is written, without a record to check against. Treating it as a password
    // would leave a prompt that no input could satisfy.
    setDesktopValue(QStringLiteral("ScreenSaveUsePassword"),
                    RegValue::fromString(QStringLiteral("1")));
    EXPECT_FALSE(machine::hasScreenSaverPassword());
    EXPECT_TRUE(machine::verifyScreenSaverPassword(QStringLiteral("x")));

    // A damaged record counts as no password, as a missing one does.
    setDesktopValue(QStringLiteral("ScreenSave_Data"), RegValue::fromBytes("PBKDF2-SHA256$x$$"));
    // The flag is still "1" from above, so this answer rests on the unusable record alone.
    EXPECT_FALSE(machine::hasScreenSaverPassword());
}

} // namespace
