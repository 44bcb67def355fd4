#pragma once

// The readers of slide show files: LoadSlideShowFile reads a show of any version into the
// loaded show (ModuleSlides.h) and tells the user about old formats, limits and errors;
// GetSlideShowDescription reads only a show's comment.

#include <QString>

namespace rt {
class InputFile;
}

namespace ModuleSlides {

// Reads the show at `path` (a full Windows path). On success the show is the last one and the
// newest recent one, and ShowModified says whether it was an old format. A file that is
// refused or fails part-way leaves the loaded show cleared or read in part, and LastSlideShow,
// the recent list and ShowModified as they were. Returns true only for a file read whole (a
// show cut at the slide limit counts as read), so that callers never take a refused or partly
// read file for the show they will save over.
bool LoadSlideShowFile(const QString &path);

// Reads the play-list section of the open `file`, just after its marker line. Entries are
// resolved against `showFolder`; `kind` names the file in the message. Returns false when a
// read failed (the entries read so far stay, UsePlayList is not set).
bool ReadPlayList(rt::InputFile &file, const QString &showFolder, const QString &kind);

// The comment of a version 2.0 or 3.0 show (at most 400 characters); empty for any other file
// and on any failure, without a message.
QString GetSlideShowDescription(const QString &path);

// The path rule for sounds, textures and play-list entries: an absolute path whose file exists
// stays; else the show folder plus its file name when that exists; a relative path becomes the
// show folder plus the path. A file that cannot be found keeps its reference (a relative one
// made absolute), so that a later save does not lose it; the player skips it.
QString resolveShowPath(const QString &path, const QString &showFolder);

} // namespace ModuleSlides
