#pragma once

// The floating "Navigator" toolbar of a running slide show: six picture buttons (first, last,
// previous, next, stop, pause or resume) and two strips, the slide's file name and its
// description. The buttons do nothing of their own: each hands its key to the show window's
// key handler, so a click and the key behave alike; stop ends the show. A click on the
// description opens the slide description editor over the slide show editor. Closing the
// toolbar asks whether the show should stop showing it for good. Its place on the screen is
// kept in ShowPlayer::settings (ToolbarX, ToolbarY) from one show to the next.
//
// The show window drives it through the static entry points: ShowToolbar when it loads,
// ShowLoading and ShowSlide at every slide, SetPaused when the show is paused or resumed,
// UnloadToolbar when it unloads.

#include "Hook.h"

#include <QIcon>
#include <QWidget>

#include <functional>

namespace forms {
class Label;
class Timer;
} // namespace forms

class QLabel;

class frmToolbar : public QWidget
{
    Q_OBJECT

public:
    frmToolbar();
    ~frmToolbar() override;

    inline static const QString NoDescription = QStringLiteral(">> No Description Available <<");
    inline static const QString LoadingNextSlide = QStringLiteral(">> Loading Next Slide <<");

    // What the toolbar needs of the show window; set by ShowToolbar.
    struct Show
    {
        // The show window's key handler (key code and shift state, by reference).
        std::function<void(qint16 &keyCode, qint16 &shift)> keyDown;
        // Ends the show (only cuts a running transition short while the window is busy).
        std::function<void()> formUnload;
        // Gives the show window the keyboard focus.
        std::function<void()> setFocus;
        // The show window's slide timer and pointer-hiding timer (the close question stops both
        // and starts them again).
        forms::Timer *slideTimer = nullptr;
        forms::Timer *timerMouse = nullptr;
    };

    // The show's view of the toolbar: the flags the show window, the slide timer and the
    // pointer timer share with it.
    inline static bool ToolbarClosed = false;       // closed by the user during this show
    inline static bool ConfirmToolbarClose = false; // a close asks the user first

    // The show window's load: shows the toolbar modeless above everything, sized and filled by
    // the show's ShowFilenames and ShowDescription options, for the slide named `caption` with
    // `description`. False when it could not be set up (the show window reports that).
    static bool ShowToolbar(const Show &show, const QString &caption, const QString &description);
    // The slide step: the strips say the next slide is loading, then show the new slide.
    static void ShowLoading();
    static void ShowSlide(const QString &caption, const QString &description);
    // The pause key: the pause button shows "resume" while the show is paused.
    static void SetPaused(bool paused);
    // The show window's unload: closes the toolbar without a question, keeping its place.
    static void UnloadToolbar();
    // The show window's mouse move: the six hover frames go.
    static void HideHoverFrames();
    // The toolbar on screen and in use, and its frame (pixels) for the pointer timer.
    static bool inUse();
    static QRect frameOnScreen();

    // The status strip's text for a slide caption: longer than 30 characters, "..." and its
    // last 30.
    static QString statusText(const QString &caption);

    // The pictures of the program's resources: 116 first (arrow down), 117 last (arrow up),
    // 118 previous (arrow left), 119 next (arrow right), 120 stop (red light), 140 resume
    // (amber light), 141 pause (green light). The desktop's icon theme gives them where it has
    // the role; otherwise the program's own drawing does, so a button is never blank.
    static QIcon buttonPicture(int resource, bool useTheme = true);

    QLabel *Label1 = nullptr;
    forms::Label *ImageStart = nullptr;
    forms::Label *ImageEnd = nullptr;
    forms::Label *ImagePrevious = nullptr;
    forms::Label *ImageNext = nullptr;
    forms::Label *ImageStop = nullptr;
    forms::Label *ImagePause = nullptr;
    QLabel *lblStart = nullptr;
    QLabel *lblEnd = nullptr;
    QLabel *lblPrevious = nullptr;
    QLabel *lblNext = nullptr;
    QLabel *lblStop = nullptr;
    QLabel *lblPause = nullptr;
    QLabel *lblMsg = nullptr;
    forms::Label *lblStatus = nullptr;
    forms::Label *lblDescription = nullptr;

    // Shows a slide's description, or the notice that it has none.
    void showDescription(const QString &description);

    void Form_Load();
    void Form_KeyDown(qint16 &keyCode, qint16 &shift);
    void ImageStart_Click();
    void ImageEnd_Click();
    void ImagePrevious_Click();
    void ImageNext_Click();
    void ImagePause_Click();
    void ImageStop_Click();
    void lblDescription_Click();
    // The pointer over a picture: its hover frame alone; over anything else: no frame.
    void hoverFrame(QLabel *frame);
    // The close question; false when the close is cancelled.
    bool Form_QueryUnload();
    void Form_Unload();

    // The routine a click on the description runs, installed by the slide show editor while it
    // is loaded. Optional: a show started from the command line or by the screen saver has no
    // editor behind it, and there the click does nothing.
    inline static platform::Hook<void()> descriptionEditor{platform::HookPolicy::Optional,
                                                           "frmToolbar::descriptionEditor"};

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void sendKey(qint16 keyCode);
    void setPauseLook(bool paused);

    Show m_show;
    bool m_unloaded = false;
};
