#pragma once

// The file information command: everything the program shows about one image, sound or movie
// file, in the image information dialog frmImageInfo. Every window that offers a file
// information command calls ShowFileInfo.

#include <QString>

#include <optional>

namespace ModuleIO {

// How the dialog's picture changes for a kind of file.
enum class InfoPicture {
    Unchanged, // the dialog's own picture (images)
    IconFile,  // the icon file itself (.ICO)
    Sound,     // the dialog's stock sound picture
    Movie,     // the program's movie icon (resource 129)
};

// A row of the format table.
struct FileInfoFormat
{
    QString format;  // the format text, "Windows Bitmap (.BMP)"
    QString caption; // the dialog's caption; empty: unchanged ("Image Information")
    InfoPicture picture = InfoPicture::Unchanged;
};

// The row for a file, chosen by the end of its path without regard to case; nothing for an
// extension of no supported type. For .GIF the format text holds the file's first six
// characters, its signature ("GIF89a"), or ".GIF" when they cannot be read.
std::optional<FileInfoFormat> fileInfoFormat(const QString &path);

// The type name the system registers for the file's extension: the class that the extension's
// key names, and that class's own name ("JPEG Image"); "(This file type is not registered.)"
// when there is none.
QString registeredTypeName(const QString &path);

// How ShowFileInfo shows the dialog.
inline constexpr qint16 ShowInfoFromEditor = 1;     // the slide show editor's popup timer
inline constexpr qint16 ShowInfoFromThumbnails = 2; // the thumbnail browser's popup timer

// Fills frmImageInfo for a file and shows it. `callerCode` is kept in FileInfoCaller while the
// dialog is open; `width` and `height` are the picture's size in pixels when the caller knows
// it (0 or less when not). `showMode` 1 and 2 leave the dialog to the slide show editor's or
// the thumbnail browser's popup timer (PopupCode 1 or 2, and the window's forms::Timer named
// "TimerPopup" is enabled; when that window is not loaded the dialog is shown at once); any
// other value shows it modally before returning, and unloads it afterwards. An empty path,
// a path ending in a backslash or a colon, a file that cannot be found (hidden and system
// files are not searched for) and an unsupported type are refused with a message. Ends with
// the normal pointer.
void ShowFileInfo(const QString &path, qint16 callerCode, qint16 width, qint16 height,
                  qint16 showMode);

} // namespace ModuleIO
