/*
 * Exercises a docked toolbar and its buttons on an 800 by 500 form: lookup, clicks, drop-down
 * menus, layout, customizing and the saved arrangement. The shared fixture builds the toolbar and
 * listens to its signals, so a test drives the widgets and then compares the recorded events, the
 * change count or the order of visible buttons with what it expects. Menus and dialogs are handled
 * by a worker given to the driver beforehand, because the call that opens the window returns only
 * after the worker has dealt with it. The helpers all act on the fixture's current toolbar
 * pointer, which one test swaps for a second toolbar.
 */
#include "KitFixture.h"

#include "ControlEvents.h"
#include "PopupMenu.h"
#include "Registry.h"
#include "Toolbar.h"
#include "ToolbarCustomize.h"
#include "Twips.h"
#include "UnknownKeys.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QToolButton>

using namespace forms;
using namespace controls_test;

namespace {

// Names the same place that rt::GetSetting and rt::SaveSetting reach through an application and a
// section name, which lets the tests check or plant a value without going through the toolbar.
const QString settingsKey = QStringLiteral("Software\\Pictavo\\Settings");

// Fixture for all tests here. It starts with an empty toolbar, so a test either calls
// addMainButtons or adds the few buttons it needs itself.
class ToolbarTest : public KitTest
{
protected:
    // The listeners are connected here, ahead of those a test adds. Qt calls them in connection
    // order, so a click is logged before a test's own handler can remove the button.
    void SetUp() override
    {
        KitTest::SetUp();
        form.resize(800, 500);
        // Eight pictures whose hues run from 0 to 280 in steps of 40, enough for the image numbers
        // 1 to 8 that the buttons use.
        for (int i = 0; i < 8; ++i) {
            QPixmap picture(16, 16);
            picture.fill(QColor::fromHsv(i * 40, 255, 255));
            images.add(picture);
        }
        toolbar = new Toolbar(&form);
        toolbar->setImageList(&images);
        QObject::connect(toolbar, &Toolbar::ButtonClick,
                         [this](Button *button) { events << button->key(); });
        // Menu choices go into the same list as clicks, with "menu " in front, so one comparison
        // shows both which kind of event came and in what order.
        QObject::connect(toolbar, &Toolbar::ButtonMenuClick, [this](ButtonMenu *entry) {
            events << QStringLiteral("menu ") + entry->key();
        });
        QObject::connect(toolbar, &Toolbar::Change, [this] { ++changes; });
    }

    // The start of the main toolbar.
    void addMainButtons()
    {
        // An index of 0 appends, so the buttons end up in the order written, counted from 1: New
        // is 1, Open 2, File 3, a separator 4, Copy 5, Paste 6, a separator 7, Help2 8 and Help 9.
        // Several tests rely on these positions.
        Buttons &buttons = toolbar->buttons();
        buttons.add(0, QStringLiteral("New"), QString(), tbrDefault, 1)
            .setToolTipText(QStringLiteral("New Image  (Ctrl+N)"));
        Button &open = buttons.add(0, QStringLiteral("Open"), QString(), tbrDropdown, 2);
        open.setDescription(QStringLiteral("Open Image"));
        open.buttonMenus().add(0, QStringLiteral("bmOpen"), QStringLiteral("Open Image  (F2)"));
        open.buttonMenus().add(0, QStringLiteral("bmFavorite"),
                               QStringLiteral("Open Favorite File"));
        open.buttonMenus().add(0, QStringLiteral("bmRecent"),
                               QStringLiteral("Open Recent File  (Shift+F10)"));
        buttons.add(0, QStringLiteral("File"), QString(), tbrDefault, 3);
        // The separators have no key. Empty keys do not clash with each other, so both are added,
        // whereas a second button with a taken key is refused.
        buttons.add(0, QString(), QString(), tbrSeparator);
        buttons.add(0, QStringLiteral("Copy"), QString(), tbrDefault, 4)
            .setDescription(QStringLiteral("Copy to Clipboard"));
        buttons.add(0, QStringLiteral("Paste"), QString(), tbrDefault, 5);
        buttons.add(0, QString(), QString(), tbrSeparator);
        buttons.add(0, QStringLiteral("Help2"), QString(), tbrCheck, 6);
        buttons.add(0, QStringLiteral("Help"), QString(), tbrDefault, 7);
    }

