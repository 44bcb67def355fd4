#pragma once

// The slide show editor's writer: SaveSlideShowFile writes the loaded show as a version 3.0
// file and, with SaveSlides on, gathers the show's media into the show folder, under the copy
// progress window.
//
// The file is written to a temporary file and put in place only after its last line, so a
// Cancel or a failure leaves the old show whole; only a save that completed records the show
// (the editor's label, the last and recent shows) and clears ShowModified. Media are gathered
// only when they are files of the suite's own types (pictures and movies for slides, pictures
// for textures, sounds for sounds and the play list); two files of one name from different
// folders get different names in the show folder, and a copy that fails leaves the original
// path in the show.

#include <QString>

namespace ModuleSlides {

// `folder` ends with a backslash; `name` is the file name with its extension. Returns true
// when the show was saved.
bool SaveSlideShowFile(const QString &folder, const QString &name);

} // namespace ModuleSlides
