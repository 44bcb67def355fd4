#pragma once

// The state the full-screen show window shares with its timers, its toolbar and the windows
// that start it: the show flags through which they coordinate, the settings of the main program
// that the window reads (the show library sits below the main program, which fills them before
// it shows the window), and the links back to the slide show editor.
//
// One name for each value: the slide on screen is the window's CurrentSlide and a key kept for
// later is PendingShowKey. The toolbar keeps its own flags (frmToolbar).

#include <QString>
#include <QtGlobal>

#include <functional>

namespace ShowWindow {

// --- The show flags -----------------------------------------------------------------------------

// A slide is being loaded or drawn; keys, clicks and timers hold off while it is set.
extern bool ShowBusy;
// A key that arrived while the show was busy, replayed once the slide stands (0 none).
extern qint16 PendingShowKey;
// The next mouse move is not counted and shows no pointer (the move reported when a slide is
// drawn under a resting pointer).
extern bool IgnoreNextMouseMove;
// The path of the slide file on screen when the last show outside the screen saver closed.
extern QString LastShownSlide;

// --- What the main program supplies -------------------------------------------------------------

// The description display settings of one slide: its options string unpacked over the
// program's defaults.
struct DescriptionStyle
{
    qint16 mode = 0; // 0 none over the picture, 1 at a location, 2 scrolling from it
    qint16 location = 0;
    qint16 speed = 5;
    QString font = QStringLiteral("MS Sans Serif");
    qint16 size = 12;
    qint16 style = 0; // 0 regular, 1 italic, 2 bold, 3 bold italic
    qint32 foreColor = 0xFFFFFF;
    qint16 useBack = 0;
    qint32 backColor = -1; // -1: the slide's background colour
    qint16 border = 0;     // 0 none, 1 plain, 2 3D
    qint16 shadow = 0;
    qint16 shadowDistance = 0;
    qint16 shadowDirection = 3;
    qint32 shadowColor = 0;
};

struct Settings
{
    bool ResumeLastDisplayed = false; // the screen saver show resumes where it stopped
    qint16 ImageLastDisplayed = 0;    // ... at this slide
    qint16 MouseSensitivity = 5;      // mouse moves that end the screen saver show
    qint16 PasswordDelay = 0;         // 0 to 4: none, 5 s, 10 s, 30 s, 1 min
    bool DisableScreenSaver = false;  // the desktop's screen saver waits while a show runs
    bool TopMostWindow = false;       // the main window stays above others
    bool SlideShowFileExt = false;    // slide names are shown with their extensions
    bool SlideShowFilePath = false;   // ... and with their folders
    bool DescPreviewMode = false;     // the description options dialog previews its settings
    QString PreviewTexture;           // the texture of a single-slide preview
    // The settings file the resumed screen saver records its position in.
    QString SettingsFile;

    // Whether a font of that name is installed. Unset: the system's font database says.
    std::function<bool(const QString &family)> fontInstalled;

    // Unpacks a slide's description options string over the program's defaults. Unset: every
    // slide has mode 0 (no description over the picture).
    std::function<DescriptionStyle(const QString &options)> descriptionStyle;
};
extern Settings settings;

// The slide show editor behind a show started from it. Unset functions do nothing (a show from
// the command line or the screen saver has no editor).
struct EditorLink
{
    // The editor's slide list: its length, item text, selection and removal.
    std::function<int()> count;
    std::function<QString(int)> item;
    std::function<void(int, bool)> setSelected;
    std::function<void(int)> remove;
    // The editor's count label and show name label.
    std::function<void(const QString &)> setNumSlides;
    std::function<QString()> showName;
};
extern EditorLink editor;

// The main program's routine that fills `settings` and `editor` when a show window loads.
// Unset (the tests, a program without settings of its own): they stay as they are.
extern std::function<void()> prepare;
// The main program's routine that takes back what a show changed of its settings (the show
// toolbar's place and whether it is shown) when a show window unloads. Unset: nothing is taken.
extern std::function<void()> finished;

// Puts every flag, the settings and the editor link back to their start values.
void reset();

} // namespace ShowWindow
