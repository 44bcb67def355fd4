#include "SlideShowReader.h"
#include "ModuleSlides.h"
#include "ShowFiles.h"

#include "KitFixture.h"
#include "MainModuleState.h"
#include "MsgBox.h"

using namespace showfiles;
using namespace ModuleSlides;

class SlideShowReaderTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        Environment.setLastSlideShow = [this](const QString &path) { last = path; };
        Environment.addRecentShow = [this](const QString &path) { recent << path; };
        Environment.removeMissingRecentShow = [this](const QString &path) { removed << path; };
    }
    QString show(const QString &name, const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Shows/") + name, bytes);
        return QStringLiteral("C:\\Shows\\") + name;
    }

    QString last;
    QStringList recent;
    QStringList removed;
};

TEST_F(SlideShowReaderTest, ReadsTheExampleShow)
{
    const QString path = show("one.pxs", lines(header30() + slide("Pics\\a.jpg")));
    ASSERT_TRUE(LoadSlideShowFile(path));
    EXPECT_EQ(SlideFile[0], "Pics\\a.jpg");
    EXPECT_TRUE(SlideFile[1].isEmpty());
    EXPECT_EQ(SlideShrink[0], 1);
    EXPECT_EQ(SlideTime[0], 5);
    EXPECT_EQ(Options.SlideInterval, 5);
    EXPECT_TRUE(Options.LoopSlideShow);
    EXPECT_EQ(Options.TransitionSpeed, 3);
    EXPECT_FALSE(Options.SlideIgnoreError);
    EXPECT_FALSE(Options.LMousePrev);
    EXPECT_TRUE(Options.RMouseNext);
    EXPECT_TRUE(Options.DontRestartSound);
    EXPECT_EQ(last, path);
    EXPECT_EQ(recent, QStringList{path});
    EXPECT_FALSE(ShowModified);
    EXPECT_EQ(MainModule::DialogReturn, "Slide Show");
}

TEST_F(SlideShowReaderTest, HeaderLines19To22FollowTheirRules)
{
    struct Row
    {
        QString speed, ignore, mouse, keep;
        qint16 wantSpeed;
        bool wantIgnore, wantLeft, wantRight, wantKeep;
    };
    const Row rows[] = {
        {"7", "-1", "", "", 2, true, false, true, true},
        {"-1", "", "1", "0", 2, false, true, true, false},
        {"x", "0", "10", "-1", 2, false, true, false, true},
        {"", "1", "01", "", 2, true, false, true, true},
        {"3", "1", "11", "", 3, true, true, true, true},
    };
    for (const Row &row : rows) {
        Options.TransitionSpeed = 2;
        QStringList all = header30();
        all[18] = q(row.speed);
        all[19] = q(row.ignore);
        all[20] = q(row.mouse);
        all[21] = row.keep;
        ASSERT_TRUE(LoadSlideShowFile(show("h.pxs", lines(all + slide("a.jpg")))));
        EXPECT_EQ(Options.TransitionSpeed, row.wantSpeed) << row.speed.toStdString();
        EXPECT_EQ(Options.SlideIgnoreError, row.wantIgnore) << row.ignore.toStdString();
        EXPECT_EQ(Options.LMousePrev, row.wantLeft) << row.mouse.toStdString();
        EXPECT_EQ(Options.RMouseNext, row.wantRight) << row.mouse.toStdString();
        EXPECT_EQ(Options.DontRestartSound, row.wantKeep) << row.keep.toStdString();
    }
}

TEST_F(SlideShowReaderTest, CutsLongTextsToTheirLimits)
{
    QStringList all = header30();
    all[13] = q(QString(500, u'c'));
    QStringList one = slide("a.jpg");
    one[1] = q(QString(250, u'd') + QStringLiteral(",x"));
    ASSERT_TRUE(LoadSlideShowFile(show("l.pxs", lines(all + one))));
    EXPECT_EQ(Options.ShowComment.size(), 400);
    EXPECT_EQ(SlideDescription[0].size(), 200);
}

TEST_F(SlideShowReaderTest, ReadsVersion20LikeVersion30)
{
    ASSERT_TRUE(LoadSlideShowFile(
        show("v2.pxs", lines(header30("Version 2.0") + slide("a.jpg") + slide("b.jpg")))));
    EXPECT_EQ(SlideFile[1], "b.jpg");
}

