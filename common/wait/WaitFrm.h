#pragma once

// The please-wait window: a caption, a message and a blinking picture over a tiled background,
// shown while the program works inside one event (start-up, slow windows loading, printing).
// It does no work itself: the caller loads it, sets lblMsg, shows it modeless, lets window
// events run between its steps and unloads it at the end.
//
//     auto &wait = forms::Form<WaitFrm>::get();
//     wait.lblMsg->setText(QStringLiteral("Loading Pictavo, please wait..."));
//     wait.show();
//     forms::DoEvents();
//     ...
//     forms::Form<WaitFrm>::unload();

#include "TiledWaitWindow.h"

class QLabel;
class QTimer;

class WaitFrm : public TiledWaitWindow
{
    Q_OBJECT

public:
    WaitFrm();
    ~WaitFrm() override;

    QLabel *lblMsg = nullptr;    // the message
    QLabel *ImageShow = nullptr; // the visible blinking picture
    QLabel *ImageOn = nullptr;   // hidden holder of the "on" frame
    QLabel *ImageOff = nullptr;  // hidden holder of the "off" frame
    QTimer *TimerAnimate = nullptr;

    // Every 333 milliseconds: shows the other frame of the blink.
    void TimerAnimate_Timer();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();

    // Which frame was shown last: 0 the "on" frame (the first one shown), 1 the "off" frame.
    int m_toggle = 0;
};
