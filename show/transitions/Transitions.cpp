#include "Transitions.h"

#include "Forms.h"
#include "MainModuleChecks.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Runtime.h"
#include "RuntimeNumber.h"
#include "TransitionSteps.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace Transitions {

bool SkipTransition = false;
bool AbortTransition = false;
qint16 TransitionSpeed = 3;

// --- The steps ------------------------------------------------------------------------------

const Copy *Steps::begin(int index) const
{
    const quint32 first = index == 0 ? 0 : m_ends[static_cast<size_t>(index - 1)];
    return m_copies.data() + first;
}

const Copy *Steps::end(int index) const
{
    return m_copies.data() + m_ends[static_cast<size_t>(index)];
}

void Steps::pause(bool checkAfter)
{
    m_ends.push_back(static_cast<quint32>(m_copies.size()));
    m_checked.push_back(checkAfter);
}

void Steps::finish()
{
    const quint32 drawn = m_ends.empty() ? 0 : m_ends.back();
    if (m_copies.size() > drawn)
        pause();
}

void Steps::truncate(int count)
{
    if (count >= this->count())
        return;
    const size_t keep = static_cast<size_t>(std::max(count, 0));
    m_copies.resize(keep == 0 ? 0 : m_ends[keep - 1]);
    m_ends.resize(keep);
    m_checked.resize(keep);
}

namespace detail {

int roundEven(double value)
{
    return rt::CLng(value).value_or(0);
}

int floorOf(double value)
{
    return static_cast<int>(std::floor(value));
}

} // namespace detail

// --- The table --------------------------------------------------------------------------------

