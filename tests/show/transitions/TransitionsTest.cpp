#include "Transitions.h"

#include "KitFixture.h"
#include "MainModuleChecks.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "TransitionSteps.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <set>

using namespace Transitions;

namespace {

// A clock that advances by one 60 Hz frame at each wait, lets the queued events run, and then
// hands the frame number to the test.
class FakeFrames : public FrameClock
{
public:
    static constexpr qint64 Frame = 16'666'667;

    void start(QWidget &) override { m_now = 0; }
    qint64 elapsedNanoseconds() const override { return m_now; }
    void waitForFrame() override
    {
        m_now += Frame;
        ++m_waits;
        drawnBeforeWait.push_back(lastPlay().stepsDrawn);
        QCoreApplication::processEvents();
        if (onFrame)
            onFrame(m_waits);
    }

    std::function<void(int)> onFrame;
    std::vector<int> drawnBeforeWait;

private:
    qint64 m_now = 0;
    int m_waits = 0;
};

class TransitionsTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        auto clock = std::make_unique<FakeFrames>();
        m_frames = clock.get();
        setFrameClock(std::move(clock));
        setBoxes({64, 48});
    }

    // A hidden source holding a black picture and a destination showing a white one, as the
    // show window lays them out.
    void setBoxes(QSize size)
    {
        QImage black(size, QImage::Format_RGB32);
        black.fill(Qt::black);
        QImage white(size, QImage::Format_RGB32);
        white.fill(Qt::white);
        for (forms::PictureBox *box : {m_source.get(), m_destination.get()}) {
            box->setBorderStyle(forms::vbBSNone);
            box->setScaleMode(forms::vbPixels);
            box->resize(size);
        }
        m_source->setAutoRedraw(true);
        m_source->setPicture(black);
        m_destination->setAutoRedraw(false);
        m_destination->setPicture(white);
    }

    // The pixels of the destination's screen that are still white.
    int whiteOnScreen()
    {
        const QImage shown = m_destination->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int white = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                white += shown.pixel(x, y) == qRgb(255, 255, 255);
        return white;
    }

    bool newPictureShown() { return whiteOnScreen() == 0 && m_source->Picture().isNull(); }

    void run(qint16 number) { ShowTransition(number, *m_source, *m_destination); }

    QWidget m_window;
    std::unique_ptr<forms::PictureBox> m_source = std::make_unique<forms::PictureBox>(&m_window);
    std::unique_ptr<forms::PictureBox> m_destination =
        std::make_unique<forms::PictureBox>(&m_window);
    FakeFrames *m_frames = nullptr;
};

TEST(TransitionPacing, SpeedFactorBySize)
{
    const std::pair<QSize, int> rows[] = {
        {{161, 121}, 3}, {{162, 121}, 2}, {{321, 241}, 2},
        {{322, 100}, 1}, {{100, 300}, 1}, {{640, 480}, 1},
    };
    for (const auto &[size, factor] : rows)
        EXPECT_EQ(speedFactor(size), factor) << size.width() << "x" << size.height();
}

TEST(TransitionPacing, PauseScaledBySpeed)
{
    struct Row
    {
        qint32 delay;
        qint16 speed;
        std::optional<qint16> count;
    };
    const Row rows[] = {
        {20, 6, 2},       {60, 6, 8}, // 2.5 and 7.5: halves to the even neighbour
        {20, 5, 5},       {20, 4, 10},
        {20, 3, 20},      {20, 2, 40},
        {20, 1, 80},      {20, 0, 160},
        {20, 9, 20},      {20, -1, 20},            // other speeds: as given
        {4000, 0, 32000}, {6000, 0, std::nullopt}, // too long for the 16-bit count
    };
    for (const Row &row : rows)
        EXPECT_EQ(pauseCount(row.delay, row.speed), row.count)
            << row.delay << " at speed " << row.speed;
}

TEST(TransitionPacing, OnlyTheLongestPausesOverflowAtTheSlowestSpeed)
{
    // Speed 0 on a small box: the pause no longer fits its count for the delay bases of 1500
    // and 2000 alone.
    const std::set<int> overflowing = {18, 19, 26, 27, 28, 29, 36, 37};
    for (qint16 number = FirstEffect; number <= LastEffect; ++number) {
        const qint32 delay = speedFactor({100, 100}) * delayBase(number);
        EXPECT_EQ(!pauseCount(delay, 0).has_value(), overflowing.count(number) == 1) << number;
        EXPECT_TRUE(pauseCount(delay, 1).has_value()) << number;
    }
}

