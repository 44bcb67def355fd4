#pragma once

// The screen saver settings' reader and writer of the show that serves as the screen saver.
// The settings dialog passes the path it shows in lblCurrentFile and applies the returned
// state to its controls.

#include <QString>

#include <optional>

namespace ModuleSlides {

// What the screen saver settings dialog shows after a read.
struct SaverDialogState
{
    enum Background {
        Black,     // Option1
        White,     // Option2
        System,    // Option3
        DarkBlue,  // Option4
        DarkRed,   // Option5
        DarkBrown, // Option6
        Custom,    // OptionCustomColor
        KeepStored // OptionKeepBC
    };

    QString soundTab = QStringLiteral("Sound"); // lblSoundTab
    QString soundText;                          // lblSoundFile
    bool soundTextLeft = false;                 // lblSoundFile left-aligned, else centred
    bool soundOptionsEnabled = true;            // OptionYesSound and OptionNoSound
    bool yesSound = false;                      // OptionYesSound, else OptionNoSound
    bool random = false;                        // CheckRandom
    int intervalIndex = 4;                      // ComboInterval's entry (seconds minus 1)
    bool keepIntervals = false;                 // CheckKeepInt shown and checked
    Background background = Black;
    bool keepStoredVisible = false; // OptionKeepBC
    bool paintColor = false;        // lblColor gets `color`
    qint32 color = 0;
    // The file was read to its end: only such a show may be written back over its file.
    bool readWhole = false;
};

// Reads the show at `path` into the loaded show, without resolving slide sounds or textures
// and without touching the last show, the recent list or ShowModified. Returns the dialog's
// state; nothing when the file was refused (not a show, or an unknown version). `readWhole`
// tells whether the file was read whole: a file that failed part-way still fills the dialog,
// but must not be written back over.
std::optional<SaverDialogState> LoadSaverSlideShow(const QString &path, bool *readWhole = nullptr);

// Writes the loaded show to `path` as a version 3.0 file, every path as held. The file is
// replaced only when it was written whole. Returns true on success.
bool SaveSaverSlideShow(const QString &path);

} // namespace ModuleSlides