namespace {

enum class Effect {
    None,
    DropPaintOnePass,
    DropPaintTwoPass,
    CenterOutHorizontal,
    CenterOutVertical,
    CenterInHorizontal,
    CenterInVertical,
    StripesLeftRight,
    StripesUpDown,
    HorizontalBlindsOnePass,
    HorizontalBlindsTwoPass,
    VerticalBlindsOnePass,
    VerticalBlindsTwoPass,
    HorizontalVenetianBlinds,
    VerticalVenetianBlinds,
    SlideDownRight,
    SlideDownLeft,
    SlideUpRight,
    SlideUpLeft,
    SlideFromBottom,
    SlideFromTop,
    SlideFromLeft,
    SlideFromRight,
    DiagonalLeftToRightOnePass,
    DiagonalLeftToRightTwoPass,
    DiagonalRightToLeftOnePass,
    DiagonalRightToLeftTwoPass,
    WipeLeftToRight,
    WipeRightToLeft,
    WipeTopToBottom,
    WipeBottomToTop,
    BlocksRowsDown,
    BlocksRowsDownVariation,
    BlocksRowsUp,
    BlocksRowsUpVariation,
    BlocksColumnsRight,
    BlocksColumnsRightVariation,
    BlocksColumnsLeft,
    BlocksColumnsLeftVariation,
    BiDirectionalLinesRight,
    BiDirectionalLinesLeft,
    UniDirectionalLinesRight,
    UniDirectionalLinesCenter,
    UniDirectionalLinesLeft,
    SpiralIn,
    SpiralOut,
    DiamondIn,
    DiamondOut,
    RandomBlocks,
};

struct Entry
{
    const char *name;
    Effect effect;
    // The size values; a strip divisor of the destination's height where `perHeight`.
    int first;
    int second;
    int delayBase;
    bool perHeight = false;
};

// The list text, the effect, its size values and its delay base, by number. The delay bases
// differ between twins (4 has 60 where 5 has 40, 21 has 120 where 20 has 1000) and are kept so.
const std::array<Entry, 58> &table()
{
    using E = Effect;
    static const std::array<Entry, 58> entries = {{
        {">> No Transition - Blank Screen <<", E::None, 0, 0, 0},
        {">> No Transition - Don't Blank Screen <<", E::None, 0, 0, 0},
        {"Drop Paint - Small Stripes - 1 Pass", E::DropPaintOnePass, 10, 0, 20, true},
        {"Drop Paint - Small Strips - 2 Pass", E::DropPaintTwoPass, 10, 0, 20, true},
        {"Drop Paint - Large Stripes - 1 Pass", E::DropPaintOnePass, 20, 0, 60, true},
        {"Drop Paint - Large Stripes - 2 Pass", E::DropPaintTwoPass, 20, 0, 40, true},
        {"Center Out - Horizontal", E::CenterOutHorizontal, 8, 0, 500},
        {"Center Out - Vertical", E::CenterOutVertical, 8, 0, 500},
        {"Center In - Horizontal", E::CenterInHorizontal, 8, 0, 500},
        {"Center In - Vertical", E::CenterInVertical, 8, 0, 500},
        {"Stripes Left and Right - Small Stripes", E::StripesLeftRight, 16, 4, 20},
        {"Stripes Up and Down - Small Stripes", E::StripesUpDown, 4, 16, 20},
        {"Stripes Left and Right - Large Stripes", E::StripesLeftRight, 32, 16, 100},
        {"Stripes Up and Down - Large Stripes", E::StripesUpDown, 16, 32, 100},
        {"Horizontal Blinds - 1 Pass", E::HorizontalBlindsOnePass, 6, 0, 500},
        {"Horizontal Blinds - 2 Pass", E::HorizontalBlindsTwoPass, 6, 0, 700},
        {"Vertical Blinds - 1 Pass", E::VerticalBlindsOnePass, 8, 0, 500},
        {"Vertical Blinds - 2 Pass", E::VerticalBlindsTwoPass, 8, 0, 800},
        {"Horizontal Venetian Blinds - Small Stripes", E::HorizontalVenetianBlinds, 40, 0, 1500},
        {"Vertical Venetian Blinds - Small Stripes", E::VerticalVenetianBlinds, 40, 0, 1500},
        {"Horizontal Venetian Blinds - Large Stripes", E::HorizontalVenetianBlinds, 15, 0, 1000},
        {"Vertical Venetian Blinds - Large Stripes", E::VerticalVenetianBlinds, 15, 0, 120},
        {"Slide Down Diagonally - Right", E::SlideDownRight, 80, 0, 200},
        {"Slide Down Diagonally - Left", E::SlideDownLeft, 80, 0, 200},
        {"Slide Up Diagonally - Right", E::SlideUpRight, 80, 0, 200},
        {"Slide Up Diagonally - Left", E::SlideUpLeft, 80, 0, 200},
        {"Slide From Bottom", E::SlideFromBottom, 16, 0, 1500},
        {"Slide From Top", E::SlideFromTop, 16, 0, 1500},
        {"Slide From Left", E::SlideFromLeft, 16, 0, 1500},
        {"Slide From Right", E::SlideFromRight, 16, 0, 1500},
        {"Diagonal Left to Right - 1 Pass", E::DiagonalLeftToRightOnePass, 16, 16, 200},
        {"Diagonal Left to Right - 2 Pass", E::DiagonalLeftToRightTwoPass, 16, 16, 200},
        {"Diagonal Right to Left - 1 Pass", E::DiagonalRightToLeftOnePass, 16, 16, 200},
        {"Diagonal Right to Left - 2 Pass", E::DiagonalRightToLeftTwoPass, 16, 16, 200},
        {"Left to Right", E::WipeLeftToRight, 16, 0, 1000},
        {"Right to Left", E::WipeRightToLeft, 16, 0, 1000},
        {"Top to Bottom", E::WipeTopToBottom, 20, 0, 2000},
        {"Bottom to Top", E::WipeBottomToTop, 20, 0, 2000},
        {"Blocks Left and Right - Down", E::BlocksRowsDown, 16, 0, 40},
        {"Blocks Left and Right - Down - Variation", E::BlocksRowsDownVariation, 16, 0, 40},
        {"Blocks Left and Right - Up", E::BlocksRowsUp, 16, 0, 40},
        {"Blocks Left and Right - Up - Variation", E::BlocksRowsUpVariation, 16, 0, 40},
        {"Blocks Up and Down - Right", E::BlocksColumnsRight, 16, 0, 40},
        {"Blocks Up and Down - Right - Variation", E::BlocksColumnsRightVariation, 16, 0, 40},
        {"Blocks Up and Down - Left", E::BlocksColumnsLeft, 16, 0, 40},
        {"Blocks Up and Down - Left - Variation", E::BlocksColumnsLeftVariation, 16, 0, 40},
        {"Bi-directional Lines - Right", E::BiDirectionalLinesRight, 16, 0, 300},
        {"Bi-directional Lines - Left", E::BiDirectionalLinesLeft, 16, 0, 300},
        {"Uni-directional Lines - Right", E::UniDirectionalLinesRight, 16, 0, 300},
        {"Uni-directional Lines - Center", E::UniDirectionalLinesCenter, 16, 0, 300},
        {"Uni-directional Lines - Left", E::UniDirectionalLinesLeft, 16, 0, 300},
        {"Spiral In", E::SpiralIn, 16, 0, 40},
        {"Spiral Out", E::SpiralOut, 32, 0, 1000},
        {"Diamond In", E::DiamondIn, 20, 20, 500},
        {"Diamond Out", E::DiamondOut, 20, 20, 500},
        {"Random Blocks - Small", E::RandomBlocks, 20, 0, 20},
        {"Random Blocks - Medium", E::RandomBlocks, 40, 0, 50},
        {"Random Blocks - Large", E::RandomBlocks, 60, 0, 100},
    }};
    return entries;
}

const Entry *entryOf(qint16 number)
{
    if (number < 0 || number > LastEffect)
        return nullptr;
    return &table()[static_cast<size_t>(number)];
}

bool drawsAtRandom(qint16 number)
{
    const Entry *entry = entryOf(number);
    return entry && entry->effect == Effect::RandomBlocks;
}

// Pictures this large would overflow the effects' 32-bit arithmetic; none is drawn.
constexpr int LargestSide = 32767;

} // namespace

