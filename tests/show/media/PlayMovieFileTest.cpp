/*
 * Plays a movie file into the show window's picture box and checks where the box lands, which
 * commands reach the media device and what the loop timer does when the movie ends. A
 * MediaRecorder stands in for the device: it logs the commands, fails an open on request and marks
 * what plays as finished. Tests that fire the loop timer first set ShowBusy and the pointer to
 * idle, because a busy show leaves its movie alone. The last two tests let the window start the
 * movie by itself once it is shown.
 */
#include "MainModulePlayMovie.h"

#include "Forms.h"
#include "FullViewFrm.h"
#include "KitFixture.h"
#include "MainModule.h"
#include "MainModuleMovie.h"
#include "MainModuleState.h"
#include "Media.h"
#include "MediaRecorder.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"
#include "ShowMovie.h"
#include "ShowWindowState.h"
#include "Timer.h"

#include <gtest/gtest.h>

namespace {

class PlayMovieFileTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        recorder = std::make_unique<MediaRecorder>();
        // One byte is enough for a movie here, since the recorder takes the commands and nothing
        // decodes the file.
        makeFile(QStringLiteral("c/Movies/clip.mpg"), "x");
    }
    // The windows unload (and close their devices) while the recorder still takes the commands.
    void TearDown() override
    {
        KitTest::TearDown();
        recorder.reset();
    }

    // The show window, loaded with nothing to show, 800 x 600 pixels: 12000 x 9000 twips.
    FullViewFrm &window()
    {
        FullViewFrm &show = forms::Form<FullViewFrm>::get();
        show.resize(800, 600);
        return show;
    }

    // Plays the clip with the window's own picture box and loop timer. The window is brought to
    // 800 x 600 pixels before each play, so places in twips come out at 15 to the pixel.
    bool play(qint16 position, bool enlarge, bool shrink, qint16 slideIndex = 0)
    {
        FullViewFrm &show = window();
        return MainModule::PlayMovieFile(QStringLiteral("C:\\Movies\\clip.mpg"), show,
                                         *show.picMovie, position, enlarge, shrink,
                                         *show.TimerLoopMovie, slideIndex);
    }

    // Place and size in twips, cut to whole numbers so that they compare exactly.
    static QRect placed(const forms::PictureBox &box)
    {
        return QRect(int(box.Left()), int(box.Top()), int(box.Width()), int(box.Height()));
    }

    std::unique_ptr<MediaRecorder> recorder;
};

TEST_F(PlayMovieFileTest, FittedToTheShowWindowAndPlaying)
{
    // 320 x 240 pixels, enlarged into the 12000 x 9000 twips of the window, at the bottom.
    ASSERT_TRUE(play(2, true, false));
    FullViewFrm &show = window();
    // 800 x 15 = 12000 and 600 x 15 = 9000. The clip has the window's 4:3 shape, so it fills the
    // window and the bottom position has no gap left to move it by.
    EXPECT_EQ(placed(*show.picMovie), QRect(0, 0, 12000, 9000));
    EXPECT_FALSE(show.picMovie->isHidden());
    EXPECT_TRUE(show.TimerLoopMovie->isRunning());
    EXPECT_EQ(recorder->log(), QStringList({"open clip.mpg MpegVideo", "output window 0,0 320x240",
                                            "output window 0,0 0x0", "play 0 -1"}));
}

