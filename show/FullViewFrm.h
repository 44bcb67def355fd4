#pragma once

// The full-screen show window: one image shown alone (modal), or the loaded show played
// (modeless). Its caption is the one other programs look for: Pictavo_Pictavo_SS while it runs
// as the screen saver, Pictavo_Pictavo_FSV otherwise.
//
// This is the window's frame: it opens full screen, shows the image (or the show's first
// slide), plays a movie in its movie box (and starts it again at its end when the movie is
// marked to loop), closes on a key or a click, and ends the program after a command-line show
// when no main window is loaded. The slide changes, transitions, sounds and toolbar build on
// it.

#include "WindowFinder.h"

#include <QWidget>

class QLabel;

namespace forms {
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

    QLabel *Image1 = nullptr;
    forms::Timer *SlideTimer = nullptr;
    forms::Timer *TimerMouse = nullptr;
    // The box a movie slide plays in: measured in twips, hidden until a movie starts.
    forms::PictureBox *picMovie = nullptr;
    // Watches a playing movie once a second.
    forms::Timer *TimerLoopMovie = nullptr;

    // No timer moves on from the movie on screen (a single view, or a slide without a display
    // time of its own): the movie starts again each time it ends.
    bool MovieNoInterval = false;
    // The window is changing slides; the movie loop and FormUnload wait for it.
    bool SlideBusy = false;

    // Ends the running show: unloads the window unless it is changing slides or the pointer
    // says another operation is busy.
    void FormUnload();

    void TimerLoopMovie_Timer();

    // The picture shown now (empty when it could not be read).
    QString shownFile() const { return m_shownFile; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void showPicture(const QString &windowsPath);
    void startMovie();
    void closeMovie();

    platform::windowfinder::CaptionRegistration m_caption;
    QString m_shownFile;
    // The movie to start when the window first shows (it needs the window's full-screen size).
    QString m_movieFile;
    bool m_movieOpen = false;
    bool m_activated = false;
    bool m_unloaded = false;
};
