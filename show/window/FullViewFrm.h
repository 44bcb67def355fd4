#pragma once

// The full-screen show window: one image shown alone (modal), or the loaded show played
// (modeless, so the slide show editor or the thumbnail browser stays usable under it). Its
// caption is the one other programs look for: Pictavo_Pictavo_SS while it runs as the screen
// saver, Pictavo_Pictavo_FSV otherwise.
//
// The window's code is split by topic: FullViewFrm.cpp (load, first display, ending and
// closing), FullViewFrmTimer.cpp (the slide step and the pointer and password timers),
// FullViewFrmLayout.cpp (background, texture, loading, fitting and placing a picture),
// FullViewFrmKeys.cpp, FullViewFrmMouse.cpp and FullViewFrmDescription.cpp. The sounds, the
// movies and animated GIFs, the description scroll, the floating toolbar and the pause overlay
// live in files of their own and are reached through `companions`.

#include "ScreenSaverInhibit.h"
#include "ShowWindowState.h"
#include "SlideOrder.h"
#include "WindowFinder.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

class QLabel;

namespace forms {
class ImageControl;
class PictureBox;
class Timer;
} // namespace forms

class FullViewFrm : public QWidget
{
    Q_OBJECT

public:
    FullViewFrm();
    ~FullViewFrm() override;

    inline static const QString SaverCaption = QStringLiteral("Pictavo_Pictavo_SS");
    inline static const QString ViewCaption = QStringLiteral("Pictavo_Pictavo_FSV");

    // --- Controls ---------------------------------------------------------------------------

    // The background: the slide's colour and its tiled texture.
    forms::PictureBox *picBackground = nullptr;
    // The texture's holder while it is tiled.
    forms::PictureBox *picTile = nullptr;
    // The picture, at the size it is shown.
    forms::ImageControl *Image1 = nullptr;
    // An animated GIF plays here.
    QLabel *Gif89a1 = nullptr;
    // The transition surfaces: the new picture at its shown size, and the place it goes to.
    forms::PictureBox *picTranSource = nullptr;
    forms::PictureBox *picTranDest = nullptr;
    // The description label, its shadow, its frames and its back box, front to back.
    QLabel *lblDescription = nullptr;
    QLabel *lblDropShadow = nullptr;
    QLabel *lblDesc3D = nullptr;
    QLabel *lblDescBorder = nullptr;
    QLabel *lblDescBack = nullptr;

    forms::Timer *SlideTimer = nullptr;
    forms::Timer *TimerMouse = nullptr;
    forms::Timer *TimerPass = nullptr;
    forms::Timer *TimerDesc = nullptr;

    // --- The window's variables, shared with its timers ----------------------------------------

    qint16 CurrentSlide = 0;     // the slide on screen
    int RandomSlideCount = 0;    // filled slide entries, for the random order
    QString SlidePath;           // the slide being loaded, joined to the show's folder
    QString SlideCaption;        // the slide's name as shown
    qint16 SlidePlacement = 0;   // the position code in use (9 already drawn)
    QString CurrentTexture;      // upper-cased texture now tiled, empty for none
    bool TimerWasPaused = false; // the slide timer was paused when the step began
    bool LoadFailed = false;     // the first picture did not load
    QString LoadErrorText;       // ... and why
    QString LastDescOptions;     // the options string of the description last set up
    qint16 DescDirX = 1;         // the description's scroll direction
    qint16 DescDirY = 0;
    QPoint ShadowStep{1, 1}; // one pixel of shadow offset, signed by its direction
    // The picture box of the movie, shown over the picture while a movie slide plays.
    forms::PictureBox *picMovie = nullptr;
    forms::Timer *TimerLoopMovie = nullptr;
    // No timer moves on from the movie on screen: it starts again each time it ends (the movie
    // companion watches it on TimerLoopMovie).
    bool MovieNoInterval = false;

    // --- Events and public routines --------------------------------------------------------------

    // Ends the running show: unloads the window unless it is busy, when it only stops a
    // running transition.
    void FormUnload();
    // The show's keys (virtual-key codes); the shift state is not looked at.
    void Form_KeyDown(qint16 &keyCode, qint16 shift);
    void ShowGotoNum();
    void ShowSearchDlg();
    void ShowFilenamesMsg();
    // The mouse: button state 1 left, 2 right, 4 middle (3 both left and right).
    void Form_MouseMove(int button, int shift, double x, double y);
    void Image1_MouseDown(int button, int shift, double x, double y);
    // The slide step.
    void SlideTimer_Timer();
    void TimerMouse_Timer();
    void TimerPass_Timer();
    // Shows or hides the description of the slide on screen.
    void ShowSlideDescription();