TEST_F(TransitionsTest, StepsFollowTheClockAtMostOnceAFrame)
{
    struct Row
    {
        qint16 number;
        QSize size;
        qint16 speed;
    };
    // One step spans several frames (a wipe on a small box), and many steps share one frame
    // (the drop paint on a large picture at the highest speed).
    const Row rows[] = {{34, {64, 48}, 3}, {2, {640, 480}, 6}, {55, {200, 150}, 4}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.number);
        setBoxes(row.size);
        TransitionSpeed = row.speed;
        m_frames->drawnBeforeWait.clear();
        run(row.number);
        const PlayReport &played = lastPlay();
        const qint64 step =
            (*pauseCount(speedFactor(row.size) * delayBase(row.number), row.speed) + 1) *
            UnitNanoseconds;
        EXPECT_EQ(played.stepsDrawn, played.steps);
        EXPECT_EQ(played.plannedNanoseconds, step * played.steps);
        EXPECT_LE(played.frames, played.waits + 1) << "never more than one drawing a frame";
        // Before each wait every step whose time had come, and none beyond, was drawn.
        for (size_t k = 0; k < m_frames->drawnBeforeWait.size(); ++k) {
            const qint64 now = qint64(k) * FakeFrames::Frame;
            const qint64 due = std::min<qint64>(now / step + 1, played.steps);
            EXPECT_EQ(m_frames->drawnBeforeWait[k], due) << "frame " << k;
        }
        EXPECT_GE(qint64(played.waits) * FakeFrames::Frame, played.plannedNanoseconds)
            << "the last pause is waited for too";
        EXPECT_TRUE(played.finalCopy);
        EXPECT_TRUE(newPictureShown());
    }
}

TEST_F(TransitionsTest, ALargePictureTakesNoLongerThanTheSizeThePaceWasSetFor)
{
    // A wipe (steps grow with the width), a block sweep (with the area) and the spiral; on a
    // small box the effect keeps its own pace.
    for (const qint16 number : {34, 38, 51}) {
        SCOPED_TRACE(number);
        setBoxes({640, 480});
        run(number);
        const qint64 paced = lastPlay().plannedNanoseconds;
        const int pacedSteps = lastPlay().steps;
        setBoxes({1920, 1080});
        run(number);
        EXPECT_GT(lastPlay().steps, pacedSteps);
        EXPECT_LE(lastPlay().plannedNanoseconds, paced);
        EXPECT_GE(lastPlay().plannedNanoseconds, paced * 9 / 10);
        setBoxes({320, 240});
        run(number);
        const qint64 step =
            (*pauseCount(speedFactor({320, 240}) * delayBase(number), 3) + 1) * UnitNanoseconds;
        EXPECT_EQ(lastPlay().plannedNanoseconds, step * lastPlay().steps);
    }
}

TEST_F(TransitionsTest, NumbersWithoutAnEffectShowThePictureAtOnce)
{
    for (const qint16 number : {0, 1}) {
        setBoxes({64, 48});
        run(number);
        EXPECT_TRUE(newPictureShown()) << number;
        EXPECT_EQ(lastPlay().waits, 0);
    }
    EXPECT_TRUE(driver().shown().isEmpty()) << "no message";
}

TEST_F(TransitionsTest, AnInvalidNumberIsReportedAndThePictureShown)
{
    for (const qint16 number : {58, -1, 32767}) {
        setBoxes({64, 48});
        driver().answer(forms::vbOK);
        run(number);
        EXPECT_TRUE(newPictureShown()) << number;
    }
    ASSERT_EQ(driver().shown().size(), 3);
    const forms::ShownWindow &box = driver().shown().at(0);
    EXPECT_EQ(box.text,
              QStringLiteral("Unexpected error, an invalid transition number was processed..."));
    EXPECT_EQ(box.icon, forms::vbInformation);
    EXPECT_EQ(box.buttons, forms::vbOKOnly);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
}

TEST_F(TransitionsTest, NoEffectWithTheColourPrecautions)
{
    MainModule::Mode256Colors = true;
    for (const qint16 number : {34, 58}) {
        setBoxes({64, 48});
        run(number);
        EXPECT_TRUE(newPictureShown()) << number;
        EXPECT_EQ(lastPlay().stepsDrawn, 0);
    }
    EXPECT_TRUE(driver().shown().isEmpty()) << "not even for 58";
}