const QStringList &TransitionNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const Entry &entry : table())
            list.append(QString::fromLatin1(entry.name));
        return list;
    }();
    return names;
}

EffectSize effectSize(qint16 number, int height)
{
    const Entry *entry = entryOf(number);
    if (!entry || entry->effect == Effect::None)
        return {};
    if (entry->perHeight)
        return {detail::roundEven(double(height) / entry->first), 0};
    return {entry->first, entry->second};
}

int delayBase(qint16 number)
{
    const Entry *entry = entryOf(number);
    return entry ? entry->delayBase : 0;
}

Steps effectSteps(qint16 number, QSize size, const RandomSource &random)
{
    Steps steps;
    const Entry *entry = entryOf(number);
    const int w = size.width();
    const int h = size.height();
    if (!entry || w <= 0 || h <= 0 || w > LargestSide || h > LargestSide)
        return steps;
    const EffectSize values = effectSize(number, h);
    const int a = values.first;
    const int b = values.second;
    using E = Effect;
    switch (entry->effect) {
    case E::None:
        break;
    case E::DropPaintOnePass:
        DropPaintOnePass(steps, w, h, a);
        break;
    case E::DropPaintTwoPass:
        DropPaintTwoPass(steps, w, h, a);
        break;
    case E::CenterOutHorizontal:
        CenterOutHorizontal(steps, w, h, a);
        break;
    case E::CenterOutVertical:
        CenterOutVertical(steps, w, h, a);
        break;
    case E::CenterInHorizontal:
        CenterInHorizontal(steps, w, h, a);
        break;
    case E::CenterInVertical:
        CenterInVertical(steps, w, h, a);
        break;
    case E::StripesLeftRight:
        StripesLeftRight(steps, w, h, a, b);
        break;
    case E::StripesUpDown:
        StripesUpDown(steps, w, h, a, b);
        break;
    case E::HorizontalBlindsOnePass:
        HorizontalBlindsOnePass(steps, w, h, a);
        break;
    case E::HorizontalBlindsTwoPass:
        HorizontalBlindsTwoPass(steps, w, h, a);
        break;
    case E::VerticalBlindsOnePass:
        VerticalBlindsOnePass(steps, w, h, a);
        break;
    case E::VerticalBlindsTwoPass:
        VerticalBlindsTwoPass(steps, w, h, a);
        break;
    case E::HorizontalVenetianBlinds:
        HorizontalVenetianBlinds(steps, w, h, a);
        break;
    case E::VerticalVenetianBlinds:
        VerticalVenetianBlinds(steps, w, h, a);
        break;
    case E::SlideDownRight:
        SlideDownRight(steps, w, h, a);
        break;
    case E::SlideDownLeft:
        SlideDownLeft(steps, w, h, a);
        break;
    case E::SlideUpRight:
        SlideUpRight(steps, w, h, a);
        break;
    case E::SlideUpLeft:
        SlideUpLeft(steps, w, h, a);
        break;
    case E::SlideFromBottom:
        SlideFromBottom(steps, w, h, a);
        break;
    case E::SlideFromTop:
        SlideFromTop(steps, w, h, a);
        break;
    case E::SlideFromLeft:
        SlideFromLeft(steps, w, h, a);
        break;
    case E::SlideFromRight:
        SlideFromRight(steps, w, h, a);
        break;
    case E::DiagonalLeftToRightOnePass:
        DiagonalLeftToRightOnePass(steps, w, h, a, b);
        break;
    case E::DiagonalLeftToRightTwoPass:
        DiagonalLeftToRightTwoPass(steps, w, h, a, b);
        break;
    case E::DiagonalRightToLeftOnePass:
        DiagonalRightToLeftOnePass(steps, w, h, a, b);
        break;
    case E::DiagonalRightToLeftTwoPass:
        DiagonalRightToLeftTwoPass(steps, w, h, a, b);
        break;
    case E::WipeLeftToRight:
        WipeLeftToRight(steps, w, h, a);
        break;
    case E::WipeRightToLeft:
        WipeRightToLeft(steps, w, h, a);
        break;
    case E::WipeTopToBottom:
        WipeTopToBottom(steps, w, h, a);
        break;
    case E::WipeBottomToTop:
        WipeBottomToTop(steps, w, h, a);
        break;
    case E::BlocksRowsDown:
        BlocksRowsDown(steps, w, h, a);
        break;
    case E::BlocksRowsDownVariation:
        BlocksRowsDownVariation(steps, w, h, a);
        break;
    case E::BlocksRowsUp:
        BlocksRowsUp(steps, w, h, a);
        break;
    case E::BlocksRowsUpVariation:
        BlocksRowsUpVariation(steps, w, h, a);
        break;
    case E::BlocksColumnsRight:
        BlocksColumnsRight(steps, w, h, a);
        break;
    case E::BlocksColumnsRightVariation:
        BlocksColumnsRightVariation(steps, w, h, a);
        break;
    case E::BlocksColumnsLeft:
        BlocksColumnsLeft(steps, w, h, a);
        break;
    case E::BlocksColumnsLeftVariation:
        BlocksColumnsLeftVariation(steps, w, h, a);
        break;
    case E::BiDirectionalLinesRight:
        BiDirectionalLinesRight(steps, w, h, a);
        break;
    case E::BiDirectionalLinesLeft:
        BiDirectionalLinesLeft(steps, w, h, a);
        break;
    case E::UniDirectionalLinesRight:
        UniDirectionalLinesRight(steps, w, h, a);
        break;
    case E::UniDirectionalLinesCenter:
        UniDirectionalLinesCenter(steps, w, h, a);
        break;
    case E::UniDirectionalLinesLeft:
        UniDirectionalLinesLeft(steps, w, h, a);
        break;
    case E::SpiralIn:
        SpiralIn(steps, w, h, a);
        break;
    case E::SpiralOut:
        SpiralOut(steps, w, h, a);
        break;
    case E::DiamondIn:
        DiamondIn(steps, w, h, a, b);
        break;
    case E::DiamondOut:
        DiamondOut(steps, w, h, a, b);
        break;
    case E::RandomBlocks:
        RandomBlocks(steps, w, h, a, random);
        break;
    }
    steps.finish();
    return steps;
}

