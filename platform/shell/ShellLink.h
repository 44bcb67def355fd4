#pragma once

// Shortcuts: the shell link object (CLSID_ShellLink with IShellLink and IPersistFile) and the
// shell link binary file format it reads and writes (.lnk files).
//
// The files are real shell links: a header, the link target's item id list, the LinkInfo with
// the volume and the local base path (or the network share), the string data (description,
// relative path, working folder, arguments, icon location) and the extra data blocks. Paths in
// the file are Windows paths, as the programs see them, so a shortcut made on Windows reads
// back here and one written here is read by Windows. The strings are written in UTF-16 (as
// Windows NT writes them). The ANSI fields (the LinkInfo's paths, the item ids' names) hold
// the text in the ANSI code page, Windows-1252, with a question mark for a character it lacks,
// and never UTF-8; where a name does not fit the code page, its Unicode twin beside the ANSI
// field keeps it whole. Reading takes ANSI bytes as Windows-1252 and prefers the Unicode twin
// where the file has one.
//
// The object's texts are QString whichever interface is asked for: IShellLinkA and
// IShellLinkW are one interface here, so no character of a path is lost on the way, and no
// text is cut to a caller's buffer size.
//
// Reading never trusts the file: every length and offset is checked against the bytes read, a
// file that is not a shell link, is cut short or has a field running past its end does not
// load (and changes nothing in the object), and a file larger than any shell link is refused
// unread.

#include "ComObjects.h"
#include "Files.h"
#include "SpecialFolders.h"
#include "WinTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace win {

