#pragma once

// Keys belong to the window they went down in. Many windows act when a key is let go (their
// KeyUp handlers), and a key that opens or closes a window goes down in one window and comes
// up in another: F4 in the main window opens the slide show editor, whose own F4 would then
// run too; Enter that answers a message box would come up in the window behind it. So a key
// released (or repeated) in a window other than the one it went down in reaches no handler
// there, nor does the release of a key pressed while the program was not in front. A key that
// acts as it goes down (Enter, Escape, F1) acts once however long it is held: its repeats are
// taken wherever they arrive, but in a multi-line text box, where a held Enter types lines.
//
// The guard watches every key of the application ahead of the windows' own key previews:
// windows that preview keys for the whole application install their filter through
// installKeyPreview(), which keeps the guard in front of it.

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

namespace forms {

// Installs `filter` as an application-wide event filter behind the key guard. The filter
// stays until it is destroyed or removed with QCoreApplication::removeEventFilter.
void installKeyPreview(QObject &filter);

// Whether a key press (or the shortcut test before it) is the keyboard repeating a key held
// down rather than a press of its own. Qt's own mark misses most repeats under X11. (The
// release half of a repeat never reaches a window: the guard takes it.)
bool isKeyRepeat(const QKeyEvent &key);

// Whether `object` is `ancestor` or one of its children, at any depth and across the windows
// it owns.
bool isWithin(const QObject &object, const QWidget &ancestor);

// A window's key preview: every key that goes down or comes up in the window, or in a control
// or window it owns (isWithin), reaches `handler` with the control it went to, before that
// control sees it. The handler returns true to take the key from the control; the release
// of Space that completes a button's press reaches the button all the same, so Space presses
// every button of the window. The preview is a child of the window and ends with it.
class WindowKeyPreview : public QObject
{
public:
    using Handler = std::function<bool(QWidget &control, QKeyEvent &key)>;

    WindowKeyPreview(QWidget &window, Handler handler);
    ~WindowKeyPreview() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    Handler m_handler;
};

namespace detail {

// Installs the guard once. Done by forms::initialise().
void installKeyGuard();
// Forgets which keys went down where.
void resetKeyGuard();
// Answers for the keyboard whether the key of a release is still held down (the release being
// then the first half of the keyboard's repeat); an empty function asks the keyboard again.
void setKeyHeldProbe(std::function<bool(const QKeyEvent &)> probe);

} // namespace detail

} // namespace forms
