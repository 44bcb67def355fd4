#pragma once

// The pause overlay: a small box in the middle of the screen that says for one second that the
// running show has just been paused or resumed, and goes at once on any key or mouse button.
// It only reports: pausing is the show window's stopping of its slide timer.

#include <QWidget>

#include <functional>

class QLabel;

namespace forms {
class Timer;
}

class frmPaused : public QWidget
{
    Q_OBJECT

public:
    frmPaused();

    inline static const QString PausedText = QStringLiteral("Paused...");
    inline static const QString ResumedText = QStringLiteral("Resumed...");

    QLabel *Label1 = nullptr;
    QLabel *lblMsg = nullptr;
    QLabel *lblMsg2 = nullptr;
    forms::Timer *TimerPause = nullptr;

    // The P and Pause keys of the show window once it is not busy: with no time on the slide
    // (the slide timer's interval is 0) the "Pause key has been disabled." notice; otherwise a
    // beep when the settings ask for one, the slide timer switched off or on, the toolbar's pause
    // button changed, and the overlay shown modally until it goes. `timerMouse` is off while a
    // box is up.
    static void PauseKey(forms::Timer &slideTimer, forms::Timer &timerMouse, bool showToolbar);

    // Shows the overlay modally, saying "Resumed..." or the design's "Paused...".
    static void ShowOverlay(bool resumed);

    // The system's default beep of MakePauseSnd; tests listen in here.
    inline static std::function<void()> beep;

    void Form_Activate();
    void TimerPause_Timer();
    void Form_QueryUnload();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_captured = false;
};
