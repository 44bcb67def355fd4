#pragma once

// Popup menus: the runtime's PopupMenu method. A menu of the window (often one that is not
// shown in its menu bar) opens at the mouse pointer or at a point of the window, with an
// optional default item drawn in bold. PopupMenu returns once the menu has closed and the
// Click handler of the chosen item has run; a menu with no visible item does not open, nor
// does a second popup while one is open.
//
//     PopupMenu(*this, *mnuPopup, vbPopupMenuRightButton, mnuCloseMenu);
//     const QRect list = twipsGeometry(*File1);   // 45 twips in from the list's corner
//     PopupMenu(*this, *mnuMenu1, vbPopupMenuRightButton, list.left() + 45, list.top() + 45,
//               mnuCloseMenu1);
//
// Tests answer a popup through the DialogDriver, as a modal window: the menu comes to a worker
// as a QMenu, which picks an item with choose(); a queued close dismisses it, as Escape would.
//
//     driver().work<QMenu>([](QMenu &menu) { EXPECT_TRUE(forms::choose(menu, "mnuFolder3")); });
//     driver().closeWindow();   // the next popup is dismissed

#include <QPoint>
#include <QString>

#include <optional>

class QAction;
class QMenu;
class QWidget;

namespace forms {

enum PopupMenuConstants : int {
    vbPopupMenuLeftAlign = 0,
    vbPopupMenuLeftButton = 0,
    vbPopupMenuRightButton = 2,
    vbPopupMenuCenterAlign = 4,
    vbPopupMenuRightAlign = 8,
};

// Opens `menu` at the mouse pointer. `flags`: the alignment of the menu to the point (left
// edge, centre or right edge there) plus vbPopupMenuRightButton when the right button may
// choose items too (otherwise only the left one does).
void PopupMenu(QWidget &owner, QMenu &menu, int flags = 0, QAction *defaultItem = nullptr);
// Opens `menu` at a point of `owner` given in twips from its top-left corner.
void PopupMenu(QWidget &owner, QMenu &menu, int flags, double x, double y,
               QAction *defaultItem = nullptr);

// How a popup was asked for, readable while it is open (by a test's worker); empty otherwise.
struct PopupInfo
{
    bool atPointer = true;
    double x = 0; // twips within the owner, when not at the pointer
    double y = 0;
    int flags = 0;
    QString defaultItem;   // the default item's object name
    QPoint globalPosition; // where the menu's aligned edge stands on the screen
};
std::optional<PopupInfo> popupInfo(const QMenu &menu);

// Chooses an item of an open popup (or of one of its submenus) as a click on it would: by its
// object name, or else by its caption without the access key marks. The menu closes, then the
// item's handlers run. False, and nothing happens, when there is no such item or it could not
// be clicked: hidden, disabled, a separator, a submenu, or inside a hidden or disabled submenu.
bool choose(QMenu &menu, const QString &item);

} // namespace forms
