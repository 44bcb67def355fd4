/*
 * Checks the texts that SlideShowReport builds about a slide show: file sizes, slide, sound and
 * texture counts, missing files and running time. Each test creates small files of known size,
 * fills a ShowFacts and, where needed, the per-slide arrays in ModuleSlides, then compares the
 * report's strings. Those arrays are global and run parallel to the show's lines, so entry 0
 * belongs to the first line, and the fixture clears them before each test.
 */
#include "KitFixture.h"

#include "Files.h"

#include "ModuleSlides.h"
#include "Runtime.h"
#include "SlideShowReport.h"

#include <QLocale>

namespace {

using SlideShowReport::ShowFacts;

class SlideLoadFrmInfoTest : public KitTest
{
protected:
    // The US English locale fixes the separators in expected texts such as "1,000 bytes", whatever
    // the machine's own settings. Clearing the loaded show keeps sounds, textures and times set by
    // one test out of the next.
    void SetUp() override
    {
        KitTest::SetUp();
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        ModuleSlides::ClearLoadedShow();
    }

    // A file of `size` bytes under C:\Shows.
    void file(const QString &name, int size)
    {
        makeFile(QStringLiteral("c/Shows/") + name, QByteArray(size, 'x'));
    }

    // Gives the facts of a show saved as C:\Shows\Trip.pxs, the folder where relative lines such
    // as "a.jpg" are looked up. It does not create the show file: a test that needs its size has
    // to make it with file().
    static ShowFacts saved(QStringList lines)
    {
        ShowFacts facts;
        facts.showPath = QStringLiteral("C:\\Shows\\Trip.pxs");
        facts.lines = std::move(lines);
        facts.slideInterval = 5;
        return facts;
    }
};

// An untitled show has a size of "0 bytes", unlike a saved show whose file is gone, which is
// reported as unknown.
TEST_F(SlideLoadFrmInfoTest, AnEmptyUntitledShow)
{
    ShowFacts facts;
    facts.showPath = QStringLiteral("Untitled.PXS");
    const auto r = SlideShowReport::build(facts);
    EXPECT_EQ(r.size, QStringLiteral("0 bytes"));
    EXPECT_EQ(r.soundFile, QStringLiteral("None"));
    EXPECT_EQ(r.soundSize, QStringLiteral("0 bytes"));
    EXPECT_EQ(r.textureFiles, QStringLiteral("0 texture file(s) specified."));
    EXPECT_EQ(r.textureSize, QStringLiteral("0 bytes"));
    EXPECT_EQ(r.numSlides, QStringLiteral("0"));
    EXPECT_EQ(r.totalSlide, QStringLiteral("0 bytes"));
    EXPECT_EQ(r.totalSize, QStringLiteral("0 bytes"));
    EXPECT_EQ(r.estTime, QStringLiteral("No slides are in slide show."));
}

// A file used several times is measured once; a missing one used three times is one missing
// slide; the show file itself counts in the total.
TEST_F(SlideLoadFrmInfoTest, SlidesAreMeasuredOnceEach)
{
    file(QStringLiteral("Trip.pxs"), 100);
    file(QStringLiteral("a.jpg"), 1000);
    // The first two lines name one file, since a relative name is resolved against the show's
    // folder and case is ignored. All five lines count as slides, but the size is 1,000 bytes
    // once, and the 100 bytes of Trip.pxs bring the total to 1,100.
    const auto r = SlideShowReport::build(saved(
        {QStringLiteral("a.jpg"), QStringLiteral("C:\\SHOWS\\A.JPG"), QStringLiteral("gone.jpg"),
         QStringLiteral("gone.jpg"), QStringLiteral("GONE.jpg")}));
    EXPECT_EQ(r.size, QStringLiteral("100 bytes"));
    EXPECT_EQ(r.numSlides, QStringLiteral("5"));
    EXPECT_EQ(r.totalSlide, QStringLiteral("1,000 bytes"));
    EXPECT_EQ(r.totalSize, QStringLiteral("1,100 bytes\r\n(One slide is missing.)"));
}

TEST_F(SlideLoadFrmInfoTest, AShowFileThatIsGoneHasAnUnknownSize)
{
    EXPECT_EQ(SlideShowReport::build(saved({})).size, QStringLiteral("(File size is unknown.)"));
}

// Per-slide sounds are measured once and counted at each use; CD tracks are passed over.
TEST_F(SlideLoadFrmInfoTest, SoundsOfTheSlidesAndThePlayList)
{
    file(QStringLiteral("s.wav"), 300);
    file(QStringLiteral("p.wav"), 50);
    ShowFacts facts =
        saved({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    // Mode 3 takes the sounds from SlideSound, and usePlayList adds the first PlayListCount
    // entries of PlayList.
    facts.soundMode = 3;
    facts.usePlayList = true;
    ModuleSlides::SlideSound[0] = QStringLiteral("C:\\Shows\\s.wav");
    ModuleSlides::SlideSound[1] = QStringLiteral("c:\\shows\\S.WAV");
    // A bare number is a CD track, so it adds neither to the count nor to the size.
    ModuleSlides::SlideSound[2] = QStringLiteral("3");
    ModuleSlides::PlayList[0] = QStringLiteral("C:\\Shows\\p.wav");
    ModuleSlides::PlayListCount = 1;
    const auto r = SlideShowReport::build(facts);
    // Two slide uses of s.wav and one play list entry make 3, while the size is 300 + 50 because
    // s.wav is measured once.
    EXPECT_EQ(r.soundFile, QStringLiteral("3 sound file(s) specified."));
    EXPECT_EQ(r.soundSize, QStringLiteral("350 bytes"));
}

TEST_F(SlideLoadFrmInfoTest, OneSoundFileAndCdAudio)
{
    ShowFacts facts = saved({});
    facts.soundMode = 1;
    facts.soundFile = QStringLiteral("C:\\Shows\\missing.wav");
    auto r = SlideShowReport::build(facts);
    // A missing sound file is still shown by name; only its size becomes "Unknown". An empty name
    // gets a text of its own.
    EXPECT_EQ(r.soundFile, facts.soundFile);
    EXPECT_EQ(r.soundSize, QStringLiteral("Unknown"));
    facts.soundFile.clear();
    EXPECT_EQ(SlideShowReport::build(facts).soundFile, QStringLiteral("No sound file specified."));
    facts.soundMode = 2;
    r = SlideShowReport::build(facts);
    EXPECT_EQ(r.soundFile, QStringLiteral("None"));
    EXPECT_EQ(r.soundSize, QStringLiteral("CD Audio has been specified."));
}

// A texture that is also a slide is counted but not measured again; one texture used by every
// slide is "One"; missing textures are named.
TEST_F(SlideLoadFrmInfoTest, TexturesAreCountedOnceAndSlidesAreNotMeasuredTwice)
{
    file(QStringLiteral("a.jpg"), 1000);
    file(QStringLiteral("t.bmp"), 20);
    ShowFacts facts = saved({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    ModuleSlides::SlideTexture[0] = QStringLiteral("C:\\Shows\\t.bmp");
    // The same texture in another case is still one file, so both slides share it and its 20 bytes
    // count once.
    ModuleSlides::SlideTexture[1] = QStringLiteral("c:\\shows\\T.BMP");
    auto r = SlideShowReport::build(facts);
    EXPECT_EQ(r.textureFiles, QStringLiteral("One"));
    EXPECT_EQ(r.textureSize, QStringLiteral("20 bytes"));

    // a.jpg is already measured as a slide, so it raises the texture count to 2 but leaves the
    // texture size at the 20 bytes of t.bmp.
    ModuleSlides::SlideTexture[1] = QStringLiteral("C:\\Shows\\a.jpg");
    // The show has two lines, so entry 2 must be ignored; otherwise x.bmp would show up as a
    // third, missing texture.
    ModuleSlides::SlideTexture[2] = QStringLiteral("C:\\Shows\\x.bmp"); // past the last line
    r = SlideShowReport::build(facts);
    EXPECT_EQ(r.textureFiles, QStringLiteral("2  (One was counted as a slide.)"));
    EXPECT_EQ(r.textureSize, QStringLiteral("20 bytes"));

    ModuleSlides::SlideTexture[0] = QStringLiteral("C:\\Shows\\x.bmp");
    ModuleSlides::SlideTexture[1] = QStringLiteral("C:\\Shows\\y.bmp");
    r = SlideShowReport::build(facts);
    EXPECT_EQ(r.textureSize, QStringLiteral("0 bytes  (2 textures missing.)"));
}

// Hidden slides, textures and sounds are files like any other: they are measured, not
// reported missing.
TEST_F(SlideLoadFrmInfoTest, HiddenFilesCountAsPresent)
{
    file(QStringLiteral(".a.jpg"), 1000);
    file(QStringLiteral(".t.bmp"), 20);
    file(QStringLiteral(".s.wav"), 300);
    // Makes sure that a leading dot really gives the hidden attribute, since the test would prove
    // nothing without it.
    ASSERT_TRUE(win::GetFileAttributes(QStringLiteral("C:\\Shows\\.a.jpg")) &
                win::FILE_ATTRIBUTE_HIDDEN);
    ShowFacts facts = saved({QStringLiteral(".a.jpg")});
    facts.soundMode = 3;
    ModuleSlides::SlideTexture[0] = QStringLiteral("C:\\Shows\\.t.bmp");
    ModuleSlides::SlideSound[0] = QStringLiteral("C:\\Shows\\.s.wav");
    const auto r = SlideShowReport::build(facts);
    EXPECT_EQ(r.totalSlide, QStringLiteral("1,000 bytes"));
    EXPECT_EQ(r.textureSize, QStringLiteral("20 bytes"));
    EXPECT_EQ(r.soundSize, QStringLiteral("300 bytes"));
    // 1,000 + 20 + 300 bytes; Trip.pxs was not created, so it adds nothing.
    EXPECT_EQ(r.totalSize, QStringLiteral("1,320 bytes"));
}

TEST_F(SlideLoadFrmInfoTest, RunningTime)
{
    struct Case
    {
        int slides;
        int interval;
        // Chooses between the per-slide times and the single interval; the one not chosen must
        // have no effect, as the row with interval 5 and time 0 shows.
        bool perSlide;
        int time;
        const char *expected;
    };
    // The time is slides times seconds: 10 x 3 gives 30 seconds, or .5 minutes without a leading
    // zero, and 3 slides of 20 seconds give 60, or 1.0 minutes. With no slides, the text about
    // missing slides wins even though an interval is set.
    const Case cases[] = {
        {10, 3, false, 0, "30 seconds  (.5 minutes)"},
        {600, 60, false, 0, "36,000 seconds  (600.0 minutes)"},
        {3, 0, false, 0, "Time interval not specified."},
        {3, 5, true, 0, "Time interval not specified."},
        {3, 0, true, 20, "60 seconds  (1.0 minutes)"},
        {0, 5, false, 0, "No slides are in slide show."},
    };
    for (const Case &c : cases) {
        ShowFacts facts = saved({});
        for (int i = 0; i < c.slides; ++i)
            facts.lines << QStringLiteral("s%1.jpg").arg(i);
        facts.slideInterval = c.interval;
        facts.useSlideIntervals = c.perSlide;
        // Fills the whole array for each row, so no time is left over from the row before.
        std::fill(ModuleSlides::SlideTime.begin(), ModuleSlides::SlideTime.end(), c.time);
        // runningTime is called on its own, and the slide files need not exist for it.
        EXPECT_EQ(SlideShowReport::runningTime(facts), QString::fromLatin1(c.expected))
            << c.slides << " x " << c.interval;
    }
}

} // namespace