TEST_F(TransitionsTest, AbortedBeforeTheStartNothingChanges)
{
    AbortTransition = true;
    run(34);
    EXPECT_EQ(whiteOnScreen(), 64 * 48);
    EXPECT_FALSE(m_source->Picture().isNull()) << "the source keeps its picture";
    EXPECT_EQ(lastPlay().stepsDrawn, 0);
}

TEST_F(TransitionsTest, SkipEndsTheEffectWithTheWholePicture)
{
    // A key pressed before the call counts for nothing: the flag is cleared at the start.
    SkipTransition = true;
    setBoxes({640, 480});
    m_frames->onFrame = [](int frame) {
        if (frame == 8)
            SkipTransition = true;
    };
    run(51);
    const PlayReport &played = lastPlay();
    EXPECT_GT(played.stepsDrawn, 1);
    EXPECT_LT(played.stepsDrawn, played.steps);
    EXPECT_EQ(played.waits, 8) << "stopped at once";
    EXPECT_TRUE(played.finalCopy);
    EXPECT_TRUE(newPictureShown());
}

TEST_F(TransitionsTest, AbortLeavesWhatWasDrawn)
{
    m_frames->onFrame = [](int frame) {
        if (frame == 3)
            AbortTransition = true;
    };
    run(36); // three bands of 20 pixels, one every few frames on so small a box
    const PlayReport &played = lastPlay();
    EXPECT_FALSE(played.finalCopy);
    EXPECT_EQ(played.stepsDrawn, 1);
    EXPECT_EQ(whiteOnScreen(), 64 * 28) << "the first band only";
    EXPECT_FALSE(m_source->Picture().isNull());
}

TEST_F(TransitionsTest, AStepWithoutACheckIsFollowedByTheNext)
{
    // The blinds pause between the two copies of a pair and read the flags after the second;
    // the wipe reads them after every band. In their first pass the horizontal two-pass
    // blinds read them after the pause, the vertical ones right after the copy, before it.
    const std::pair<qint16, int> rows[] = {{14, 2}, {16, 2}, {34, 1}, {15, 1}, {17, 2}};
    for (const auto &[number, drawn] : rows) {
        setBoxes({64, 48});
        m_frames->onFrame = [](int) { AbortTransition = true; };
        AbortTransition = false;
        run(number);
        EXPECT_EQ(lastPlay().stepsDrawn, drawn) << number;
    }
}

TEST_F(TransitionsTest, APauseTooLongForItsCountEndsAfterTheFirstStep)
{
    // Speed 0 on a small box: 3 x 2000 x 8 does not fit 16 bits.
    setBoxes({150, 100});
    TransitionSpeed = 0;
    m_frames->onFrame = [this](int) { EXPECT_EQ(whiteOnScreen(), 150 * 80) << "the first strip"; };
    run(36);
    EXPECT_EQ(lastPlay().stepsDrawn, 1);
    EXPECT_TRUE(lastPlay().finalCopy);
    EXPECT_TRUE(newPictureShown());
    // Speed 1 fits: the whole effect plays.
    setBoxes({150, 100});
    TransitionSpeed = 1;
    m_frames->onFrame = nullptr;
    run(36);
    EXPECT_EQ(lastPlay().stepsDrawn, lastPlay().steps);
}

TEST_F(TransitionsTest, ABoxClosedDuringTheEffectIsLeftAlone)
{
    m_frames->onFrame = [this](int frame) {
        if (frame == 2)
            m_destination.reset();
    };
    run(38);
    EXPECT_FALSE(m_destination);
    EXPECT_FALSE(m_source->Picture().isNull());
    EXPECT_FALSE(lastPlay().finalCopy);
}

TEST_F(TransitionsTest, AKeyOnTheDisplayClockEndsTheEffectAtOnce)
{
    // The display's own clock: the frame wait runs the window's events, and the key handler
    // sets the flag as the show window's does.
    setFrameClock(nullptr);
    setBoxes({640, 480}); // an effect of more than a second, so the key comes in its middle
    QObject::connect(m_destination.get(), &forms::PictureBox::KeyDown,
                     [](int, int) { SkipTransition = true; });
    forms::PictureBox *destination = m_destination.get();
    QTimer::singleShot(1, destination, [destination] {
        QCoreApplication::postEvent(destination,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier));
    });
    m_frames = nullptr;
    run(38);
    EXPECT_LT(lastPlay().stepsDrawn, lastPlay().steps);
    EXPECT_TRUE(lastPlay().finalCopy);
    EXPECT_TRUE(newPictureShown());
}

} // namespace