// --- Drawing --------------------------------------------------------------------------------

namespace {

// How far ahead a copy looks for a later one of the same frame that paints over it.
constexpr int CoverLookAhead = 256;

void drawCopies(QPainter &painter, const QImage &source, const Steps &steps, int from, int upTo)
{
    from = std::max(from, 0);
    upTo = std::min(upTo, steps.count());
    if (from >= upTo)
        return;
    const QRect picture = source.rect();
    // Rectangles may lie partly or wholly outside the picture, at either end: only the part
    // inside both is drawn, at its own place. Gives the place and the part of the source.
    const auto placed = [&](const Copy &copy, QRect *part) {
        const QRect inside = copy.source & picture;
        const QRect target(copy.target + (inside.topLeft() - copy.source.topLeft()), inside.size());
        const QRect area = target & picture;
        if (part)
            *part = QRect(inside.topLeft() + (area.topLeft() - target.topLeft()), area.size());
        return area;
    };
    const Copy *first = steps.begin(from);
    const Copy *last = steps.end(upTo - 1);
    // Many steps can fall in one frame (the drop paint at the highest speed draws hundreds of
    // strips over one another): a copy that a later copy of the same frame paints over whole
    // would never be seen.
    const auto covered = [&](const Copy *copy, const QRect &area) {
        const Copy *horizon = copy + std::min<qint64>(CoverLookAhead, last - copy);
        for (const Copy *later = copy + 1; later != horizon; ++later) {
            if (placed(*later, nullptr).contains(area))
                return true;
        }
        return false;
    };
    // A falling drop-paint strip puts the same band of the picture in the slot below the last
    // one, step after step. Such a run, when it lies wholly inside the picture, is one tiled
    // fill instead of a copy per slot: the same pixels, drawn in one call.
    const auto followsInRun = [&](const Copy &previous, const Copy &next) {
        return next.source == previous.source &&
               next.target == previous.target + QPoint(0, previous.source.height());
    };
    for (const Copy *copy = first; copy != last; ++copy) {
        QRect part;
        const QRect area = placed(*copy, &part);
        if (area.isEmpty() || covered(copy, area))
            continue;
        const Copy *end = copy + 1;
        if (picture.contains(copy->source)) {
            while (end != last && followsInRun(*(end - 1), *end) &&
                   !covered(end, placed(*end, nullptr)))
                ++end;
        }
        if (end - copy == 1) {
            painter.drawImage(area.topLeft(), source, part);
            continue;
        }
        const QRect run(copy->target,
                        QSize(copy->source.width(), copy->source.height() * int(end - copy)));
        QBrush band(source.copy(copy->source));
        band.setTransform(QTransform::fromTranslate(run.x(), run.y()));
        painter.fillRect(run & picture, band);
        copy = end - 1;
    }
}

} // namespace

