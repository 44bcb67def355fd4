#include "KitFixture.h"

#include "Application.h"
#include "Drives.h"
#include "Forms.h"
#include "Modal.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "SignalRows.h"
#include "SpecialFolders.h"

#include "PictureLoader.h"
#include "WorkerPools.h"

#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <functional>

using namespace forms;

namespace {

// A second program for TheProgramsEndStopsItsWorkerPoolsWhileTheApplicationStands: started as
// this test executable with PICTAVO_TEST_POOL_END set, it makes a program's application object,
// starts a job on a worker pool of its own that runs until it is asked to stop (as a metafile's
// decode runs for seconds), and ends as a program ends: the application object goes, then the
// static pool. It exits with 0 when the job ended while the application object stood, and with
// 1 when the job saw it gone; it never ends when nothing stopped the job.
const bool poolEndProcess = [] {
    if (!qEnvironmentVariableIsSet("PICTAVO_TEST_POOL_END"))
        return false;
    static std::atomic<int> outcome{-1};
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        int argc = 1;
        char name[] = "pool-end";
        char *argv[] = {name, nullptr};
        forms::Application app(argc, argv);
        static platform::workers::Pool pool;
        QSemaphore started;
        pool.threads().start([&started] {
            const platform::pictures::JobStop stop;
            started.release();
            while (!stop.raised())
                QThread::yieldCurrentThread();
            outcome = QCoreApplication::instance() ? 0 : 1;
        });
        started.acquire();
    }
    std::exit(outcome.load() == 0 ? 0 : 1);
}();

class ApplicationTest : public KitTest
{
};

// The program's main window, hidden as the viewer hides itself behind its wizard.
class MainFrm : public QWidget
{
    Q_OBJECT
};

// A window shown over the hidden main window: a wizard, a progress window.
class WizardFrm : public QWidget
{
    Q_OBJECT
};

// A window whose F2 handler lets events run (as a pane's load lets them run while it fills its
// tree) and then goes on with its controls; Escape unloads it.
class FillingFrm : public QWidget
{
    Q_OBJECT

public:
    // What the fill saw after the events ran; kept outside the window, which may be gone.
    static inline bool existedAfterEvents = false;
    static inline bool stoodAfterEvents = true;
    static inline bool finished = false;

    FillingFrm() { setFocusPolicy(Qt::StrongFocus); }

    // Reads three folders, letting events run before each, and only then looks whether it
    // still stands (as a fill that did not look would): the window must still be there.
    void fill()
    {
        const QPointer<FillingFrm> self(this);
        bool stands = true;
        for (int folder = 0; folder < 3; ++folder) {
            stands = forms::DoEvents(*this) && stands;
            existedAfterEvents = !self.isNull();
            if (!existedAfterEvents)
                return;
        }
        stoodAfterEvents = stands;
        finished = stands;
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape)
            forms::unload(*this);
        else if (event->key() == Qt::Key_F2)
            fill();
    }
};

void later(const std::function<void()> &step)
{
    QTimer::singleShot(0, qApp, step);
}

TEST_F(ApplicationTest, TheProgramOutlivesItsLastVisibleWindowAndEndsWithItsMainForm)
{
    MainFrm &main = Form<MainFrm>::get();
    setMainForm(main);
    Form<WizardFrm>::get().show();
    int boxAnswer = 0;
    later([&] {
        Form<WizardFrm>::unload();
        // The wizard goes on with its work, letting events run.
        forms::DoEvents();
        // The box the wizard shows next ("Your new slide show has been created!") runs a modal
        // loop of its own, which the user answers.
        QEventLoop box;
        later([&box] { box.exit(1); });
        boxAnswer = box.exec();
        // Another window is up when the hidden main form goes: the program ends all the same.
        Form<WizardFrm>::get().show();
        Form<MainFrm>::unload();
    });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(boxAnswer, 1) << "the box was answered, not swept away by the program's end";
    EXPECT_TRUE(programEnded());
    EXPECT_TRUE(loadedForms().isEmpty()) << "the other windows are unloaded at the end";
}

TEST_F(ApplicationTest, AProgramEndedBeforeItsEventLoopRunsReturnsAtOnce)
{
    setMainForm(Form<MainFrm>::get());
    Form<WizardFrm>::get().show();
    endProgram(3);
    EXPECT_EQ(runProgram(), 3);
    EXPECT_TRUE(loadedForms().isEmpty());
}

