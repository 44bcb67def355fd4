/*
 * Checks that the pointer chosen by the program, the ShowCursor count and an open message box
 * together decide which override cursor Qt holds. The tests set state through the forms calls,
 * then read it back both from those calls and from QGuiApplication through overrideShape(), so the
 * stored pointer and the visible one are compared separately.
 */
#include "KitFixture.h"

#include "MsgBox.h"
#include "Pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

#include <optional>

using namespace forms;

namespace {

class PointerTest : public KitTest
{
};

// Empty when no override cursor is set, which differs from an override with the arrow shape.
std::optional<Qt::CursorShape> overrideShape()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor ? std::optional(cursor->shape()) : std::nullopt;
}

TEST_F(PointerTest, EachPointerIsShownAsTheOverrideCursor)
{
    // vbDefault comes last, so the loop also shows that an override already in place is removed.
    const std::pair<MousePointer, std::optional<Qt::CursorShape>> cases[] = {
        {vbHourglass, Qt::WaitCursor},
        {vbArrowHourglass, Qt::BusyCursor},
        {vbArrowQuestion, Qt::WhatsThisCursor},
        {vbDefault, std::nullopt},
    };
    for (const auto &[pointer, shape] : cases) {
        setMousePointer(pointer);
        EXPECT_EQ(mousePointer(), pointer);
        EXPECT_EQ(isBusy(), pointer != vbDefault);
        EXPECT_EQ(overrideShape(), shape) << pointer;
    }
}

TEST_F(PointerTest, ValueOutsideTheSetIsRefused)
{
    setMousePointer(vbHourglass);
    // With the hourglass set beforehand, a refusal can be told from a fall back to vbDefault.
    setMousePointer(static_cast<MousePointer>(99));
    EXPECT_EQ(mousePointer(), vbHourglass);
}

TEST_F(PointerTest, NestedBusyGuardsLeaveTheOuterPointer)
{
    {
        BusyPointer outer;
        EXPECT_TRUE(isBusy());
        {
            // A shape unlike the outer guard's hourglass, so the check after this scope proves the
            // earlier pointer returned.
            BusyPointer inner(vbArrowHourglass);
            EXPECT_EQ(mousePointer(), vbArrowHourglass);
        }
        EXPECT_EQ(mousePointer(), vbHourglass);
        EXPECT_EQ(overrideShape(), Qt::WaitCursor);
    }
    EXPECT_FALSE(isBusy());
    EXPECT_EQ(overrideShape(), std::nullopt);
}

TEST_F(PointerTest, ShowCursorCountsAndHidesBelowZero)
{
    setMousePointer(vbHourglass);
    // The count runs 0, -1, -2, -1, 0, 1; one show after two hides still leaves the cursor blank.
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(overrideShape(), Qt::BlankCursor);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
    EXPECT_EQ(overrideShape(), Qt::BlankCursor);
    EXPECT_EQ(ShowCursor(true), 0);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor) << "the busy pointer shows again";
    EXPECT_EQ(ShowCursor(true), 1);
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
}

TEST_F(PointerTest, ArrowOverAMessageBoxWhileBusy)
{
    BusyPointer busy;
    std::optional<Qt::CursorShape> duringBox;
    // Must be in place before MsgBox is called, since this callback closes the box.
    driver().work([&](QWidget &box) {
        duringBox = overrideShape();
        box.close();
    });
    MsgBox(QStringLiteral("Working."));
    EXPECT_EQ(duringBox, Qt::ArrowCursor);
    EXPECT_TRUE(isBusy()) << "the box does not change the busy state";
    EXPECT_EQ(overrideShape(), Qt::WaitCursor);
}

TEST_F(PointerTest, DoEventsLetsPendingEventsRun)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    DoEvents();
    EXPECT_TRUE(ran);
}

TEST_F(PointerTest, ResetRemovesTheOverrideCursor)
{
    setMousePointer(vbHourglass);
    ShowCursor(false);
    reset();
    EXPECT_EQ(overrideShape(), std::nullopt);
    // Counting from 0 gives 1; had the earlier hide survived, this would return 0.
    EXPECT_EQ(ShowCursor(true), 1);
}

} // namespace