inline constexpr CLSID CLSID_ShellLink{0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IShellLinkA{0x000214EE, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IShellLinkW{0x000214F9, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// IShellLink::GetPath flags.
inline constexpr DWORD SLGP_SHORTPATH = 0x1;   // short names are the long names here
inline constexpr DWORD SLGP_UNCPRIORITY = 0x2; // the network path when the link has one
inline constexpr DWORD SLGP_RAWPATH = 0x4;     // the target with its environment variables

// IShellLink::Resolve flags.
inline constexpr DWORD SLR_NO_UI = 0x1;
inline constexpr DWORD SLR_ANY_MATCH = 0x2;
inline constexpr DWORD SLR_UPDATE = 0x4;
inline constexpr DWORD SLR_NOUPDATE = 0x8;
inline constexpr DWORD SLR_NOSEARCH = 0x10;
inline constexpr DWORD SLR_NOTRACK = 0x20;
inline constexpr DWORD SLR_NOLINKINFO = 0x40;
inline constexpr DWORD SLR_INVOKE_MSI = 0x80;

class IShellLink : public IUnknown
{
public:
    // The target path: empty, with S_FALSE, for a link to something that is not a file (My
    // Computer, a printer). `findData`, when given, receives the target's attributes, times,
    // size and name as the link recorded them.
    virtual HRESULT GetPath(QString &file, WIN32_FIND_DATA *findData, DWORD flags) = 0;
    virtual HRESULT GetIDList(ITEMIDLIST &idList) = 0;
    virtual HRESULT SetIDList(const ITEMIDLIST &idList) = 0;
    virtual HRESULT GetDescription(QString &name) = 0;
    virtual HRESULT SetDescription(const QString &name) = 0;
    virtual HRESULT GetWorkingDirectory(QString &dir) = 0;
    virtual HRESULT SetWorkingDirectory(const QString &dir) = 0;
    virtual HRESULT GetArguments(QString &args) = 0;
    virtual HRESULT SetArguments(const QString &args) = 0;
    virtual HRESULT GetHotkey(WORD &hotkey) = 0;
    virtual HRESULT SetHotkey(WORD hotkey) = 0;
    virtual HRESULT GetShowCmd(int &showCmd) = 0;
    // The show command is stored as given; a starter treats values other than 3 (maximised)
    // and 7 (minimised) as normal.
    virtual HRESULT SetShowCmd(int showCmd) = 0;
    virtual HRESULT GetIconLocation(QString &iconPath, int &iconIndex) = 0;
    virtual HRESULT SetIconLocation(const QString &iconPath, int iconIndex) = 0;
    // The path the link file will have (or has), from which the relative path to the target is
    // worked out; by default the file the link is saved to.
    virtual HRESULT SetRelativePath(const QString &pathRel, DWORD reserved) = 0;
    // Finds the target again. A target that exists has its recorded attributes, times and size
    // brought up to date; a missing one is looked for by the relative path from the link's own
    // folder. With SLR_UPDATE a link loaded from a file that changed is saved back to it. A
    // target that cannot be found gives S_FALSE: no window is ever shown, so the answer is the
    // one the user's Cancel gives on Windows.
    virtual HRESULT Resolve(HWND hwnd, DWORD flags) = 0;
    // The target, made a full path when it lies on a drive (a network path is kept as given).
    // S_OK also for a target that does not exist yet; E_INVALIDARG for an empty path.
    virtual HRESULT SetPath(const QString &file) = 0;

protected:
    ~IShellLink() = default;
};
using IShellLinkA = IShellLink;
using IShellLinkW = IShellLink;

} // namespace win

namespace platform::shelllink {

// The link flags of the header.
namespace flags {
inline constexpr win::DWORD HasLinkTargetIDList = 0x1;
inline constexpr win::DWORD HasLinkInfo = 0x2;
inline constexpr win::DWORD HasName = 0x4;
inline constexpr win::DWORD HasRelativePath = 0x8;
inline constexpr win::DWORD HasWorkingDir = 0x10;
inline constexpr win::DWORD HasArguments = 0x20;
inline constexpr win::DWORD HasIconLocation = 0x40;
inline constexpr win::DWORD IsUnicode = 0x80;
inline constexpr win::DWORD ForceNoLinkInfo = 0x100;
inline constexpr win::DWORD HasExpString = 0x200;
inline constexpr win::DWORD HasExpIcon = 0x4000;
} // namespace flags

// The volume a local target lies on.
struct VolumeId
{
    win::UINT driveType = 0; // GetDriveType numbers
    win::DWORD serialNumber = 0;
    QString label;

    bool operator==(const VolumeId &) const = default;
};

// Everything a shell link file holds that the object uses; the rest is kept as read.
struct LinkData
{
    win::DWORD linkFlags = 0; // as read; writing sets the presence flags itself
    win::DWORD fileAttributes = 0;
    win::FILETIME creationTime;
    win::FILETIME accessTime;
    win::FILETIME writeTime;
    win::DWORD fileSize = 0;
    qint32 iconIndex = 0;
    qint32 showCommand = 1; // SW_SHOWNORMAL
    win::WORD hotKey = 0;

    // The item ids of the target, each without its size field; empty when there are none.
    QList<QByteArray> idList;

    // LinkInfo: present when a local base path or a network share is.
    bool hasVolumeId = false;
    VolumeId volumeId;
    QString localBasePath;
    QString netName;    // "\\server\share" of a network target
    QString deviceName; // the drive letter it was mapped to ("Z:"), when any
    QString commonPathSuffix;

    // The string data; an empty text is one the file does not have.
    QString description;
    QString relativePath;
    QString workingDirectory;
    QString arguments;
    QString iconLocation;

    // Extra data: the targets with environment variables of the two expandable-string blocks,
    // and every other block (with its size and signature) as read.
    QString environmentTarget;
    QString iconEnvironmentTarget;
    QList<QByteArray> otherExtraData;
};

// The target path a link gives: the LinkInfo's path (the network path first with
// SLGP_UNCPRIORITY), else the path of the item id list, else the environment block's target.
// Empty when none of them names a file-system path.
QString targetPath(const LinkData &link, win::DWORD getPathFlags = 0);

// The file-system path of an item id list as this format stores it (My Computer, a drive, then
// folders and files); empty when the list names something else.
QString pathFromIdList(const QList<QByteArray> &idList);

// Item ids as Windows writes them into the item id list of a file-system target: My Computer,
// a drive ("C:\"), and a folder or file entry. An entry carries its name (in the item's ANSI
// field, in Windows-1252 with question marks, and whole in its Unicode extension), its size,
// attributes and times (kept in the item as local FAT date and time).
QByteArray myComputerItem();
QByteArray driveItem(const QString &root);
struct EntryFacts
{
    QString name;
    bool isFolder = false;
    win::DWORD size = 0;
    win::WORD attributes = 0;
    win::FILETIME creationTime;
    win::FILETIME accessTime;
    win::FILETIME writeTime;
};
QByteArray entryItem(const EntryFacts &entry);

// Reads the bytes of a shell link file. False, leaving `link` alone, for bytes that are not a
// whole, well-formed shell link.
bool parse(const QByteArray &bytes, LinkData &link);

// The bytes of a shell link file. Writes the sections the data has and always the strings in
// UTF-16.
QByteArray serialize(const LinkData &link);

// The largest file taken for a shell link.
inline constexpr qint64 maximumFileSize = 4 * 1024 * 1024;

// A new shell link object, for CoCreateInstance.
win::HRESULT createObject(win::IUnknown *outer, const win::IID &iid, void **object);

} // namespace platform::shelllink
