#pragma once

// The main viewing window. This is its frame: the window that start-up opens, with the quick
// toolbar (favourite and quick folder buttons), the one-shot start timer, help ownership, the
// first-activation duties (closing the please-wait window, offering Display Properties) and the
// always-on-top pair. The picture display, menus and commands build on it.

#include <QMainWindow>

namespace forms {
class Timer;
class Toolbar;
} // namespace forms

class MainViewFrm : public QMainWindow
{
    Q_OBJECT

public:
    MainViewFrm();
    ~MainViewFrm() override;

    // The quick toolbar: position 4 is the favourite folder ("FF"), 6 to 9, 11 to 14 and 16 to
    // 19 the quick folders 1 to 12 ("F1" to "F12"); 5, 10 and 15 are separators.
    forms::Toolbar *Toolbar2 = nullptr;
    // The one-shot start timer, enabled at the first activation.
    forms::Timer *TimerStart = nullptr;

    void Form_Activate();
    void TimerStart_Timer();
    void SetNoTopmost();
    void SetTopmost();

    // The first activation's duties are done.
    bool activated() const { return m_activated; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void buildQuickToolbar();

    bool m_activated = false;
    bool m_unloaded = false;
};
