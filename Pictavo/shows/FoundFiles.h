#pragma once

// What the two search dialogs (Find Image(s) and Search For Duplicate Files) do with the file
// selected in their result list ListFiles: OpenFoundFile hands a movie or a sound to the media
// player (or an MP3 file to the user's MP3 program), imports a PCX or TGA file into the main
// window as the new unsaved image, and opens every other file there as an image, which closes
// the dialog; PreviewFoundFile (duplicate search only) shows an image or movie full screen
// and comes back to the dialog.
//
// Every program started gets the selected path as one argument, whatever blanks it holds.

#include <QString>

class QDialog;

namespace forms {
class ListBox;
}

namespace FoundFiles {

enum class Caller { FindImage, Duplicates };
enum class Kind { Movie, Sound, Import, Image };

// The kind of a path, from its ending in any case.
Kind kindOf(const QString &path);

void OpenFoundFile(QDialog &dialog, forms::ListBox &list, Caller caller);
void PreviewFoundFile(QDialog &dialog, forms::ListBox &list);

} // namespace FoundFiles
