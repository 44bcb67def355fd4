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
#include <QStringList>

#include <vector>

namespace ModuleSlides {

// `folder` ends with a backslash; `name` is the file name with its extension. Returns true
// when the show was saved.
bool SaveSlideShowFile(const QString &folder, const QString &name);

// --- A show written with file references of the caller's choosing (the show packager) ---
// The loaded show's options and slides with, in place of each slide's file, sound and texture
// and of the show sound and the play list, the texts given here (a package names its files by
// bare names). The file is replaced only after its last line, so a failure leaves no half
// show. The play list section is written under the same rule as the editor's save.
struct ShowFileReferences
{
    QString soundFile;
    std::vector<QString> files, sounds, textures; // one per slide, in slide order
    QStringList playList;                         // one per play list entry
};
enum class ShowWriteFailure { None, Open, Header, Data };
// `error` receives the file error of a failure.
ShowWriteFailure WriteShowFileWithReferences(const QString &path, const ShowFileReferences &refs,
                                             int &error);

} // namespace ModuleSlides
