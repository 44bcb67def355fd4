#pragma once

// Keys and mouse buttons in the numbers the programs' key and mouse handlers take: Windows
// virtual-key codes, the shift-state sum and the button codes. Qt's keys are mapped here once.

#include <Qt>

class QKeyEvent;
class QMainWindow;

namespace forms {

// Windows virtual-key codes. Letters and digits are their upper-case character codes
// ('A' = 65 ... 'Z' = 90, '0' = 48 ... '9' = 57); the punctuation keys are those of the US
// layout, as Windows numbers them.
enum VirtualKey : int {
    VK_CANCEL = 3,
    VK_BACK = 8,
    VK_TAB = 9,
    VK_CLEAR = 12,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18, // Alt
    VK_PAUSE = 19,
    VK_CAPITAL = 20,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33, // Page Up
    VK_NEXT = 34,  // Page Down
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_SELECT = 41,
    VK_PRINT = 42,
    VK_EXECUTE = 43,
    VK_SNAPSHOT = 44, // Print Screen
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_HELP = 47,
    VK_LWIN = 91,
    VK_RWIN = 92,
    VK_APPS = 93,
    VK_SLEEP = 95,
    VK_NUMPAD0 = 96,
    VK_NUMPAD9 = 105,
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_DECIMAL = 110,
    VK_DIVIDE = 111,
    VK_F1 = 112,
    VK_F10 = 121,
    VK_F12 = 123,
    VK_F24 = 135,
    VK_NUMLOCK = 144,
    VK_SCROLL = 145,
    VK_OEM_1 = 186, // ; :
    VK_OEM_PLUS = 187,
    VK_OEM_COMMA = 188,
    VK_OEM_MINUS = 189,
    VK_OEM_PERIOD = 190,
    VK_OEM_2 = 191, // / ?
    VK_OEM_3 = 192, // ` ~
    VK_OEM_4 = 219, // [ {
    VK_OEM_5 = 220, // \ |
    VK_OEM_6 = 221, // ] }
    VK_OEM_7 = 222, // ' "
};

// The shift state of key and mouse events: the sum of these.
enum ShiftMask : int { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// Mouse button codes; a mouse-move event's button argument is the sum of the buttons held.
enum MouseButtonCode : int { vbLeftButton = 1, vbRightButton = 2, vbMiddleButton = 4 };

// The virtual key of a Qt key, 0 for a key Windows has no code for. A shifted character maps
// to the key that types it on the US layout (Qt::Key_Exclam is the 1 key, 49), because a key
// handler receives the key and the shift state apart.
int virtualKey(int qtKey);

// The same for a key event, where the number pad keys get their own codes (96 to 111).
int virtualKey(const QKeyEvent &event);

int shiftState(Qt::KeyboardModifiers modifiers);
int mouseButton(Qt::MouseButton button);
int mouseButtons(Qt::MouseButtons buttons);

// Makes the shortcuts of the window's menu bar win over the text boxes inside the window: a
// text box otherwise keeps Ctrl+A, Ctrl+E and their kin for its own editing, and the menu
// command never runs while the box has the focus. Keys the menus do not name (and menu keys
// whose command is disabled) stay with the text box. Lasts as long as the window.
void letMenuShortcutsWin(QMainWindow &window);

} // namespace forms