    // Lists what the user would see, from left to right. A button taken off by customizing keeps
    // its place in the collection but has a height of 0, so the height decides whether it is
    // listed; separators appear as "-".
    QStringList keysOnToolbar()
    {
        QStringList keys;
        for (int i = 1; i <= toolbar->buttons().count(); ++i) {
            Button &button = toolbar->button(i);
            if (button.height() > 0)
                keys << (button.style() == tbrSeparator ? QStringLiteral("-") : button.key());
        }
        return keys;
    }

    // Clicks the arrow half of a drop-down button. The style works out where the arrow lies, so
    // the helper does not depend on the arrow width of a particular style.
    void pressArrow(Button &button)
    {
        QToolButton *face = button.widget();
        QStyleOptionToolButton option;
        option.initFrom(face);
        // Without the MenuButtonPopup feature the style would not split the button into a face and
        // an arrow, and the rectangle asked for below would not be that of the arrow.
        option.features = QStyleOptionToolButton::MenuButtonPopup;
        option.subControls = QStyle::SC_ToolButton | QStyle::SC_ToolButtonMenu;
        const QRect arrow = face->style()->subControlRect(QStyle::CC_ToolButton, &option,
                                                          QStyle::SC_ToolButtonMenu, face);
        mouse(*face, QEvent::MouseButtonPress, arrow.center());
        mouse(*face, QEvent::MouseButtonRelease, arrow.center());
    }

