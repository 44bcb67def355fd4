#pragma once

// System settings (wallpaper, screen saver) and machine facts (Windows version, colour depth,
// metrics, memory).
//
// The settings live in the emulated machine, never on the real desktop: the desktop values
// under HKEY_CURRENT_USER\Control Panel\desktop as Windows keeps them (strings: Wallpaper,
// TileWallpaper, WallpaperStyle, ScreenSaveActive, ScreenSaveTimeOut, ScreenSaveUsePassword),
// WIN.INI [Desktop] Wallpaper, and the log-on session's state in the system root. The session
// holds what Windows keeps only in memory (a setting changed without SPIF_UPDATEINIFILE, the
// "screen saver running" flag); it is visible to every program of the suite and ends when the
// host restarts, as a Windows session ends with Windows.
//
// The machine facts come from one place, machine::facts(), which tests replace.

#include "WinTypes.h"

#include <QSize>
#include <QString>

#include <optional>

namespace win {

// --- System parameters ----------------------------------------------------------------------

inline constexpr UINT SPI_GETSCREENSAVETIMEOUT = 14;
inline constexpr UINT SPI_SETSCREENSAVETIMEOUT = 15;
inline constexpr UINT SPI_GETSCREENSAVEACTIVE = 16;
inline constexpr UINT SPI_SETSCREENSAVEACTIVE = 17;
inline constexpr UINT SPI_SETDESKWALLPAPER = 20;
inline constexpr UINT SPI_SETSCREENSAVERRUNNING = 97;
inline constexpr UINT SPI_SCREENSAVERRUNNING = SPI_SETSCREENSAVERRUNNING;
inline constexpr UINT SPI_GETSCREENSAVERRUNNING = 114;
inline constexpr UINT SPI_GETDESKWALLPAPER = 115;

inline constexpr UINT SPIF_UPDATEINIFILE = 0x1;
inline constexpr UINT SPIF_SENDWININICHANGE = 0x2;
inline constexpr UINT SPIF_SENDCHANGE = SPIF_SENDWININICHANGE;

// The actions that take or give a number or a flag:
//   SPI_GETSCREENSAVEACTIVE    *value = TRUE when the screen saver is on
//   SPI_SETSCREENSAVEACTIVE    param = TRUE or FALSE
//   SPI_GETSCREENSAVETIMEOUT   *value = seconds of idle time before it starts
//   SPI_SETSCREENSAVETIMEOUT   param = seconds
//   SPI_SETSCREENSAVERRUNNING  param = TRUE while a screen saver runs, FALSE after; *value
//                              (may be null) = the previous state
//   SPI_GETSCREENSAVERRUNNING  *value = TRUE while some program says a screen saver runs
// With SPIF_UPDATEINIFILE a change is written to the user's profile (the registry); without
// it the change lasts for the session only. Broadcasting (SPIF_SENDWININICHANGE) needs no
// work: every program reads the settings where they are kept. FALSE with
// ERROR_INVALID_PARAMETER for another action or a missing `value` where one is needed.
BOOL SystemParametersInfo(UINT action, UINT param, BOOL *value, UINT winIni);

// The wallpaper actions:
//   SPI_SETDESKWALLPAPER  `text` = the picture's Windows path, kept as a full path; empty or
//                         "(None)" for none. A picture that does not exist is refused
//                         (ERROR_FILE_NOT_FOUND) and the wallpaper stays. SPIF_UPDATEINIFILE writes
//                         the path to Control Panel\desktop Wallpaper and WIN.INI [Desktop]
//                         Wallpaper, as Windows 98 does.
//   SPI_GETDESKWALLPAPER  `text` receives the current wallpaper path (empty for none).
BOOL SystemParametersInfo(UINT action, UINT param, QString &text, UINT winIni);
BOOL SystemParametersInfo(UINT action, UINT param, const QString &text, UINT winIni);

// --- Version --------------------------------------------------------------------------------

inline constexpr DWORD VER_PLATFORM_WIN32s = 0;
inline constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// The version record. Its size field must be 148, the size of the Windows record, as callers
// set it; another size fails with ERROR_INSUFFICIENT_BUFFER and leaves the record alone.
struct OSVERSIONINFO
{
    DWORD dwOSVersionInfoSize = 148;
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    QString szCSDVersion;
};

// On Windows 95 and 98 the build number's high word repeats the major and minor version, as
// those systems fill it.
BOOL GetVersionEx(OSVERSIONINFO &info);

// The packed version: major version in the low byte, minor in the next; the high word is the
// build number on Windows NT and has its top bit set on Windows 95 and 98.
DWORD GetVersion();

// --- Display --------------------------------------------------------------------------------

// GetDeviceCaps indexes.
inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int NUMCOLORS = 24;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int SIZEPALETTE = 104;

inline constexpr int DT_RASDISPLAY = 1;

// An information context for the display ("DISPLAY", in any case; the device and output names
// are ignored). 0 for any other driver, with ERROR_INVALID_PARAMETER.
HDC CreateIC(const QString &driver, const QString &device, const QString &output);
BOOL DeleteDC(HDC dc);

// A capability of a display context made by CreateIC; 0 for an unknown context or index.
int GetDeviceCaps(HDC dc, int index);

// GetSystemMetrics indexes.
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_CXVSCROLL = 2;
inline constexpr int SM_CYHSCROLL = 3;
inline constexpr int SM_CYCAPTION = 4;
inline constexpr int SM_CXBORDER = 5;
inline constexpr int SM_CYBORDER = 6;
inline constexpr int SM_CXDLGFRAME = 7;
inline constexpr int SM_CYDLGFRAME = 8;
inline constexpr int SM_CYVTHUMB = 9;
inline constexpr int SM_CXHTHUMB = 10;
inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
inline constexpr int SM_CXCURSOR = 13;
inline constexpr int SM_CYCURSOR = 14;
inline constexpr int SM_CYMENU = 15;
inline constexpr int SM_CXFULLSCREEN = 16;
inline constexpr int SM_CYFULLSCREEN = 17;
inline constexpr int SM_MOUSEPRESENT = 19;
inline constexpr int SM_CYVSCROLL = 20;
inline constexpr int SM_CXHSCROLL = 21;
inline constexpr int SM_SWAPBUTTON = 23;
inline constexpr int SM_CXMIN = 28;
inline constexpr int SM_CYMIN = 29;
inline constexpr int SM_CXSIZE = 30;
inline constexpr int SM_CYSIZE = 31;
inline constexpr int SM_CXFRAME = 32;
inline constexpr int SM_CYFRAME = 33;
inline constexpr int SM_CXMINTRACK = 34;
inline constexpr int SM_CYMINTRACK = 35;
inline constexpr int SM_CXDOUBLECLK = 36;
inline constexpr int SM_CYDOUBLECLK = 37;
inline constexpr int SM_CMOUSEBUTTONS = 43;
inline constexpr int SM_CXEDGE = 45;
inline constexpr int SM_CYEDGE = 46;
inline constexpr int SM_CXSMICON = 49;
inline constexpr int SM_CYSMICON = 50;
inline constexpr int SM_CXMENUSIZE = 54;
inline constexpr int SM_CYMENUSIZE = 55;
inline constexpr int SM_CXMAXIMIZED = 61;
inline constexpr int SM_CYMAXIMIZED = 62;
inline constexpr int SM_CXDRAG = 68;
inline constexpr int SM_CYDRAG = 69;
inline constexpr int SM_MOUSEWHEELPRESENT = 75;
inline constexpr int SM_CXVIRTUALSCREEN = 78;
inline constexpr int SM_CYVIRTUALSCREEN = 79;
inline constexpr int SM_CMONITORS = 80;
inline constexpr int SM_CXFIXEDFRAME = SM_CXDLGFRAME;
inline constexpr int SM_CYFIXEDFRAME = SM_CYDLGFRAME;
inline constexpr int SM_CXSIZEFRAME = SM_CXFRAME;
inline constexpr int SM_CYSIZEFRAME = SM_CYFRAME;

// A metric in pixels (or a count); 0 for an index the machine does not know.
int GetSystemMetrics(int index);

// --- Memory ---------------------------------------------------------------------------------

// Sizes in bytes, as 32-bit counts: figures above 2 GiB - 1 read as 2 GiB - 1, which is what
// Windows 9x reported on machines with more memory than that.
struct MEMORYSTATUS
{
    DWORD dwLength = 32;
    DWORD dwMemoryLoad = 0; // per cent of physical memory in use
    DWORD dwTotalPhys = 0;
    DWORD dwAvailPhys = 0;
    DWORD dwTotalPageFile = 0;
    DWORD dwAvailPageFile = 0;
    DWORD dwTotalVirtual = 0;
    DWORD dwAvailVirtual = 0;
};

void GlobalMemoryStatus(MEMORYSTATUS &status);

} // namespace win