// What the close of AskingMainFrm saw, kept outside the window.
struct CloseSeen
{
    int closes = 0;            // the user's closes, not the tear-down of every window
    bool othersLoaded = false; // its close ran before the other windows went
    bool behindModal = false;  // a modal window was up in front of it when it was closed
    bool saved = false;
};

// A main window that asks before it closes, as the viewer asks about an unsaved picture, and
// saves what it keeps.
class AskingMainFrm : public QWidget
{
    Q_OBJECT

public:
    static inline CloseSeen seen;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (forms::unloadingAll()) {
            event->accept();
            return;
        }
        ++seen.closes;
        seen.othersLoaded = Form<WizardFrm>::isLoaded();
        seen.behindModal = seen.behindModal || QApplication::activeModalWidget() != nullptr;
        if (MsgBox(QStringLiteral("Discard changes and exit?"), vbYesNo | vbQuestion) == vbNo) {
            event->ignore();
            return;
        }
        seen.saved = true;
        event->accept();
    }
};

// A main window whose close shows a box that only tells, as Remover's close tells that the
// removal was cancelled.
class TellingMainFrm : public QWidget
{
    Q_OBJECT

public:
    static inline int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!forms::unloadingAll()) {
            ++closes;
            MsgBox(QStringLiteral("The removal has been cancelled."), vbOKOnly | vbInformation);
        }
        event->accept();
    }
};

// A dialog whose Escape is not its close box: Escape opens its help and the dialog stays, as in
// the album maker's Preferences; its close box closes it, by the kit's rule.
class HelpOnEscapeDlg : public QDialog
{
    Q_OBJECT

public:
    static inline int helps = 0;

    void reject() override { ++helps; }
};

using signalrows::afterTheSignal;

// The session's end (SIGTERM, or SIGHUP from a closed terminal, or SIGINT from Ctrl+C in the
// terminal that started the program) is a request to close the main window, as the user closes
// it: its question is asked and what it keeps is saved before the other windows go, and the
// program ends with exit code 0. Answered No, the program goes on, and the next signal asks
// again.
TEST_F(ApplicationTest, TheSessionsEndEndsTheProgram)
{
    for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
        for (const bool discard : {true, false}) {
            SCOPED_TRACE(testing::Message() << number << (discard ? " Yes" : " No"));
            // The start tells where the tests' program folder is reached.
            driver().answer(vbOK);
            ASSERT_TRUE(startProgram(QStringLiteral("Pictavo")));
            Form<WizardFrm>::get().show();
            setMainForm(Form<AskingMainFrm>::get());
            AskingMainFrm::seen = CloseSeen();
            driver().answer(discard ? vbYes : vbNo);
            if (!discard)
                driver().answer(vbNo);
            bool loadedAfterNo = false;
            bool decodesStoppedAtOnce = false;
            bool decodesOpenAfterNo = false;
            QObject steps;
            later([&] {
                std::raise(number);
                decodesStoppedAtOnce = platform::workers::endRequest()->load();
                if (discard)
                    return;
                afterTheSignal(steps, [&] {
                    loadedAfterNo = Form<AskingMainFrm>::isLoaded();
                    decodesOpenAfterNo = !platform::workers::endRequest()->load() &&
                                         !forms::endRequested();
                    // The request was answered: the next signal asks again, and No keeps the
                    // program again (ended by the signal, this test would never return).
                    std::raise(number);
                    afterTheSignal(steps, [] { endProgram(5); });
                });
            });
            QTimer::singleShot(10'000, &steps, [] { endProgram(3); });
            EXPECT_EQ(runProgram(), discard ? 0 : 5);
            EXPECT_EQ(AskingMainFrm::seen.closes, discard ? 1 : 2)
                << "closed as the user closes it, and asked again after No";
            EXPECT_TRUE(AskingMainFrm::seen.othersLoaded);
            EXPECT_EQ(AskingMainFrm::seen.saved, discard);
            EXPECT_EQ(loadedAfterNo, !discard) << "No keeps the program";
            EXPECT_EQ(decodesOpenAfterNo, !discard) << "pictures open again once kept";
            EXPECT_TRUE(decodesStoppedAtOnce) << "a decode would keep the signal from the events";
            EXPECT_TRUE(loadedForms().isEmpty());
        }
    }
}