    QWidget form;
    ImageList images;
    // Owned by the form as its Qt parent, so no test deletes it.
    Toolbar *toolbar = nullptr;
    QStringList events;
    int changes = 0;
};

TEST_F(ToolbarTest, ButtonsAreFoundByKeyAndByPosition)
{
    addMainButtons();
    EXPECT_EQ(toolbar->buttons().count(), 9);
    EXPECT_EQ(toolbar->button(QStringLiteral("Copy")).index(), 5);
    EXPECT_EQ(toolbar->button(4).style(), tbrSeparator);
    EXPECT_FALSE(toolbar->buttons().contains(QStringLiteral("copy")))
        << "keys are compared exactly";
    // Unlike button(), find() answers an unknown key with a null pointer and makes no report; a
    // report here would fail the test.
    EXPECT_EQ(toolbar->buttons().find(QStringLiteral("copy")), nullptr);
    EXPECT_EQ(toolbar->buttons().find(QStringLiteral("Copy")), &toolbar->button(5));
    EXPECT_TRUE(toolbar->buttons().add(0, QStringLiteral("Copy")).isNull()) << "key taken";
}

TEST_F(ToolbarTest, AnUnknownKeyIsReportedAndGivesAnInertButton)
{
    addMainButtons();
    // A misspelt key is reported (the test main fails a test on it) and changes nothing.
    const ExpectUnknownKeys expected;
    Button &missing = toolbar->button(QStringLiteral("Fullscreen"));
    EXPECT_TRUE(missing.isNull());
    missing.setEnabled(false);
    missing.setToolTipText(QStringLiteral("lost"));
    // An inert button hands out inert menu entries, so chained calls need no check in between.
    // Each such lookup still counts as a report of its own.
    EXPECT_TRUE(missing.buttonMenu(QStringLiteral("bmViewGif")).isNull());
    missing.buttonMenu(QStringLiteral("bmViewGif")).setEnabled(false);
    EXPECT_EQ(toolbar->button(QStringLiteral("Fullscreen")).toolTipText(), QString());
    EXPECT_TRUE(
        toolbar->button(QStringLiteral("Open")).buttonMenu(QStringLiteral("bmOpne")).isNull());
    // One report per failed lookup: "Fullscreen", "bmViewGif" twice, "Fullscreen" again, then
    // "bmOpne". That makes five, with the last at index 4. The setters on the inert objects add
    // none.
    ASSERT_EQ(expected.reports().size(), 5);
    EXPECT_TRUE(expected.reports().at(0).contains(QStringLiteral("\"Fullscreen\"")));
    EXPECT_TRUE(expected.reports().at(4).contains(QStringLiteral("\"bmOpne\"")));
    EXPECT_EQ(toolbar->buttons().count(), 9);
}

TEST_F(ToolbarTest, AClickRaisesButtonClickUnlessTheButtonIsDisabled)
{
    addMainButtons();
    form.show();
    toolbar->button(QStringLiteral("Copy")).widget()->click();
    toolbar->button(QStringLiteral("Paste")).setEnabled(false);
    // Clicking a disabled button does nothing in Qt, so Paste must be missing from the events
    // compared below.
    toolbar->button(QStringLiteral("Paste")).widget()->click();
    click(*toolbar->button(QStringLiteral("New")).widget(), QPoint(5, 5));
    EXPECT_EQ(events, (QStringList{QStringLiteral("Copy"), QStringLiteral("New")}));
    EXPECT_EQ(toolbar->button(QStringLiteral("New")).widget()->toolTip(),
              QStringLiteral("New Image  (Ctrl+N)"));
    toolbar->setShowTips(false);
    EXPECT_EQ(toolbar->button(QStringLiteral("New")).widget()->toolTip(), QString());
}

TEST_F(ToolbarTest, AHandlerMayRemoveTheButtonItWasCalledFor)
{
    addMainButtons();
    form.show();
    // Removes the button while its own signal is still being delivered, so the toolbar must not
    // destroy the widget before the click has finished.
    QObject::connect(toolbar, &Toolbar::ButtonClick, [this](Button *button) {
        if (button->key() == QStringLiteral("File"))
            toolbar->buttons().remove(button->index());
    });
    click(*toolbar->button(QStringLiteral("File")).widget(), QPoint(5, 5));
    EXPECT_FALSE(toolbar->buttons().contains(QStringLiteral("File")));
    EXPECT_EQ(toolbar->button(3).style(), tbrSeparator) << "the others moved up";
    // Deferred deletions normally wait for the event loop, which does not run here. Delivering
    // them by hand lets the next line check that the widget is really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(toolbar->findChild<QToolButton *>(QStringLiteral("File")), nullptr);
}

TEST_F(ToolbarTest, ACheckButtonHasToggledWhenItsClickArrives)
{
    addMainButtons();
    Button &help2 = toolbar->button(QStringLiteral("Help2"));
    QList<int> seen;
    QObject::connect(toolbar, &Toolbar::ButtonClick, [&seen](Button *button) {
        if (button->key() == QStringLiteral("Help2"))
            seen << button->value();
    });
    help2.widget()->click();
    help2.widget()->click();
    // The value is read inside the handler, so this pins the order: first the state flips, then
    // the signal comes. The first click reads as pressed and the second as unpressed.
    EXPECT_EQ(seen, (QList<int>{tbrPressed, tbrUnpressed}));

    help2.widget()->click();
    help2.setValue(tbrUnpressed); // ShowContextHelp lets the button up
    EXPECT_FALSE(help2.widget()->isChecked());
    toolbar->button(QStringLiteral("Copy")).widget()->click();
    EXPECT_EQ(toolbar->button(QStringLiteral("Copy")).value(), tbrUnpressed)
        << "a plain button stays up";
}

TEST_F(ToolbarTest, AGroupButtonStaysDownAndLetsTheOthersUp)
{
    Buttons &buttons = toolbar->buttons();
    for (const char *key : {"a", "b", "c"})
        buttons.add(0, QString::fromLatin1(key), QString(), tbrButtonGroup, 1);
    // A separator ends a group: a, b and c release one another, while d forms a group of its own
    // and stays down throughout.
    buttons.add(0, QString(), QString(), tbrSeparator);
    buttons.add(0, QStringLiteral("d"), QString(), tbrButtonGroup, 1);
    toolbar->button(QStringLiteral("d")).setValue(tbrPressed);

    toolbar->button(QStringLiteral("b")).widget()->click();
    // The second click on a button that is already down must not let it up, which is where a group
    // button differs from a check button.
    toolbar->button(QStringLiteral("b")).widget()->click();
    EXPECT_EQ(toolbar->button(QStringLiteral("b")).value(), tbrPressed);
    // Setting the value from code lets the others up just as a click does, both in the stored
    // value and on the widget.
    toolbar->button(QStringLiteral("a")).setValue(tbrPressed);
    EXPECT_EQ(toolbar->button(QStringLiteral("b")).value(), tbrUnpressed);
    EXPECT_FALSE(toolbar->button(QStringLiteral("b")).widget()->isChecked());
    EXPECT_EQ(toolbar->button(QStringLiteral("d")).value(), tbrPressed) << "another group";
}

TEST_F(ToolbarTest, TheArrowOpensTheButtonMenuBelowTheButton)
{
    addMainButtons();
    form.show();
    Button &open = toolbar->button(QStringLiteral("Open"));
    open.buttonMenu(QStringLiteral("bmRecent")).setEnabled(false);
    int dropDowns = 0;
    QObject::connect(toolbar, &Toolbar::ButtonDropDown, [&dropDowns] { ++dropDowns; });
    std::optional<PopupInfo> info;
    // Must be set before the arrow is pressed, since the menu is open and gone again by the time
    // pressArrow returns. The disabled entry cannot be chosen, so the worker goes on to the second
    // one.
    driver().work<QMenu>([&info](QMenu &menu) {
        info = popupInfo(menu);
        EXPECT_FALSE(choose(menu, QStringLiteral("bmRecent")));
        EXPECT_TRUE(choose(menu, QStringLiteral("bmFavorite")));
    });

    pressArrow(open);

    EXPECT_EQ(dropDowns, 1);
    EXPECT_EQ(events, QStringList{QStringLiteral("menu bmFavorite")}) << "the arrow is no click";
    // The details are filled in by the worker, so an empty value means that no menu opened;
    // stopping here keeps the lines below from reading it.
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->atPointer);
    EXPECT_EQ(info->x, open.left());
    // The menu's top left corner meets the button's bottom left corner, in the button's own units
    // and not at the mouse pointer.
    EXPECT_EQ(info->y, open.top() + open.height());
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("Open"));

    open.widget()->click();
    EXPECT_EQ(events.last(), QStringLiteral("Open")) << "the face is a click";
}

