#pragma once

// The package checksum: a text built from a packaged show and its slide files, stored as the
// last line of a player package's SETUP.LST. The player builds the same text from the
// installed package and plays only when both are non-empty and equal, so that a package whose
// show or slides were changed or lost after packaging does not run. It is a consistency check
// between the two programs, not a protection: anyone can rebuild it.
//
// Both sides call buildPackageChecksum with the files as the package holds them and read the
// stored text back with checksumFromSetupList; the constants below are the only copy of the
// algorithm's choices, so the two can never drift apart.

#include <QString>
#include <QStringList>

namespace ModuleSlides::checksum {

// The marker texts: the opening one, then those standing for a missing second slide, a texture
// name too short, a comment too short, and the closing one.
inline const QString OpeningMarker = QStringLiteral("PXPK3");
inline const QString NoSecondSlideMarker = QStringLiteral("N2S#");
inline const QString NoTextureMarker = QStringLiteral("NTX#");
inline const QString NoCommentMarker = QStringLiteral("NCM#");
inline const QString ClosingMarker = QStringLiteral("#PXPKEND");
// The character after the show's name.
inline constexpr char16_t NameSeparator = u'|';

// A file is sampled in two-byte chunks numbered from 1: the first byte of every chunk from
// FirstSampledChunk to LastSampledChunk goes into the text, and reading goes on to
// LastChunkRead. A file of fewer bytes than that needs cannot be sampled (an empty one gives an
// empty sample).
inline constexpr int FirstSampledChunk = 41;
inline constexpr int LastSampledChunk = 56;
inline constexpr int LastChunkRead = 60;

// How many slides give their initial, and how many leading characters of the first slide's
// texture name, of the show file name and of the show comment count.
inline constexpr int InitialSlides = 8;
inline constexpr int TexturePrefix = 3;
inline constexpr int ShowNamePrefix = 3;
inline constexpr int CommentPrefix = 6;

// The key of the checksum line in SETUP.LST; the line is the file's last.
inline const QString SetupListKey = QStringLiteral("Checksum=");

struct Input
{
    QStringList slideFiles; // Windows paths of the slide files, in show order, as read
    QString firstTexture;   // the first slide's texture as the show names it; empty: none
    QString showFileName;   // the show file's name with its extension, no folder
    QString showFilePath;   // the Windows path of the package's show file
    QString comment;        // the show comment
};

struct Result
{
    QString text;     // empty after a failure
    int location = 0; // the step that failed (0 to 15)
};

// Builds the checksum text. A show without slides, a slide file or the show file that is
// missing or unreadable, and a slide file too short to sample fail, with the step in
// `location`. Control characters of names never reach the text, so it always fits one line.
Result buildPackageChecksum(const Input &input);

// The checksum as a reader of SETUP.LST takes it: the text after the first "Checksum=" (exact
// case) to the end of the file, less the final line break. Empty when the key is missing.
QString checksumFromSetupList(const QString &fileText);

} // namespace ModuleSlides::checksum
