#pragma once

// The application object of every program of the suite (and of the window tests), and the
// program's life:
//
//     forms::Application app(argc, argv);
//     if (!forms::startProgram(title))
//         return 1;
//     ... the program's start loads its main form and names it: forms::setMainForm(window)
//     return forms::runProgram();
//
// A program ends when its main form unloads, when it calls endProgram() or when the session
// ends; never because its last visible window closed: a wizard, a progress window or a message
// box may close while the main window is hidden, and the program goes on.
//
// The application object's end stops the program's worker pools (platform::workers::endAll) and
// waits for their jobs, before Qt takes down what those jobs use.
//
// A window unloaded while one of its own handlers runs (a key that arrives while the handler
// lets events run, and closes the window) is deleted only once that handler has returned: the
// application object counts the events being delivered to each window and holds back the
// window's deletion until none is. The handler itself asks whether its window still stands
// (forms::DoEvents(window), forms::stands) and stops when it does not.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <vector>

namespace forms {

class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;
};

// Puts one `Filter` (a QObject built on its parent) in front of every event of the application,
// owned by the application object. Asked again while that filter stands, or before there is an
// application, it does nothing; a later application object gets a filter of its own.
template <class Filter>
void installApplicationFilter(QPointer<Filter> &installed)
{
    if (installed || !qApp)
        return;
    installed = new Filter(qApp);
    qApp->installEventFilter(installed);
}

// The layer's and the kit's start-up (platform::initialise, forms::initialise) and the
// program's title. From then on the end of the session (SIGTERM, SIGHUP) and Ctrl+C in the
// terminal that started it (SIGINT) ask the program to end. Before its event loop runs (a box
// of the start-up waits) it ends at once, with exit code 0 or the one setInterruptedCode names.
// Once it runs, the request is taken only where the program can end: at the top of its event
// loop, or at the loop of the modal window in front, never inside a command still running (its
// DoEvents, a wait), where it waits and endRequested() stops work that polls for its Cancel.
// The modal windows in front are put away one by one as their close boxes put them away; a
// window whose close box does nothing (a question nobody has answered) stays for the user, and
// the request waits for it to go. Then askProgramToEnd() closes the main form. A second signal
// ends the program at once, by the signal. A signal the program was started with ignored
// (nohup) stays ignored. A program folder that no drive of the map held has been given a drive
// of its own: the user is told so once. False, after a message, when no drive letter was free
// for it: the program cannot reach its own files and ends.
bool startProgram(const QString &title);

// The form whose unload ends the program. Naming another one replaces it.
void setMainForm(QWidget &window);
QWidget *mainForm();

// Ends the program: its event loop, and every modal loop running in it, returns `code`. Before
// the event loop runs, runProgram returns at once.
void endProgram(int code = 0);
bool programEnded();

// What a signal asks of a running program: its main form is closed as the user closes it (the
// window manager's close), so its close handler asks what it asks before changes are lost and
// saves what it keeps; the program ends when the close goes through, with exit code 0, and goes
// on when the close handler refuses (the user's Cancel). Without a main form the program ends.
void askProgramToEnd();

// True while askProgramToEnd closes the main form. The close is the user's in every other
// respect; only a main form that would stay loaded on its close box (hidden in the tray) ends
// instead.
bool closingToEnd();

// True from a signal's arrival until its request is answered (the main form's close taken, or
// refused by the user), except while that close runs. Work that polls for its Cancel (a write, a
// search, a copy) stops as Cancel stops it, so that the request reaches the top of the events.
bool endRequested();

// The exit code of the program when the session's end interrupts it before its event loop runs:
// a program that does all its work there (setup's copy) reports the interruption as a failure.
void setInterruptedCode(int code);

// Runs the program's event loop until the program ends, then unloads every form. Returns the
// exit code.
int runProgram();

// Marks code of a window that runs outside the window's own events as one of its handlers:
// a hook that another window calls, a load run from another window's command. The window is
// not deleted before the scope ends. Events delivered to a window or its controls mark their
// handlers by themselves.
class HandlerScope
{
public:
    explicit HandlerScope(QWidget &window);
    ~HandlerScope();
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    std::vector<const QWidget *> m_windows;
};

namespace detail {

// Marks the run of a modal window's own loop (showModal, the boxes), for the life of the run: a
// signal's request that comes while the window is in front puts it away from there.
class ModalRun
{
public:
    explicit ModalRun(QWidget &window);
    ~ModalRun();
    ModalRun(const ModalRun &) = delete;
    ModalRun &operator=(const ModalRun &) = delete;

    QWidget *window() const { return m_window.data(); }
    // The events being delivered when the run began; its own loop delivers one more deep.
    int depth() const { return m_depth; }

private:
    QPointer<QWidget> m_window;
    int m_depth;
};

// From here on SIGTERM, SIGHUP and SIGINT ask the program to end (startProgram does this); a
// signal ignored from the start stays ignored.
void endOnTerminationSignals();

// A signal asks the program to end: its request stands, or the main form's close for it runs.
// A box with one answer (OK) is answered at once then. Not after the end itself: the boxes of the
// forms unloaded then are told to a user who closed the program and is still there.
bool programEnding();

// Puts the program's life back to its start: no main form, not ended (forms::reset).
void resetProgramLife();

// A form's unload was accepted: when it is the main form the program ends.
void formUnloaded(const QWidget *window);

// Is the widget a loaded or unloaded form that still exists (Forms.cpp)?
bool isForm(const QObject *widget);

// Deletes the window as its deleteLater() would, once control is back in the event loop and no
// handler of the window runs. Also when the window's own deferred deletion was posted before and
// then taken back or held: Qt drops a second one while other events wait for the window.
void deleteLater(QWidget &window);

} // namespace detail

} // namespace forms