TEST_F(ToolbarTest, MenuEntriesOfADashAreLinesAndHiddenEntriesAreAbsent)
{
    Button &fresh = toolbar->buttons().add(0, QStringLiteral("New"), QString(), tbrDropdown, 1);
    fresh.buttonMenus().add(0, QStringLiteral("bmNewHTML"),
                            QStringLiteral("New HTML Document     (Ctrl+N)"));
    fresh.buttonMenus().add(0, QString(), QStringLiteral("-"));
    fresh.buttonMenus().add(0, QStringLiteral("bmImportHTML"),
                            QStringLiteral("Import HTML Document     (F11)"));
    fresh.buttonMenu(QStringLiteral("bmImportHTML")).setVisible(false);
    form.show();
    driver().work<QMenu>([](QMenu &menu) {
        const QList<QAction *> entries = menu.actions();
        // The hidden entry still counts among the menu's actions but is invisible and cannot be
        // chosen. Stopping on a wrong size protects the indexed reads below.
        ASSERT_EQ(entries.size(), 3);
        EXPECT_TRUE(entries.at(1)->isSeparator());
        EXPECT_FALSE(entries.at(2)->isVisible());
        EXPECT_FALSE(choose(menu, QStringLiteral("bmImportHTML")));
    });
    // True means that the menu was shown, not that something was chosen: the worker picks nothing
    // and no event is logged. A disabled button or a position that does not exist gives false.
    EXPECT_TRUE(toolbar->dropDown(fresh));
    EXPECT_TRUE(events.isEmpty());

    fresh.setEnabled(false);
    EXPECT_FALSE(toolbar->dropDown(fresh));
    EXPECT_FALSE(toolbar->dropDown(toolbar->button(99)));
}

