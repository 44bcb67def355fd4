// Shows the please-wait window, the copy progress window and the Select Language dialog one
// after the other, and offers buttons for the help and web page calls, so that a tester can
// look at them on screen. The windows run as in the main program, with the build's program
// folder as theirs.

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "ModuleLang.h"
#include "MsgBox.h"
#include "Platform.h"
#include "Pointer.h"
#include "WaitCopyFrm.h"
#include "WaitFrm.h"
#include "frmLanguage.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

namespace {

constexpr int waitShownFor = 4000;
constexpr int copyStep = 250;
constexpr int copyFiles = 24;

bool topMostWindow = false;

// The copy loop of a long copy, one file per tick, as the callers of the copy window run it.
void simulateCopy(const std::function<void()> &done)
{
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    progress.lblMsg->setText(
        QStringLiteral("Pictavo is copying %1 files, please wait...").arg(copyFiles));
    progress.ProgressBar1->setMaximum(copyFiles);
    progress.ProgressBar1->setValue(0);
    progress.show();
    auto *timer = new QTimer(qApp);
    timer->setInterval(copyStep);
    QObject::connect(timer, &QTimer::timeout, [timer, done] {
        WaitCopyFrm *window = forms::Form<WaitCopyFrm>::find();
        const bool finished =
            !window || window->ProgressBar1->value() >= window->ProgressBar1->maximum();
        if (window && !finished)
            window->ProgressBar1->setValue(window->ProgressBar1->value() + 1);
        if (finished || MainModule::CopyCancelled) {
            timer->stop();
            timer->deleteLater();
            forms::Form<WaitCopyFrm>::unload();
            forms::MsgBox(MainModule::CopyCancelled ? QStringLiteral("The copy was cancelled.")
                                                    : QStringLiteral("All files were copied."),
                          forms::vbInformation);
            if (done)
                done();
        }
    });
    timer->start();
}

void showWait(const std::function<void()> &done)
{
    WaitFrm &wait = forms::Form<WaitFrm>::get();
    wait.lblMsg->setText(QStringLiteral("Loading Pictavo, please wait..."));
    wait.show();
    QTimer::singleShot(waitShownFor, qApp, [done] {
        forms::Form<WaitFrm>::unload();
        if (done)
            done();
    });
}

void showLanguage()
{
    forms::Form<frmLanguage>::showModal();
    forms::setMousePointer(forms::vbDefault);
}

QPushButton *addButton(QWidget &panel, const QString &caption, const std::function<void()> &run)
{
    auto *button = new QPushButton(caption, &panel);
    panel.layout()->addWidget(button);
    QObject::connect(button, &QPushButton::clicked, run);
    return button;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    platform::initialise(QStringLiteral(PICTAVO_DEMO_PROGRAM_FOLDER "/WindowsDemo"));
    forms::initialise();
    forms::setAppTitle(QStringLiteral("Pictavo"));
    MainModule::initialiseAppPath();
    ModuleLang::LoadLanguageList();
    WaitCopyFrm::setTopMostOption(&topMostWindow);

    QWidget panel;
    panel.setWindowTitle(QStringLiteral("Pictavo windows"));
    auto *layout = new QVBoxLayout(&panel);
    layout->addWidget(new QLabel(QStringLiteral("Program folder: ") + MainModule::AppPath));
    ModuleHelp::InitHelp(win::HWND(panel.winId()));
    const win::HWND owner = win::HWND(panel.winId());

    addButton(panel, QStringLiteral("Show each window in turn"),
              [] { showWait([] { simulateCopy([] { showLanguage(); }); }); });
    addButton(panel, QStringLiteral("Please-wait window"), [] { showWait({}); });
    addButton(panel, QStringLiteral("Copy progress window"), [] { simulateCopy({}); });
    addButton(panel, QStringLiteral("Select Language"), [] { showLanguage(); });
    addButton(panel, QStringLiteral("Help contents"), [] { ModuleHelp::ShowHelpContents(); });
    addButton(panel, QStringLiteral("Help topic 10"), [] { ModuleHelp::ShowHelpTopic(10); });
    addButton(panel, QStringLiteral("README.HTM"), [owner] { MainModule::OpenReadmeHtml(owner); });
    addButton(panel, QStringLiteral("Pictavo web site"),
              [owner] { MainModule::OpenProductWebSite(owner); });
    addButton(panel, QStringLiteral("Check for upgrade"),
              [owner] { MainModule::CheckForUpgrade(owner); });
    addButton(panel, QStringLiteral("Mail support"), [owner] { MainModule::MailSupport(owner); });
    panel.show();

    const int result = application.exec();
    ModuleHelp::CloseHelp();
    forms::unloadAll();
    return result;
}
