#pragma once

// The buttons of a window's title bar are the ones its design gives it: a dialog asks the window
// manager for its close box, and for a minimise or maximise button only where its design has
// one (the window flags). Some window managers draw every button on every window whatever the
// window asks for (openbox does so by choice). There a maximise button on a window whose design
// has none does nothing, as on Windows, where such a window cannot be maximised by the user: the
// maximised state the window manager gives it is taken back at once, and the window stands where
// and as large as it stood. (A minimise is left to the window manager: it minimises the window
// with the window it belongs to, which is what the user of the owner's button asks for too.)

class QWidget;

namespace forms {

// Closes a window as its close box does: the window manager's close, which reaches the window
// as the platform's own event (spontaneous), as the user's close. QWindow::close() is the
// program's close and reaches it unmarked.
void closeByTheCloseBox(QWidget &window);

} // namespace forms

namespace forms::detail {

// Installs the rule once; again is harmless. Done by forms::installApplicationHandlers().
void installTitleButtonRule();

} // namespace forms::detail
