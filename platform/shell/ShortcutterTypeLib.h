#pragma once

// The type library of the shell link library Shortcutter, as its callers import it: the class,
// interface and library identifiers, the enumerations and the interface of the class
// cPTShellLink. The library (Shortcutter/) implements it and the programs that make or read
// shortcuts call it; both sides are built from this one header, which is why it sits in the
// layer they share.
//
// Callers create the class by its identifier through CoCreateInstance (ComObjects.h) and ask
// for IID__cPTShellLink. Each method returns a status and gives its result in its last
// parameter: -1 for success and 0 for failure, as the class always has.

#include "ComObjects.h"

namespace Shortcutter {

inline constexpr win::GUID LIBID_Shortcutter{
    0x00714A28, 0xA28D, 0x11D4, {0x8D, 0xC6, 0x00, 0xA0, 0x24, 0xC0, 0xD9, 0x9E}};
inline constexpr win::IID IID__cPTShellLink{
    0x00714A29, 0xA28D, 0x11D4, {0x8D, 0xC6, 0x00, 0xA0, 0x24, 0xC0, 0xD9, 0x9E}};
inline constexpr win::CLSID CLSID_cPTShellLink{
    0x00714A2A, 0xA28D, 0x11D4, {0x8D, 0xC6, 0x00, 0xA0, 0x24, 0xC0, 0xD9, 0x9E}};

// The library's version and the class's programmatic identifier.
inline constexpr int typeLibMajorVersion = 1;
inline constexpr int typeLibMinorVersion = 0;
inline constexpr char16_t progId[] = u"Shortcutter.cPTShellLink";

// The shell's special folder numbers.
enum SHELLFOLDERS : qint16 {
    CSIDL_DESKTOP = 0,
    CSIDL_PROGRAMS = 2,
    CSIDL_CONTROLS = 3,
    CSIDL_PRINTERS = 4,
    CSIDL_PERSONAL = 5,
    CSIDL_FAVORITES = 6,
    CSIDL_STARTUP = 7,
    CSIDL_RECENT = 8,
    CSIDL_SENDTO = 9,
    CSIDL_BITBUCKET = 10,
    CSIDL_STARTMENU = 11,
    CSIDL_DESKTOPDIRECTORY = 16,
    CSIDL_DRIVES = 17,
    CSIDL_NETWORK = 18,
    CSIDL_NETHOOD = 19,
    CSIDL_FONTS = 20,
    CSIDL_TEMPLATES = 21,
    CSIDL_COMMON_STARTMENU = 22,
    CSIDL_COMMON_PROGRAMS = 23,
    CSIDL_COMMON_STARTUP = 24,
    CSIDL_COMMON_DESKTOPDIRECTORY = 25,
    CSIDL_APPDATA = 26,
    CSIDL_PRINTHOOD = 27,
};

// The window show commands a shortcut stores. The normal one is 5, not 1: the shell takes
// every value but 3 and 7 as normal.
enum SHOWCMDFLAGS : qint32 {
    SHOWNORMAL = 5,
    SHOWMAXIMIZE = 3,
    SHOWMINIMIZE = 7,
};

// The storage mode flags of COM; the library declares them and uses none.
enum STGM : qint32 {
    STGM_DIRECT = 0x0,
    STGM_TRANSACTED = 0x10000,
    STGM_SIMPLE = 0x8000000,
    STGM_READ = 0x0,
    STGM_WRITE = 0x1,
    STGM_READWRITE = 0x2,
    STGM_SHARE_DENY_NONE = 0x40,
    STGM_SHARE_DENY_READ = 0x30,
    STGM_SHARE_DENY_WRITE = 0x20,
    STGM_SHARE_EXCLUSIVE = 0x10,
    STGM_PRIORITY = 0x40000,
    STGM_DELETEONRELEASE = 0x4000000,
    STGM_CREATE = 0x1000,
    STGM_CONVERT = 0x20000,
    STGM_FAILIFTHERE = 0x0,
    STGM_NOSCRATCH = 0x100000,
};

// The dispatch identifiers of the three methods.
inline constexpr win::DISPID DISPID_GetSystemFolderPath = 0x60030000;
inline constexpr win::DISPID DISPID_CreateShellLink = 0x60030001;
inline constexpr win::DISPID DISPID_GetShellLinkInfo = 0x60030002;

// The class's default interface, a dual interface: its methods can also be called by name
// through IDispatch, with the arguments in the order below.
class _cPTShellLink : public win::IDispatch
{
public:
    // The path of a special folder (`Id`, a SHELLFOLDERS number) without a trailing backslash
    // into `sfPath`. 0 for a number the shell does not know or a folder that has no path, and
    // `sfPath` is then left as it was.
    virtual win::HRESULT GetSystemFolderPath(win::LONG hwnd, qint16 Id, QString &sfPath,
                                             win::LONG &result) = 0;

    // Writes the shortcut `LnkFile` to `ExeFile`. The working folder, arguments and icon are
    // set only when given; the description is the link file's title. 0 when either file name is
    // empty or the shortcut could not be written.
    virtual win::HRESULT CreateShellLink(const QString &LnkFile, const QString &ExeFile,
                                         const QString &WorkDir, const QString &ExeArgs,
                                         const QString &IconFile, win::LONG IconIdx,
                                         SHOWCMDFLAGS ShowCmd, win::LONG &result) = 0;

    // Reads the shortcut `LnkFile`. Each text comes back as a 255-character buffer: the text,
    // a NUL and blanks up to 255 characters (a text of 255 characters or more comes back
    // whole, followed by the NUL). 0 when the file is not a readable shortcut; out parameters
    // then keep what the caller passed.
    virtual win::HRESULT GetShellLinkInfo(const QString &LnkFile, QString &ExeFile,
                                          QString &WorkDir, QString &ExeArgs, QString &IconFile,
                                          win::LONG &IconIdx, win::LONG &ShowCmd,
                                          win::LONG &result) = 0;

protected:
    ~_cPTShellLink() = default;
};

} // namespace Shortcutter
