/*
 * Checks the movie functions in two layers. The arithmetic for reading a size, converting to
 * twips, fitting and placing is tested with plain tables and no window. The thumbnail and playing
 * functions then run against a MediaRecorder, which supplies the frame, video size or open error
 * and logs the media commands it receives. The tests compare that log with the resulting box
 * position, so the order of commands counts as much as the geometry. The recorder has to exist
 * before a movie is opened.
 */
#include "MainModuleMovie.h"

#include "KitFixture.h"
#include "MainModule.h"
#include "MediaRecorder.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"

#include <gtest/gtest.h>

using namespace MainModule;

// The reply holds four numbers: left, top, width and height, and the last two become the size.
// Spaces around them do not matter. A reply that is empty, too short or not numeric gives 0 x 0
// and no error.
TEST(MainModuleMovieTest, SourceReply)
{
    struct Case
    {
        const char *reply;
        QSize size;
    };
    const Case cases[] = {
        {"0 0 320 240", {320, 240}}, {"  0 0 160 120  ", {160, 120}}, {"", {0, 0}},
        {"0 0 320", {0, 0}},         {"0 0 x 240", {0, 0}},           {"0 0 0 0", {0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(movieSourceSize(QString::fromLatin1(c.reply)), c.size) << c.reply;
}

TEST(MainModuleMovieTest, TwipsOfTheMovie)
{
    // 320 * 15 = 4800 and 240 * 15 = 3600.
    EXPECT_EQ(movieTwips({320, 240}, 15, 15), QSize(4800, 3600));
    // Halves round to even.
    EXPECT_EQ(movieTwips({1, 3}, 2.5, 2.5), QSize(2, 8));
}

// Both fitting functions keep the proportions. Enlarging 3600 x 4800 into 12000 x 9600 by width
// would need a height of 16000, so the height decides: 3600 * 9600 / 4800 = 7200. Shrinking 16000
// x 12000 into 12000 x 8000 gives 12000 x 9000 first, then 8000 * 16000 / 12000 = 10666.7, rounded
// to 10667. A width or height of zero leaves the rectangle as it was, even if it is wider than the
// room.
TEST(MainModuleMovieTest, FitTable)
{
    struct Case
    {
        const char *name;
        QRect window;
        QSize room;
        bool shrink;
        bool enlarge;
        QRect expected;
    };
    const Case cases[] = {
        // Smaller both ways: grows to the room's width when the height then fits ...
        {"small wide", {0, 0, 4800, 3600}, {12000, 9600}, false, true, {0, 0, 12000, 9000}},
        // ... and to the room's height when it does not.
        {"small tall", {0, 0, 3600, 4800}, {12000, 9600}, false, true, {0, 0, 7200, 9600}},
        {"enlarge moves to the corner",
         {300, 200, 100, 50},
         {1000, 1000},
         false,
         true,
         {0, 0, 1000, 500}},
        // Touching the room one way is not smaller than the room: left alone.
        {"as wide as the room",
         {0, 0, 12000, 3000},
         {12000, 9600},
         false,
         true,
         {0, 0, 12000, 3000}},
        {"wider only", {0, 0, 24000, 6000}, {12000, 9600}, true, false, {0, 0, 12000, 3000}},
        // Fitted to the width, still taller than the room: then to the height, with the
        // proportions of the movie itself.
        {"wider and still too tall",
         {0, 0, 16000, 12000},
         {12000, 8000},
         true,
         false,
         {0, 0, 10667, 8000}},
        {"taller only", {0, 0, 6000, 16000}, {12000, 8000}, true, false, {0, 0, 3000, 8000}},
        {"fits", {0, 0, 6000, 4000}, {12000, 8000}, true, false, {0, 0, 6000, 4000}},
        {"rounding", {0, 0, 3000, 2000}, {1000, 1000}, true, false, {0, 0, 1000, 667}},
        // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4.
        {"half to even down", {0, 0, 100, 5}, {50, 1000}, true, false, {0, 0, 50, 2}},
        {"half to even up", {0, 0, 100, 5}, {70, 1000}, true, false, {0, 0, 70, 4}},
        {"no picture", {0, 0, 0, 0}, {12000, 9600}, true, true, {0, 0, 0, 0}},
        {"no height", {0, 0, 4800, 0}, {1200, 9600}, true, true, {0, 0, 4800, 0}},
    };
    for (const Case &c : cases) {
        QRect window = c.window;
        if (c.shrink)
            window = shrinkMovie(window, c.room.width(), c.room.height());
        // When both flags are set, enlarging works on the result of shrinking. Here that happens
        // with the zero-sized rectangles, which must pass through both steps unchanged.
        if (c.enlarge)
            window = enlargeMovie(window, c.room.width(), c.room.height());
        EXPECT_EQ(window, c.expected) << c.name;
    }
}

// Position codes 1 to 4 are the middles of the top, bottom, left and right edges, and 5 to 8 the
// corners from top left to bottom right. Code 10 is the custom point in pixels, so (10, 20)
// becomes (150, 300) twips. The remaining codes tried, including -1 and 11, end in the centre.
TEST(MainModuleMovieTest, PlaceTable)
{
    const QSize show(12000, 9000);
    // Leaves 12000 - 4801 = 7199 and 9000 - 3601 = 5399 twips free, both odd, so that centring has
    // a half to drop.
    const QSize movie(4801, 3601);
    struct Case
    {
        int position;
        QPoint expected;
    };
    // Halves of 7199 and 5399 are taken toward zero.
    const Case cases[] = {
        {0, {3599, 2699}},  {1, {3599, 0}},    {2, {3599, 5399}}, {3, {0, 2699}},
        {4, {7199, 2699}},  {5, {0, 0}},       {6, {7199, 0}},    {7, {0, 5399}},
        {8, {7199, 5399}},  {9, {3599, 2699}}, {10, {150, 300}},  {11, {3599, 2699}},
        {-1, {3599, 2699}},
    };
    // In the oversized check after the loop the free space is -3 and -1; the halves -1.5 and -0.5
    // become -1 and 0, where rounding down would give -2 and -1.
    for (const Case &c : cases)
        EXPECT_EQ(placeMovie(c.position, show, movie, QPoint(10, 20), 15, 15), c.expected)
            << c.position;
    // A movie larger than the show window: negative halves go toward zero as well.
    EXPECT_EQ(placeMovie(0, {1000, 1000}, {1003, 1001}, {}, 15, 15), QPoint(-1, 0));
}

// Provides a hidden box for loading the movie and a visible cell for the finished thumbnail, both
// on one form, together with the recorder that stands in for the media device.
class ShowMovieThumbnailTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        recorder = std::make_unique<MediaRecorder>();
        form.resize(800, 600);
        for (forms::PictureBox *box : {&picLoad, &cell}) {
            // Without a border the inside of a box is as large as the box itself, so the expected
            // sizes need no allowance for an edge.
            box->setBorderStyle(forms::vbBSNone);
            box->setScaleMode(forms::vbPixels);
        }
        picLoad.setVisible(false);
        // In twips: the cell is 120 x 100 pixels and starts 100 pixels from the form's left and
        // top.
        cell.Move(1500, 1500, 1800, 1500);
        // Keeps what is drawn in the cell's own image, which the test reads back through Image().
        cell.setAutoRedraw(true);
        cell.setBackColor(forms::vbWhite);
    }
    // The recorder goes first, while the base fixture is still set up.
    void TearDown() override
    {
        recorder.reset();
        KitTest::TearDown();
    }

    std::unique_ptr<MediaRecorder> recorder;
    // Declared before the two boxes so that it is destroyed after them. A QWidget deletes the
    // children it still has, and these children are members that must not be deleted that way.
    QWidget form;
    forms::PictureBox picLoad{&form};
    forms::PictureBox cell{&form};
};

TEST_F(ShowMovieThumbnailTest, FirstFrameFittedIntoTheCell)
{
    makeFile(QStringLiteral("c/Movies/clip.AVI"), "x");
    recorder->state().frame = QImage(320, 240, QImage::Format_RGB32);
    recorder->state().frame.fill(Qt::red);
    // Filled by the call with the movie's own size in pixels, not with the size of the thumbnail.
    qint16 width = 0;
    qint16 height = 0;
    MainModule::ShowMovieThumbnail(QStringLiteral("C:\\Movies\\clip.AVI"), picLoad, cell, 1500,
                                   1500, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    // 4800 x 3600 twips shrunk to the 1500-twip room: 100 x 75 pixels, in the cell's middle.
    EXPECT_EQ(picLoad.Width(), 1500);
    // 3600 * 1500 / 4800 = 1125, which keeps the proportions of the frame.
    EXPECT_EQ(picLoad.Height(), 1125);
    // The cell is 1800 twips wide and the picture 1500, so half of the remaining 300 lies on the
    // left.
    EXPECT_EQ(picLoad.Left(), 1500 + 150);
    // Half of 375 is 187 twips, which the window takes to its whole pixel.
    EXPECT_EQ(picLoad.Top(), 1500 + 180);
    EXPECT_TRUE(picLoad.isHidden());
    EXPECT_TRUE(picLoad.AutoRedraw());
    // The movie is played just long enough to get a frame, then paused, stopped and closed, so no
    // device stays open after a thumbnail.
    EXPECT_EQ(recorder->log(),
              QStringList({"open clip.AVI AviVideo", "output window 0,0 320x240",
                           "output window 0,0 0x0", "play 0 -1", "pause", "stop", "close"}));
    EXPECT_EQ(MainModule::ApiResult, 0);
    const QImage drawn = cell.Image();
    // The picture covers pixels 10 to 109 across and 12 to 86 down. The first point lies inside
    // it, the second in the white margin.
    EXPECT_EQ(drawn.pixelColor(60, 50), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::white));
}

// The file exists, so the failure comes from the open command alone.
TEST_F(ShowMovieThumbnailTest, MovieThatWillNotOpen)
{
    makeFile(QStringLiteral("c/Movies/clip.mov"), "x");
    recorder->state().openError = win::MCIERR_INVALID_FILE;
    driver().answer(forms::vbOK);
    // The starting value 7 shows whether the call writes to its output arguments when opening
    // fails; it must leave them alone.
    qint16 width = 7;
    qint16 height = 7;
    MainModule::ShowMovieThumbnail(QStringLiteral("C:\\Movies\\clip.mov"), picLoad, cell, 1500,
                                   1500, width, height);
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().at(0);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
    EXPECT_EQ(box.icon, forms::vbExclamation);
    EXPECT_EQ(box.text,
              QStringLiteral("Unable to show a thumbnail of the following movie file:") +
                  MainModule::CrLf2 + QStringLiteral("C:\\Movies\\clip.mov") + MainModule::CrLf2 +
                  MainModule::movieErrorText(win::MCIERR_INVALID_FILE) + QStringLiteral("..."));
    // Nothing was opened, so no play, stop or close command may follow.
    EXPECT_EQ(recorder->log(), QStringList({"open clip.mov MpegVideo"}));
    EXPECT_EQ(width, 7);
}

// The extension decides, in any letter case: avi selects one device, the other types tried here
// select the second. The recorder logs the names in a different spelling (AviVideo, MpegVideo), so
// expected log lines cannot be built from these strings. An error number without a known text is
// reported as the number itself.
TEST(MainModuleMovieTest, DeviceTypeAndErrorText)
{
    EXPECT_EQ(MainModule::movieDeviceType(QStringLiteral("a.avi")), QStringLiteral("AVIVideo"));
    EXPECT_EQ(MainModule::movieDeviceType(QStringLiteral("a.AVI")), QStringLiteral("AVIVideo"));
    EXPECT_EQ(MainModule::movieDeviceType(QStringLiteral("a.MOV")), QStringLiteral("MPEGVideo"));
    EXPECT_EQ(MainModule::movieDeviceType(QStringLiteral("a.mpg")), QStringLiteral("MPEGVideo"));
    EXPECT_EQ(MainModule::movieErrorText(99999), QStringLiteral("Error code = 99999"));
}

// Reuses the boxes and the recorder of the thumbnail tests and adds counters for what playMovie
// asks of its caller.
class PlayMovieTest : public ShowMovieThumbnailTest
{
protected:
    // Returns a fresh description for each call. The two callbacks capture the fixture and record
    // into its members, so the returned object must not outlive the test.
    MainModule::MovieShow show()
    {
        MainModule::MovieShow show;
        show.room = QSize(12000, 9000);
        show.custom = QPoint(10, 20);
        show.setLoopTimer = [this](bool on) { loopTimer.append(on); };
        show.stopTimerMouse = [this] { ++timerMouseStops; };
        return show;
    }

    QList<bool> loopTimer;
    int timerMouseStops = 0;
};

// Without fitting, the box takes the movie's own size and no second output window command is sent.
// Unlike a thumbnail, the movie stays open and playing after the call.
TEST_F(PlayMovieTest, OwnSizeSendsNoDestination)
{
    makeFile(QStringLiteral("c/m.mpg"), "x");
    EXPECT_TRUE(
        MainModule::playMovie(QStringLiteral("C:\\m.mpg"), picLoad, 5, false, false, show()));
    EXPECT_EQ(recorder->log(),
              QStringList({"open m.mpg MpegVideo", "output window 0,0 320x240", "play 0 -1"}));
    EXPECT_EQ(QRect(picLoad.Left(), picLoad.Top(), picLoad.Width(), picLoad.Height()),
              QRect(0, 0, 4800, 3600));
    EXPECT_FALSE(picLoad.isHidden());
    EXPECT_EQ(loopTimer, QList<bool>({true}));
    QString mode;
    // Reaches the running movie through its alias, Movie, which is still open at this point.
    win::mciSendString(QStringLiteral("status Movie mode"), mode);
    EXPECT_EQ(mode, QStringLiteral("playing"));
}

TEST_F(PlayMovieTest, EnlargedAndPlaced)
{
    makeFile(QStringLiteral("c/m.avi"), "x");
    // 4800 x 3600 enlarged into 12000 x 9000, then at the bottom right (code 8) and at the
    // custom place (code 10).
    EXPECT_TRUE(
        MainModule::playMovie(QStringLiteral("C:\\m.avi"), picLoad, 8, true, false, show()));
    EXPECT_EQ(
        recorder->log().mid(0, 3),
        QStringList({"open m.avi AviVideo", "output window 0,0 320x240", "output window 0,0 0x0"}));
    // The enlarged movie fills the whole room, so even the bottom right position leaves no free
    // space and ends at 0, 0.
    EXPECT_EQ(QRect(picLoad.Left(), picLoad.Top(), picLoad.Width(), picLoad.Height()),
              QRect(0, 0, 12000, 9000));
    // The alias has to be given up before the second movie can be opened under the same name.
    win::mciSendString(QStringLiteral("close Movie"));
    // 160 x 120 pixels are 2400 x 1800 twips, which fits the room, so the size stays as it is and
    // only the place changes.
    recorder->state().videoSize = QSize(160, 120);
    EXPECT_TRUE(
        MainModule::playMovie(QStringLiteral("C:\\m.avi"), picLoad, 10, false, true, show()));
    EXPECT_EQ(QRect(picLoad.Left(), picLoad.Top(), picLoad.Width(), picLoad.Height()),
              QRect(150, 300, 2400, 1800));
}

TEST_F(PlayMovieTest, FailedOpen)
{
    makeFile(QStringLiteral("c/m.avi"), "x");
    recorder->state().openError = win::MCIERR_INVALID_FILE;
    // Shown on purpose beforehand, so that the hidden state checked below must come from the
    // failing call.
    picLoad.setVisible(true);
    // With both slide show flags set, the failure is reported through the return value alone: no
    // answer is queued, and the mouse timer is left running.
    MainModule::MovieShow ignoring = show();
    ignoring.slideShowMode = true;
    ignoring.slideIgnoreError = true;
    EXPECT_FALSE(
        MainModule::playMovie(QStringLiteral("C:\\m.avi"), picLoad, 0, true, true, ignoring));
    EXPECT_TRUE(picLoad.isHidden());
    EXPECT_EQ(timerMouseStops, 0);

    driver().answer(forms::vbOK);
    EXPECT_FALSE(
        MainModule::playMovie(QStringLiteral("C:\\m.avi"), picLoad, 0, true, true, show()));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to play the following movie file:")));
    EXPECT_EQ(timerMouseStops, 1);
    // One entry for each failed call: the loop timer is switched off whether or not the error is
    // shown to the user.
    EXPECT_EQ(loopTimer, QList<bool>({false, false}));
    // The pointer was shown: one more show brings the count above 6.
    EXPECT_GE(forms::ShowCursor(true), 7);
    EXPECT_EQ(recorder->log(), QStringList({"open m.avi AviVideo", "open m.avi AviVideo"}));
}
