#pragma once

// Modal windows and the always-on-top rule. Around every message box and modal window the main
// window gives up its always-on-top state, so that it cannot cover them, and takes it back
// afterwards; the main window supplies the two steps.

#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>

namespace forms {

// The main window's pair of routines: the first lifts its always-on-top state, the second puts
// it back; both do nothing while the main window's always-on-top option is off.
struct TopmostHandler
{
    std::function<void()> setNoTopmost;
    std::function<void()> setTopmost;
};
void setTopmostHandler(TopmostHandler handler);

// Lifts the always-on-top state for its lifetime. Nested boxes and dialogs lift it once and
// restore it when the outermost one closes, so a box shown from a modal dialog does not put
// the main window back on top of that dialog.
class TopmostLift
{
public:
    TopmostLift();
    ~TopmostLift();
    TopmostLift(const TopmostLift &) = delete;
    TopmostLift &operator=(const TopmostLift &) = delete;
};

enum class AfterModal {
    Keep,   // the window stays loaded when it is hidden (the caller reads its controls)
    Unload, // the window is unloaded on every way out: OK, Cancel, Escape, its close box
};

// Shows a window modally and returns when it is hidden, closed or destroyed: the runtime's
// Show with the modal flag. Returns a dialog's result code (QDialog::result), 0 for other
// windows. Tests drive the window through a DialogDriver instead of waiting on a user.
// After an unload, reach the window again through its Form<T>: the old instance is gone.
int showModal(QWidget &window, AfterModal after = AfterModal::Keep);

// Hides a modal window for a while without ending its modal run: a dialog that works on the
// window beneath it (the Open Image dialog while the main window loads the picture) steps
// aside, and comes back with showAgain() when there is more to choose. Unloading the window
// ends the run as always; a window left hidden when the helper goes ends it then.
class StepAside
{
public:
    explicit StepAside(QWidget &window);
    ~StepAside();
    StepAside(const StepAside &) = delete;
    StepAside &operator=(const StepAside &) = delete;

    void showAgain();

private:
    QPointer<QWidget> m_window;
};

// The window a modal window or a box belongs to: its parent's window, else the modal window in
// front, else the active window, else the window the user last clicked or typed in, else the
// program's main form; only a visible window other than `window` itself counts. Null when none
// is left. The last of these stands in where no window manager makes windows active.
QWidget *ownerWindow(const QWidget &window);

// A modal window or box opens centred on its owner, kept inside the owner's screen, and stays
// above it. A window that was placed already (moved by its own load, or shown before) stays
// where it is, and so does one without an owner (the system centres it on the screen).
// showModal and the boxes do this; a window shown otherwise may call it before it shows.
void centreOnOwner(QWidget &window);

// The rule for sizable dialogs: call at load, after the window has its design size. Reads the
// stored outer size in twips (0 for never stored), raises it to the design size, lowers it to
// the screen's, stores the result back and sizes the window by it; whenever the window is asked
// to close (also when the close is refused) its normal outer size is stored again, never the
// maximised or full-screen one (normalTwipsSize). A stored size that fills the screen both ways
// counts as never stored: a dialog closed maximised left it there.
void rememberSize(QWidget &dialog, const std::function<QSize()> &loadTwips,
                  std::function<void(QSize)> storeTwips);

namespace detail {
void resetTopmost();
// Notes the window of every mouse press and key press, for ownerWindow, and gives the keyboard
// to a window that shows, or to the window beneath one that closes, where no window manager
// does. Installed once by forms::initialise().
void installOwnerTracker();
// Stands in for the question which window of the program has the keyboard; none restores the
// display's answer. Tests answer as a display without a window manager does.
void setKeyboardProbe(std::function<QWindow *()> probe);
} // namespace detail

} // namespace forms