namespace platform::machine {

// The memory figures of the host, in bytes. The "page file" is the memory a program can be
// given, physical memory and swap together; the address space is that of a 32-bit Windows
// program.
struct MemoryFigures
{
    quint64 totalPhysical = 0;
    quint64 availablePhysical = 0;
    quint64 totalPageFile = 0;
    quint64 availablePageFile = 0;
    quint64 usedByProcess = 0;
};

// Reads the figures from the text of /proc/meminfo (and the process's resident size from the
// text of /proc/self/status, when given); nothing when the text lacks MemTotal.
std::optional<MemoryFigures> parseMemInfo(const QString &memInfo,
                                          const QString &processStatus = QString());

struct Facts
{
    // The Windows version (Windows 98 Second Edition unless set).
    win::DWORD platformId = win::VER_PLATFORM_WIN32_WINDOWS;
    win::DWORD majorVersion = 4;
    win::DWORD minorVersion = 10;
    win::DWORD buildNumber = 2222;
    QString servicePack = QStringLiteral(" A ");

    // The display. An empty screen size means the primary screen's, or 1024 x 768 when there
    // is no screen. 96 pixels to the inch make the usual 15 twips to a pixel.
    int bitsPerPixel = 24;
    QSize screenSize;
    int logPixelsX = 96;
    int logPixelsY = 96;