// A signal that comes while a command runs and lets events run (DoEvents, a wait for a job) is
// not taken there: the command's windows would be unloaded under it. Work that polls for its
// Cancel sees endRequested(), and the request is taken once the command has returned, at the top
// of the program's events.
TEST_F(ApplicationTest, ASignalDuringACommandIsTakenOnceTheCommandHasReturned)
{
    const struct
    {
        const char *name;
        std::function<void()> letEventsRun;
    } rows[] = {
        {"DoEvents", [] {
             for (int pass = 0; pass < 4; ++pass)
                 forms::DoEvents();
         }},
        {"a wait that lets events run", [] {
             QEventLoop wait;
             afterTheSignal(wait, [&wait] { wait.quit(); });
             wait.exec();
         }},
        {"a box the command shows", [this] {
             driver().work<MessageBoxDialog>([](MessageBoxDialog &box) {
                 afterTheSignal(box, [&box] { box.done(vbYes); });
                 box.exec();
             });
             MsgBox(QStringLiteral("Delete the file?"), vbYesNo | vbQuestion);
             forms::DoEvents();
         }},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        driver().answer(vbOK);
        ASSERT_TRUE(startProgram(QStringLiteral("Pictavo")));
        setMainForm(Form<AskingMainFrm>::get());
        AskingMainFrm::seen = CloseSeen();
        driver().answer(vbYes);
        bool keptDuringTheCommand = false;
        bool cancelSeen = false;
        later([&] {
            std::raise(SIGTERM);
            r.letEventsRun();
            keptDuringTheCommand =
                Form<AskingMainFrm>::isLoaded() && AskingMainFrm::seen.closes == 0;
            cancelSeen = forms::endRequested();
        });
        QObject failSafe;
        QTimer::singleShot(10'000, &failSafe, [] { endProgram(3); });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(keptDuringTheCommand) << "the main window went while its command ran";
        EXPECT_TRUE(cancelSeen) << "work that polls for its Cancel did not see the end";
        EXPECT_EQ(AskingMainFrm::seen.closes, 1);
        EXPECT_TRUE(AskingMainFrm::seen.saved);
    }
}

// A signal that comes while a modal window is up puts it away as its close box does, and only
// then closes the main window: a dialog is closed (not its Escape, which may do something else),
// a question's answer that changes nothing is given and the question is asked again by the close;
// a question without such an answer stays up for the user's, and the main window is never closed
// behind it. A signal the program was started with ignored (nohup) stays so.
TEST_F(ApplicationTest, ASignalPutsAwayTheModalWindowInFrontAndAnIgnoredOneStaysIgnored)
{
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before = {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
    const auto restore = qScopeGuard([&before] { sigaction(SIGHUP, &before, nullptr); });
    enum Front { Dialog, QuestionWithCancel, QuestionWithoutCancel };
    for (const Front front : {Dialog, QuestionWithCancel, QuestionWithoutCancel}) {
        SCOPED_TRACE(front);
        driver().answer(vbOK);
        ASSERT_TRUE(startProgram(QStringLiteral("Pictavo")));
        struct sigaction now = {};
        sigaction(SIGHUP, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_IGN);
        sigaction(SIGTERM, nullptr, &now);
        EXPECT_NE(now.sa_handler, SIG_DFL);
        EXPECT_NE(now.sa_handler, SIG_IGN);

        setMainForm(Form<AskingMainFrm>::get());
        AskingMainFrm::seen = CloseSeen();
        HelpOnEscapeDlg::helps = 0;
        bool loadedAfterHangUp = false;
        bool frontStayed = false;
        int answer = -1;
        QObject failSafe;
        // The signal comes while the window waits in its modal loop; the user answers a window
        // that stayed.
        const auto signalWhileUp = [&](QDialog &window) {
            QTimer::singleShot(0, &window, [&] {
                std::raise(SIGTERM);
                afterTheSignal(window, [&] {
                    frontStayed = window.isVisible();
                    if (frontStayed)
                        window.done(vbNo);
                });
            });
            window.exec();
        };
        later([&] {
            std::raise(SIGHUP);
            QCoreApplication::processEvents();
            loadedAfterHangUp = Form<AskingMainFrm>::isLoaded();
            if (front == Dialog) {
                driver().work<HelpOnEscapeDlg>(signalWhileUp);
                answer = showModal(Form<HelpOnEscapeDlg>::get(), AfterModal::Unload);
            } else {
                driver().work<MessageBoxDialog>(signalWhileUp);
                answer = MsgBox(QStringLiteral("Save the changes?"),
                                (front == QuestionWithCancel ? vbYesNoCancel : vbYesNo) |
                                    vbQuestion);
            }
            // The close's own question.
            driver().answer(vbYes);
            QTimer::singleShot(10'000, &failSafe, [] { endProgram(3); });
        });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_TRUE(loadedAfterHangUp) << "the ignored hang-up ended the program";
        EXPECT_EQ(frontStayed, front == QuestionWithoutCancel);
        EXPECT_FALSE(AskingMainFrm::seen.behindModal)
            << "the main window was closed behind the modal window";
        const int expected[] = {int(QDialog::Rejected), int(vbCancel), int(vbNo)};
        EXPECT_EQ(answer, expected[front]);
        EXPECT_EQ(HelpOnEscapeDlg::helps, 0) << "the dialog was put away by its Escape";
        EXPECT_EQ(AskingMainFrm::seen.closes, 1) << "the main window was closed once it went";
        EXPECT_TRUE(AskingMainFrm::seen.saved) << "the close's question was asked and answered";
    }
}

// A signal that comes while a menu is open closes the menu as Escape closes it, and the command
// that opened it returns; one that comes while a modal window stands without a loop of its own
// (shown modal, its caller returned) puts that window away as its close box does. Only then is
// the main window closed, never behind the window in front.
TEST_F(ApplicationTest, ASignalClosesAnOpenMenuAndPutsAwayAModalWindowWithoutALoop)
{
    enum Front { Menu, ModalWithoutALoop };
    for (const Front front : {Menu, ModalWithoutALoop}) {
        SCOPED_TRACE(front == Menu ? "menu" : "modal window without a loop");
        driver().answer(vbOK);
        ASSERT_TRUE(startProgram(QStringLiteral("Pictavo")));
        setMainForm(Form<AskingMainFrm>::get());
        AskingMainFrm::seen = CloseSeen();
        HelpOnEscapeDlg::helps = 0;
        bool menuReturned = false;
        QObject failSafe;
        later([&] {
            if (front == Menu) {
                QMenu menu;
                menu.addAction(QStringLiteral("Open"));
                QTimer::singleShot(0, &menu, [] { std::raise(SIGTERM); });
                menu.exec(QPoint(20, 20));
                menuReturned = true;
            } else {
                HelpOnEscapeDlg &dialog = Form<HelpOnEscapeDlg>::get();
                dialog.setWindowModality(Qt::ApplicationModal);
                dialog.show();
                later([] { std::raise(SIGTERM); });
            }
            // The close's own question.
            driver().answer(vbYes);
        });
        QTimer::singleShot(10'000, &failSafe, [] { endProgram(3); });
        EXPECT_EQ(runProgram(), 0);
        EXPECT_EQ(menuReturned, front == Menu);
        EXPECT_FALSE(AskingMainFrm::seen.behindModal)
            << "the main window was closed behind the modal window";
        EXPECT_EQ(HelpOnEscapeDlg::helps, 0) << "the dialog was put away by its Escape";
        EXPECT_EQ(AskingMainFrm::seen.closes, 1);
        EXPECT_TRUE(AskingMainFrm::seen.saved);
        EXPECT_TRUE(loadedForms().isEmpty());
    }
}

// A box that only tells, raised by the close a signal asked for, holds the end no longer than
// it takes to answer it: it gets its OK at once.
TEST_F(ApplicationTest, ABoxThatOnlyTellsDoesNotHoldTheEnd)
{
    driver().answer(vbOK);
    ASSERT_TRUE(startProgram(QStringLiteral("Pictavo")));
    setMainForm(Form<TellingMainFrm>::get());
    TellingMainFrm::closes = 0;
    // A box that reached the driver unanswered would fail the test.
    later([] { std::raise(SIGTERM); });
    QObject failSafe;
    QTimer::singleShot(10'000, &failSafe, [] { endProgram(3); });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_EQ(TellingMainFrm::closes, 1);
}

// A signal nobody answers never keeps the program: one that comes while a box of the start-up
// waits ends the program then, with exit code 0, and a second one while the question the first
// one raised waits ends it at once, by the signal (a second Ctrl+C as a second TERM). Each row runs
// in a process of its own (this test executable running only this test), whose box would wait for
// ever.
TEST_F(ApplicationTest, ASignalNobodyAnswersEndsTheProgram)
{
    const char *const childVariable = "PICTAVO_TEST_SIGNAL_ROW";
    const QByteArray row = qgetenv(childVariable);
    const int number = row.endsWith("Ctrl+C") ? SIGINT : SIGTERM;
    // Runs the box with its own modal loop, as a user's box waits, the signal raised first.
    const auto waitWithSignal = [this, number] {
        driver().work<MessageBoxDialog>([number](MessageBoxDialog &box) {
            std::raise(number);
            box.exec();
        });
    };
    if (row == "start-up box" || row == "a program's work before its events") {
        // A program that does all its work before its events (setup's copy) reports an
        // interruption as a failure.
        if (row != "start-up box")
            setInterruptedCode(4);
        waitWithSignal();
        startProgram(QStringLiteral("Pictavo"));
        std::exit(7); // never reached: the box ends with the program
    }
    if (row == "second signal" || row == "second Ctrl+C") {
        driver().answer(vbOK);
        ASSERT_TRUE(startProgram(QStringLiteral("Pictavo")));
        setMainForm(Form<AskingMainFrm>::get());
        waitWithSignal();
        later([number] { std::raise(number); });
        runProgram();
        std::exit(7);
    }

    const struct
    {
        const char *name;
        QProcess::ExitStatus status;
        int code;
    } rows[] = {
        {"start-up box", QProcess::NormalExit, 0},
        {"a program's work before its events", QProcess::NormalExit, 4},
        {"second signal", QProcess::CrashExit, SIGTERM},
        {"second Ctrl+C", QProcess::CrashExit, SIGINT},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(childVariable), QString::fromLatin1(r.name));
        program.setProcessEnvironment(environment);
        program.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--gtest_filter=ApplicationTest."
                                      "ASignalNobodyAnswersEndsTheProgram")});
        const bool ended = program.waitForFinished(60000);
        if (!ended)
            program.kill();
        ASSERT_TRUE(ended) << "the box still waits";
        EXPECT_EQ(program.exitStatus(), r.status);
        EXPECT_EQ(program.exitCode(), r.code) << program.readAllStandardOutput().toStdString();
    }
}

// A queued Escape unloads the window while its fill lets events run: the fill run from the
// window's own key, and the fill run by another window's command (a hook).
TEST_F(ApplicationTest, AWindowUnloadedWhileItsHandlerLetsEventsRunIsKeptUntilTheHandlerReturns)
{
    const std::pair<const char *, std::function<void(FillingFrm &)>> ways[] = {
        {"its own key", [](FillingFrm &w) { QTest::keyClick(&w, Qt::Key_F2); }},
        {"another window's command", [](FillingFrm &w) { w.fill(); }},
    };
    for (const auto &[name, run] : ways) {
        SCOPED_TRACE(name);
        FillingFrm &w = Form<FillingFrm>::get();
        w.show();
        const QPointer<FillingFrm> alive(&w);
        FillingFrm::existedAfterEvents = false;
        FillingFrm::stoodAfterEvents = true;
        FillingFrm::finished = false;
        QCoreApplication::postEvent(
            &w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        run(w);

        EXPECT_TRUE(FillingFrm::existedAfterEvents);
        EXPECT_FALSE(FillingFrm::stoodAfterEvents);
        EXPECT_FALSE(FillingFrm::finished);
        EXPECT_FALSE(Form<FillingFrm>::isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(alive.isNull()) << "deleted once the handler has returned";
    }

    // Without the key the fill goes on to its end.
    FillingFrm &w = Form<FillingFrm>::get();
    QTest::keyClick(&w, Qt::Key_F2);
    EXPECT_TRUE(FillingFrm::stoodAfterEvents);
    EXPECT_TRUE(FillingFrm::finished);
}

// The deletion held back while the handler ran goes ahead once it returns, also when events
// wait for the window by then (the handler went on with its controls, which asks for a layout).
TEST_F(ApplicationTest, AWindowUnloadedWhileItsHandlerRanGoesAfterwardsWithEventsWaitingForIt)
{
    FillingFrm &w = Form<FillingFrm>::get();
    w.show();
    const QPointer<FillingFrm> alive(&w);
    QCoreApplication::postEvent(&w,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    {
        const HandlerScope handler(w);
        forms::DoEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(alive.isNull());
        EXPECT_FALSE(forms::stands(w));
        QCoreApplication::postEvent(&w, new QEvent(QEvent::LayoutRequest));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "deleted once the handler has returned";
}

// A window that lets events run when it becomes active, as the thumbnail browser does while
// it draws its page.
class ActivatedFrm : public QWidget
{
    Q_OBJECT

public:
    std::function<void()> onActivate;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && onActivate)
            onActivate();
        return QWidget::event(event);
    }
};

// Qt goes on with the window that lost the activation once the new one's handler returns: an
// unloaded window's deletion waits until then (the event loop deletes it afterwards), however
// many events the handler lets run.
TEST_F(ApplicationTest, AWindowUnloadedBeforeAnotherIsActivatedOutlivesTheActivation)
{
    WizardFrm &gone = Form<WizardFrm>::get();
    gone.show();
    const QPointer<WizardFrm> alive(&gone);
    forms::unload(gone);
    ActivatedFrm active;
    bool aliveDuringActivation = false;
    active.onActivate = [&] {
        // The events the handler lets run include the posted deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveDuringActivation = !alive.isNull();
        // Qt goes on with it, which may leave events waiting for it.
        if (alive)
            QCoreApplication::postEvent(alive, new QEvent(QEvent::LayoutRequest));
    };
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&active, &activate);

    EXPECT_TRUE(aliveDuringActivation);
    EXPECT_FALSE(Form<WizardFrm>::isLoaded());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull()) << "deleted once the activation is over";
}

// The tests run from a folder that the sandbox's drive map leaves out, as a program does whose
// PICTAVO_DRIVES forgets its drive.
TEST_F(ApplicationTest, AProgramFolderOnNoDriveIsReachedAsADriveOfItsOwnAndTheUserIsTold)
{
    driver().answer(vbOK);
    EXPECT_TRUE(startProgram(QStringLiteral("Pictavo")));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.contains(QStringLiteral("is reached as drive D:")))
        << driver().shown()[0].text.toStdString();
    EXPECT_EQ(rt::App().Path.left(3), QStringLiteral("D:\\"));
}

