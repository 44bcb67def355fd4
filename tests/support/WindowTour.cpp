#include "WindowTour.h"

#include "DialogDriver.h"
#include "Forms.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

void collect(const QMenu &menu, QList<QAction *> &items)
{
    for (QAction *action : menu.actions()) {
        if (QMenu *sub = action->menu())
            collect(*sub, items);
        else if (!action->isSeparator())
            items.append(action);
    }
}

bool isProgramWindow(const QWidget &window)
{
    // Qt's standard dialogs are Qt's classes.
    const char *className = window.metaObject()->className();
    return !(className[0] == 'Q' && className[1] != 0 && QChar(className[1]).isUpper());
}

// Enough steps for a command that asks a question or two before its window comes up.
constexpr int StepsPerCommand = 8;

} // namespace

QList<QAction *> menuItems(const QMenuBar &bar)
{
    QList<QAction *> items;
    for (QAction *top : bar.actions()) {
        if (QMenu *menu = top->menu())
            collect(*menu, items);
        else if (!top->isSeparator())
            items.append(top);
    }
    return items;
}

QList<QAction *> menuItems(const QMenu &menu)
{
    QList<QAction *> items;
    collect(menu, items);
    return items;
}

void visitWindowsOpenedBy(const QString &route, const std::function<void()> &open,
                          const WindowVisitor &visit)
{
    const QStringList before = forms::loadedForms();
    forms::DialogDriver driver;
    for (int i = 0; i < StepsPerCommand; ++i) {
        driver.work<QWidget>([&visit, &route](QWidget &window) {
            if (isProgramWindow(window))
                visit(window, route);
        });
    }
    open();
    QCoreApplication::processEvents();
    for (const QString &name : forms::loadedForms()) {
        if (before.contains(name))
            continue;
        QPointer<QWidget> window = forms::loadedForm(name);
        if (window && window->isVisible() && isProgramWindow(*window))
            visit(*window, route);
        if (window)
            forms::unload(*window);
    }
    QCoreApplication::processEvents();
}
