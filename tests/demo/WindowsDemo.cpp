// Shows the please-wait window, the copy progress window and the Select Language dialog one
// after the other, and offers buttons for the help and web page calls, so that a tester can
// look at them on screen. The windows run as in the main program, with the build's program
// folder as theirs.

#include "Controls.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleWeb.h"
#include "ModuleHelp.h"
#include "ModuleLang.h"
#include "MsgBox.h"
#include "Platform.h"
#include "Pointer.h"
#include "Twips.h"
#include "WaitCopyFrm.h"
#include "WaitFrm.h"
#include "frmLanguage.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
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

// One column of buttons under the program folder's line, each running its window.
struct DemoButton
{
    QString caption;
    std::function<void()> run;
};

void addButtons(QWidget &panel, const QList<DemoButton> &buttons)
{
    constexpr int left = 120;
    constexpr int width = 4800;
    constexpr int height = 375;
    constexpr int step = 450;
    int top = 480;
    for (const DemoButton &entry : buttons) {
        QPushButton *button =
            forms::button(panel, nullptr, entry.caption, {left, top, width, height});
        QObject::connect(button, &QPushButton::clicked, entry.run);
        top += step;
    }
    panel.setFixedSize(forms::pixelsFromTwips(2 * left + width), forms::pixelsFromTwips(top + 120));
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
    forms::label(panel, nullptr, QStringLiteral("Program folder: ") + MainModule::AppPath,
                 {120, 120, 4800, 255});
    ModuleHelp::InitHelp(win::HWND(panel.winId()));
    const win::HWND owner = win::HWND(panel.winId());

    addButtons(
        panel,
        {
            {QStringLiteral("Show each window in turn"),
             [] { showWait([] { simulateCopy([] { showLanguage(); }); }); }},
            {QStringLiteral("Please-wait window"), [] { showWait({}); }},
            {QStringLiteral("Copy progress window"), [] { simulateCopy({}); }},
            {QStringLiteral("Select Language"), [] { showLanguage(); }},
            {QStringLiteral("Help contents"), [] { ModuleHelp::ShowHelpContents(); }},
            {QStringLiteral("Help topic 10"), [] { ModuleHelp::ShowHelpTopic(10); }},
            {QStringLiteral("README.HTM"), [owner] { MainModule::OpenReadmeHtml(owner); }},
            {QStringLiteral("Pictavo web site"),
             [owner] { MainModule::OpenProductWebSite(owner); }},
            {QStringLiteral("Check for upgrade"), [owner] { MainModule::CheckForUpgrade(owner); }},
            {QStringLiteral("Mail support"), [owner] { MainModule::MailSupport(owner); }},
        });
    panel.show();

    const int result = application.exec();
    ModuleHelp::CloseHelp();
    forms::unloadAll();
    return result;
}
