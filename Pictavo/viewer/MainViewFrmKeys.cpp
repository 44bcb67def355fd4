// The main window's keys: scrolling the picture, the keys that menu captions name (which run
// the item's own command, so a key and its item always agree), the quick-folder action letters
// and Escape. The window sees every key first, whichever of its controls has the focus, except
// the keys of a text box and of the docked file browser pane (keepsItsKeys).

#include "MainViewFrm.h"

#include "Forms.h"
#include "Keys.h"
#include "KeyPreview.h"
#include "MenuArray.h"
#include "frmFileBrowser.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace {

// Runs the command of a menu item that a key stands for, as choosing the item would; whether
// the item is enabled is the command's own business.
void runItem(const QMenuBar &bar, const char *name)
{
    for (QAction *top : bar.actions()) {
        if (QMenu *menu = top->menu()) {
            if (auto *item = qobject_cast<forms::MenuItem *>(
                    forms::findMenuItem(*menu, QString::fromLatin1(name)))) {
                Q_EMIT item->Click();
                return;
            }
        }
    }
}

// The rows of the key table whose command only depends on the key: a letter selects its
// quick-folder action.
int quickActionOfKey(int keyCode)
{
    switch (keyCode) {
    case 'B':
        return 0;
    case 'C':
        return 1;
    case 'D':
        return 2;
    case 'E':
        return 3;
    case 'M':
        return 4;
    case 'O':
        return 5;
    case 'R':
        return 6;
    default:
        return -1;
    }
}

// A control the user types into: its letters, digits, editing keys and Escape are its own.
bool takesText(const QWidget &control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(&control))
        return !line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(&control))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(&control))
        return !rich->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(&control) != nullptr;
}

// The keys that the window's table does not take first: those typed into a text box, and those
// of the docked file browser pane, which is a window of its own. Its tree and list use their
// keys themselves, and the pane hands on to the table only the keys pressed while it has the
// focus itself (frmFileBrowser::keyPressEvent).
bool keepsItsKeys(const QWidget &control)
{
    if (takesText(control))
        return true;
    const frmFileBrowser *pane = forms::Form<frmFileBrowser>::find();
    return pane && forms::isWithin(control, *pane);
}

// A key goes first to the control with the focus and, left unused there, on to its parents,
// coming by the preview again for each: a key that the control keeps stays its own all the way.
bool keptBy(const QWidget &receiver)
{
    if (keepsItsKeys(receiver))
        return true;
    const QWidget *focus = QApplication::focusWidget();
    return focus && forms::isWithin(*focus, receiver) && keepsItsKeys(*focus);
}

} // namespace

void MainViewFrm::Form_KeyDown(int &KeyCode, int &Shift)
{
    using namespace forms;
    const bool alt = Shift == vbAltMask;
    const bool ctrl = Shift == vbCtrlMask;
    const bool shift = Shift == vbShiftMask;
    const QMenuBar &bar = *menuBar();
    // The vertical and horizontal steps of the arrow keys: large with Ctrl, else small.
    const auto scroll = [this](QScrollBar &scrollBar, int direction, bool large) {
        if (!scrollBar.isHidden())
            ScrollBarStep(scrollBar,
                          direction * (large ? scrollBar.pageStep() : scrollBar.singleStep()));
    };

    switch (KeyCode) {
    case VK_HOME:
        vsbPict->setValue(vsbPict->minimum());
        hsbPict->setValue(hsbPict->minimum());
        break;
    case VK_END:
        if (!vsbPict->isHidden())
            vsbPict->setValue(vsbPict->maximum());
        if (!hsbPict->isHidden())
            hsbPict->setValue(hsbPict->maximum());
        break;
    case VK_PRIOR:
        scroll(*vsbPict, -1, true);
        break;
    case VK_NEXT:
        scroll(*vsbPict, 1, true);
        break;
    case VK_UP:
        if (alt)
            runItem(bar, "mnuArbitrary");
        else
            scroll(*vsbPict, -1, ctrl);
        break;
    case VK_DOWN:
        if (alt)
            runItem(bar, "mnu180Degrees");
        else
            scroll(*vsbPict, 1, ctrl);
        break;
    case VK_LEFT:
        if (alt)
            runItem(bar, "mnu90CCW");
        else
            scroll(*hsbPict, -1, ctrl);
        break;
    case VK_RIGHT:
        if (alt)
            runItem(bar, "mnu90CW");
        else
            scroll(*hsbPict, 1, ctrl);
        break;
    case '1':
        runItem(bar, shift ? "mnuViewFavorites" : "mnu25Smaller");
        break;
    case VK_NUMPAD0 + 1:
        runItem(bar, "mnu25Smaller");
        break;
    case '2':
        runItem(bar, shift ? "mnuSaveFavoritesAsShow" : "mnu25Larger");
        break;
    case VK_NUMPAD0 + 2:
        runItem(bar, "mnu25Larger");
        break;
    case '3':
    case VK_NUMPAD0 + 3:
        runItem(bar, "mnu50Smaller");
        break;
    case '4':
    case VK_NUMPAD0 + 4:
        runItem(bar, "mnu50Larger");
        break;
    case '5':
    case VK_NUMPAD0 + 5:
        runItem(bar, "mnuEditImageSize");
        break;
    case '0':
    case VK_NUMPAD0:
        runItem(bar, "mnuCrop");
        break;
    case VK_ESCAPE:
        mnuExit_Click();
        break;
    case VK_F10:
        if (ctrl)
            runItem(bar, "mnuSlideShowWizard");
        else if (shift && mnuMoreRecent->isVisible())
            Q_EMIT mnuMoreRecent->Click();
        else if (!shift)
            Q_EMIT mnuFileBrowser->Click();
        break;
    case VK_BACK:
        runItem(bar, "mnuArrangeList");
        break;
    case VK_OEM_COMMA:
        if (Shift & vbShiftMask)
            ComboFAction->setCurrentIndex(7);
        break;
    default: {
        const int action = quickActionOfKey(KeyCode);
        if (action < 0)
            return;
        ComboFAction->setCurrentIndex(action);
        break;
    }
    }
    KeyCode = 0;
}

bool MainViewFrm::previewKey(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != this || keptBy(*widget))
        return false;
    // A key that no row takes travels on to the parent widgets and comes by here again; as it
    // runs nothing, seeing it twice does no harm.
    const auto &key = static_cast<const QKeyEvent &>(*event);
    int keyCode = forms::virtualKey(key);
    int shift = forms::shiftState(key.modifiers());
    if (keyCode == 0)
        return false;
    Form_KeyDown(keyCode, shift);
    return keyCode == 0;
}
