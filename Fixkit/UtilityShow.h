#pragma once

// The utility's loaded show and the routines that read, merge, list and write it.
//
// The loaded show is the show library's one (ModuleSlides: the per-slide arrays, SlideCount,
// the play list and the options), used here as the utility's own record: the utility runs
// alone in its process, so nothing else shares it. Unlike the main program, which keeps slide
// paths relative to the show's folder, the utility holds every path absolute: right after a
// read the show's folder is put in front of every slide, texture, sound and play-list path that
// holds no colon. A show the utility writes therefore names every file by its full path.
//
// The readers differ from the main program's where the utility's purpose asks for it: they
// accept only "Version 2.0" and "Version 3.0" files, make the slide files absolute too, and do
// not test whether the slides' sounds and textures exist (a show whose files have moved is
// exactly what the path editor is for). A play-list entry that cannot be found keeps its
// reference, as the main program keeps it, so that a merge does not drop sounds whose folder the
// path editor is about to put right.
//
// Every message bears the utility's title. No routine lets a failure reach its caller: each
// reports it and gives its outcome.

#include <QString>
#include <QStringList>

namespace UtilityShow {

// How a read ended.
enum class ReadOutcome {
    Whole,   // read to its end, or cut at a limit after the message
    Refused, // not a slide show, or a version the utility does not read
    Failed,  // the file could not be opened, or a read failed part-way
};

struct ReadReport
{
    ReadOutcome outcome = ReadOutcome::Failed;
    // The file began with the magic line and a version line, which is `version`.
    bool magicRead = false;
    QString version;
};

// True while everything opened and appended since the last open was read whole. A merge that
// is not whole never replaces an existing file.
extern bool ShowReadWhole;

// Replaces the loaded show's slides and play list by those of the file (the options as far as
// the file is read), then makes every path absolute. SlideCount is left to the caller.
ReadReport ReadShowForEdit(const QString &path);

// Adds the file's slides and play-list entries after those held (its options are dropped) and
// makes the paths of every held slide absolute against the file's folder. SlideCount grows
// with each slide read.
ReadReport ReadShowToAppend(const QString &path);

// The number of slides from index 0 up to the first empty slide file.
int countSlides();

// "Zero slides", "One slide", or the count with thousands separators and " slides".
QString slidesText(int count);

// Writes the loaded show as a version 3.0 file at folder + name, every path as held, through
// the layer's atomic writer: a failure leaves no partial file and any earlier file whole.
// On success the new file becomes LastSlideShow. Returns whether the file was written.
bool WriteShowFile(const QString &folder, const QString &name);

// The file-name listing of the loaded show, one line per entry, for the listing options of
// UtilityModule.
QStringList FileListing();

// --- The path editor's work on copies of the show's paths -----------------------------------

struct PathSet
{
    QStringList slides;   // SlideFile, 0 to SlideCount - 1
    QStringList textures; // SlideTexture
    QStringList sounds;   // SlideSound
    QStringList playList; // PlayList, 0 to PlayListCount - 1
};

// The loaded show's paths, and putting them back.
PathSet copyPathsFromShow();
void copyPathsToShow(const PathSet &paths);

// The distinct folders, without regard to case, in order of first appearance.
QStringList slideFolders(const PathSet &paths);
QStringList textureFolders(const PathSet &paths);
QStringList soundFolders(const PathSet &paths);

// Replaces `oldFolder` at the start of every path that begins with it, letters compared
// without regard to case, by `newFolder`; the rest of each path stays as it was. The texts are
// compared and replaced as plain text (no character has a special meaning). An empty
// `oldFolder` changes nothing. Returns the number of paths changed.
int replaceFolder(PathSet &paths, const QString &oldFolder, const QString &newFolder);

// Puts the loaded show and the module back to their start values (every number 0, every flag
// false, every text empty).
void reset();

} // namespace UtilityShow
