/*
 * Makes menu items whose check mark and separator caption follow the runtime's rules, and groups
 * items into arrays that share one Click. A choice travels from QAction::triggered through
 * chosen(), which restores the mark, to the item's Click and, for an array element, on to the
 * array's Click(index). The menus own the items and the arrays; an array holds only guarded
 * pointers to its elements, so one deleted elsewhere reads as absent.
 */
#include "MenuArray.h"

#include <QMenu>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QStyle>

#include <algorithm>

namespace forms {

namespace {

const QString separatorCaption = QStringLiteral("-");

} // namespace

// MenuItem

MenuItem::MenuItem(const QString &name, const QString &caption, QObject *parent) : QAction(parent)
{
    setObjectName(name);
    setCaption(caption);
    // Connected first, so the mark is put back before any handler of the program looks at it.
    connect(this, &QAction::triggered, this, &MenuItem::chosen);
}

QString MenuItem::caption() const
{
    // A separator's text is empty, so "-" is given back here; load() relies on it to copy a
    // separator as a separator.
    return isSeparator() ? separatorCaption : text();
}

void MenuItem::setCaption(const QString &caption)
{
    const bool separator = caption == separatorCaption;
    // Set on every call, so a later ordinary caption turns a separator back into a normal item.
    setSeparator(separator);
    setText(separator ? QString() : caption);
}

void MenuItem::setChecked(bool checked)
{
    m_checked = checked;
    setCheckable(checked);
    QAction::setChecked(checked);
}

void MenuItem::chosen()
{
    // Qt toggles a checkable action before it emits triggered, so an item with m_checked true
    // arrives here unchecked. The blocker keeps toggled from being emitted for the correction.
    if (isCheckable() && isChecked() != m_checked) {
        const QSignalBlocker quiet(this);
        QAction::setChecked(m_checked);
    }
    Q_EMIT Click();
}

// Building menus

MenuItem *addMenuItem(QMenu &menu, const QString &name, const QString &caption,
                      const QKeySequence &shortcut)
{
    auto *item = new MenuItem(name, caption, &menu); // owned by the menu
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    menu.addAction(item);
    return item;
}

QMenu *addSubMenu(QMenu &menu, const QString &name, const QString &caption)
{
    auto *submenu = new QMenu(caption, &menu); // owned by the menu
    submenu->setObjectName(name);
    // findMenuItem() compares the names of actions, so the opening action needs the name as well
    // as the menu.
    submenu->menuAction()->setObjectName(name);
    menu.addMenu(submenu);
    return submenu;
}

QMenu *addMenu(QMenuBar &bar, const QString &name, const QString &caption, bool visible)
{
    QMenu *menu = bar.addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setVisible(visible);
    return menu;
}

int menuBarRowWidth(const QMenuBar &bar)
{
    // The bar places every item on one row whatever its width and hides those that end past
    // its inner edge; the last item's place therefore tells the width the row needs.
    const int panel = bar.style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, &bar);
    // QRect::right() is the last pixel inside, hence the 1: an item at x 60 that is 50 wide has
    // right() 109 and needs 110.
    int right = 0;
    for (QAction *action : bar.actions()) {
        if (action->isVisible())
            right = std::max(right, bar.actionGeometry(action).right() + 1);
    }
    return right + panel;
}

QAction *findMenuItem(const QMenu &menu, const QString &name)
{
    // This level is searched completely before any submenu, so a direct item wins over a nested
    // one of the same name.
    const QList<QAction *> actions = menu.actions();
    for (QAction *action : actions) {
        if (action->objectName() == name)
            return action;
    }
    for (QAction *action : actions) {
        if (const QMenu *submenu = action->menu()) {
            if (QAction *found = findMenuItem(*submenu, name))
                return found;
        }
    }
    return nullptr;
}

// MenuArray

MenuArray::MenuArray(QMenu &menu, const QString &name, const QStringList &captions, int firstIndex,
                     QAction *before)
    : QObject(&menu), m_menu(&menu)
{
    // Must be set before the loop, because makeElement() builds the element names from it.
    setObjectName(name);
    const QStringList made = captions.isEmpty() ? QStringList{QString()} : captions;
    // A negative start becomes 0. Three captions with firstIndex 5 make elements 5, 6 and 7;
    // inserting each before the same action keeps them in that order.
    int index = std::max(0, firstIndex);
    for (const QString &caption : made) {
        MenuItem *item = makeElement(index, caption);
        menu.insertAction(before, item);
        m_items[index] = item;
        m_loaded[index] = false;
        ++index;
    }
}

// The elements are children of the menu, so they stay there when only the array is deleted; their
// clicks are just no longer forwarded.
MenuArray::~MenuArray() = default;

// Only creates and connects the element; the caller inserts it into the menu and enters it in the
// maps.
MenuItem *MenuArray::makeElement(int index, const QString &caption)
{
    auto *item = new MenuItem(QStringLiteral("%1(%2)").arg(objectName()).arg(index), caption,
                              m_menu.data()); // owned by the menu
    item->setProperty("index", index);
    connect(item, &MenuItem::Click, this, [this, index] { Q_EMIT Click(index); });
    return item;
}

MenuItem *MenuArray::item(int index) const
{
    const auto it = m_items.find(index);
    return it == m_items.end() ? nullptr : it->second.data();
}

int MenuArray::count() const
{
    int alive = 0;
    for (const auto &[index, item] : m_items) {
        if (item)
            ++alive;
    }
    return alive;
}

int MenuArray::lbound() const
{
    for (const auto &[index, item] : m_items) {
        if (item)
            return index;
    }
    return 0;
}

int MenuArray::ubound() const
{
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
        if (it->second)
            return it->first;
    }
    return 0;
}

MenuItem *MenuArray::load(int index)
{
    if (index < 0 || item(index) || !m_menu)
        return nullptr;
    // Entries of deleted items go first, so that the neighbours looked up below are living items.
    std::erase_if(m_items, [](const auto &entry) { return entry.second.isNull(); });
    // With no element left, lbound() gives 0 and item(0) is null: an empty array has no model to
    // copy and refuses the load.
    MenuItem *model = item(lbound());
    if (!model)
        return nullptr;
    MenuItem *added = makeElement(index, model->caption());
    added->setEnabled(model->isEnabled());
    added->setChecked(model->checked());

    // It stands after the element of the next lower index, or else before the lowest one.
    QAction *before = nullptr;
    // With elements 0, 1 and 5, loading 3 finds 5 as the higher one and 1 just before it, so the
    // new item goes ahead of whatever follows 1 in the menu.
    const auto higher = m_items.upper_bound(index);
    if (higher != m_items.begin()) {
        const QList<QAction *> actions = m_menu->actions();
        const qsizetype at = actions.indexOf(std::prev(higher)->second.data());
        before = at >= 0 && at + 1 < actions.size() ? actions.at(at + 1) : nullptr;
    } else if (higher != m_items.end()) {
        before = higher->second.data();
    }
    m_menu->insertAction(before, added);
    m_items[index] = added;
    m_loaded[index] = true;
    return added;
}

bool MenuArray::unload(int index)
{
    MenuItem *element = item(index);
    // The constructor enters false for its elements and load() enters true, so elements of the
    // design are refused here.
    if (!element || !m_loaded[index])
        return false;
    m_items.erase(index);
    m_loaded.erase(index);
    delete element;
    return true;
}

} // namespace forms
