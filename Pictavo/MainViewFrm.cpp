#include "MainViewFrm.h"

#include "FileDrop.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "MainModule.h"
#include "MainModuleBackground.h"
#include "MainModuleCommandStates.h"
#include "MainModuleDrop.h"
#include "MainModuleOpen.h"
#include "MainModuleQuickFolders.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "Modal.h"
#include "ModuleHelp.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Process.h"
#include "Timer.h"
#include "Toolbar.h"
#include "WaitFrm.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

MainViewFrm *MainViewFrm::s_loading = nullptr;

MainViewFrm *MainViewFrm::current()
{
    if (MainViewFrm *window = forms::Form<MainViewFrm>::find())
        return window;
    return s_loading;
}

MainViewFrm::MainViewFrm()
{
    setObjectName(QStringLiteral("MainViewFrm"));
    setWindowTitle(QStringLiteral("Pictavo"));
    resize(640, 480);

    // The docked controls stack inside the client area, below the menu bar.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("MainViewClient"));
    setCentralWidget(m_client);

    buildMenus();
    // The quick toolbar is the top row, the main toolbar directly below it.
    buildQuickToolbar();
    buildMainToolbar();
    buildStatusBar();
    buildPictureArea();
    applyStatusBarOption();
    m_client->installEventFilter(this);
    // A drop anywhere on the window behaves the same.
    for (QWidget *target : {static_cast<QWidget *>(this), static_cast<QWidget *>(picFrame),
                            static_cast<QWidget *>(MainImage)})
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                &MainViewFrm::MainImage_OLEDragDrop);

    TimerStart = new forms::Timer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setEnabled(false);
    TimerStart->setInterval(1);
    connect(TimerStart, &forms::Timer::Tick, this, &MainViewFrm::TimerStart_Timer);

    s_loading = this;
    Form_Load();
    s_loading = nullptr;
}

MainViewFrm::~MainViewFrm()
{
    Form_Unload();
}

void MainViewFrm::buildQuickToolbar()
{
    Toolbar2 = new forms::Toolbar(m_client);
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
    connect(Toolbar2, &forms::Toolbar::ButtonClick, this, &MainViewFrm::Toolbar2_ButtonClick);
}

void MainViewFrm::Toolbar2_ButtonClick(forms::Button *button)
{
    const QString key = button->key();
    if (key == u"tFirst")
        mnuBrowseFirst_Click();
    else if (key == u"tBack")
        mnuBrowsePrevious_Click();
    else if (key == u"tNext")
        mnuBrowseNext_Click();
    else if (key == u"tLast")
        mnuBrowseLast_Click();
}

void MainViewFrm::Form_Load()
{
    ModuleHelp::InitHelp(win::HWND(winId()));
    forms::setTopmostHandler({[this] { SetNoTopmost(); }, [this] { SetTopmost(); }});
    m_recentListHooks = MainModule::installRecentListHooks();
    MainModule::UpdateQuickFolderTips();
    MainModule::ApplyMainBackground();
    MainModule::SetNoImageState();
    MainModule::UpdateRecentFilesMenu();
    MainModule::UpdateFavoriteFilesMenu();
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

void MainViewFrm::mnuFullScreen_Click()
{
    if (forms::isBusy() || MainModule::CurrentImageFile.isEmpty())
        return;
    MainModule::FullScreenFile = MainModule::CurrentImageFile;
    MainModule::ViewAnimatedGif = false;
    MainModule::SlideShowMode = false;
    forms::Form<FullViewFrm>::showModal(forms::AfterModal::Unload);
}

void MainViewFrm::mnuLast_Click(int index)
{
    if (index < 1 || index > 7)
        return;
    MainModule::OpenRecentFile(MainModule::RecentFiles[std::size_t(index)]);
}

void MainViewFrm::MainImage_OLEDragDrop(const forms::DataObject &data, int, int, int, double,
                                        double)
{
    MainModule::OpenDroppedFiles(data.files());
}

void MainViewFrm::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}