TEST_F(ToolbarTest, APlaceholderCarriesAControlOfTheForm)
{
    Buttons &buttons = toolbar->buttons();
    Button &action = buttons.add(0, QStringLiteral("FA"), QString(), tbrPlaceholder);
    // Widths are in twips, 15 to the pixel here: 1500 / 15 = 100, the width in pixels that the
    // combo box gets below.
    action.setWidth(1500);
    buttons.add(0, QStringLiteral("COP"), QString(), tbrDefault, 1);
    auto *combo = new QComboBox(&form);
    EXPECT_TRUE(action.setControl(combo));
    EXPECT_FALSE(toolbar->button(QStringLiteral("COP")).setControl(combo)) << "only placeholders";
    form.show();

    // The combo box was created on the form; setControl moves it to the toolbar, so its position
    // is now counted from the toolbar's edge.
    EXPECT_EQ(combo->parentWidget(), toolbar);
    EXPECT_EQ(combo->geometry().left(), 0);
    EXPECT_EQ(combo->width(), 100);
    EXPECT_EQ(toolbar->button(QStringLiteral("COP")).left(), 1500);
    action.setVisible(false);
    EXPECT_FALSE(combo->isVisible());
    // A hidden placeholder takes up no room, so the next button moves from 1500 back to 0.
    EXPECT_EQ(toolbar->button(QStringLiteral("COP")).left(), 0);
}

TEST_F(ToolbarTest, ANarrowFormWrapsTheButtonsIntoMoreRows)
{
    addMainButtons();
    auto *below = new Toolbar(&form);
    below->buttons().add(0, QStringLiteral("tFirst"));
    form.show();
    const int oneRow = toolbar->height();
    EXPECT_EQ(below->y(), oneRow) << "the second toolbar docks under the first";

    // At 60 pixels the nine buttons no longer fit in one row. The toolbar grows in height, and the
    // one docked below has to follow at once.
    form.resize(60, 500);
    EXPECT_GT(toolbar->height(), oneRow);
    EXPECT_EQ(below->y(), toolbar->height());
    EXPECT_GT(toolbar->button(QStringLiteral("Help")).top(), 0);

    toolbar->hide();
    EXPECT_EQ(below->y(), 0);
}

TEST_F(ToolbarTest, CustomizingRearrangesTheToolbarAndRaisesChange)
{
    addMainButtons();
    form.show();
    // Trace: Copy is taken off, Help moves above Help2, and a separator goes in before the
    // selected New. The result is -, New, Open, File, -, Paste, -, Help, Help2.
    driver().work<ToolbarCustomizeDialog>([](ToolbarCustomizeDialog &dialog) {
        ASSERT_TRUE(dialog.selectCurrent(QStringLiteral("Copy")));
        dialog.CmdRemove->click();
        ASSERT_TRUE(dialog.selectCurrent(QStringLiteral("Help")));
        dialog.CmdMoveUp->click();
        ASSERT_TRUE(dialog.selectCurrent(QStringLiteral("New")));
        ASSERT_TRUE(dialog.selectAvailable(QStringLiteral("Separator")));
        dialog.CmdAdd->click();
        ASSERT_TRUE(dialog.selectAvailable(QStringLiteral("Copy")));
        // The removed button turns up in the available list. It is looked up by key but displayed
        // by its description.
        EXPECT_EQ(dialog.lstAvailable->currentItem()->text(), QStringLiteral("Copy to Clipboard"));
        dialog.CmdClose->click();
    });
    toolbar->customize();

    // The removal, the move and the insertion each raise Change once; selecting rows and closing
    // the dialog raise none.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(keysOnToolbar(),
              (QStringList{QStringLiteral("-"), QStringLiteral("New"), QStringLiteral("Open"),
                           QStringLiteral("File"), QStringLiteral("-"), QStringLiteral("Paste"),
                           QStringLiteral("-"), QStringLiteral("Help"), QStringLiteral("Help2")}));
    Button &copy = toolbar->button(QStringLiteral("Copy"));
    EXPECT_FALSE(copy.isNull()) << "a button taken off is still there for the program";
    copy.setEnabled(false);
    // Changing a property of a button that was taken off must not bring it back into the layout.
    EXPECT_EQ(copy.height(), 0);
}

