/*
 * Drives a picture combo box through code, keys, the mouse and posted focus events, and checks
 * which entry ends up selected and how often Click is raised. The fixture gives each test a fresh
 * form, a three-picture list and one combo whose Click signal feeds a counter. Most tests fill the
 * same four entries first and then work through the entry collection or send events to the widget.
 * Selection made by code has to stay silent, while a pick by the user has to raise Click once.
 * Pictures and indentation are read back through the item model and the delegate, the way a view
 * would get them.
 */
#include "KitFixture.h"

#include "ControlEvents.h"
#include "ImageCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>
#include <QStandardItemModel>

using namespace forms;
using namespace controls_test;

namespace {

class ImageComboTest : public KitTest
{
protected:
    // The base set-up runs first, then the pictures go in before the combo is given the list. Red,
    // green and blue become numbers 1, 2 and 3, which is what the image arguments in the tests
    // refer to.
    void SetUp() override
    {
        KitTest::SetUp();
        for (const Qt::GlobalColor colour : {Qt::red, Qt::green, Qt::blue}) {
            QPixmap picture(16, 16);
            picture.fill(colour);
            images.add(picture);
        }
        // The form is passed as parent, so the combo is not deleted here.
        combo = new ImageCombo(&form);
        combo->setImageList(&images);
        combo->setGeometry(10, 10, 200, 24);
        QObject::connect(combo, &ImageCombo::Click, [this] { ++clicks; });
    }

    // The first entries of the folder picker: headings at level 0, folders under them at 1.
    void fillPlaces()
    {
        // Position 0 means "append", so the order of these calls gives the numbers 1 to 4. The
        // last two arguments are the picture number and the indentation level; tests below depend
        // on both the order and the keys.
        ComboItems &items = combo->comboItems();
        items.add(0, QStringLiteral("mycomputer"), QStringLiteral("My Computer"), 3, 0);
        items.add(0, QStringLiteral("desktop"), QStringLiteral("Desktop Folder"), 1, 1);
        items.add(0, QStringLiteral("pictavo"), QStringLiteral("Pictavo"), 2, 0);
        items.add(0, QStringLiteral("favfolder"), QStringLiteral("Favorite Folder"), 2, 1);
    }

