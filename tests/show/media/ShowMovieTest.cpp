/*
 * Drives ShowMovie directly, with a box and timers of the test's own and callbacks in place of the
 * window's logic, so that its effects can be read back from the fixture. A movie goes in through
 * HandOff for a slide or PlaySingle for a single view; TimerLoopMovie_Timer then acts on its end,
 * and CloseMovie clears up. The MediaRecorder logs the device commands and says when a movie has
 * finished. Animated GIFs take another path and play through QMovie on a label.
 */
#include "ShowMovie.h"

#include "Fixtures.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "KitFixture.h"
#include "MainModuleState.h"
#include "MediaRecorder.h"
#include "ModuleSlides.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "Timer.h"

#include <QLabel>
#include <QMovie>

#include <gtest/gtest.h>

namespace {

// Two frames of one pixel each: the smallest animated GIF.
QByteArray twoFrameGif()
{
    const QByteArray header = QByteArray::fromHex("474946383961"
                                                  "01000100"
                                                  "800000"
                                                  "000000ffffff");
    const QByteArray frame = QByteArray::fromHex("21f90404"
                                                 "0a000000"
                                                 "2c000000000100010000"
                                                 "0202440100");
    // The same frame goes in twice, which is why the test expects a frame count of 2.
    return header + frame + frame + QByteArray::fromHex("3b");
}

class ShowMovieTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        media = std::make_unique<MediaRecorder>();
        makeFile(QStringLiteral("c/Movies/clip.mpg"), "x");
        // Slides 0 and 1 both name the clip, because the tests hand over one or the other.
        for (int i = 0; i < 2; ++i)
            ModuleSlides::SlideFile[size_t(i)] = QStringLiteral("C:\\Movies\\clip.mpg");
        FullViewFrm &show = forms::Form<FullViewFrm>::get();
        show.resize(800, 600);
        // A box and timer of the test's own: the window's frame watches its own movie box.
        box = new forms::PictureBox(&show);
        // The window is the parent of the timers, as of the box, so the fixture keeps bare
        // pointers and deletes none of them.
        loop = new forms::Timer(&show);
        loop->setInterval(1000);
        slideTimer = new forms::Timer(&show);
        slideTimer->setEnabled(false);
        slideTimer->setInterval(5000);
        // The callbacks read the fixture's fields when they are called, so a test can change busy
        // or held between two firings of the timer.
        ShowMovie::Window window;
        window.busy = [this] { return busy; };
        window.enableSlideTimer = [this] { slideTimer->setEnabled(true); };
        window.slideStep = [this] { ++steps; };
        window.slideTimerHeld = [this] { return held; };
        movie = new ShowMovie(show, *box, *loop, window);
    }
    void TearDown() override
    {
        // The window unloads first, while the recorder is still there to take whatever its closing
        // sends.
        KitTest::TearDown();
        media.reset();
    }

    // Keeps the lines that open, play, stop or close a device and drops the rest, such as the
    // output window commands, so that the expected lists show just the course of playing.
    QStringList actions() const
    {
        QStringList kept;
        for (const QString &line : media->log()) {
            if (line.startsWith(u"open") || line.startsWith(u"play") || line.startsWith(u"stop") ||
                line.startsWith(u"close"))
                kept << line;
        }
        return kept;
    }

    std::unique_ptr<MediaRecorder> media;
    forms::PictureBox *box = nullptr;
    forms::Timer *loop = nullptr;
    forms::Timer *slideTimer = nullptr;
    ShowMovie *movie = nullptr;
    bool busy = false;
    bool held = false;
    int steps = 0;
};