void drawSteps(QImage &destination, const QImage &source, const Steps &steps, int from, int upTo)
{
    QPainter painter(&destination);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    drawCopies(painter, source, steps, from, upTo);
}

// --- Pacing -----------------------------------------------------------------------------------

qint16 speedFactor(QSize destination)
{
    if (destination.width() < 162 && destination.height() < 122)
        return 3;
    if (destination.width() < 322 && destination.height() < 242)
        return 2;
    return 1;
}

std::optional<qint16> pauseCount(qint32 delay, qint16 speed)
{
    double scaled = delay;
    switch (speed) {
    case 0:
        scaled = delay * 8.0;
        break;
    case 1:
        scaled = delay * 4.0;
        break;
    case 2:
        scaled = delay * 2.0;
        break;
    case 4:
        scaled = delay / 2.0;
        break;
    case 5:
        scaled = delay / 4.0;
        break;
    case 6:
        scaled = delay / 8.0;
        break;
    default:
        break;
    }
    return rt::CInt(scaled);
}

// --- The display's frame clock -------------------------------------------------------------

namespace {

class DisplayClock final : public FrameClock
{
public:
    void start(QWidget &destination) override
    {
        const QScreen *screen = destination.screen();
        const double rate = screen && screen->refreshRate() >= 1 ? screen->refreshRate() : 60.0;
        m_period = static_cast<qint64>(1e9 / rate);
        m_frame = 0;
        m_dropped = 0;
        m_timer.start();
    }

