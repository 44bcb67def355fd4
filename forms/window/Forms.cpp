#include "Forms.h"

#include "Application.h"
#include "CommonDialog.h"
#include "DialogFont.h"
#include "Controls.h"
#include "FocusFrame.h"
#include "Help.h"
#include "KeyPreview.h"
#include "KeyRules.h"
#include "Media.h"
#include "MsgBox.h"
#include "PictureBoxCanvas.h"
#include "PictureBoxGdi.h"
#include "Platform.h"
#include "Pointer.h"
#include "ShellServices.h"
#include "TitleButtons.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QScopeGuard>
#include <QSet>

#include <optional>
#include <utility>

namespace forms {

namespace {

constexpr char formNameProperty[] = "kitFormName";
// Set on a form while its close event is being delivered.
constexpr char closingProperty[] = "kitFormClosing";

QHash<QString, QPointer<QWidget>> &registry()
{
    static QHash<QString, QPointer<QWidget>> loaded;
    return loaded;
}

// Every form that exists, loaded or unloaded and waiting for its handlers to return.
QSet<const QObject *> &forms()
{
    static QSet<const QObject *> existing;
    return existing;
}

void forget(const QString &name, const QWidget *window)
{
    auto it = registry().find(name);
    if (it == registry().end() || !(it->isNull() || it->data() == window))
        return;
    registry().erase(it);
    detail::formUnloaded(window);
}

// Learns whether a close was accepted, because a window's close handler may refuse (the
// runtime's QueryUnload cancel) and only an accepted close unloads the form. It steps out of
// the way and delivers the close event itself, through the window's other filters and its own
// handler, then reads the answer. The event goes on as it came: a close handler tells the
// user's close (the window manager's close box, Alt+F4) from the program's by its spontaneous
// mark, which sendEvent would clear, so it is handed to the application's notify directly.
//
// The platform's close of a dialog (its close box, Alt+F4, the window manager's close, and the
// program's end putting the window in front away) unloads it as a close box does, and nothing
// else: Qt would hand it to the dialog's reject(), which is Escape's, and Escape may press a
// button that does something else (Defaults, Help) and leave the window up. The dialog steps
// aside, with its cancel result, and takes its close event hidden, as unload() gives it; the
// form's own close handler runs as always and may refuse, which brings the dialog back.
class CloseWatch : public QObject
{
public:
    CloseWatch(QWidget &window, const QString &name)
        : QObject(&window), m_window(window), m_name(name)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_window || event->type() != QEvent::Close)
            return false;
        QPointer<QWidget> alive(&m_window);
        auto *dialog = qobject_cast<QDialog *>(&m_window);
        std::optional<StepAside> closeBox;
        int result = 0;
        if (dialog && event->spontaneous() && dialog->isVisible()) {
            result = dialog->result();
            dialog->setResult(QDialog::Rejected);
            closeBox.emplace(*dialog);
        }
        m_window.removeEventFilter(this);
        const QVariant outerClose = m_window.property(closingProperty);
        m_window.setProperty(closingProperty, true);
        QCoreApplication::instance()->notify(&m_window, event);
        if (!alive)
            return true;
        m_window.setProperty(closingProperty, outerClose);
        m_window.installEventFilter(this);
        if (event->isAccepted()) {
            forget(m_name, &m_window);
        } else if (closeBox) {
            dialog->setResult(result);
            closeBox->showAgain();
        }
        return true;
    }

private:
    QWidget &m_window;
    QString m_name;
};

// A movie draws into a picture box named by its window handle. The box is found again for
// every frame, so a box that is gone by then simply receives nothing. The media interface's
// execute call reports its failures in a box of its own.
void installMediaHooks()
{
    platform::media::setWindowResolver([](win::HWND handle) {
        platform::media::FrameTarget target;
        if (Canvas::fromHandle(handle) == nullptr)
            return target;
        target.draw = [handle](const QImage &frame, const QRect &destination) {
            Canvas *canvas = Canvas::fromHandle(handle);
            if (canvas == nullptr)
                return;
            win::StretchBlt(canvas->hDC(), destination.x(), destination.y(), destination.width(),
                            destination.height(), DeviceContext::memory(frame), 0, 0, frame.width(),
                            frame.height(), win::SRCCOPY);
        };
        target.size = [handle] {
            Canvas *canvas = Canvas::fromHandle(handle);
            return canvas == nullptr ? QSize() : canvas->pixelSize();
        };
        return target;
    });
    platform::media::setErrorBoxHandler(
        [](const QString &text) { MsgBox(text, vbOKOnly | vbExclamation); });
}

} // namespace

void installApplicationHandlers()
{
    // The style first: putting a style in place sets the fonts of the widget classes afresh.
    detail::installFocusFrame();
    applyDialogFont();
    detail::installKeyRules();
    detail::installHelpKey();
    detail::installTitleButtonRule();
    detail::installFormEnter();
    // Last, so that it sees every key first.
    detail::installKeyGuard();
    detail::installOwnerTracker();
    installMediaHooks();
    // The shell asks before it deletes, in its own words, as Windows' own file operations do.
    platform::shell::setConfirmHandler([](const platform::shell::DeleteConfirmation &question) {
        return MsgBox(question.text, vbYesNo | vbQuestion, question.title) == vbYes;
    });
}

