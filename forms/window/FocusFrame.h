#pragma once

// The focus frame: the control that has the keyboard shows it by a dotted rectangle, as
// Windows draws its focus rectangle: inside a button's face, around the caption of a check box
// or an option button, on the current line of a list, on the text of a drop-down list. It
// shows from the moment a window opens with the focus in it, whether the focus came there by
// the keyboard, a click or the program. (Qt's own style shows the focus only once the keyboard
// has moved it within the window, and then in a faint tint of the selection colour that
// cannot be seen on a selected line, so a keyboard user found the focus only by trying keys.)
//
// The frame is drawn by the application's style: the kit puts a thin style in front of the
// one the platform chose, which draws everything else unchanged.

namespace forms::detail {

// Installs the style once; again is harmless. Done by forms::installApplicationHandlers().
void installFocusFrame();

} // namespace forms::detail
