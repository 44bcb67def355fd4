#pragma once

// The settings of the main program that the show player reads or writes while a show runs,
// kept in the show library: the library sits below the main program and cannot reach its
// settings. The main program copies its values in before it starts a show (and the toolbar's
// place back after the show window has gone); a program without those settings keeps the
// defaults.

#include <QString>
#include <QtGlobal>

namespace ShowPlayer {

struct Settings
{
    // The outside program that plays .MP3 files (a Windows path; empty: the media interface
    // plays them) and its name in messages.
    QString MP3Program;
    QString MP3Name = QStringLiteral("MP3 Player");
    // The CD-ROM drive of CD audio, "X:" or empty.
    QString CdRomDriveLetter;
    // Beep when a running show is paused or resumed.
    bool MakePauseSnd = false;
    // The show toolbar's top-left corner on the screen (twips), written when it unloads.
    qint32 ToolbarX = 0;
    qint32 ToolbarY = 0;
};

extern Settings settings;

// Puts the settings back to their defaults.
void reset();

} // namespace ShowPlayer