TEST_F(PlayMovieFileTest, CustomPlaceOfTheViewOrOfTheSlide)
{
    struct Case
    {
        const char *name;
        bool slideShow;
        qint16 slideIndex;
        QPoint expected;
    };
    MainModule::PreviewX = 10;
    MainModule::PreviewY = 20;
    ModuleSlides::SlideX[3] = 4;
    ModuleSlides::SlideY[3] = 6;
    // Position 10 uses the custom places. The preview's 10, 20 becomes 150, 300 twips, and slide
    // 3's 4, 6 becomes 60, 90. The first row also passes index 3, which a single view ignores.
    const Case cases[] = {
        {"single view takes the preview's place", false, 3, {150, 300}},
        {"a slide takes its own place", true, 3, {60, 90}},
        {"another slide has none", true, 2, {0, 0}},
        // An index outside the show must not read past the arrays.
        {"index outside the show", true, -1, {0, 0}},
    };
    for (const Case &c : cases) {
        MainModule::SlideShowMode = c.slideShow;
        ASSERT_TRUE(play(10, false, false, c.slideIndex)) << c.name;
        EXPECT_EQ(placed(*window().picMovie).topLeft(), c.expected) << c.name;
        // Closes the device between cases, so that the next play opens it afresh.
        win::mciSendString(QStringLiteral("close Movie"));
    }
}

TEST_F(PlayMovieFileTest, FailedOpenInASlideShowThatPassesOverFailures)
{
    recorder->state().openError = win::MCIERR_INVALID_FILE;
    MainModule::SlideShowMode = true;
    ModuleSlides::Options.SlideIgnoreError = true;
    FullViewFrm &show = window();
    // Both timers start enabled, so the checks can tell them apart: the failure turns the loop
    // timer off and leaves the mouse timer running.
    show.TimerMouse->setEnabled(true);
    show.TimerLoopMovie->setEnabled(true);
    EXPECT_FALSE(play(0, true, true));
    EXPECT_TRUE(show.TimerMouse->isEnabled());
    EXPECT_FALSE(show.TimerLoopMovie->isEnabled());
    EXPECT_TRUE(show.picMovie->isHidden());
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(PlayMovieFileTest, FailedOpenOfASingleViewIsReported)
{
    recorder->state().openError = win::MCIERR_INVALID_FILE;
    // Passing over failures is for slide shows: a single view reports its movie all the same.
    ModuleSlides::Options.SlideIgnoreError = true;
    FullViewFrm &show = window();
    show.TimerMouse->setEnabled(true);
    // The answer is queued first, because the message box asks for it while play() is still
    // running.
    driver().answer(forms::vbOK);
    EXPECT_FALSE(play(0, true, true));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Unable to play the following movie file:") + MainModule::CrLf2 +
                  QStringLiteral("C:\\Movies\\clip.mpg") + MainModule::CrLf2 +
                  MainModule::movieErrorText(win::MCIERR_INVALID_FILE) + QStringLiteral("..."));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbExclamation);
    // A reported failure leaves the mouse timer off, where a failure passed over in a slide show
    // left it on.
    EXPECT_FALSE(show.TimerMouse->isEnabled());
    // Nothing follows the open: a movie that failed to open is neither placed nor played.
    EXPECT_EQ(recorder->log(), QStringList({"open clip.mpg MpegVideo"}));
}

TEST_F(PlayMovieFileTest, LoopTimerWatchesThePlayingMovie)
{
    ASSERT_TRUE(play(0, false, false));
    FullViewFrm &show = window();
    // The play may leave the show marked busy, and a busy show would keep the timer from doing
    // anything.
    ShowWindow::ShowBusy = false;
    forms::setMousePointer(forms::vbDefault);
    recorder->log().clear();

    // Still playing: the timer goes on watching and nothing is sent to the device.
    show.TimerLoopMovie->fire();
    EXPECT_TRUE(show.TimerLoopMovie->isEnabled());
    EXPECT_TRUE(recorder->log().isEmpty());

    // Busy changing slides: the timer leaves the movie alone.
    recorder->finishAll();
    ShowWindow::ShowBusy = true;
    show.TimerLoopMovie->fire();
    EXPECT_TRUE(recorder->log().isEmpty());
    ShowWindow::ShowBusy = false;

    // Ended and marked to loop: it starts again from the beginning.
    show.TimerLoopMovie->fire();
    EXPECT_EQ(recorder->log(), QStringList({"play 0 -1"}));
    EXPECT_TRUE(show.TimerLoopMovie->isEnabled());
}