TEST_F(ToolbarTest, ResetPutsBackTheArrangementTheDialogOpenedWith)
{
    addMainButtons();
    form.show();
    const QStringList design = keysOnToolbar();
    driver().work<ToolbarCustomizeDialog>([](ToolbarCustomizeDialog &dialog) {
        dialog.selectCurrent(QStringLiteral("File"));
        dialog.CmdRemove->click();
        // Separators have no key to select by, so this one is picked by row, counted from 0. With
        // File gone the rows start New, Open, separator, which makes it row 2.
        dialog.lstCurrent->setCurrentRow(2);
        dialog.CmdRemove->click(); // the separator after File
        dialog.CmdReset->click();
        dialog.CmdClose->click();
    });
    toolbar->customize();
    EXPECT_EQ(keysOnToolbar(), design);
    // Two removals and the reset. Reset counts as a single change, however many buttons it puts
    // back.
    EXPECT_EQ(changes, 3);
}

TEST_F(ToolbarTest, ADoubleClickOnTheBackgroundCustomizesOnlyWhenAllowed)
{
    addMainButtons();
    form.show();
    // Five pixels from the right edge of a form this wide lies beyond the last button, so the
    // double click reaches the toolbar itself.
    const QPoint background(toolbar->width() - 5, toolbar->height() / 2);
    doubleClick(*toolbar, background);
    EXPECT_TRUE(driver().shown().isEmpty());

    toolbar->setAllowCustomize(true);
    // Arranged before the double click, as the dialog must be closed for the call to return.
    driver().closeWindow();
    doubleClick(*toolbar, background);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Customize Toolbar"));
}

TEST_F(ToolbarTest, TheArrangementIsSavedToAndRestoredFromTheRegistry)
{
    addMainButtons();
    // A key with spaces in it checks that the saved form keeps such a key in one piece.
    toolbar->buttons().add(0, QStringLiteral("Slide Show Editor"), QString(), tbrDefault, 8);
    driver().work<ToolbarCustomizeDialog>([](ToolbarCustomizeDialog &dialog) {
        dialog.selectCurrent(QStringLiteral("Slide Show Editor"));
        dialog.CmdMoveUp->click();
        dialog.selectCurrent(QStringLiteral("Paste"));
        dialog.CmdRemove->click();
        dialog.CmdClose->click();
    });
    toolbar->customize();
    form.show();
    const QStringList arranged = keysOnToolbar();
    ASSERT_TRUE(
        toolbar->saveToolbar(win::HKEY_CURRENT_USER, settingsKey, QStringLiteral("Toolbar1")));
    EXPECT_FALSE(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                QStringLiteral("Toolbar1"))
                     .isEmpty());

    // The next start: the design arrangement, then the saved one.
    Toolbar *next = new Toolbar(&form);
    // After the swap the member points to the new toolbar, so the helpers fill and read that one.
    // The old toolbar stays a child of the form, and the new one has none of the listeners from
    // SetUp.
    std::swap(toolbar, next);
    addMainButtons();
    toolbar->buttons().add(0, QStringLiteral("Slide Show Editor"), QString(), tbrDefault, 8);
    // Shows that the two arrangements differ before restoring; otherwise the final comparison
    // would hold even if restoring did nothing.
    EXPECT_NE(keysOnToolbar(), arranged);
    EXPECT_TRUE(
        toolbar->restoreToolbar(win::HKEY_CURRENT_USER, settingsKey, QStringLiteral("Toolbar1")));
    EXPECT_EQ(keysOnToolbar(), arranged);
}

TEST_F(ToolbarTest, AMissingOrForeignValueRestoresNothing)
{
    addMainButtons();
    const QStringList design = keysOnToolbar();
    // Expects no value under this name yet, so a value left behind by another test would disturb
    // this check.
    EXPECT_FALSE(
        toolbar->restoreToolbar(win::HKEY_CURRENT_USER, settingsKey, QStringLiteral("Toolbar1")));
    rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                    QStringLiteral("Toolbar1"), QStringLiteral("something else"));
    EXPECT_FALSE(
        toolbar->restoreToolbar(win::HKEY_CURRENT_USER, settingsKey, QStringLiteral("Toolbar1")));
    // Both failed attempts must leave the buttons as they were, with no partly applied
    // arrangement.
    EXPECT_EQ(keysOnToolbar(), design);
    EXPECT_FALSE(toolbar->saveToolbar(win::HKEY_CURRENT_USER, QStringLiteral("\\bad"),
                                      QStringLiteral("Toolbar1")))
        << "a key that cannot be written is reported, not raised";
}

} // namespace