    // Window metrics in pixels: Windows 98's standard scheme at 96 pixels to the inch.
    int captionHeight = 19; // SM_CYCAPTION: the 18-pixel title bar and its border line
    int menuHeight = 19;
    int captionButtonSize = 18;
    int sizingFrame = 4;
    int fixedFrame = 3;
    int border = 1;
    int edge = 2;
    int scrollBarSize = 16;
    int iconSize = 32;
    int smallIconSize = 16;
    int taskbarHeight = 28;
    int mouseButtons = 3;

    // Memory: the host's own figures unless set.
    std::optional<MemoryFigures> memory;

    static Facts windows95();
    static Facts windows98();
    static Facts windowsNT4();

    bool isWindowsNT() const { return platformId == win::VER_PLATFORM_WIN32_NT; }
};

const Facts &facts();
void setFacts(const Facts &facts);

// The screen size in pixels: the facts' own, else the primary screen's, else 1024 x 768.
QSize screenSize();

// Twips (1/1440 inch) per screen pixel.
int twipsPerPixelX();
int twipsPerPixelY();

// The screen saver password, a Windows 9x service. It is kept as a salted, many-times
// iterated hash in HKEY_CURRENT_USER\Control Panel\desktop, never as the password itself;
// ScreenSaveUsePassword ("1" or "0") tells whether one is in force.
bool setScreenSaverPassword(const QString &password);
bool clearScreenSaverPassword();
bool hasScreenSaverPassword();
// True when the password matches, or when no password is in force (Windows then lets the
// screen saver close without asking).
bool verifyScreenSaverPassword(const QString &password);

// The host file of the log-on session's state.
QString sessionFile();

// Puts the module's state back to its start values: the Windows 98 facts, no display
// contexts. The emulated machine's stored settings stay.
void reset();

} // namespace platform::machine
