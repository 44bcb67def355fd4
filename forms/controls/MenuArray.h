#pragma once

// Menu items as the programs use them, and menu control arrays.
//
// A menu item is a QAction with the runtime's behaviour: the caption "-" makes it a separator
// line (which can be hidden and shown like any item), its check mark shows only while it is
// checked and a click does not toggle it (the item's own Click handler decides), and Click
// comes whenever the item is chosen, with the mouse, its access key or its shortcut.
//
//     auto *mnuTopmost = addMenuItem(*mnuOptions, "mnuTopmost", "&Topmost Window");
//     connect(mnuTopmost, &MenuItem::Click, this, &MainViewFrm::mnuTopmost_Click);
//     mnuTopmost->setChecked(!mnuTopmost->checked());
//
// A menu array is a group of items with one name and an index each, sharing one Click handler
// that receives the index; its elements stand together in the menu in the order of their
// indexes:
//
//     mnuFavoritesList = new MenuArray(*mnuFavorites, "mnuFavoritesList", captions);  // 0..19
//     connect(mnuFavoritesList, &MenuArray::Click, this, &MainViewFrm::mnuFavoritesList_Click);
//     mnuFavoritesList->item(3)->setVisible(false);

#include <QAction>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <map>

class QMenu;
class QMenuBar;

namespace forms {

class MenuItem : public QAction
{
    Q_OBJECT

public:
    // `name` becomes the object name; `caption` may be "-" for a separator.
    MenuItem(const QString &name, const QString &caption, QObject *parent = nullptr);

    QString caption() const;
    void setCaption(const QString &caption);

    // The runtime's Checked. It hides QAction::setChecked on purpose: an unchecked item shows
    // no empty check box, and choosing the item leaves the mark as it was.
    bool checked() const { return m_checked; }
    void setChecked(bool checked);

Q_SIGNALS:
    void Click();

private:
    void chosen();

    bool m_checked = false;
};

// Appends an item to a menu (the menu owns it).
MenuItem *addMenuItem(QMenu &menu, const QString &name, const QString &caption,
                      const QKeySequence &shortcut = QKeySequence());
// Appends a submenu; the menu's object name and that of the item that opens it are `name`. The
// submenu's aboutToShow is the runtime's Click of a menu that has items.
QMenu *addSubMenu(QMenu &menu, const QString &name, const QString &caption);
// A top-level menu of a menu bar. A menu that only pops up (invisible in the bar) is made
// with `visible` false.
QMenu *addMenu(QMenuBar &bar, const QString &name, const QString &caption, bool visible = true);
// The least width, in pixels, at which a menu bar shows every visible top menu on its row
// rather than behind its extension button.
int menuBarRowWidth(const QMenuBar &bar);

// The item of `menu` or of one of its submenus with that object name; nullptr when none.
QAction *findMenuItem(const QMenu &menu, const QString &name);

// Builds the items of one menu of a window, each item's Click connected to a handler of the
// window (a QObject); `in` goes on in one of its submenus.
template <class Window> class MenuBuilder
{
public:
    MenuBuilder(Window &window, QMenu &menu) : m_window(window), m_menu(&menu) {}

    MenuItem *item(const char *name, const QString &caption, void (Window::*handler)() = nullptr)
    {
        MenuItem *added = addMenuItem(*m_menu, QString::fromLatin1(name), caption);
        if (handler)
            QObject::connect(added, &MenuItem::Click, &m_window, handler);
        return added;
    }
    void separator(const char *name) { item(name, QStringLiteral("-")); }
    QMenu *sub(const char *name, const char *caption)
    {
        return addSubMenu(*m_menu, QString::fromLatin1(name), QString::fromUtf8(caption));
    }
    MenuBuilder in(QMenu *menu) const { return MenuBuilder(m_window, *menu); }

private:
    Window &m_window;
    QMenu *m_menu;
};

class MenuArray : public QObject
{
    Q_OBJECT

public:
    // Makes the elements `firstIndex` onwards, one per caption (at least one element, with an
    // empty caption when none is given), in `menu` before `before`, or at its end. These are
    // the elements of the design; the array belongs to the menu. Each element's object name
    // is the name followed by its index in brackets ("mnuFavoritesList(3)").
    MenuArray(QMenu &menu, const QString &name, const QStringList &captions, int firstIndex = 0,
              QAction *before = nullptr);
    ~MenuArray() override;

    QString name() const { return objectName(); }

    // The element of that index; nullptr when the array has none.
    MenuItem *item(int index) const;
    MenuItem *operator()(int index) const { return item(index); }
    bool contains(int index) const { return item(index) != nullptr; }
    int count() const;
    // The lowest and highest index (0 for an empty array).
    int lbound() const;
    int ubound() const;

    // The runtime's Load of a new element: it copies the caption, enabled state and check mark
    // of the lowest element and stands among the others by its index. Refused (nullptr) for
    // a negative index or one that is taken.
    MenuItem *load(int index);
    // The runtime's Unload: only elements made by load() can go (false otherwise).
    bool unload(int index);

Q_SIGNALS:
    void Click(int index);

private:
    MenuItem *makeElement(int index, const QString &caption);

    QPointer<QMenu> m_menu;
    std::map<int, QPointer<MenuItem>> m_items;
    std::map<int, bool> m_loaded;
};

} // namespace forms