TEST_F(PlayMovieFileTest, AMovieSlideThatMovesTheShowOnEndsWithTheNormalPointer)
{
    ASSERT_TRUE(play(0, false, false));
    FullViewFrm &show = window();
    MainModule::SlideShowMode = true;
    auto *movie = show.findChild<ShowMovie *>();
    ASSERT_NE(movie, nullptr);
    // With this set, the end of the movie moves the show on instead of starting the clip over.
    movie->MovieAdvances = true;
    recorder->finishAll();
    // The window was never shown: nothing else holds it busy.
    ShowWindow::ShowBusy = false;
    forms::setMousePointer(forms::vbDefault);
    recorder->log().clear();
    show.TimerLoopMovie->fire();
    EXPECT_FALSE(recorder->log().contains(QStringLiteral("play 0 -1")));
    EXPECT_FALSE(show.TimerLoopMovie->isEnabled());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(PlayMovieFileTest, ClosedDeviceIsNotWatchedForever)
{
    ASSERT_TRUE(play(0, false, false));
    // Closed without the window's knowledge, so the timer finds no movie to ask about. It has to
    // turn itself off then, or it would go on firing for nothing.
    win::mciSendString(QStringLiteral("close Movie"));
    FullViewFrm &show = window();
    ShowWindow::ShowBusy = false;
    forms::setMousePointer(forms::vbDefault);
    show.TimerLoopMovie->fire();
    EXPECT_FALSE(show.TimerLoopMovie->isEnabled());
}

TEST_F(PlayMovieFileTest, SingleViewOfAMovieLoopsAndClosesWithTheWindow)
{
    // Set before the form is created and shown, because the window takes its file and fitting from
    // this shared state.
    MainModule::FullScreenFile = QStringLiteral("C:\\Movies\\clip.mpg");
    MainModule::PreviewEnlarge = 1;
    MainModule::PreviewShrink = 1;
    FullViewFrm &show = forms::Form<FullViewFrm>::get();
    // Nothing plays before the window is on screen: the movie needs its full-screen size.
    EXPECT_TRUE(recorder->log().isEmpty());
    show.show();
    EXPECT_TRUE(show.MovieNoInterval);
    EXPECT_EQ(show.shownFile(), MainModule::FullScreenFile);
    EXPECT_TRUE(show.TimerLoopMovie->isRunning());
    EXPECT_EQ(recorder->log(),
              QStringList({"open clip.mpg MpegVideo", "output window 0,0 320x240", "play 0 -1"}));
    recorder->log().clear();
    // Unloading stops the movie before it closes the device, and takes the form off the loaded
    // list.
    show.FormUnload();
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    EXPECT_EQ(recorder->log(), QStringList({"stop", "close"}));
}

TEST_F(PlayMovieFileTest, MovieSlideWithoutItsOwnTimeLoops)
{
    struct Case
    {
        bool useSlideIntervals;
        qint16 slideTime;
        qint16 slideInterval;
        bool loops;
    };
    // With slide times in use, a time of 0 loops even though the interval is 5, and a time of 5
    // does not. Without them the interval decides: 5 does not loop, 0 does.
    const Case cases[] = {
        {true, 0, 5, true}, {true, 5, 5, false}, {false, 0, 5, false}, {false, 0, 0, true}};
    for (const Case &c : cases) {
        ModuleSlides::SlideFile[0] = QStringLiteral("C:\\Movies\\clip.mpg");
        ModuleSlides::SlideTime[0] = c.slideTime;
        ModuleSlides::Options.UseSlideIntervals = c.useSlideIntervals;
        ModuleSlides::Options.SlideInterval = c.slideInterval;
        MainModule::SlideShowMode = true;
        FullViewFrm &show = forms::Form<FullViewFrm>::get();
        show.show();
        EXPECT_EQ(show.MovieNoInterval, c.loops) << c.slideTime;
        // Unloaded so that the next case loads a new window, which works MovieNoInterval out again
        // from the changed options.
        forms::Form<FullViewFrm>::unload();
    }
}

} // namespace
