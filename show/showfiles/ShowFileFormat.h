#pragma once

// The parts of the slide show file that both readers and both writers share: the header of
// each version, the 14 lines of a slide, and the lines of the version 3.0 header as written.

#include "ModuleSlides.h"

#include "FileIO.h"

namespace ModuleSlides::format {

// Reads the values of the header that follow the version line. False on a failed read, with
// the file's error.
bool readHeader30(rt::InputFile &file, ShowOptions &options);
bool readHeader15(rt::InputFile &file, ShowOptions &options);
bool readHeader1X(rt::InputFile &file, ShowOptions &options);

// Reads slide `index` after its file line.
bool readSlideRest(rt::InputFile &file, int index);

// Writes the magic, the version and the header with `soundLine` as line 4.
bool writeHeader(rt::OutputFile &file, const ShowOptions &options, const QString &soundLine);

// Writes one text value on its own line (quotes replaced, see QuoteStandIn).
bool writeText(rt::OutputFile &file, const QString &text);
bool writeNumber(rt::OutputFile &file, qint32 number);

// Writes the 14 lines of slide `index`: its file, sound and texture lines as given, the rest
// from the slide arrays.
bool writeSlide(rt::OutputFile &file, int index, const QString &fileLine, const QString &sound,
                const QString &texture);

// Writes the play list's marker line, its random flag and its two reserved lines; its sounds
// follow, a text each.
bool writePlayListStart(rt::OutputFile &file, const ShowOptions &options);

// The runtime's description of a file error, for the messages.
QString errorText(int error);

} // namespace ModuleSlides::format

namespace ModuleSlides::detail {

enum class ReadResult {
    Read,    // read whole (or cut at a limit, after the message)
    Refused, // not a show, or a version the program does not know
    Failed,  // the file could not be opened or a read failed part-way
};

// Reads a show as the editor's reader (saver false) or as the screen saver settings' reader
// does, with their messages. Clears the loaded show first. `oldFormat` is set when the user
// was told the file has an old format.
ReadResult readShow(const QString &path, bool saver, bool &oldFormat);

// A file error, or the message's second form when it has no text.
QString withError(int error);

} // namespace ModuleSlides::detail
