/*
 * Runs a command from the events of a started program and records how that program ends when
 * SIGTERM arrives meanwhile. The command's cue raises the signal, and a flag shared by the process
 * limits it to one per run.
 */
#include "SessionEndRun.h"

#include "Application.h"
#include "Forms.h"
#include "MsgBox.h"
#include "WaitCopyFrm.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <utility>

namespace {

// The program's main window: it closes as the user closes it, without a question.
class SessionEndMainFrm : public QWidget
{
    Q_OBJECT
};

bool raised = false;

} // namespace

namespace SessionEndRun {

Outcome run(forms::DialogDriver &driver, const std::function<void()> &command)
{
    // Cleared for each run, or the cue of a second run would raise nothing.
    raised = false;
    Outcome outcome;
    driver.answer(forms::vbOK);
    // A failed start returns the defaults: exit code -1 and both flags false.
    if (!forms::startProgram(QStringLiteral("Pictavo")))
        return outcome;
    forms::setMainForm(forms::Form<SessionEndMainFrm>::get());
    QObject steps;
    // Both timers have steps as their context, so they die with it when run() returns and can't
    // touch these locals or end a later program.
    QTimer::singleShot(0, &steps, [&] {
        command();
        outcome.mainWindowStoodThroughTheCommand = forms::Form<SessionEndMainFrm>::isLoaded();
        outcome.requestStoodAfterTheCommand = forms::endRequested();
    });
    QTimer::singleShot(10'000, &steps, [] { forms::endProgram(3); });
    outcome.exitCode = forms::runProgram();
    return outcome;
}

void raiseOnce()
{
    // A second signal would end the test's own process.
    if (std::exchange(raised, true))
        return;
    std::raise(SIGTERM);
}

void raiseAtProgressStep(int step)
{
    WaitCopyFrm &progress = forms::Form<WaitCopyFrm>::get();
    QObject::connect(progress.ProgressBar1, &QProgressBar::valueChanged, &progress,
                     [step](int value) {
                         // The bar may jump past the exact step, hence >=.
                         if (value >= step)
                             raiseOnce();
                     });
}

} // namespace SessionEndRun

#include "SessionEndRun.moc"
