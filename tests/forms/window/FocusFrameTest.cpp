// The control that has the keyboard shows it: a button, a check box, a list's current line and a
// drop-down list each show a frame that stands out, whether the focus came there by Tab or was
// there when the window opened.

#include "KitFixture.h"

#include "Controls.h"
#include "DirListBox.h"
#include "TabControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <cstdlib>
#include <functional>

namespace {

// How many pixels of the control look clearly different with the keyboard than without it:
// the focus frame, where there is one. A tint of the selection colour does not count.
int framePixels(const QImage &without, const QImage &with)
{
    if (without.size() != with.size())
        return 0;
    int differing = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (std::abs(qGray(without.pixel(x, y)) - qGray(with.pixel(x, y))) >= 100)
                ++differing;
        }
    }
    return differing;
}

// Where the pixels that differ clearly lie.
QRect differingArea(const QImage &without, const QImage &with)
{
    QRect area;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (std::abs(qGray(without.pixel(x, y)) - qGray(with.pixel(x, y))) >= 100)
                area |= QRect(x, y, 1, 1);
        }
    }
    return area;
}

class FocusFrameTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        window.resize(400, 300);
        // A tiled light grey background, as the editor's and the wizard's windows have: a
        // texture brush has no colour of its own to set the frame against.
        QImage tile(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < tile.height(); ++y) {
            for (int x = 0; x < tile.width(); ++x)
                tile.setPixel(x, y, (x + y) % 3 ? qRgb(192, 192, 192) : qRgb(168, 168, 168));
        }
        QPalette textured = window.palette();
        textured.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(tile)));
        window.setPalette(textured);
        window.setAutoFillBackground(true);
        first = forms::button(window, "CmdFirst", QStringLiteral("&First"), {120, 120, 1215, 375});
        button = forms::button(window, "CmdOK", QStringLiteral("OK"), {120, 600, 1215, 375});
        check =
            forms::checkBox(window, "Check1", QStringLiteral("&Check me"), {120, 1080, 2000, 300});
        list = forms::listBox(window, "List1", {120, 1500, 3000, 1200});
        list->setItems({QStringLiteral("Alps"), QStringLiteral("Beach")});
        combo = new QComboBox(&window);
        combo->addItems({QStringLiteral("Favorite Folder"), QStringLiteral("C:")});
        combo->setGeometry(10, 190, 200, 24);
        empty = forms::listBox(window, "List2", {3300, 1500, 2000, 1200});
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The control drawn without the keyboard (the focus on the first button), then with it,
    // given by `moveFocus`.
    int frameOf(QWidget &control, const std::function<void()> &moveFocus)
    {
        first->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage without = control.grab().toImage();
        moveFocus();
        QCoreApplication::processEvents();
        EXPECT_TRUE(control.hasFocus() || control.isAncestorOf(QApplication::focusWidget()));
        return framePixels(without, control.grab().toImage());
    }

    QWidget window;
    QPushButton *first = nullptr;
    QPushButton *button = nullptr;
    QCheckBox *check = nullptr;
    forms::ListBox *list = nullptr;
    QComboBox *combo = nullptr;
    forms::ListBox *empty = nullptr;
};

TEST_F(FocusFrameTest, TabShowsAFrameOnEachControlItReaches)
{
    const struct
    {
        const char *name;
        QWidget *control;
    } controls[] = {
        {"button", button}, {"check box", check}, {"list", list}, {"drop-down list", combo}};
    QWidget *previous = first;
    for (const auto &row : controls) {
        SCOPED_TRACE(row.name);
        // Tab from the control before it, as the user moves through the window.
        const int frame = frameOf(*row.control, [previous] {
            previous->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        });
        EXPECT_GE(frame, 12) << "no focus frame to be seen";
        previous = row.control;
    }
}

TEST_F(FocusFrameTest, AFrameShowsWhereTheWindowPutTheFocus)
{
    // No key moved the focus in this window: the program put it there, or a click did.
    for (const Qt::FocusReason reason : {Qt::OtherFocusReason, Qt::MouseFocusReason}) {
        EXPECT_GE(frameOf(*button, [this, reason] { button->setFocus(reason); }), 12);
        EXPECT_GE(frameOf(*list, [this, reason] { list->setFocus(reason); }), 12);
        // A list without entries shows the frame where its first line would be.
        EXPECT_GE(frameOf(*empty, [this, reason] { empty->setFocus(reason); }), 12);
    }
}