    QWidget form;
    ImageList images;
    ImageCombo *combo = nullptr;
    int clicks = 0;
};

TEST_F(ImageComboTest, EntriesAreNumberedFromOneAndFoundByKey)
{
    fillPlaces();
    ComboItems &items = combo->comboItems();
    ASSERT_EQ(items.count(), 4);
    EXPECT_EQ(items.item(QStringLiteral("pictavo")).index(), 3);
    EXPECT_EQ(items.item(2).key(), QStringLiteral("desktop"));
    EXPECT_EQ(items.item(2).text(), QStringLiteral("Desktop Folder"));
    EXPECT_EQ(items.item(2).image(), ImageRef(1));
    EXPECT_EQ(items.item(2).indentation(), 1);
    // Lookups that find nothing, whether by key or by number, return a null handle instead of
    // failing. Numbers start at 1, so 0 is out of range just as 5 is with four entries.
    EXPECT_TRUE(items.item(QStringLiteral("Desktop")).isNull()) << "keys are compared exactly";
    EXPECT_TRUE(items.item(5).isNull());
    EXPECT_TRUE(items.item(0).isNull());
}

TEST_F(ImageComboTest, TakenKeysAndBadPositionsAddNothing)
{
    fillPlaces();
    ComboItems &items = combo->comboItems();
    // A refused add returns a null handle and leaves the collection as it was. Only the third add
    // below succeeds: position 1 puts it in front, which moves "desktop" from 2 to 3 and makes the
    // count 5 rather than 7.
    EXPECT_TRUE(items.add(0, QStringLiteral("desktop"), QStringLiteral("again")).isNull());
    EXPECT_TRUE(items.add(9, QStringLiteral("far"), QStringLiteral("far")).isNull());
    const ComboItem first = items.add(1, QStringLiteral("top"), QStringLiteral("Top"));
    EXPECT_EQ(first.index(), 1);
    EXPECT_EQ(items.item(QStringLiteral("desktop")).index(), 3);
    EXPECT_EQ(items.count(), 5);
}

TEST_F(ImageComboTest, AHandleFollowsItsEntryAndGoesNullWithIt)
{
    fillPlaces();
    ComboItems &items = combo->comboItems();
    // The handle is taken while the entry is number 4. Removing the first entry moves it to 3, so
    // remove(3) then deletes the very entry the handle stands for. A handle must therefore track
    // its entry and not a stored position.
    const ComboItem favourite = items.item(QStringLiteral("favfolder"));
    EXPECT_TRUE(items.remove(QStringLiteral("mycomputer")));
    EXPECT_EQ(favourite.index(), 3);
    EXPECT_TRUE(items.remove(3));
    EXPECT_TRUE(favourite.isNull());
    EXPECT_EQ(favourite.key(), QString());
    ComboItem gone = favourite;
    gone.setText(QStringLiteral("ignored")); // a null handle takes no setting
    EXPECT_FALSE(items.remove(QStringLiteral("favfolder")));

    items.clear();
    EXPECT_EQ(items.count(), 0);
    EXPECT_TRUE(combo->selectedItem().isNull());
}

TEST_F(ImageComboTest, SelectingFromCodeRaisesNoClick)
{
    fillPlaces();
    ComboItems &items = combo->comboItems();
    // Selecting through the entry and through the combo are two routes to the same state, so each
    // is checked with the other's getter. The counter must still be 0 after both.
    items.item(QStringLiteral("desktop")).setSelected(true);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("desktop"));
    EXPECT_TRUE(items.item(QStringLiteral("desktop")).selected());
    combo->setSelectedItem(items.item(QStringLiteral("pictavo")));
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("pictavo"));
    EXPECT_EQ(clicks, 0);

    // Deselecting the selected entry leaves the combo with no selection; it does not fall back to
    // a neighbour. Passing a null handle to setSelectedItem does the same.
    items.item(QStringLiteral("pictavo")).setSelected(false);
    EXPECT_TRUE(combo->selectedItem().isNull());
    combo->setSelectedItem(items.item(2));
    combo->setSelectedItem(ComboItem());
    EXPECT_TRUE(combo->selectedItem().isNull());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ImageComboTest, KeyboardPicksInTheClosedBoxRaiseClick)
{
    fillPlaces();
    combo->comboItems().item(1).setSelected(true);
    form.show();

    // Starting from entry 1, Down goes to 2, End to 4, and typing "p" goes to 3, whose text is
    // "Pictavo". Each key moves the selection once, so the counter rises by exactly one per press.
    key(*combo, Qt::Key_Down);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("desktop"));
    EXPECT_EQ(clicks, 1);
    key(*combo, Qt::Key_End);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("favfolder"));
    EXPECT_EQ(clicks, 2);
    key(*combo, Qt::Key_P, Qt::NoModifier, QStringLiteral("p"));
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("pictavo"));
    EXPECT_EQ(clicks, 3);
}

// A program may answer a pick by selecting another entry (a heading selects the entry under
// it): the next key step goes on from the entry the keys reached, so Up does not come back to
// where it started at every press; a key with nowhere to go leaves the program's entry.
TEST_F(ImageComboTest, KeyStepsGoOnPastAnEntryThatTheProgramAnswersWithAnother)
{
    fillPlaces();
    QStringList stepping;
    // The handler changes the selection while Click is still being delivered. This does not
    // recurse, because selecting from code raises no Click.
    QObject::connect(combo, &ImageCombo::Click, [this, &stepping] {
        stepping << (combo->steppingByKey() ? QStringLiteral("key") : QStringLiteral("list"));
        const QString key = combo->selectedItem().key();
        if (key == u"pictavo")
            combo->comboItems().item(QStringLiteral("favfolder")).setSelected(true);
        if (key == u"mycomputer")
            combo->comboItems().item(QStringLiteral("desktop")).setSelected(true);
    });
    combo->comboItems().item(QStringLiteral("favfolder")).setSelected(true);
    form.show();

    // Up from entry 4 reaches 3, and the handler puts 4 back. The next Up counts from 3, not from
    // the shown 4, and so reaches 2.
    key(*combo, Qt::Key_Up);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("favfolder"));
    key(*combo, Qt::Key_Up);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("desktop"));
    // This Up reaches entry 1 and the handler answers with 2. The press after it has nowhere to go
    // from 1, so it raises no Click and entry 2 stays.
    key(*combo, Qt::Key_Up);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("desktop"));
    key(*combo, Qt::Key_Up);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("desktop"));
    // After the press that went nowhere, stepping starts from the program's entry again: Down goes
    // from 2 to 3, and the handler answers with 4. Counting from 1 would have ended on "desktop".
    key(*combo, Qt::Key_Down);
    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("favfolder"));
    // Five presses give four Clicks, since the fourth Up moved nothing. The flag is set only while
    // a key's Click is being handled, so it reads false afterwards.
    EXPECT_EQ(stepping, QStringList(4, QStringLiteral("key")));
    EXPECT_FALSE(combo->steppingByKey());
}

