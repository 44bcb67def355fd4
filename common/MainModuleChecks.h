#pragma once

// The start-up checks: the Windows version, a window search by caption, the sound and CD
// devices, the display's colour depth with the 256-colour notice, and the frame and caption
// sizes that window layout code needs in twips. Start-up runs them once; other routines read
// the facts they leave.

#include <QString>
#include <QtGlobal>

namespace MainModule {

extern qint32 PlatformId;         // the platform identifier Windows reports (2 = Windows NT)
extern bool OldWindowsNT;         // Windows NT with a major version below 4
extern bool HasWaveDevice;        // at least one wave output device
extern bool HasMidiDevice;        // at least one MIDI output device
extern bool HasCdAudio;           // a CD-ROM drive was found
extern bool Mode256Colors;        // the 256-colour precautions are in force
extern bool OfferDisplaySettings; // the main window opens Display Properties when it first shows
extern qint32 FrameWidth;         // twice a sizable window's side frame, twips
extern qint32 FrameHeight;        // twice a sizable window's top or bottom frame, twips
extern qint32 CaptionHeight;      // a window caption's height, twips

// Sets PlatformId and OldWindowsNT. A failing query leaves PlatformId 0 and OldWindowsNT false.
void DetectWindowsVersion();

// True when no top-level window of any program bears this caption (compared exactly).
bool IsWindowAbsent(const QString &caption);

// Sets HasWaveDevice, HasMidiDevice and HasCdAudio, and gives `cdRomDriveLetter` (the
// setting) the first CD-ROM drive ("E:") when it is empty; a drive already set stays.
void DetectMultimediaDevices(QString &cdRomDriveLetter);

enum class DisplayCheck {
    TooFewColors,  // below 256 colours: refused after the message; the program must end
    Passed,        // the program goes on
    NoticeStopped, // goes on; the user asked (Cancel) never to see the 256-colour notice again
};

// Reads the display's colour depth. Below 8 bits per pixel it closes the please-wait window
// and shows the refusal. At exactly 8 with the notice on (`color256Msg`) it sets
// Mode256Colors and, unless the program was started for the screen saver (`screenSaverStart`),
// asks whether Display Properties should be offered (the answer goes to DialogResult; Yes sets
// OfferDisplaySettings). Then, unless refused, it sets FrameWidth, FrameHeight and
// CaptionHeight. Keeping the Cancel answer is the caller's: each program keeps its own file.
DisplayCheck CheckDisplayColors(bool color256Msg, bool screenSaverStart);

// The height of a menu bar plus a caption, in twips.
qint32 GetMenuCaptionHeight();

// Puts the facts back to those of a Windows 98 machine with sound and a true-colour display.
void resetChecks();

} // namespace MainModule