TEST_F(FocusFrameTest, AListOfAnyKindWithoutACurrentLineShowsTheFrameOnItsFirstLine)
{
    // Windows draw some of their lists with Qt's own views, not the kit's list box: an empty
    // one (the editor's slide list of a new show) shows the frame all the same.
    auto *plain = new QListWidget(&window);
    plain->setGeometry(220, 10, 170, 80);
    auto *tree = new QTreeWidget(&window);
    tree->setGeometry(220, 100, 170, 80);
    auto *cleared = new QListWidget(&window);
    cleared->setGeometry(10, 230, 170, 60);
    cleared->addItems({QStringLiteral("Alps"), QStringLiteral("Beach")});
    const struct
    {
        const char *name;
        QAbstractItemView *view;
    } views[] = {
        {"empty list", plain}, {"empty tree", tree}, {"list without a current line", cleared}};
    for (const auto &row : views) {
        SCOPED_TRACE(row.name);
        row.view->show();
        for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::MouseFocusReason}) {
            const int frame = frameOf(*row.view, [&row, reason] {
                row.view->setFocus(reason);
                // Qt makes the first line current as the keyboard comes; the program can
                // take it away again.
                row.view->setCurrentIndex(QModelIndex());
            });
            EXPECT_GE(frame, 12) << "no focus frame to be seen";
        }
    }
    // The frame leaves with the keyboard.
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage away = plain->grab().toImage();
    plain->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(framePixels(away, plain->grab().toImage()), 0);
}

TEST_F(FocusFrameTest, AClickBelowTheEntriesOfAListLeavesTheFrameShowing)
{
    QDir().mkpath(hostC() + QStringLiteral("/Pictures/Trips"));
    auto *folders = new forms::DirListBox(&window);
    folders->setGeometry(220, 10, 170, 150);
    ASSERT_FALSE(folders->setPath(QStringLiteral("C:\\Pictures")).failed());
    folders->show();
    for (QWidget *box : {static_cast<QWidget *>(list), static_cast<QWidget *>(folders)}) {
        // The click takes the selection away, and leaves the keyboard on the current line.
        QWidget &lines = *box->findChild<QAbstractItemView *>()->viewport();
        QTest::mouseClick(&lines, Qt::LeftButton, {}, QPoint(5, lines.height() - 3));
        ASSERT_TRUE(box->isAncestorOf(QApplication::focusWidget()));
        const int frame = frameOf(*box, [box] { box->setFocus(Qt::MouseFocusReason); });
        EXPECT_GE(frame, 12) << box->metaObject()->className();
    }
}

// A tab row with the keyboard (where a window with tabs starts, and where the focus goes when
// its page goes) shows the frame around the current tab's caption, and the frame follows the
// tab that Ctrl+Tab or an arrow key makes current.
TEST_F(FocusFrameTest, ATabRowWithTheKeyboardShowsTheFrameAroundTheCurrentCaption)
{
    auto *tabs = new forms::TabControl(&window, 3);
    tabs->setTabCaption(0, QStringLiteral("&Properties"));
    tabs->setTabCaption(1, QStringLiteral("&Description"));
    tabs->setTabCaption(2, QStringLiteral("&Other"));
    tabs->setGeometry(100, 10, 290, 120);
    tabs->show();
    QTabBar &row = *tabs->tabBar();
    const struct
    {
        const char *name;
        std::function<void()> key;
        int current;
    } moves[] = {
        {"the window's start", [] {}, 0},
        {"Ctrl+Tab", [&row] { QTest::keyClick(&row, Qt::Key_Tab, Qt::ControlModifier); }, 1},
        {"the right arrow", [&row] { QTest::keyClick(&row, Qt::Key_Right); }, 2},
    };
    for (const auto &move : moves) {
        SCOPED_TRACE(move.name);
        first->setFocus(Qt::OtherFocusReason);
        row.setFocus(Qt::OtherFocusReason);
        move.key();
        QCoreApplication::processEvents();
        ASSERT_EQ(tabs->tab(), move.current);
        const QImage with = row.grab().toImage();
        first->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        const QImage without = row.grab().toImage();
        EXPECT_GE(framePixels(without, with), 12) << "no focus frame to be seen";
        const QRect frame = differingArea(without, with);
        EXPECT_TRUE(row.tabRect(tabs->tab()).contains(frame))
            << "the frame lies outside the current tab";
    }
}

} // namespace
