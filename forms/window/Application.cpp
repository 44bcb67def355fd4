#include "Application.h"

#include "Drives.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Platform.h"
#include "ReadyNotice.h"
#include "TitleButtons.h"
#include "WorkerPools.h"

#include <QDialog>
#include <QDir>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QVarLengthArray>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace forms {

namespace {

// How many events (or marked scopes) of each window are being handled, the windows whose
// deletion waits for them, and the program's life.
struct Life
{
    QHash<const QWidget *, int> handlers;
    QHash<const QWidget *, QPointer<QWidget>> heldDeletions;
    // Activation events being delivered, and the windows whose deletion waits for them: Qt
    // goes on with the window that lost the activation after the new one's handler returns, so
    // a handler that lets events run must not delete it meanwhile.
    int activations = 0;
    QList<QPointer<QWidget>> heldForActivation;
    const QWidget *mainForm = nullptr; // compared only: it may be gone
    QPointer<QWidget> mainFormAlive;
    bool running = false;
    // The program's event loop has run: its start-up is over.
    bool loopEntered = false;
    bool ended = false;
    // A signal's request to end stands and has not been taken yet (takeEndRequest).
    bool endPending = false;
    // A try to take it is posted and not delivered yet.
    bool tryPosted = false;
    // The last try found handlers in the way below this many events being delivered: the next
    // try is posted once one of them has returned.
    int waitBelow = 0;
    // The modal windows that run a loop of their own, innermost last.
    std::vector<detail::ModalRun *> modalRuns;
    // The windows put away for the request that stands: none is put away twice.
    QList<QPointer<QWidget>> putAway;
    // The main form is being closed for a signal's request (closingToEnd).
    bool closingToEnd = false;
    // The exit code of a program interrupted before its event loop runs.
    int interruptedCode = 0;
    int code = 0;
};

Life &life()
{
    static Life state;
    return state;
}

// Stands in for a window's deferred deletion: the event loop deletes it as it would delete the
// window, and it takes the window with it. Held back like the window's own (notify), it lets the
// window go and is deleted alone.
class DeferredDeletion : public QObject
{
public:
    explicit DeferredDeletion(QWidget &window) : m_window(&window) {}
    ~DeferredDeletion() override { delete m_window.data(); }
    DeferredDeletion(const DeferredDeletion &) = delete;
    DeferredDeletion &operator=(const DeferredDeletion &) = delete;

    QWidget *window() const { return m_window.data(); }
    void release() { m_window.clear(); }

private:
    QPointer<QWidget> m_window;
};

// The window that a deferred deletion sent to `receiver` deletes, if any.
QWidget *deletedWindow(QObject *receiver)
{
    if (receiver->isWidgetType())
        return static_cast<QWidget *>(receiver);
    if (const auto *deletion = dynamic_cast<const DeferredDeletion *>(receiver))
        return deletion->window();
    return nullptr;
}

// The windows whose handler an event runs: every form (a docked pane is one inside its main
// window) and the top-level window that the receiver, or the timer or other helper object
// that received it, belongs to.
using Windows = QVarLengthArray<const QWidget *, 4>;

Windows windowsOf(const QObject *receiver)
{
    Windows windows;
    for (const QObject *object = receiver; object; object = object->parent()) {
        if (!object->isWidgetType())
            continue;
        const auto *widget = static_cast<const QWidget *>(object);
        if (widget->isWindow() || detail::isForm(widget))
            windows.append(widget);
        if (widget->isWindow())
            break;
    }
    return windows;
}

void enter(const Windows &windows)
{
    for (const QWidget *window : windows)
        ++life().handlers[window];
}

void leave(const QWidget *window)
{
    Life &l = life();
    const auto it = l.handlers.find(window);
    if (it == l.handlers.end() || --*it > 0)
        return;
    l.handlers.erase(it);
    // The last handler has returned: the deletion held back goes ahead, once control is back
    // in the event loop that runs below this handler's event.
    if (const QPointer<QWidget> held = l.heldDeletions.take(window))
        detail::deleteLater(*held);
}

void leave(const Windows &windows)
{
    for (const QWidget *window : windows)
        leave(window);
}

// A program with no form left loaded has nothing to end it by; it ends as the runtime's
// programs do once the last form is unloaded. Checked after the event that unloaded it, so that
// a form loaded by the same event keeps it running.
void endWhenNoFormIsLeft()
{
    QMetaObject::invokeMethod(
        qApp,
        [] {
            if (life().running && loadedForms().isEmpty())
                endProgram(0);
        },
        Qt::QueuedConnection);
}

// The end of the session (or a `kill`) asks the program to end with SIGTERM, a closed terminal
// with SIGHUP, Ctrl+C in the terminal that started it with SIGINT: each is the user's close,
// and what Alt+F4 keeps is kept. The handler only notes the request and writes to a pipe, which
// the program reads among its events. A second signal, to a program that was asked once and has
// neither ended nor been kept by the user's answer (a question nobody answers, a wait that does
// not return), ends it at once by the signal's own default action: every file the programs
// rewrite is written to a temporary file and renamed over the old one, so whatever the moment,
// each file is left whole, old or new. The note is exchanged, so that of two signals at once on
// two threads one is the second.
std::atomic<int> g_endAsked{0};
static_assert(std::atomic<int>::is_always_lock_free, "read and written by a signal handler");
int g_endPipe[2] = {-1, -1};
constexpr int endSignals[] = {SIGTERM, SIGHUP, SIGINT};

void askToEnd(int number)
{
    if (g_endAsked.exchange(1) != 0) {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(number, &fallback, nullptr);
        // Blocked while this handler runs; delivered, with the default action, as it returns.
        std::raise(number);
        return;
    }
    platform::workers::raiseEndRequest();
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_endPipe[1], &byte, 1);
    errno = saved;
}