// When the movie ends: a slide without a time of its own moves the show on, any other
// movie plays again from its start.
TEST_F(ShowMovieTest, EndOfTheMovie)
{
    // With slide times in use, a time of 0 advances even though the interval is 5, and 60 plays
    // again. Without them the interval decides: 0 advances although the slide says 10, and 5 plays
    // again although the slide says 0. A held show still takes its step, but its slide timer stays
    // off.
    const struct
    {
        const char *name;
        bool slideTimes;
        qint16 slideTime;
        qint16 interval;
        bool held;
        bool advances;
        bool slideTimerOn;
    } cases[] = {
        {"slide without a time", true, 0, 5, false, true, true},
        {"paused show stays paused", true, 0, 5, true, true, false},
        {"slide with a time plays again", true, 60, 5, false, false, false},
        {"show without an interval", false, 10, 0, false, true, true},
        {"show with an interval plays again", false, 0, 5, false, false, false},
    };
    for (const auto &c : cases) {
        MainModule::SlideShowMode = true;
        ModuleSlides::Options.UseSlideIntervals = c.slideTimes;
        ModuleSlides::Options.SlideInterval = c.interval;
        ModuleSlides::SlideTime[1] = c.slideTime;
        held = c.held;
        // The counter, the slide timer and the recorder's finished state carry over from the row
        // before, so they are set back before the movie is handed over.
        steps = 0;
        slideTimer->setEnabled(false);
        media->state().finished = false;
        ASSERT_TRUE(movie->HandOff(1, 0)) << c.name;
        EXPECT_EQ(movie->MovieAdvances, c.advances) << c.name;
        EXPECT_TRUE(loop->isEnabled()) << c.name;

        movie->TimerLoopMovie_Timer(); // still playing
        EXPECT_EQ(steps, 0) << c.name;
        EXPECT_TRUE(loop->isEnabled()) << c.name;

        media->finishAll();
        // Cleared just before the timer fires, so that actions() holds what this one firing sends.
        media->log().clear();
        movie->TimerLoopMovie_Timer();
        EXPECT_EQ(steps, c.advances ? 1 : 0) << c.name;
        EXPECT_EQ(slideTimer->isEnabled(), c.slideTimerOn) << c.name;
        EXPECT_EQ(loop->isEnabled(), !c.advances) << c.name;
        // An advancing movie is not even stopped here: it stays open until CloseMovie below.
        EXPECT_EQ(actions(), c.advances ? QStringList() : QStringList({"play 0 -1"})) << c.name;
        EXPECT_FALSE(forms::isBusy()) << c.name;
        movie->CloseMovie();
    }
}

TEST_F(ShowMovieTest, BusyWindowIsNotDisturbed)
{
    MainModule::SlideShowMode = true;
    ASSERT_TRUE(movie->HandOff(0, 0));
    media->finishAll();
    media->log().clear();
    // The movie has ended, so this firing would otherwise act on it. A busy window puts that off,
    // and the timer stays on to try again later.
    busy = true;
    movie->TimerLoopMovie_Timer();
    EXPECT_TRUE(media->log().isEmpty());
    EXPECT_TRUE(loop->isEnabled());
}

TEST_F(ShowMovieTest, CloseAtTheNextSlide)
{
    ASSERT_TRUE(movie->HandOff(0, 0));
    EXPECT_FALSE(box->isHidden());
    media->log().clear();
    movie->CloseMovie();
    EXPECT_EQ(actions(), QStringList({"stop", "close"}));
    EXPECT_TRUE(box->isHidden());
    EXPECT_TRUE(movie->MoviePath.isEmpty());
    EXPECT_FALSE(loop->isEnabled());
    // Nothing open: nothing to send.
    media->log().clear();
    movie->CloseMovie();
    EXPECT_TRUE(media->log().isEmpty());
}

TEST_F(ShowMovieTest, SingleMoviePlaysAgainAndAgain)
{
    MainModule::SlideShowMode = false;
    ASSERT_TRUE(movie->PlaySingle(QStringLiteral("C:\\Movies\\clip.mpg"), 0, false, false));
    for (int end = 0; end < 2; ++end) {
        media->finishAll();
        media->log().clear();
        movie->TimerLoopMovie_Timer();
        EXPECT_EQ(actions(), QStringList({"play 0 -1"}));
        // Set back so that the replay counts as playing until finishAll() ends it again. Two
        // rounds show that the loop goes on after its first repeat.
        media->state().finished = false;
    }
    // A single view has no next slide, so the ends of its movie ask for no step.
    EXPECT_EQ(steps, 0);
}