// A system root that the map leaves out as well: the Windows folder, the registry and the
// special folders stay reachable by drive paths, on the first free letter before the program
// folder's.
TEST_F(ApplicationTest, ASystemRootOnNoDriveIsReachedAsADriveOfItsOwnAndTheUserIsTold)
{
    const QString root = base() + QStringLiteral("/outside-root");
    qputenv("PICTAVO_SYSTEM_ROOT", root.toLocal8Bit());
    driver().answer(vbOK);
    driver().answer(vbOK);
    EXPECT_TRUE(startProgram(QStringLiteral("Pictavo")));
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown()[0].text.startsWith(QStringLiteral("The system folder")));
    EXPECT_TRUE(driver().shown()[0].text.contains(QStringLiteral("is reached as drive D:")))
        << driver().shown()[0].text.toStdString();
    EXPECT_TRUE(driver().shown()[1].text.contains(QStringLiteral("is reached as drive E:")))
        << driver().shown()[1].text.toStdString();
    QString windows;
    win::GetWindowsDirectory(windows);
    EXPECT_EQ(windows, QStringLiteral("D:\\WINDOWS"));
    EXPECT_EQ(platform::toHost(QStringLiteral("D:\\WINDOWS\\WIN.INI")),
              root + QStringLiteral("/WINDOWS/WIN.INI"));
}

} // namespace

#include "ApplicationTest.moc"

// The program's end stops the jobs of its worker pools and waits for them while the application
// object still stands: a job that draws a metafile's text needs the font database, which goes
// with the application object, and a static pool would otherwise wait for it afterwards, with
// the program's windows gone.
TEST_F(ApplicationTest, TheProgramsEndStopsItsWorkerPoolsWhileTheApplicationStands)
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PICTAVO_TEST_POOL_END"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(), {});
    const bool ended = program.waitForFinished(60000);
    if (!ended)
        program.kill();
    ASSERT_TRUE(ended) << "the job was never stopped";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << "the job ran on after the application object";
}