// How many events the program's thread is delivering, one inside the other: 1 while the event
// loop at the top delivers one, more while a handler lets events run (DoEvents, a wait) or runs
// a modal window's loop. Other threads count their own.
thread_local int t_depth = 0;

struct Delivering
{
    Delivering() { ++t_depth; }
    ~Delivering() { --t_depth; }
    Delivering(const Delivering &) = delete;
    Delivering &operator=(const Delivering &) = delete;
};

void takeEndRequest();

// Asks for takeEndRequest among the events, once at a time.
void postEndRequestTry()
{
    Life &l = life();
    if (l.tryPosted || !qApp)
        return;
    l.tryPosted = true;
    QMetaObject::invokeMethod(qApp, [] { takeEndRequest(); }, Qt::QueuedConnection);
}

// Puts the modal window in front away as its close box does (the window manager's close): a
// box gives the answer that changes nothing, a progress window its Cancel, a dialog drops what
// was typed into it. A window whose close box does nothing (a question without such an answer)
// stays until the user answers it, and a second signal ends the program meanwhile.
void putAwayModalWindow(QWidget &window)
{
    life().putAway.append(&window);
    closeByTheCloseBox(window);
}

bool putAwayBefore(const QWidget *window)
{
    return std::any_of(life().putAway.cbegin(), life().putAway.cend(),
                       [window](const QPointer<QWidget> &w) { return w.data() == window; });
}

// Takes a signal's request where the program can end, and waits everywhere else. Where the
// program can end is the top of its own event loop with no handler below, or the loop of the
// modal window in front, whose window is then put away; never inside DoEvents or a wait of a
// command still running, whose window the end would unload under it. There the request waits,
// work that polls for its Cancel sees endRequested() as its Cancel and returns, and the next
// try comes as soon as a handler in the way has returned.
void takeEndRequest()
{
    Life &l = life();
    l.tryPosted = false;
    if (!l.endPending)
        return;
    if (!l.loopEntered) {
        // The program has not started yet: a box of its start-up waits for an answer, or the
        // start is still at work. Nothing the user did is there to keep or to ask about, and a
        // box nobody answers must not keep the program: it ends now.
        ::_exit(l.interruptedCode);
    }
    if (!l.running || l.ended)
        return; // the program is ending already
    const int depth = t_depth; // this try's own event among them
    const auto waitForTheHandlers = [&l, depth] { l.waitBelow = depth - 1; };
    // A menu open in front closes as Escape closes it; the command that opened it returns.
    if (QWidget *popup = QApplication::activePopupWidget(); popup && !putAwayBefore(popup)) {
        l.putAway.append(popup);
        popup->close();
    }
    if (!l.modalRuns.empty()) {
        const detail::ModalRun &run = *l.modalRuns.back();
        QWidget *window = run.window();
        if (depth != run.depth() + 1) {
            waitForTheHandlers();
            return;
        }
        // A window gone or going ends its run, which tries again; one that stepped aside for a
        // while does so inside a handler of its own, which tries again when it returns.
        if (window == nullptr || !window->isVisible())
            return;
        // Once put away, the request waits for the window itself to go: its run's end tries
        // again.
        if (!putAwayBefore(window))
            putAwayModalWindow(*window);
        return;
    }
    if (depth != 1) {
        waitForTheHandlers();
        return;
    }
    // A modal window shown without a loop of its own goes as one with a loop goes.
    if (QWidget *modal = QApplication::activeModalWidget(); modal && !putAwayBefore(modal)) {
        putAwayModalWindow(*modal);
        postEndRequestTry();
        return;
    }
    l.endPending = false;
    l.waitBelow = 0;
    l.putAway.clear();
    // The close runs as the user's close: pictures open for what it saves.
    platform::workers::lowerEndRequest();
    askProgramToEnd();
    // The user kept the program (Cancel, No): the request is answered, and the next signal asks
    // again rather than ending the program with the changes the user just chose to keep.
    if (!l.ended)
        g_endAsked = 0;
}

} // namespace

