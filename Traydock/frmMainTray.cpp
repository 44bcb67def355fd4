// The launcher's tray icon and its menu. The icon exists while the tray option is on and the
// desktop has a notification area; without one the window stays the only way in, and it says
// so. Qt's tray icon reports a double click and the context request; both are handed on as the
// two tray messages the launcher acts on.

#include "frmMain.h"

#include "Controls.h"
#include "LauncherModule.h"
#include "MenuArray.h"
#include "PopupMenu.h"
#include "TrayIcon.h"

#include <QCursor>
#include <QSystemTrayIcon>

void frmMain::GoSystemTray()
{
    if (m_trayIcon)
        return;
    if (!TrayIcon::available()) {
        lblNoTray->setText(QStringLiteral("This desktop has no System Tray: the launcher stays in "
                                          "this window."));
        lblNoTray->setVisible(true);
        fitToControls();
        return;
    }
    lblNoTray->setVisible(false);
    fitToControls();
    m_trayIcon = new QSystemTrayIcon(windowIcon(), this);
    m_trayIcon->setObjectName(QStringLiteral("TrayIcon"));
    m_trayIcon->setToolTip(windowTitle());
    connect(m_trayIcon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    trayMessage(TrayIcon::LeftDoubleClick);
                else if (reason == QSystemTrayIcon::Context)
                    trayMessage(TrayIcon::RightButtonUp);
            });
    m_trayIcon->show();
    // While the icon is there the window has no task-bar button.
    setAttribute(Qt::WA_X11NetWmWindowTypeUtility, true);
}

void frmMain::RemoveFromTray()
{
    lblNoTray->setVisible(false);
    fitToControls();
    if (!LauncherModule::SystemTray || !m_trayIcon)
        return;
    m_trayIcon->hide();
    delete m_trayIcon;
    setAttribute(Qt::WA_X11NetWmWindowTypeUtility, false);
}

void frmMain::trayMessage(int message)
{
    if (!LauncherModule::SystemTray || TrayBusy)
        return;
    TrayBusy = true;
    if (message == TrayIcon::LeftDoubleClick) {
        if (!isVisible() || isMinimized()) {
            mnuRefresh_Click();
            showNormal();
            raise();
            activateWindow();
        }
    } else if (message == TrayIcon::RightButtonUp) {
        activateWindow();
        mnuSysTrayShow->setEnabled(!isVisible());
        mnuSysTrayHide->setEnabled(isVisible());
        forms::PopupMenu(*this, *mnuSystemTray, forms::vbPopupMenuRightButton, mnuSysTrayStart);
    }
    TrayBusy = false;
}

void frmMain::mnuSysTrayShow_Click()
{
    mnuRefresh_Click();
    show();
}

void frmMain::mnuSysTrayHide_Click()
{
    hide();
}
