#include "MainViewFrm.h"

#include "CommonDialog.h"
#include "FileDrop.h"
#include "Forms.h"
#include "KeyPreview.h"
#include "MainModuleDrop.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "PictureBox.h"
#include "Timer.h"
#include "Toolbar.h"

#include <QApplication>
#include <QComboBox>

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
    connectMouseEvents();
    m_client->installEventFilter(this);
    // A drop anywhere on the window behaves the same.
    for (QWidget *target : {static_cast<QWidget *>(this), static_cast<QWidget *>(picFrame),
                            static_cast<QWidget *>(MainImage)})
        connect(forms::FileDrop::install(*target), &forms::FileDrop::OLEDragDrop, this,
                &MainViewFrm::MainImage_OLEDragDrop);

    CommonDialog1 = new forms::CommonDialog(this);
    forms::installKeyPreview(*this);

    TimerStart = new forms::Timer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setEnabled(false);
    TimerStart->setInterval(2);
    connect(TimerStart, &forms::Timer::Tick, this, &MainViewFrm::TimerStart_Timer);
    // The deferred dialogs' timer (MainViewFrmDeferred.cpp).
    buildPopupTimer();

    s_loading = this;
    Form_Load();
    s_loading = nullptr;
}

MainViewFrm::~MainViewFrm()
{
    releaseWindow();
}

void MainViewFrm::mnuTopmost_Click()
{
    const bool topmost = !mnuTopmost->checked();
    mnuTopmost->setChecked(topmost);
    MainModule::TopMostWindow = topmost;
    setTopmostState(topmost);
}

void MainViewFrm::SetNoTopmost()
{
    if (MainModule::TopMostWindow)
        setTopmostState(false);
}

void MainViewFrm::SetTopmost()
{
    if (MainModule::TopMostWindow)
        setTopmostState(true);
}

bool MainViewFrm::topmost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void MainViewFrm::setTopmostState(bool on)
{
    if (topmost() == on)
        return;
    // A change of window flags makes a new native window, hidden; the window stays where and
    // as it was.
    const bool shown = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    if (shown)
        show();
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