    qint64 elapsedNanoseconds() const override { return m_timer.nsecsElapsed(); }

    void waitForFrame() override
    {
        ++m_frame;
        const qint64 due = m_frame * m_period;
        const qint64 now = m_timer.nsecsElapsed();
        if (now < due) {
            QEventLoop loop;
            // Rounded up, so that the wait never ends before the frame is due.
            const int milliseconds = static_cast<int>((due - now + 999'999) / 1'000'000);
            QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
            loop.exec();
        } else {
            forms::DoEvents();
        }
        // A wait that returns a whole frame late has let at least one frame go by undrawn.
        const qint64 late = m_timer.nsecsElapsed() - due;
        if (late >= m_period) {
            const qint64 missed = late / m_period;
            m_dropped += static_cast<int>(missed);
            m_frame += missed;
        }
    }

    int droppedFrames() const override { return m_dropped; }

private:
    QElapsedTimer m_timer;
    qint64 m_period = 16'666'667;
    qint64 m_frame = 0;
    int m_dropped = 0;
};

std::unique_ptr<FrameClock> &installedClock()
{
    static std::unique_ptr<FrameClock> clock;
    return clock;
}

PlayReport &report()
{
    static PlayReport last;
    return last;
}

bool stopRequested()
{
    return SkipTransition || AbortTransition;
}

// A box stands while it exists and its window is loaded: a window unloaded while one of its
// handlers lets events run is kept until the handler returns.
bool standing(const QPointer<forms::PictureBox> &box)
{
    return box && forms::stands(*box);
}

// Draws the steps on the frame clock: at each frame every step whose time has come, in one
// go, then a wait for the next frame in which the window's events run. Returns false when a
// box or its window went away meanwhile.
bool play(const Steps &steps, qint64 stepNanoseconds, forms::PictureBox &sourceBox,
          forms::PictureBox &destinationBox)
{
    QPointer<forms::PictureBox> source(&sourceBox);
    QPointer<forms::PictureBox> destination(&destinationBox);
    const QImage picture = source->Image();
    PlayReport &played = report();
    const int count = steps.count();
    const qint64 length = stepNanoseconds * count;
    played.plannedNanoseconds = length;
    int drawn = 0;
    const auto drawUpTo = [&](int upTo) {
        if (upTo <= drawn)
            return;
        forms::CanvasPainter painter(*destination);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        drawCopies(painter, picture, steps, drawn, upTo);
        drawn = upTo;
        played.stepsDrawn = drawn;
        ++played.frames;
    };

    // Each effect has a display clock of its own, so that an effect started from an event
    // handler while another runs does not reset the other's time.
    std::unique_ptr<FrameClock> ownClock;
    if (!installedClock())
        ownClock = std::make_unique<DisplayClock>();
    FrameClock &clock = ownClock ? *ownClock : *installedClock();
    clock.start(*destination);
    for (;;) {
        const qint64 elapsed = clock.elapsedNanoseconds();
        // A step's copies are drawn as its pause begins.
        const qint64 due = stepNanoseconds > 0 ? elapsed / stepNanoseconds + 1 : count;
        drawUpTo(static_cast<int>(std::min<qint64>(due, count)));
        if (drawn >= count && elapsed >= length)
            break;
        clock.waitForFrame();
        ++played.waits;
        if (!standing(source) || !standing(destination))
            return false;
        if (stopRequested()) {
            // A step whose flags are not read goes straight on with the next before stopping.
            if (drawn > 0 && drawn < count && !steps.checked(drawn - 1))
                drawUpTo(drawn + 1);
            break;
        }
    }
    played.droppedFrames = clock.droppedFrames();
    return true;
}

} // namespace

void setFrameClock(std::unique_ptr<FrameClock> clock)
{
    installedClock() = std::move(clock);
}

const PlayReport &lastPlay()
{
    return report();
}

void resetTransitions()
{
    SkipTransition = false;
    AbortTransition = false;
    TransitionSpeed = 3;
    installedClock().reset();
    report() = PlayReport();
}

// --- The entry ------------------------------------------------------------------------------

namespace {

// The pauses were set for a picture of this size. A larger picture has more steps (for most
// effects in proportion to its width, height or area); it takes no longer than this one would,
// so a full-screen show changes slides at the pace of the speed setting, not of the screen.
constexpr QSize PacedSize(640, 480);

int pacedStepCount(qint16 number)
{
    static std::array<int, LastEffect + 1> counts{};
    int &count = counts[size_t(number)];
    if (count == 0) {
        // The random blocks draw as many blocks whatever the numbers are.
        count = std::max(1, effectSteps(number, PacedSize, [] { return 0.5; }).count());
    }
    return count;
}

qint64 pacedStep(qint64 stepNanoseconds, qint16 number, int stepCount)
{
    const int paced = pacedStepCount(number);
    return stepCount > paced ? stepNanoseconds * paced / stepCount : stepNanoseconds;
}

} // namespace

void ShowTransition(qint16 number, forms::PictureBox &source, forms::PictureBox &destination)
{
    report() = PlayReport();
    QPointer<forms::PictureBox> sourceBox(&source);
    QPointer<forms::PictureBox> destinationBox(&destination);
    SkipTransition = false;
    forms::DoEvents();
    if (AbortTransition || !standing(sourceBox) || !standing(destinationBox))
        return;

    if (!MainModule::Mode256Colors) {
        const QSize size = destination.pixelSize();
        if (number > LastEffect || number < 0) {
            forms::MsgBox(
                QStringLiteral("Unexpected error, an invalid transition number was processed..."),
                forms::vbInformation, QStringLiteral("Pictavo"));
        } else if (number >= FirstEffect) {
            const qint32 delay = speedFactor(size) * delayBase(number);
            // The random blocks seed the runtime's generator from its timer.
            if (drawsAtRandom(number))
                rt::Randomize();
            Steps steps = effectSteps(number, size, [] { return double(rt::Rnd()); });
            report().steps = steps.count();
            const std::optional<qint16> count = pauseCount(delay, TransitionSpeed);
            // A pause too long for its 16-bit count fails at the first step: the effect ends
            // there and the picture is shown whole.
            if (!count)
                steps.truncate(1);
            const qint64 stepNanoseconds =
                count ? pacedStep((qint64(*count) + 1) * UnitNanoseconds, number, steps.count())
                      : 0;
            if (!play(steps, stepNanoseconds, source, destination))
                return;
        }
    }

    if (AbortTransition || !standing(sourceBox) || !standing(destinationBox))
        return;
    destination.setPicture(source.Image());
    source.setPicture(QImage());
    report().finalCopy = true;
}

} // namespace Transitions