TEST_F(ShowMovieTest, AnimatedGif)
{
    makeFile(QStringLiteral("c/Pictures/spin.gif"), twoFrameGif());
    makeFile(QStringLiteral("c/Pictures/not a gif.gif"), "BM not a gif at all");
    QLabel label;
    // A missing file and a file that is no GIF despite its name are both refused, and the label is
    // left without a movie.
    EXPECT_FALSE(movie->PlayAnimatedGif(label, QStringLiteral("C:\\Pictures\\missing.gif")));
    EXPECT_FALSE(movie->PlayAnimatedGif(label, QStringLiteral("C:\\Pictures\\not a gif.gif")));
    EXPECT_EQ(label.movie(), nullptr);

    // The factor of 4.0 turns the 1 x 1 pixel screen into 4 x 4.
    ASSERT_TRUE(movie->PlayAnimatedGif(label, QStringLiteral("C:\\Pictures\\spin.gif"), 4.0));
    ASSERT_NE(label.movie(), nullptr);
    EXPECT_EQ(label.movie()->frameCount(), 2);
    EXPECT_EQ(label.movie()->scaledSize(), QSize(4, 4));
    EXPECT_TRUE(movie->animatedGifPlaying());
    // Stopping also takes the movie off the label, so no last frame stays on it.
    movie->StopAnimatedGif();
    EXPECT_FALSE(movie->animatedGifPlaying());
    EXPECT_EQ(label.movie(), nullptr);
}

// QMovie allocates a GIF's whole logical screen before its first frame: a screen of 22,022 by
// 11,272 pixels around one pixel of data is not played (the picture loader then refuses it
// with its message).
TEST_F(ShowMovieTest, AnimatedGifWithAScreenOutOfProportionIsNotPlayed)
{
    makeFile(QStringLiteral("c/Pictures/screen.gif"),
             readFixture(QStringLiteral("huge-screen-one-pixel.gif")));
    QLabel label;
    // 22,022 x 11,272 is about 248 million pixels, close to a gigabyte at four bytes each, for a
    // single pixel of data.
    EXPECT_FALSE(movie->PlayAnimatedGif(label, QStringLiteral("C:\\Pictures\\screen.gif")));
    EXPECT_EQ(label.movie(), nullptr);
    EXPECT_FALSE(movie->animatedGifPlaying());
}

// Animations of common tools whose small frames move over a large screen play, scaled as the
// show asks.
TEST_F(ShowMovieTest, AnimationsOfSmallFramesOnALargeScreenPlay)
{
    const struct
    {
        const char *fixture;
        int frames;
        QSize screen;
    } rows[] = {
        {"sprite-animation-optimized-by-layers.gif", 4, {3000, 2400}}, // ImageMagick
        {"frames-on-3840x2160-screen.gif", 2, {3840, 2160}},           // gifsicle
        {"frames-on-5000x4000-screen.gif", 2, {5000, 4000}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.fixture);
        makeFile(QStringLiteral("c/Pictures/anim.gif"),
                 readFixture(QString::fromLatin1(row.fixture)));
        QLabel label;
        // A factor of 0.125 is one eighth: 3000 x 2400 gives 375 x 300, 3840 x 2160 gives 480 x
        // 270 and 5000 x 4000 gives 625 x 500. The results are whole numbers, so rounding plays no
        // part in the comparison.
        ASSERT_TRUE(movie->PlayAnimatedGif(label, QStringLiteral("C:\\Pictures\\anim.gif"), 0.125));
        ASSERT_NE(label.movie(), nullptr);
        EXPECT_EQ(label.movie()->frameCount(), row.frames);
        EXPECT_EQ(label.movie()->scaledSize(), row.screen / 8);
        EXPECT_TRUE(movie->animatedGifPlaying());
        // Stopped while this row's label still exists and before the next row writes anim.gif
        // again.
        movie->StopAnimatedGif();
    }
}

} // namespace