    // The description settings of the slide on screen (the description scroll reads them).
    const ShowWindow::DescriptionStyle &descriptionStyle() const { return m_descStyle; }

    // The picture shown now (empty when none could be read).
    QString shownFile() const { return m_shownFile; }
    // The size slides are laid out for, in pixels: the screen's, which the window covers.
    QSize windowSize() const;

    // --- Sounds, movies, the toolbar, the pause overlay and the description scroll ------------
    //
    // They have files of their own; the window calls them here. The start values
    // (FullViewFrmCompanions.cpp) play movies through PlayMovieFile and leave the rest silent.
    struct Companions
    {
        std::function<void(qint16 slide)> startShowSound; // the window's load
        std::function<void(qint16 slide)> slideSound;     // each slide step
        std::function<void()> stopSounds;                 // the window's unload
        std::function<void()> closeMovie;                 // each slide step and the unload
        // A movie slide, or a movie shown alone; false when it could not be opened.
        std::function<bool(qint16 slide, qint16 placement)> playMovieSlide;
        std::function<bool(const QString &path, qint16 placement, bool enlarge, bool shrink)>
            playMovie;
        // An animated GIF in Gif89a1; false when it cannot be played.
        std::function<bool(QLabel &target, const QString &path)> playAnimatedGif;
        std::function<void()> stopAnimatedGif;
        // The floating toolbar: shown at the load (false: it failed), the strips of each slide,
        // its unload, whether it is on screen and in use, its frame for the pointer timer, and
        // the end of a button's highlight when the mouse moves over the show.
        std::function<bool(const QString &caption, const QString &description)> showToolbar;
        std::function<void()> toolbarLoading;
        std::function<void(const QString &caption, const QString &description)> toolbarSlide;
        std::function<void()> unloadToolbar;
        std::function<bool()> toolbarInUse;
        std::function<QRect()> toolbarFrame;
        std::function<void()> toolbarHoverOff;
        // P and Pause once the show is not busy and the slide timer has an interval.
        std::function<void()> pauseKey;
        // A description was set up in full (its place, directions and shadow step are new),
        // and one tick of the description scroll.
        std::function<void()> descriptionPlaced;
        std::function<void()> descriptionTick;
    };
    Companions companions;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    // The first slide or the picture drawn; false when the show ended meanwhile.
    bool drawFirstSlide();
    void Form_QueryUnload(bool &cancel);
    void Form_Unload();
    void installCompanions();

    // Layout (FullViewFrmLayout.cpp).
    void setBackground(qint16 colourCode, qint32 custom);
    void slideTexture(const QString &texture);
    bool tile(const QString &texture);
    // Loads a still picture at the size it will be shown: recorded in LoadFailed and
    // LoadErrorText (and false) when it cannot be read.
    bool loadPicture(const QString &windowsPath, bool shrink, bool enlarge);
    // The picture decoded ahead for this file, when it is what loadPicture would make.
    bool takePrefetchedPicture(const QString &windowsPath, bool shrink, bool enlarge);
    void showPicture(const QImage &picture, QSize shown, const QString &windowsPath);
    void placePicture(qint16 placement, QPoint custom);
    void placeGif(qint16 placement, QPoint custom);
    bool runTransition(qint16 number);
    void reveal();
    QPoint twips(QPoint pixels) const;

    // Timers (FullViewFrmTimer.cpp).
    bool slideFilled(int index) const;
    void armSlideTimerAtStart();
    QString captionOf(const QString &path) const;
    void writeSlideTexts();
    void slideLoadFailed(const QString &error);

    // Keys (FullViewFrmKeys.cpp).
    bool showIsBusy() const;
    void slideStepTo(int index);
    void dialogFrame(const std::function<void()> &dialog);
    void pauseOrResume();
    void removeCurrentPicture();

    void parseDescOptions();

    // Pointer.
    void showPointer();
    void hidePointer();
    int boxWithPointer(const std::function<int()> &box);

    platform::windowfinder::CaptionRegistration m_caption;
    platform::screensaver::Inhibition m_inhibition;
    SlideOrder::SaverMouseCount m_saverMouse;
    QString m_shownFile;
    // The movie or animated GIF the first display starts.
    QString m_movieFile;
    QString m_gifFile;
    // The picture loaded for the first display (a single view or the first slide).
    QImage m_firstPicture;
    bool m_movieOpen = false;
    bool m_activated = false;
    bool m_unloaded = false;
    bool m_timerStopped = false;
    bool m_shrink = false;
    bool m_enlarge = false;
    // The slide's description settings, unpacked from its options string.
    ShowWindow::DescriptionStyle m_descStyle;
};
