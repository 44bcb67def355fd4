#pragma once

// The copy progress window: a message, a progress bar and a Cancel button over a tiled
// background, shown by every long copy. It does no work itself: the caller loads it (which
// clears MainModule::CopyCancelled), sets lblMsg and the bar's range and value, shows it
// modeless, advances the bar after each item, lets window events run, tests cancelled()
// after each file, and unloads the window when it ends, finished or cancelled.
//
//     auto &progress = forms::Form<WaitCopyFrm>::get();
//     progress.lblMsg->setText(QStringLiteral("Pictavo is saving the slide show file, ..."));
//     progress.ProgressBar1->setMaximum(count);
//     progress.show();
//     for (...) {
//         ... copy one file ...
//         progress.ProgressBar1->setValue(progress.ProgressBar1->value() + 1);
//         forms::DoEvents();
//         if (WaitCopyFrm::cancelled())
//             break;
//     }
//     forms::Form<WaitCopyFrm>::unload();

#include "TiledWaitWindow.h"

class QLabel;
class QProgressBar;
class QPushButton;

class WaitCopyFrm : public TiledWaitWindow
{
    Q_OBJECT

public:
    WaitCopyFrm();
    ~WaitCopyFrm() override;

    QLabel *Image1 = nullptr;
    QLabel *lblMsg = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *CmdCancel = nullptr;

    // Takes one press: the button is disabled, and the flag set for the caller's loop.
    void CmdCancel_Click();

    // The caller's test after each file: Cancel, or the program's end (a signal's request waits
    // while a command runs, forms::endRequested). The end stops the copy as Cancel does and sets
    // MainModule::CopyCancelled, so that what reads the flag afterwards sees a cancelled copy;
    // the request is taken once the copy has returned.
    static bool cancelled();

    // The main window's always-on-top option (the main program points this at its
    // TopMostWindow setting; the other programs have no such option and leave it unset). When
    // it is on, the window goes to the top of the window order as it loads, so that it is not
    // left underneath the program's other windows; it is not made topmost itself.
    static void setTopMostOption(const bool *option);

    // The window was put at the top of the window order when it loaded.
    bool raisedOnLoad() const { return m_raised; }

protected:
    void firstShown() override;

private:
    void Form_Load();

    bool m_raised = false;
};
