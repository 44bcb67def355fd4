/*
 * Exercises menu items made by name and caption, and numbered arrays of items that share one
 * handler. The items go into a real QMenu, and the tests read back its action list to see order
 * and visibility. Triggering an action stands in for the user's choice. Arrays may have a first
 * index other than 0, may gain and lose elements at run time, and report a choice by the element's
 * index, not by its place in the menu.
 */
#include "KitFixture.h"

#include "MenuArray.h"

#include <QMenu>
#include <QMenuBar>

using namespace forms;

namespace {

class MenuArrayTest : public KitTest
{
protected:
    // Lists the visible actions from top to bottom, with separators shown as "-". Hidden ones are
    // left out, so comparing the result tests order and visibility together.
    QStringList captionsInMenu() const
    {
        QStringList captions;
        for (const QAction *action : menu.actions()) {
            if (action->isVisible())
                captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return captions;
    }

    QMenu menu;
};

TEST_F(MenuArrayTest, ACaptionOfADashIsASeparatorThatCanBeHiddenAndShown)
{
    MenuItem *line = addMenuItem(menu, QStringLiteral("mnuFavoritesLine1"), QStringLiteral("-"));
    EXPECT_TRUE(line->isSeparator());
    EXPECT_EQ(line->caption(), QStringLiteral("-"));
    line->setVisible(false);
    EXPECT_TRUE(captionsInMenu().isEmpty());
    line->setVisible(true);
    // Giving the line a real caption turns it back into an ordinary item, so being a separator
    // follows the caption and is not fixed when the item is made.
    line->setCaption(QStringLiteral("&Organize"));
    EXPECT_FALSE(line->isSeparator());
    EXPECT_EQ(captionsInMenu(), QStringList{QStringLiteral("&Organize")});
}

TEST_F(MenuArrayTest, ChoosingACheckedItemLeavesTheMarkToItsHandler)
{
    MenuItem *topmost =
        addMenuItem(menu, QStringLiteral("mnuTopmost"), QStringLiteral("&Topmost Window"));
    QList<bool> seen;
    // mnuTopmost_Click: not checked, check it; checked, uncheck it.
    QObject::connect(topmost, &MenuItem::Click, [&] {
        // The item must not switch its own mark before the handler runs. From unchecked, three
        // triggers see false, true and false, and the handler leaves it checked. If Qt toggled the
        // mark as well, the two changes would cancel each other out.
        seen << topmost->checked();
        topmost->setChecked(!topmost->checked());
    });
    EXPECT_FALSE(topmost->isCheckable()) << "no empty check box while unchecked";
    topmost->trigger();
    topmost->trigger();
    topmost->trigger();
    EXPECT_EQ(seen, (QList<bool>{false, true, false}));
    EXPECT_TRUE(topmost->checked());
    EXPECT_TRUE(topmost->isChecked());
}

TEST_F(MenuArrayTest, ShortcutsAndSubmenusAndBarMenusGetTheirNames)
{
    QMenuBar bar;
    QMenu *file = addMenu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    // The last argument keeps this menu out of the bar while it still exists to be opened as a
    // popup.
    QMenu *popup = addMenu(bar, QStringLiteral("mnuPopup"), QStringLiteral("Popup"), false);
    QMenu *find = addSubMenu(*file, QStringLiteral("mnuFind"), QStringLiteral("Find"));
    MenuItem *item =
        addMenuItem(*find, QStringLiteral("mnuFindImage"), QStringLiteral("&Find Image(s)"),
                    QKeySequence(Qt::SHIFT | Qt::Key_F2));
    EXPECT_FALSE(popup->menuAction()->isVisible()) << "a popup-only menu is not in the bar";
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F2));
    // The search starts at "mnuFile" yet finds an item one level down, so it goes into submenus.
    // For a submenu's own name it returns the action that opens it, and for an unknown name null.
    EXPECT_EQ(findMenuItem(*file, QStringLiteral("mnuFindImage")), item);
    EXPECT_EQ(findMenuItem(*file, QStringLiteral("mnuFind")), find->menuAction());
    EXPECT_EQ(findMenuItem(*file, QStringLiteral("mnuNothing")), nullptr);
}

