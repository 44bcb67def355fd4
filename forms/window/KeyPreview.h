#pragma once

// Keys belong to the window they went down in. Many windows act when a key is let go (their
// KeyUp handlers), and a key that opens or closes a window goes down in one window and comes
// up in another: F4 in the main window opens the slide show editor, whose own F4 would then
// run too; Enter that answers a message box would come up in the window behind it. So a key
// released (or repeated) in a window other than the one it went down in reaches no handler
// there, nor does the release of a key pressed while the program was not in front.
//
// The guard watches every key of the application ahead of the windows' own key previews:
// windows that preview keys for the whole application install their filter through
// installKeyPreview(), which keeps the guard in front of it.

class QObject;

namespace forms {

// Installs `filter` as an application-wide event filter behind the key guard. The filter
// stays until it is destroyed or removed with QCoreApplication::removeEventFilter.
void installKeyPreview(QObject &filter);

namespace detail {

// Installs the guard once. Done by forms::initialise().
void installKeyGuard();
// Forgets which keys went down where.
void resetKeyGuard();

} // namespace detail

} // namespace forms
