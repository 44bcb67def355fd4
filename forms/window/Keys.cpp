/*
 * Translates Qt's key, modifier and mouse button values into Windows codes, and lets the menu
 * shortcuts of a main window outrank the controls inside it. The translation keeps no state: a key
 * event marked as coming from the number pad is tried against the pad's own table first, then
 * against the general one, and 0 means there is no code. The menu half is an event filter on the
 * application, owned by its window. It catches the shortcut-override event, looks for a reachable
 * menu command with that key and, if it finds one, keeps the event from the control so that Qt
 * goes on to its shortcuts.
 */
#include "Keys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace forms {

namespace {

// Covers only the keys whose code differs on the pad. The 0 for the rest sends the caller on to
// the general table, so the pad's Enter still becomes VK_RETURN and, with Num Lock off, its arrows
// become VK_LEFT and the like.
int numberPadKey(int qtKey)
{
    // Qt numbers the digits in a row, as Windows does the pad: 7 gives 96 + 7 = 103.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk:
        return VK_MULTIPLY;
    case Qt::Key_Plus:
        return VK_ADD;
    case Qt::Key_Minus:
        return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: // the decimal key of layouts with a decimal comma
        return VK_DECIMAL;
    case Qt::Key_Slash:
        return VK_DIVIDE;
    default:
        return 0;
    }
}

} // namespace

int virtualKey(int qtKey)
{
    // Qt's values for these keys are the upper-case character codes already, so they pass through
    // unchanged.
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return qtKey;
    // Both ranges run without gaps: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);

    switch (qtKey) {
    case Qt::Key_Cancel:
        return VK_CANCEL;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; the handler gets VK_TAB and learns of Shift from
    // the shift state.
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Clear:
        return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
        return VK_MENU;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_CapsLock:
        return VK_CAPITAL;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Select:
        return VK_SELECT;
    case Qt::Key_Printer:
        return VK_PRINT;
    case Qt::Key_Execute:
        return VK_EXECUTE;
    case Qt::Key_Print:
    case Qt::Key_SysReq:
        return VK_SNAPSHOT;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Help:
        return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
        return VK_LWIN;
    case Qt::Key_Super_R:
        return VK_RWIN;
    case Qt::Key_Menu:
        return VK_APPS;
    case Qt::Key_Sleep:
        return VK_SLEEP;
    case Qt::Key_NumLock:
        return VK_NUMLOCK;
    case Qt::Key_ScrollLock:
        return VK_SCROLL;

    // Shifted digits: the digit key that types them.
    case Qt::Key_ParenRight:
        return '0';
    case Qt::Key_Exclam:
        return '1';
    case Qt::Key_At:
        return '2';
    case Qt::Key_NumberSign:
        return '3';
    case Qt::Key_Dollar:
        return '4';
    case Qt::Key_Percent:
        return '5';
    case Qt::Key_AsciiCircum:
        return '6';
    case Qt::Key_Ampersand:
        return '7';
    // The asterisk above the 8. The pad's asterisk gives VK_MULTIPLY, but only through the
    // overload that takes the event, as the Qt key alone does not tell the two apart.
    case Qt::Key_Asterisk:
        return '8';
    case Qt::Key_ParenLeft:
        return '9';

    // Punctuation keys, plain and shifted.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon:
        return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question:
        return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde:
        return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft:
        return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
        return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight:
        return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl:
        return VK_OEM_7;
    default:
        return 0;
    }
}

int virtualKey(const QKeyEvent &event)
{
    // The pad test has to come first: the general table knows the same Qt keys and would answer a
    // pad 7 with 55 instead of 103.
    if (event.modifiers().testFlag(Qt::KeypadModifier)) {
        if (const int key = numberPadKey(event.key()))
            return key;
    }
    return virtualKey(event.key());
}

// Each modifier has its own bit, so Ctrl+Shift gives 2 + 1 = 3. Other modifiers, such as Meta or
// the keypad mark, add nothing.
int shiftState(Qt::KeyboardModifiers modifiers)
{
    int state = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        state |= vbShiftMask;
    if (modifiers.testFlag(Qt::ControlModifier))
        state |= vbCtrlMask;
    if (modifiers.testFlag(Qt::AltModifier))
        state |= vbAltMask;
    return state;
}

int mouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return vbLeftButton;
    case Qt::RightButton:
        return vbRightButton;
    case Qt::MiddleButton:
        return vbMiddleButton;
    default:
        return 0;
    }
}

int mouseButtons(Qt::MouseButtons buttons)
{
    int sum = 0;
    // Left and middle held together give 1 + 4 = 5; buttons without a code here are left out of
    // the sum.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons.testFlag(button))
            sum |= mouseButton(button);
    }
    return sum;
}

} // namespace forms

namespace {

// Seen by the application before the focus widget: a text box accepts the shortcut-override
// event for its editing keys, which keeps the shortcut from being tried at all.
class MenuShortcutPrecedence : public QObject
{
public:
    // As a child of the window the filter is deleted with it, so the reference it holds does not
    // outlive the window.
    explicit MenuShortcutPrecedence(QMainWindow &window) : QObject(&window), m_window(window)
    {
        qApp->installEventFilter(this);
    }
    ~MenuShortcutPrecedence() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        // isAncestorOf stops at window borders, so the controls of a dialog this window owns keep
        // their keys.
        if (widget == &m_window || !m_window.isAncestorOf(widget))
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (!menuNames(QKeySequence(key.keyCombination())))
            return false;
        // Both steps are needed: an accepted override would tell Qt that a control wants the key,
        // and returning false would let the text box see the event and accept it.
        event->ignore();
        return true;
    }

private:
    bool menuNames(const QKeySequence &pressed) const
    {
        // QMainWindow creates an empty menu bar when it has none, so the pointer is not null.
        QMenuBar *bar = m_window.menuBar();
        // The search goes down the object tree, so a command is found only if the bar or something
        // beneath it owns it.
        const QList<QAction *> all = bar->findChildren<QAction *>();
        for (const QAction *action : all) {
            // Titles of submenus are passed over, as they only open a menu. Whole sequences are
            // compared, so a single press does not match a shortcut of two strokes.
            if (action->isEnabled() && !action->menu() && action->shortcuts().contains(pressed))
                return enabledPath(*action);
        }
        return false;
    }
    // A command is reachable only while every menu above it is enabled.
    static bool enabledPath(const QAction &action)
    {
        // Climbs through the owners of the action and tests those that are menus. With a command
        // in Export under File, disabling either title leaves the key to the text box.
        for (QObject *o = action.parent(); o; o = o->parent()) {
            if (auto *menu = qobject_cast<QMenu *>(o); menu && !menu->menuAction()->isEnabled())
                return false;
        }
        return true;
    }

    QMainWindow &m_window;
};

} // namespace

void forms::letMenuShortcutsWin(QMainWindow &window)
{
    new MenuShortcutPrecedence(window);
}
