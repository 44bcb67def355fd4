#include "MainViewFrm.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleQuickFolders.h"
#include "MainModuleSettings.h"
#include "Modal.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Process.h"
#include "Timer.h"
#include "Toolbar.h"
#include "WaitFrm.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

MainViewFrm::MainViewFrm()
{
    setObjectName(QStringLiteral("MainViewFrm"));
    setWindowTitle(QStringLiteral("Pictavo"));
    resize(640, 480);

    buildQuickToolbar();

    TimerStart = new forms::Timer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setEnabled(false);
    TimerStart->setInterval(1);
    connect(TimerStart, &forms::Timer::Tick, this, &MainViewFrm::TimerStart_Timer);

    Form_Load();
}

MainViewFrm::~MainViewFrm()
{
    Form_Unload();
}

void MainViewFrm::buildQuickToolbar()
{
    Toolbar2 = new forms::Toolbar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    auto &buttons = Toolbar2->buttons();
    buttons.add(0, QStringLiteral("COP"));
    buttons.add(0, QStringLiteral("tBack"));
    buttons.add(0, QStringLiteral("tNext"));
    buttons.add(0, QStringLiteral("FF"));
    for (int group = 0; group < 3; ++group) {
        buttons.add(0, QString(), QString(), forms::tbrSeparator);
        for (int n = group * 4 + 1; n <= group * 4 + 4; ++n)
            buttons.add(0, QStringLiteral("F") + QString::number(n));
    }
    buttons.add(0, QString(), QString(), forms::tbrSeparator);
    buttons.add(0, QStringLiteral("tFirst"));
    buttons.add(0, QStringLiteral("tLast"));
}

void MainViewFrm::Form_Load()
{
    ModuleHelp::InitHelp(win::HWND(winId()));
    forms::setTopmostHandler({[this] { SetNoTopmost(); }, [this] { SetTopmost(); }});
    MainModule::UpdateQuickFolderTips();
}

void MainViewFrm::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    forms::setTopmostHandler({});
    ModuleHelp::CloseHelp();
}

void MainViewFrm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first activation's duties wait until the window is up, as Windows activates a
    // window after showing it.
    if (!m_activated)
        QTimer::singleShot(0, this, &MainViewFrm::Form_Activate);
}

void MainViewFrm::Form_Activate()
{
    if (m_activated)
        return;
    m_activated = true;
    forms::Form<WaitFrm>::unload();
    if (MainModule::OfferDisplaySettings) {
        rt::Error error;
        const double task = rt::Shell(QStringLiteral("rundll32.exe shell32.dll,Control_RunDLL "
                                                     "desk.cpl,@0,3"),
                                      rt::vbNormalFocus, &error);
        if (task == 0)
            forms::MsgBox(QStringLiteral("An error occurred while trying to open the display "
                                         "properties dialog..."),
                          forms::vbOKOnly | forms::vbInformation);
        return;
    }
    TimerStart->setEnabled(true);
}

void MainViewFrm::TimerStart_Timer()
{
    TimerStart->setEnabled(false);
    if (MainModule::LoadStartTick != -1) {
        const qint64 elapsed = qint64(win::GetTickCount()) - MainModule::LoadStartTick;
        forms::MsgBox(QStringLiteral("Load Time: ") + QString::number(elapsed) +
                          QStringLiteral(" milliseconds..."),
                      forms::vbOKOnly | forms::vbInformation);
    }
}

void MainViewFrm::SetNoTopmost()
{
    if (MainModule::TopMostWindow)
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

void MainViewFrm::SetTopmost()
{
    if (MainModule::TopMostWindow)
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void MainViewFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