namespace detail {

void endOnTerminationSignals()
{
    static QPointer<QSocketNotifier> reader;
    if (!qApp)
        return;
    if (g_endPipe[0] < 0 && ::pipe2(g_endPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    if (!reader) {
        reader = new QSocketNotifier(g_endPipe[0], QSocketNotifier::Read, qApp);
        QObject::connect(reader, &QSocketNotifier::activated, [] {
            // A request is a byte in the pipe. A wake-up that finds none asks nothing: the bytes
            // were read before it was delivered (a reset of the program's life drains them).
            char bytes[16];
            bool asked = false;
            while (::read(g_endPipe[0], bytes, sizeof bytes) > 0)
                asked = true;
            if (!asked)
                return;
            life().endPending = true;
            life().putAway.clear();
            takeEndRequest();
        });
    }
    struct sigaction action = {};
    action.sa_handler = askToEnd;
    sigemptyset(&action.sa_mask);
    // Each signal is held off while the handler of another runs: the second of a pair that
    // comes at once still finds the first one noted.
    for (const int number : endSignals)
        sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    for (const int number : endSignals) {
        // A signal the program was started with ignored (nohup) stays ignored.
        struct sigaction inherited = {};
        if (sigaction(number, nullptr, &inherited) != 0 || inherited.sa_handler == SIG_IGN)
            continue;
        sigaction(number, &action, nullptr);
    }
}

} // namespace detail

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    // The program's end is the main form's unload (formUnloaded), never a closed last window.
    setQuitOnLastWindowClosed(false);
}

Application::~Application()
{
    // The jobs of the program's worker pools end while the application object stands: a decode
    // still drawing a metafile's text asks for fonts, which go with the application object, and
    // the pools, static objects, would wait for their jobs after it had gone.
    platform::workers::endAll();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    Life &l = life();
    QWidget *deleted = event->type() == QEvent::DeferredDelete ? deletedWindow(receiver) : nullptr;
    if (deleted) {
        bool held = false;
        if (l.handlers.contains(deleted)) {
            l.heldDeletions.insert(deleted, deleted);
            held = true;
        } else if (l.activations > 0 && deleted->isWindow()) {
            l.heldForActivation.append(deleted);
            held = true;
        }
        if (held && receiver == deleted)
            return true;
        if (held)
            static_cast<DeferredDeletion *>(receiver)->release();
    }
    const bool activation =
        event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate ||
        event->type() == QEvent::ActivationChange;
    if (activation)
        ++l.activations;
    const bool programsThread = receiver->thread() == thread();
    const Windows windows = windowsOf(receiver);
    enter(windows);
    bool handled = false;
    {
        const Delivering delivering;
        handled = QApplication::notify(receiver, event);
    }
    leave(windows);
    // A handler that stood in the way of a signal's request has returned: it is tried again.
    if (programsThread && l.endPending && l.waitBelow > 0 && t_depth < l.waitBelow) {
        l.waitBelow = 0;
        postEndRequestTry();
    }
    if (activation && --l.activations == 0) {
        for (const QPointer<QWidget> &held : std::exchange(l.heldForActivation, {}))
            if (held)
                detail::deleteLater(*held);
    }
    return handled;
}

bool startProgram(const QString &title)
{
    platform::initialise();
    initialise();
    detail::endOnTerminationSignals();
    setAppTitle(title);
    const std::pair<QString, std::optional<platform::drives::ReachedFolder>> reached[] = {
        {QStringLiteral("The system folder"), platform::drives::systemRootDrive()},
        {QStringLiteral("The program folder"), platform::drives::programFolderDrive()},
    };
    const QString para = QStringLiteral("\r\n\r\n");
    for (const auto &[what, mapped] : reached) {
        if (!mapped)
            continue;
        const QString unmapped = what + para + QDir::toNativeSeparators(mapped->hostFolder) + para +
                                 QStringLiteral("is on none of the drives of the drive map "
                                                "(PICTAVO_DRIVES or drives.ini)");
        if (mapped->letter.isNull()) {
            MsgBox(unmapped +
                       QStringLiteral(", and every drive letter is taken, so the program cannot "
                                      "reach its own files.") +
                       para +
                       QStringLiteral("Map a drive that holds this folder and start the program "
                                      "again."),
                   vbCritical | vbOKOnly);
            return false;
        }
        MsgBox(unmapped + QStringLiteral(", so it is reached as drive ") + mapped->letter +
                   QStringLiteral(": while the program runs."),
               vbInformation | vbOKOnly);
    }
    return true;
}

void setMainForm(QWidget &window)
{
    life().mainForm = &window;
    life().mainFormAlive = &window;
}

QWidget *mainForm()
{
    return life().mainFormAlive.data();
}

void endProgram(int code)
{
    Life &l = life();
    l.ended = true;
    l.code = code;
    // Only the program's own event loop is told: outside it (start-up, a test) there is none to
    // end, and a request made there would end the next loop anyone runs.
    if (l.running)
        QCoreApplication::exit(code);
}

bool programEnded()
{
    return life().ended;
}

void askProgramToEnd()
{
    Life &l = life();
    QWidget *main = l.mainFormAlive.data();
    if (main == nullptr || !stands(*main)) {
        endProgram(0);
        return;
    }
    const bool outer = std::exchange(l.closingToEnd, true);
    const auto restore = qScopeGuard([outer] { life().closingToEnd = outer; });
    if (unload(*main) && !l.ended)
        endProgram(0);
}

bool closingToEnd()
{
    return life().closingToEnd;
}

bool endRequested()
{
    return g_endAsked.load() != 0 && !life().closingToEnd;
}

void setInterruptedCode(int code)
{
    life().interruptedCode = code;
}

int runProgram()
{
    Life &l = life();
    int code = l.code;
    if (!l.ended) {
        l.running = true;
        l.loopEntered = true;
        // The start is done: a supervisor that waits for it may now send the end request.
        platform::process::notifyReady();
        code = QApplication::exec();
        l.running = false;
        if (l.ended)
            code = l.code;
    }
    unloadAll();
    return code;
}

HandlerScope::HandlerScope(QWidget &window)
{
    const Windows windows = windowsOf(&window);
    m_windows.assign(windows.cbegin(), windows.cend());
    enter(windows);
}

HandlerScope::~HandlerScope()
{
    for (const QWidget *window : m_windows)
        leave(window);
}

namespace detail {

ModalRun::ModalRun(QWidget &window) : m_window(&window), m_depth(t_depth)
{
    Life &l = life();
    l.modalRuns.push_back(this);
    // A window that opens while a request stands is put away at once, from its own loop.
    if (l.endPending)
        postEndRequestTry();
}

ModalRun::~ModalRun()
{
    Life &l = life();
    std::erase(l.modalRuns, this);
    // The window in front has gone: the caller it returns to may be where the request is taken.
    if (l.endPending)
        postEndRequestTry();
}

bool programEnding()
{
    return life().closingToEnd || life().endPending;
}

void resetProgramLife()
{
    Life &l = life();
    l.mainForm = nullptr;
    l.mainFormAlive.clear();
    l.ended = false;
    l.code = 0;
    l.loopEntered = false;
    l.endPending = false;
    l.tryPosted = false;
    l.waitBelow = 0;
    l.putAway.clear();
    platform::workers::lowerEndRequest();
    // A request not taken yet belongs to the program that was reset.
    char bytes[16];
    while (g_endPipe[0] >= 0 && ::read(g_endPipe[0], bytes, sizeof bytes) > 0) {
    }
    g_endAsked = 0;
}

void deleteLater(QWidget &window)
{
    (new DeferredDeletion(window))->deleteLater();
}

void formUnloaded(const QWidget *window)
{
    Life &l = life();
    if (window != nullptr && window == l.mainForm)
        endProgram(0);
    else if (l.running)
        endWhenNoFormIsLeft();
}

} // namespace detail

} // namespace forms