TEST_F(SlideShowReaderTest, OldVersionsTellTheUserAndMarkTheShowModified)
{
    const QStringList common = {q("Pictavo Slide Show"),
                                q("Version 1.5"),
                                "1",
                                q("x.wav"),
                                "0",
                                "-1",
                                "7",
                                "0",
                                "-1",
                                "-1",
                                "0",
                                "0"};
    driver().answer(forms::vbOK);
    ASSERT_TRUE(LoadSlideShowFile(show(
        "v15.pxs", lines(common + QStringList{q("a.jpg"), q("first"), q("b.jpg"), q("second")}))));
    EXPECT_EQ(SlideDescription[1], "second");
    EXPECT_TRUE(Options.ShowDescription);
    EXPECT_FALSE(Options.LoopSlideShow);
    EXPECT_TRUE(ShowModified);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].icon, forms::vbInformation);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("This Slide Show file was created with an "
                                                    "earlier version of Pictavo."));

    Environment.ScreenSaverMode = true;
    ASSERT_TRUE(LoadSlideShowFile(
        show("v1x.pxs", lines({q("Pictavo Slide Show"), q("Version 1.X"), "0", q({}), "0", "0", "9",
                               "0", "0", q("a.jpg"), q("b.jpg")}))));
    EXPECT_EQ(SlideFile[1], "b.jpg");
    EXPECT_TRUE(Options.LoopSlideShow);
    EXPECT_FALSE(ShowModified);
    EXPECT_EQ(MainModule::DialogReturn, "Screen Saver");
}

TEST_F(SlideShowReaderTest, RefusesOtherFilesAndVersions)
{
    SlideFile[0] = "left over";
    last = "C:\\Shows\\old.pxs";
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSlideShowFile(show("garbage.pxs", QByteArray("\x00\xff\x13garbage\n", 11))));
    EXPECT_TRUE(SlideFile[0].isEmpty());
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSlideShowFile(show("v4.pxs", lines(header30("Version 4.0")))));
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("The selected file is not a valid Pictavo "
                                                    "Slide Show file..."));
    EXPECT_TRUE(driver().shown()[1].text.contains("(Version 4.0)"));
    EXPECT_TRUE(driver().shown()[1].systemModal);
    EXPECT_EQ(last, "C:\\Shows\\old.pxs");
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_EQ(removed.size(), 2);
}

TEST_F(SlideShowReaderTest, TruncatedAndMissingFilesFailWithTheirMessages)
{
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSlideShowFile("C:\\Shows\\missing.pxs"));
    QStringList cut = header30() + slide("a.jpg");
    cut = cut.mid(0, cut.size() - 5);
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSlideShowFile(show("cut.pxs", lines(cut))));
    QStringList badNumber = header30() + slide("a.jpg");
    badNumber[25] = "seven";
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSlideShowFile(show("bad.pxs", lines(badNumber))));
    QStringList shortHeader = header30().mid(0, 10);
    driver().answer(forms::vbOK);
    EXPECT_FALSE(LoadSlideShowFile(show("short.pxs", lines(shortHeader))));

    const auto &shown = driver().shown();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_TRUE(shown[0].text.startsWith("Unable to open Slide Show file."));
    EXPECT_TRUE(shown[1].text.startsWith("An error occurred while reading Slide Show data."));
    EXPECT_TRUE(shown[2].text.startsWith("An error occurred while reading Slide Show data."));
    EXPECT_TRUE(shown[3].text.startsWith("An error occurred while reading the Slide Show file "
                                         "header."));
    for (const auto &box : shown)
        EXPECT_EQ(box.icon, forms::vbCritical);
    EXPECT_EQ(SlideFile[0], "");
    EXPECT_FALSE(ShowModified);
    EXPECT_TRUE(last.isEmpty());
}

