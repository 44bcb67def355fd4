#include "MainViewFrm.h"

#include "CommonDialog.h"
#include "FileDrop.h"
#include "Forms.h"
#include "MainModuleDrop.h"
#include "MainModuleOpen.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrmWaiting.h"
#include "MenuArray.h"
#include "PictureBox.h"
#include "Timer.h"
#include "Toolbar.h"

#include <QApplication>
#include <QComboBox>

MainViewFrm *MainViewFrm::s_loading = nullptr;

namespace {

// A toolbar button as its tool tip names it, for the message of a command not built yet.
QString buttonName(const forms::Button &button)
{
    QString name = button.toolTipText();
    if (name.isEmpty())
        name = button.description();
    // "Show File Browser  (F10)" names its key after two blanks.
    const qsizetype key = name.indexOf(QStringLiteral("  "));
    return (key >= 0 ? name.left(key) : name).trimmed();
}

} // namespace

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
    qApp->installEventFilter(this);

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

void MainViewFrm::buildQuickToolbar()
{
    Toolbar2 = new forms::Toolbar(m_client);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    auto &buttons = Toolbar2->buttons();
    const auto button = [&buttons](const QString &key, const QString &description,
                                   const QString &tip) {
        forms::Button &added = buttons.add(0, key);
        added.setDescription(description);
        added.setToolTipText(tip);
    };
    const auto separator = [&buttons] {
        buttons.add(0, QString(), QString(), forms::tbrSeparator);
    };

    // The action list sits in the toolbar's first place; its index is the action number.
    forms::Button &actions = buttons.add(0, QStringLiteral("FA"), QString(), forms::tbrPlaceholder);
    actions.setDescription(QStringLiteral("Select Action"));
    actions.setWidth(1500);
    ComboFAction = new QComboBox(Toolbar2);
    ComboFAction->setObjectName(QStringLiteral("ComboFAction"));
    ComboFAction->setToolTip(QStringLiteral("Select action to perform."));
    ComboFAction->setFocusPolicy(Qt::ClickFocus);
    actions.setControl(ComboFAction);
    button(QStringLiteral("COP"), QStringLiteral("Image Currently Open"),
           QStringLiteral("Perform action on image currently open."));
    separator();
    button(QStringLiteral("FF"), QStringLiteral("Favorite Folder"),
           QStringLiteral("Favorite Folder"));
    for (int n = 1; n <= 12; ++n) {
        if (n % 4 == 1)
            separator();
        const QString name = QStringLiteral("Quick Folder ") + QString::number(n);
        button(QStringLiteral("F") + QString::number(n), name, name);
    }
    separator();
    button(QStringLiteral("tFirst"), QString(),
           QStringLiteral("View FIRST image in current folder."));
    button(QStringLiteral("tBack"), QString(),
           QStringLiteral("View PREVIOUS image in current folder."));
    button(QStringLiteral("tNext"), QString(),
           QStringLiteral("View NEXT image in current folder."));
    button(QStringLiteral("tLast"), QString(),
           QStringLiteral("View LAST image in current folder."));
    button(QStringLiteral("tBrowser"), QString(), QStringLiteral("Show File Browser  (F10)"));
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
    else if (key == u"tBrowser")
        mnuFileBrowser_Click();
    else
        MainViewFrmWaiting::sayNotAvailable(buttonName(*button),
                                            MainViewFrmWaiting::Waiting::QuickFolders);
}

void MainViewFrm::Toolbar1_ButtonClick(forms::Button *button)
{
    if (button->key() == u"Fullscreen")
        mnuFullScreen_Click();
    else
        MainViewFrmWaiting::sayNotAvailable(buttonName(*button),
                                            MainViewFrmWaiting::Waiting::Toolbar);
}

void MainViewFrm::Toolbar1_ButtonMenuClick(forms::ButtonMenu *entry)
{
    if (entry->key() == u"bmViewGif")
        mnuAnimatedGIF_Click();
    else if (entry->key() == u"bmImgInfo")
        mnuImageSize_Click();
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
