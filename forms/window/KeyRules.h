#pragma once

// The keyboard rules every window of the suite follows where Qt's own differ from a Windows
// program's. They are installed for the whole application with the kit's handlers
// (forms::installApplicationHandlers), so no window builds them itself:
//
// - A menu's access key comes first. Where a top menu of the window's menu bar and a control
//   of the same window (a button, a tab, a label's box) share a letter, Alt+letter opens the
//   menu at once; Qt would take turns between the two, the first press only moving the focus.
// - A key pressed with Alt or Ctrl types nothing: a letter that no menu or control takes stays
//   out of the text box (and out of a list's search by first letter). Menus keep their letters
//   with Alt held, as Alt+O, Alt+P goes through a menu.
// - Tab and Shift+Tab move the focus on from every multi-line text box, as from any other
//   control, instead of typing a tab character. Ctrl+Tab is left to the window: a tabbed
//   window turns its page.

namespace forms::detail {

// Installs the rules once; again is harmless. Done by forms::installApplicationHandlers().
void installKeyRules();
// Puts the rules in front of the application's event filters again, when a window's key
// preview has been installed ahead of them (installKeyPreview).
void keepKeyRulesInFront();

} // namespace forms::detail