TEST_F(SlideShowReaderTest, ResolvesSoundsTexturesAndThePlayList)
{
    makeFile("c/Shows/Music/a.wav", "x");
    makeFile("c/Shows/b.wav", "x");
    makeFile("c/Shows/tex.bmp", "x");
    QStringList all = header30();
    all[2] = "3";
    all += slide("Pics\\a.jpg", "Music\\a.wav", "D:\\Gone\\tex.bmp");
    all += slide("b.jpg", "3", "Textures\\missing.bmp");
    all += slide("c.jpg", "Sounds\\missing.wav");
    all += {q("<PlayList>"),     q("1"),          q("r1"), q("r2"), q("Music\\a.wav"), q({}),
            q("D:\\Old\\b.wav"), q("Gone\\c.wav")};
    Options.UsePlayList = false;
    ASSERT_TRUE(LoadSlideShowFile(show("p.pxs", lines(all))));
    EXPECT_EQ(SlideFile[0], "Pics\\a.jpg");
    EXPECT_EQ(SlideSound[0], "C:\\Shows\\Music\\a.wav");
    EXPECT_EQ(SlideTexture[0], "C:\\Shows\\tex.bmp");
    EXPECT_EQ(SlideSound[1], "3");
    // Missing files keep their reference, so that a later save does not drop them.
    EXPECT_EQ(SlideTexture[1], "C:\\Shows\\Textures\\missing.bmp");
    EXPECT_EQ(SlideSound[2], "C:\\Shows\\Sounds\\missing.wav");
    ASSERT_EQ(PlayListCount, 3);
    EXPECT_EQ(PlayList[0], "C:\\Shows\\Music\\a.wav");
    EXPECT_EQ(PlayList[1], "C:\\Shows\\b.wav");
    EXPECT_EQ(PlayList[2], "C:\\Shows\\Gone\\c.wav");
    EXPECT_TRUE(Options.PlayListRandom);
    EXPECT_TRUE(Options.UsePlayList);
    EXPECT_EQ(PlayListReserved2, "r2");
}

// The play list is the show's: one read before, or switched on in the settings, is gone when
// a show without one is read.
TEST_F(SlideShowReaderTest, AShowWithoutAPlayListClearsTheOneBefore)
{
    QStringList withList = header30();
    withList[2] = "3";
    withList += slide("a.jpg", "a.wav");
    withList += {q("<PlayList>"), q("0"), q({}), q({}), q("x.wav")};
    ASSERT_TRUE(LoadSlideShowFile(show("with.pxs", lines(withList))));
    ASSERT_EQ(PlayListCount, 1);
    ASSERT_TRUE(Options.UsePlayList);

    QStringList without = header30();
    without[2] = "3";
    without += slide("b.jpg", "b.wav");
    ASSERT_TRUE(LoadSlideShowFile(show("without.pxs", lines(without))));
    EXPECT_EQ(PlayListCount, 0);
    EXPECT_FALSE(Options.UsePlayList);
    EXPECT_EQ(PlayList[0], "");
    EXPECT_EQ(SlideSound[0], "C:\\Shows\\b.wav");
}

TEST_F(SlideShowReaderTest, PlayListMarkerAsTheLastLineFailsInsideThePlayList)
{
    driver().answer(forms::vbOK);
    ASSERT_TRUE(LoadSlideShowFile(
        show("m.pxs", lines(header30() + slide("a.jpg") + QStringList{q("<PlayList>")}))));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("There was a problem reading the Sound Play "
                                                    "List"));
    EXPECT_FALSE(Options.UsePlayList);
}

TEST_F(SlideShowReaderTest, StopsAtTheSlideLimitWithoutReadingThePlayList)
{
    QStringList all = header30();
    all[2] = "3";
    for (int i = 0; i <= MaxSlides; ++i)
        all += slide(QStringLiteral("s%1.jpg").arg(i));
    all += {q("<PlayList>"), q("0"), q({}), q({}), q("x.wav")};
    driver().answer(forms::vbOK);
    ASSERT_TRUE(LoadSlideShowFile(show("big.pxs", lines(all))));
    EXPECT_EQ(slideEnd(), MaxSlides);
    EXPECT_EQ(PlayListCount, 0);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].text,
              "The maximum of 30,000 slides has been reached.\r\n\r\nAny remaining images in the "
              "Slide Show file will be ignored...");
}

TEST_F(SlideShowReaderTest, TransitionsIn256ColoursAreNoted)
{
    Environment.Mode256Colors = true;
    QStringList all = header30();
    all[14] = "-1";
    driver().answer(forms::vbOK);
    ASSERT_TRUE(LoadSlideShowFile(show("t.pxs", lines(all + slide("a.jpg")))));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("This slide show contains slide transitions"));
}

TEST_F(SlideShowReaderTest, DescriptionReadsOnlyTheCommentOfNewVersions)
{
    QStringList all = header30();
    all[13] = q("Our holiday, 1999");
    EXPECT_EQ(GetSlideShowDescription(show("d.pxs", lines(all + slide("a.jpg")))),
              "Our holiday, 1999");
    EXPECT_EQ(GetSlideShowDescription("C:\\Shows\\none.pxs"), "");
    EXPECT_EQ(GetSlideShowDescription(show("x.pxs", "hello\r\n")), "");
    EXPECT_EQ(GetSlideShowDescription(
                  show("v15.pxs", lines({q("Pictavo Slide Show"), q("Version 1.5"), "0", q({}), "0",
                                         "0", "5", "0", "0", "0", "0", "0", "0", "0"}))),
              "");
}
