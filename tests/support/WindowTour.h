#pragma once

// Opens a program's windows as its user does, through its menu items, and hands each window
// that comes up to a visitor: a modal window or message box while it is up (through a dialog
// driver), a window that stays open when the command is done; then closes it. The windows
// come up at their start-up state, as the user first sees them.
//
//     for (QAction *item : menuItems(*window.menuBar()))
//         visitWindowsOpenedBy(item->objectName(), [item] { item->trigger(); },
//                              [&](QWidget &opened, const QString &route) { ... });
//
// Qt's own standard dialogs (file, colour, font, printer) are not the programs' windows and
// are closed without a visit.

#include "Forms.h"

#include <QList>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// Every item of a menu bar that does something (submenus entered, separators left out), in
// menu order.
QList<QAction *> menuItems(const QMenuBar &bar);
// The same for a popup menu.
QList<QAction *> menuItems(const QMenu &menu);

using WindowVisitor = std::function<void(QWidget &window, const QString &route)>;

// Loads and shows each form as a program's commands do, and visits it with whatever it asks
// first.
template <class... Windows> void visitForms(const WindowVisitor &visit);

// Runs `open` and visits every window it brings up; `route` names the way in for messages.
void visitWindowsOpenedBy(const QString &route, const std::function<void()> &open,
                          const WindowVisitor &visit);

template <class... Windows> void visitForms(const WindowVisitor &visit)
{
    (visitWindowsOpenedBy(
         forms::Form<Windows>::name(), [] { forms::Form<Windows>::get().show(); }, visit),
     ...);
}