TEST_F(MenuArrayTest, ElementsShareOneHandlerThatReceivesTheIndex)
{
    addMenuItem(menu, QStringLiteral("mnuFavoritesLine1"), QStringLiteral("-"));
    QStringList captions;
    for (int i = 1; i <= 20; ++i)
        captions << QString::number(i);
    // The separator takes place 0 in the menu, so elements 0 to 19 stand at places 1 to 20 and the
    // item added afterwards at 21. Element index and menu place differ by one here.
    auto *favourites = new MenuArray(menu, QStringLiteral("mnuFavoritesList"), captions);
    addMenuItem(menu, QStringLiteral("mnuOrganize"), QStringLiteral("Organize"));
    QList<int> chosen;
    QObject::connect(favourites, &MenuArray::Click, [&chosen](int index) { chosen << index; });

    EXPECT_EQ(favourites->count(), 20);
    EXPECT_EQ(favourites->lbound(), 0);
    EXPECT_EQ(favourites->ubound(), 19);
    ASSERT_NE(favourites->item(19), nullptr);
    EXPECT_EQ(favourites->item(19)->objectName(), QStringLiteral("mnuFavoritesList(19)"));
    EXPECT_EQ(favourites->item(20), nullptr);
    EXPECT_EQ(menu.actions().at(1), favourites->item(0)) << "they stand where they were made";
    EXPECT_EQ(menu.actions().at(21)->objectName(), QStringLiteral("mnuOrganize"));

    favourites->item(4)->trigger();
    (*favourites)(0)->trigger();
    // Triggering a disabled action does nothing in Qt, so index 7 must be absent from the list of
    // choices.
    favourites->item(7)->setEnabled(false);
    favourites->item(7)->trigger();
    EXPECT_EQ(chosen, (QList<int>{4, 0}));
}

TEST_F(MenuArrayTest, LoadedElementsStandInIndexOrderAndOnlyTheyCanBeUnloaded)
{
    addMenuItem(menu, QStringLiteral("mnuTop"), QStringLiteral("Top"));
    // The final 1 is the index of the first element, so the array starts with element 1 alone.
    auto *recent = new MenuArray(menu, QStringLiteral("mnuRecent"), {QStringLiteral("Recent")}, 1);
    addMenuItem(menu, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
    // Disabled before loading to show that a new element copies this state as well as the caption.
    recent->item(1)->setEnabled(false);

    MenuItem *third = recent->load(3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->caption(), QStringLiteral("Recent")) << "copied from the lowest element";
    EXPECT_FALSE(third->isEnabled());
    third->setCaption(QStringLiteral("Three"));
    // The elements are loaded in the order 3, 2, 0 but must stand as 0, 1, 2, 3. They also have to
    // stay between "Top" and "Exit" and not land at the end of the menu.
    recent->load(2)->setCaption(QStringLiteral("Two"));
    recent->load(0)->setCaption(QStringLiteral("Zero"));
    EXPECT_EQ(recent->load(2), nullptr) << "index taken";
    EXPECT_EQ(recent->load(-1), nullptr);
    EXPECT_EQ(captionsInMenu(), (QStringList{QStringLiteral("Top"), QStringLiteral("Zero"),
                                             QStringLiteral("Recent"), QStringLiteral("Two"),
                                             QStringLiteral("Three"), QStringLiteral("E&xit")}));
    int chosen = -1;
    QObject::connect(recent, &MenuArray::Click, [&chosen](int index) { chosen = index; });
    // Element 2 was copied from a disabled one, so it has to be enabled before a trigger can reach
    // the handler.
    recent->item(2)->setEnabled(true);
    recent->item(2)->trigger();
    EXPECT_EQ(chosen, 2);

    EXPECT_FALSE(recent->unload(1)) << "made with the design";
    EXPECT_TRUE(recent->unload(2));
    EXPECT_FALSE(recent->unload(2));
    // Elements 0, 1 and 3 remain. The indexes may have a gap, so the count is 3 although the upper
    // bound is also 3 and the lower bound 0; code that walks the array has to expect a null
    // element at 2.
    EXPECT_EQ(recent->count(), 3);
    EXPECT_EQ(recent->lbound(), 0);
    EXPECT_EQ(recent->ubound(), 3);
}

} // namespace
