#include "Application.h"

#include "Drives.h"
#include "Forms.h"
#include "MsgBox.h"
#include "Platform.h"
#include "WorkerPools.h"

#include <QDialog>
#include <QDir>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QVarLengthArray>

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
    // A signal's request to end waits for the modal window in front to go.
    bool endRequestWaits = false;
    // The main form is being closed for a signal's request (closingToEnd).
    bool closingToEnd = false;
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
// with SIGHUP. The handler only notes the request and writes to a pipe, which the program reads
// among its events (takeEndRequest). A second signal, to a program that was asked once and has
// neither ended nor been kept by the user's answer (a question nobody answers, a wait that does
// not return), ends it at once by the signal's own default action: every file the programs
// rewrite is written to a temporary file and renamed over the old one, so whatever the moment,
// each file is left whole, old or new.
volatile std::sig_atomic_t g_endAsked = 0;
int g_endPipe[2] = {-1, -1};
constexpr int endSignals[] = {SIGTERM, SIGHUP};

void askToEnd(int number)
{
    if (g_endAsked != 0) {
        struct sigaction fallback = {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        sigaction(number, &fallback, nullptr);
        // Blocked while this handler runs; delivered, with the default action, as it returns.
        std::raise(number);
        return;
    }
    g_endAsked = 1;
    platform::workers::raiseEndRequest();
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_endPipe[1], &byte, 1);
    errno = saved;
}

void takeEndRequest();

// Puts the modal window in front away as the user's Escape puts a dialog away, or its close box
// a window: a box gives the answer that changes nothing, a progress window its Cancel, a dialog
// drops what was typed into it. A window that refuses (a question without such an answer) stays
// until the user answers it, and a second signal ends the program meanwhile.
void putAwayModalWindow(QWidget &window)
{
    if (auto *dialog = qobject_cast<QDialog *>(&window))
        dialog->reject();
    else
        window.close();
}

// A request that came while a modal window was up is taken once none is: the main window is
// never closed behind a modal one, whose caller still waits for it. Every window that hides
// looks again.
void takeWaitingEndRequest()
{
    Life &l = life();
    if (!l.endRequestWaits)
        return;
    QMetaObject::invokeMethod(qApp, [] { takeEndRequest(); }, Qt::QueuedConnection);
}

void takeEndRequest()
{
    Life &l = life();
    l.endRequestWaits = false;
    platform::workers::lowerEndRequest();
    if (!l.loopEntered) {
        // The program has not started yet: a box of its start-up waits for an answer, or the
        // start is still at work. Nothing the user did is there to keep or to ask about, and a
        // box nobody answers must not keep the program: it ends now.
        ::_exit(0);
    }
    if (!l.running || l.ended)
        return; // the program is ending already
    if (QWidget *modal = QApplication::activeModalWidget()) {
        l.endRequestWaits = true;
        putAwayModalWindow(*modal);
        return;
    }
    askProgramToEnd();
    // The user kept the program (Cancel, No): the request is answered, and the next signal asks
    // again rather than ending the program with the changes the user just chose to keep.
    if (!l.ended)
        g_endAsked = 0;
}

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
            char bytes[16];
            while (::read(g_endPipe[0], bytes, sizeof bytes) > 0) {
            }
            takeEndRequest();
        });
    }
    struct sigaction action = {};
    action.sa_handler = askToEnd;
    sigemptyset(&action.sa_mask);
    // Each signal is held off while the handler of the other runs: the second of a pair that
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

} // namespace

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
    if (l.endRequestWaits && event->type() == QEvent::Hide && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->isWindow())
        takeWaitingEndRequest();
    const Windows windows = windowsOf(receiver);
    enter(windows);
    const bool handled = QApplication::notify(receiver, event);
    leave(windows);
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
    endOnTerminationSignals();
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

int runProgram()
{
    Life &l = life();
    int code = l.code;
    if (!l.ended) {
        l.running = true;
        l.loopEntered = true;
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

void resetProgramLife()
{
    Life &l = life();
    l.mainForm = nullptr;
    l.mainFormAlive.clear();
    l.ended = false;
    l.code = 0;
    l.loopEntered = false;
    l.endRequestWaits = false;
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