void initialise()
{
    installApplicationHandlers();
    reset();
}

void resetProgram(const QString &programPath)
{
    // The kit's state refers to the layer's (drives, the program folder), so the layer goes first.
    platform::initialise(programPath);
    reset();
}

void reset()
{
    unloadAll();
    detail::resetProgramLife();
    detail::resetTopmost();
    detail::resetHelp();
    detail::resetKeyGuard();
    detail::resetPointer();
    resetCommonDialogs();
    setAppTitle(QString());
    setWindowFrame(WindowFrame());
}

bool isLoaded(const QString &name)
{
    return loadedForm(name) != nullptr;
}

QWidget *loadedForm(const QString &name)
{
    const auto it = registry().constFind(name);
    return it == registry().cend() ? nullptr : it->data();
}

QStringList loadedForms()
{
    QStringList names;
    for (auto it = registry().cbegin(); it != registry().cend(); ++it) {
        if (!it->isNull())
            names << it.key();
    }
    names.sort();
    return names;
}

namespace {

// Qt sends no close event to a window that was shown and then hidden, but a hidden form still
// runs its close handler when it is unloaded, so the event is delivered here.
bool unloadHidden(QWidget &window)
{
    const QString name = window.property(formNameProperty).toString();
    QPointer<QWidget> alive(&window);
    // A loaded form owned by the kit that has lost its delete-on-close mark was closed by Qt
    // itself: a dialog's Esc or reject() hides it and posts its deletion without running its
    // close handler. The deletion waits until the handler has run, so that the events the
    // handler lets through cannot delete the window under it.
    const bool deletionPosted = !name.isEmpty() && !window.testAttribute(Qt::WA_DeleteOnClose);
    if (deletionPosted)
        QCoreApplication::removePostedEvents(&window, QEvent::DeferredDelete);
    QCloseEvent event;
    QCoreApplication::sendEvent(&window, &event);
    if (!event.isAccepted())
        return false;
    if (alive && (deletionPosted || alive->testAttribute(Qt::WA_DeleteOnClose))) {
        alive->setAttribute(Qt::WA_DeleteOnClose, false);
        detail::deleteLater(*alive);
    }
    return true;
}

} // namespace

bool unload(QWidget &window)
{
    const QString name = window.property(formNameProperty).toString();
    if (!name.isEmpty() && loadedForm(name) != &window)
        return true;
    if (window.property(closingProperty).toBool()) {
        // Asked from inside its own close: Qt closes a dialog through its reject(), which is
        // the dialog's Cancel and unloads it. The close under way does the unloading; hidden
        // now, the dialog lets that close go through instead of refusing it.
        window.hide();
        return true;
    }
    if (!window.isVisible())
        return unloadHidden(window);
    if (!qobject_cast<QDialog *>(&window))
        return window.close();

    // A shown dialog that Qt closed would run its reject() first: Cancel's work after OK's.
    // It steps aside instead (its modal run goes on) and takes its close event hidden, as the
    // runtime's Unload does; a close handler that refuses brings it back.
    QPointer<QWidget> alive(&window);
    StepAside aside(window);
    if (unloadHidden(window))
        return true;
    if (alive)
        aside.showAgain();
    return false;
}

bool stands(const QWidget &widget)
{
    // A control stands with its form, and a docked form with the window it is docked in.
    for (const QWidget *w = &widget; w; w = w->parentWidget()) {
        if (forms().contains(w) && loadedForm(w->property(formNameProperty).toString()) != w)
            return false;
    }
    return true;
}

bool DoEvents(QWidget &window)
{
    const HandlerScope handler(window);
    DoEvents();
    return stands(window);
}

namespace {
bool g_unloadingAll = false;
}

bool unloadingAll()
{
    return g_unloadingAll;
}

void unloadAll()
{
    // Nested calls (a close handler that ends the program) keep the outer call's flag.
    const bool outer = std::exchange(g_unloadingAll, true);
    const auto restore = qScopeGuard([outer] { g_unloadingAll = outer; });
    const auto loaded = registry().values();
    for (const QPointer<QWidget> &window : loaded) {
        if (window && !unload(*window)) {
            forget(window->property(formNameProperty).toString(), window);
            detail::deleteLater(*window);
        }
    }
    registry().clear();
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace detail {

void adopt(QWidget &window, const QString &name)
{
    window.setObjectName(name);
    window.setProperty(formNameProperty, name);
    window.setAttribute(Qt::WA_DeleteOnClose);
    new CloseWatch(window, name); // a child of the window, gone with it
    QObject::connect(&window, &QObject::destroyed, [name, raw = &window] {
        forms().remove(raw);
        forget(name, raw);
    });
    forms().insert(&window);
    registry().insert(name, &window);
}

bool isForm(const QObject *widget)
{
    return forms().contains(widget);
}

QString formName(const char *className)
{
    const QString qualified = QString::fromLatin1(className);
    return qualified.mid(qualified.lastIndexOf(u':') + 1);
}

} // namespace detail

} // namespace forms