TEST_F(ImageComboTest, AMouseClickInTheOpenListPicksAndRaisesClick)
{
    fillPlaces();
    combo->comboItems().item(1).setSelected(true);
    form.show();
    // The list has to be open before a row has a rectangle to click on. Model rows count from 0,
    // so row 2 is entry 3, "pictavo". The click goes to the viewport, because that is the widget
    // in which an item view receives its mouse events.
    combo->showPopup();
    QAbstractItemView *list = combo->view();
    const QRect row = list->visualRect(list->model()->index(2, 0));
    ASSERT_TRUE(row.isValid());
    click(*list->viewport(), row.center());

    EXPECT_EQ(combo->selectedItem().key(), QStringLiteral("pictavo"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ImageComboTest, EntriesShowTheirPicturesAndTheirIndentation)
{
    // Both entries have the same text and picture, so the indentation level is the only thing that
    // can make their widths differ. Levels 0 and 2 must be exactly two indent steps apart.
    ComboItems &items = combo->comboItems();
    items.add(0, QStringLiteral("a"), QStringLiteral("Same"), 3, 0);
    items.add(0, QStringLiteral("b"), QStringLiteral("Same"), 3, 2);
    const QModelIndex flat = combo->model()->index(0, 0);
    const QModelIndex indented = combo->model()->index(1, 0);
    const QIcon picture = flat.data(Qt::DecorationRole).value<QIcon>();
    ASSERT_FALSE(picture.isNull());
    // Picture number 3 is the blue one; a pixel from the middle avoids effects at the edges.
    EXPECT_EQ(picture.pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));

    QStyleOptionViewItem option;
    option.initFrom(combo->view());
    EXPECT_EQ(combo->itemDelegate()->sizeHint(option, indented).width(),
              combo->itemDelegate()->sizeHint(option, flat).width() +
                  2 * ImageCombo::pixelsPerIndent);
}

TEST_F(ImageComboTest, PicturesComeFromAListSetLaterOrChangedLater)
{
    ImageCombo late(&form);
    // The picture number is accepted while there is no list to look it up in. The entry keeps the
    // number, so its icon appears when the list is set and goes away when the list is cleared,
    // without the entry being touched.
    late.comboItems().add(0, QStringLiteral("a"), QStringLiteral("A"), 2);
    const QModelIndex entry = late.model()->index(0, 0);
    EXPECT_TRUE(entry.data(Qt::DecorationRole).value<QIcon>().isNull());
    late.setImageList(&images);
    EXPECT_FALSE(entry.data(Qt::DecorationRole).value<QIcon>().isNull());
    images.clear();
    EXPECT_TRUE(entry.data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(ImageComboTest, FocusFromOutsideRaisesGotFocus)
{
    int gotFocus = 0;
    QObject::connect(combo, &ImageCombo::GotFocus, [&gotFocus] { ++gotFocus; });
    // The events are sent straight to the widget, so the test does not depend on real window
    // focus. The first counts as coming from outside. The second has the reason Qt gives when a
    // popup closes, here the combo's own list, and must not count as a new arrival.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(combo, &in);
    QFocusEvent back(QEvent::FocusIn, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(combo, &back);
    EXPECT_EQ(gotFocus, 1);
}

} // namespace
