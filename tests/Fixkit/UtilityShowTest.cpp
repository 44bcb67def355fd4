// The utility's show reader, the append reader, the merge writer, the listing and the folder
// replacement, on small shows written in the tests.

#include "FixkitTest.h"

#include "ModuleSlides.h"
#include "MsgBox.h"
#include "UtilityModule.h"
#include "UtilityShow.h"

#include "FileIO.h"

using namespace ModuleSlides;
using UtilityShow::ReadOutcome;

namespace {

// Opens a show as the open command does: read, then count.
UtilityShow::ReadReport open(const QString &path)
{
    // Reading fills the slide arrays but leaves the count to the caller. The cast to qint16 holds
    // because reading stops at 30,000 slides, below the type's limit of 32,767.
    const UtilityShow::ReadReport report = UtilityShow::ReadShowForEdit(path);
    SlideCount = qint16(UtilityShow::countSlides());
    return report;
}

QStringList fileLines(const QString &windowsPath)
{
    // Reads with the program's own line reader. A file that cannot be opened gives an empty list,
    // so a size check in the test fails before any line is indexed.
    rt::InputFile file;
    QStringList lines;
    if (!file.open(windowsPath))
        return lines;
    QString line;
    while (!file.eof() && file.lineInput(line))
        lines << line;
    return lines;
}

} // namespace

// Needs no window: the tests call the show routines directly and look at the shared show data,
// such as SlideFile, SlideCount and Options, that those routines fill.
class UtilityShowTest : public FixkitTest
{
};

// Paths become absolute against the show's folder as they stand, with no existence test; CD
// tracks and paths with a drive stay.
TEST_F(UtilityShowTest, OpenMakesEveryPathAbsoluteAgainstTheShowFolder)
{
    // Index 3 of the header is the main sound file, which is made absolute like the slides' own
    // files.
    QStringList header = showfiles::header30();
    header[3] = showfiles::q("music.mid");
    QStringList lines = header;
    // One slide for each kind of path: bare names, a drive with a track number as its sound, and a
    // leading backslash without a drive.
    lines << showfiles::slide("a.jpg", "ding.wav", "paper.bmp")
          << showfiles::slide("D:\\Pics\\b.jpg", "5", "")
          << showfiles::slide("\\Pics\\c.jpg", "", "C:\\Tex\\t.bmp");
    const QString path = onC("Shows\\paths.pxs", showfiles::lines(lines));

    const UtilityShow::ReadReport report = open(path);
    EXPECT_EQ(report.outcome, ReadOutcome::Whole);
    EXPECT_EQ(report.version, "Version 3.0");
    ASSERT_EQ(SlideCount, 3);
    EXPECT_EQ(SlideFile[0], "C:\\Shows\\a.jpg");
    EXPECT_EQ(SlideFile[1], "D:\\Pics\\b.jpg");
    EXPECT_EQ(SlideFile[2], "C:\\Shows\\\\Pics\\c.jpg");
    EXPECT_EQ(SlideSound[0], "C:\\Shows\\ding.wav");
    EXPECT_EQ(SlideSound[1], "5");
    EXPECT_EQ(SlideTexture[0], "C:\\Shows\\paper.bmp");
    EXPECT_EQ(SlideTexture[2], "C:\\Tex\\t.bmp");
    EXPECT_EQ(Options.SoundFile, "C:\\Shows\\music.mid");
    EXPECT_TRUE(UtilityShow::ShowReadWhole);
}

TEST_F(UtilityShowTest, OnlyVersionTwoAndThreeAreRead)
{
    // The version must match to the letter, so a small v or one more zero is refused like an older
    // release.
    const struct
    {
        const char *version;
        ReadOutcome outcome;
    } cases[] = {
        {"Version 3.0", ReadOutcome::Whole},    {"Version 2.0", ReadOutcome::Whole},
        {"Version 1.5", ReadOutcome::Refused},  {"version 3.0", ReadOutcome::Refused},
        {"Version 3.00", ReadOutcome::Refused},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        const QString path = show("Shows\\v.pxs", {{"a.jpg"}}, {}, c.version);
        // Only a refusal shows a box, so an answer is queued for those rows alone.
        if (c.outcome == ReadOutcome::Refused)
            driver().answer(forms::vbOK);
        const UtilityShow::ReadReport report = open(path);
        EXPECT_EQ(report.outcome, c.outcome);
        // True for the refused rows too: the file is known as a show before its version is judged.
        EXPECT_TRUE(report.magicRead);
        EXPECT_EQ(report.version, c.version);
        // The rows before the refused ones held one slide, so a count of 0 shows that a refused
        // read does not keep the slides of the show before it.
        EXPECT_EQ(SlideCount, c.outcome == ReadOutcome::Whole ? 1 : 0);
        EXPECT_EQ(UtilityShow::ShowReadWhole, c.outcome == ReadOutcome::Whole);
    }
    // Five files with three refusals make three boxes; the first belongs to Version 1.5, whose
    // text is repeated in the message.
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(0).text,
              "The selected slide show file was created with a different release (Version 1.5) "
              "of Pictavo.\r\n\r\nOpen the file in Pictavo and then save it again.  Then try to "
              "open it with this utility...");
    EXPECT_EQ(driver().shown().at(0).title, "Pictavo Utility Module");
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbInformation);
}

TEST_F(UtilityShowTest, HeaderLinesAreTakenByTheirRules)
{
    // A speed of 4 is taken, while 9, -1, an empty text and a word are not. In the mouse text the
    // first digit is the left button and the second the right, so "10" sets the left alone; an
    // empty text ends with the right alone.
    const struct
    {
        const char *speed;
        const char *mouse;
        qint16 expectedSpeed;
        bool left;
        bool right;
    } cases[] = {
        {"4", "10", 4, true, false}, {"9", "01", 2, false, true},     {"-1", "", 2, false, true},
        {"", "11", 2, true, true},   {"fast", "00", 2, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.speed);
        // Set again for each row, because 2 is what the rows with an unusable speed must end with.
        // Without it the 4 of the first row could carry over into them.
        Options.TransitionSpeed = 2;
        QStringList lines = showfiles::header30();
        lines[13] = showfiles::q(QString(450, u'c'));
        lines[18] = showfiles::q(c.speed);
        lines[20] = showfiles::q(c.mouse);
        QStringList slide = showfiles::slide("a.jpg");
        slide[1] = showfiles::q(QString(250, u'd'));
        open(onC("Shows\\h.pxs", showfiles::lines(lines + slide)));
        EXPECT_EQ(Options.TransitionSpeed, c.expectedSpeed);
        EXPECT_EQ(Options.LMousePrev, c.left);
        EXPECT_EQ(Options.RMouseNext, c.right);
        EXPECT_EQ(Options.ShowComment.size(), 400);
        EXPECT_EQ(SlideDescription[0].size(), 200);
    }
}

// Each broken file gets its message; what was read stays, a slide read in part does not.
TEST_F(UtilityShowTest, BrokenFilesAreReportedAndKeepWhatWasRead)
{
    // A whole header and a whole first slide, followed by only 5 of the 14 lines of a second one.
    QStringList cutSlide = showfiles::header30() + showfiles::slide("a.jpg");
    cutSlide << showfiles::slide("b.jpg").mid(0, 5);
    const struct
    {
        const char *name;
        QByteArray contents;
        const char *message;
        int icon;
        ReadOutcome outcome;
        // Slides left after the read: none when the file ends inside the header, and one when it
        // ends inside the second slide.
        int slides;
    } cases[] = {
        {"not-a-show.pxs", "hello\r\n",
         "The selected file is not a valid Pictavo slide show file...", forms::vbExclamation,
         ReadOutcome::Refused, 0},
        {"header-cut.pxs", showfiles::lines(showfiles::header30().mid(0, 10)),
         "An error occurred while reading the slide show file header.", forms::vbCritical,
         ReadOutcome::Failed, 0},
        {"slide-cut.pxs", showfiles::lines(cutSlide),
         "An error occurred while reading slide show data.", forms::vbCritical, ReadOutcome::Failed,
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        driver().answer(forms::vbOK);
        const UtilityShow::ReadReport report =
            open(onC(QStringLiteral("Shows\\") + c.name, c.contents));
        EXPECT_EQ(report.outcome, c.outcome);
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromUtf8(c.message)))
            << driver().shown().last().text.toStdString();
        EXPECT_EQ(driver().shown().last().icon, c.icon);
        EXPECT_EQ(SlideCount, c.slides);
        // Stays false for a refused and for a failed read, even when some slides were kept.
        EXPECT_FALSE(UtilityShow::ShowReadWhole);
    }
    // The slides before a failure keep their paths as the file has them.
    EXPECT_EQ(SlideFile[0], "a.jpg");
    // Five lines of b.jpg were read before the file ended, yet no part of that slide may stay in
    // the arrays.
    EXPECT_TRUE(SlideFile[1].isEmpty());

    driver().answer(forms::vbOK);
    // A file that is not there counts as failed, not as refused, and has a message of its own.
    EXPECT_EQ(open("C:\\Shows\\missing.pxs").outcome, ReadOutcome::Failed);
    EXPECT_TRUE(driver().shown().last().text.startsWith("Unable to open slide show file.\r\n\r\n"));
}

TEST_F(UtilityShowTest, PlayListOfTheOpenedShowAndOfAppendedShows)
{
    // Both sounds are made in their show's folder, so that the bare names in the two play lists
    // lead to real files.
    onC("Shows\\one.wav", "w");
    onC("More\\two.wav", "w");
    const QString first = show("Shows\\first.pxs", {{"a.jpg"}}, {"one.wav", "C:\\Gone\\x.wav"});
    // Written out by hand to give the second show its own order flag, 0, and its own reserved
    // lines. The block is the marker, the flag, two reserved lines and then one line for each
    // sound.
    QStringList appended = showfiles::header30();
    appended << showfiles::slide("x.jpg") << showfiles::q("<PlayList>") << showfiles::q("0")
             << showfiles::q("other1") << showfiles::q("other2") << showfiles::q("two.wav");
    const QString second = onC("More\\second.pxs", showfiles::lines(appended));

    open(first);
    EXPECT_EQ(PlayListCount, 2);
    EXPECT_EQ(PlayList[0], "C:\\Shows\\one.wav");
    // A sound that cannot be found keeps its reference, for the path editor to put right.
    EXPECT_EQ(PlayList[1], "C:\\Gone\\x.wav");
    EXPECT_TRUE(Options.PlayListRandom);

    // Called without the open() helper: appending brings SlideCount up to date itself, from 1 to 2
    // here.
    EXPECT_EQ(UtilityShow::ReadShowToAppend(second).outcome, ReadOutcome::Whole);
    EXPECT_EQ(SlideCount, 2);
    EXPECT_EQ(SlideFile[1], "C:\\More\\x.jpg");
    // The two sounds already held plus one appended. The new one goes behind them and is completed
    // with its own show's folder, C:\More\.
    ASSERT_EQ(PlayListCount, 3);
    EXPECT_EQ(PlayList[2], "C:\\More\\two.wav");
    // The opened show's order and reserved lines stay.
    EXPECT_TRUE(Options.PlayListRandom);
    // The appended file had "other1" in this place, so the value shows that only its sounds were
    // taken over.
    EXPECT_EQ(PlayListReserved1, "r1");

    // A show without a play list after one with it leaves none.
    open(show("Shows\\plain.pxs", {{"a.jpg"}}));
    // Opening starts from an empty play list, so none of the three sounds held before may remain.
    EXPECT_EQ(PlayListCount, 0);
}

TEST_F(UtilityShowTest, AppendedPlayListStopsAtItsLimit)
{
    open(show("Shows\\first.pxs", {{"a.jpg"}}));
    // Setting the count by hand leaves room for ten more without a list of 990 sounds.
    PlayListCount = 990;
    QStringList entries;
    for (int i = 0; i < 20; ++i)
        entries << QStringLiteral("s%1.wav").arg(i);
    // A single answer is queued for the message about the limit. The sound files themselves are
    // not made, and their names still fill the places.
    driver().answer(forms::vbOK);
    UtilityShow::ReadShowToAppend(show("More\\many.pxs", {{"x.jpg"}}, entries));
    EXPECT_EQ(PlayListCount, 1000);
    // s0.wav goes to index 990 and s9.wav to 999, the last place; s10.wav to s19.wav are dropped.
    EXPECT_EQ(PlayList[999], "C:\\More\\s9.wav");
    EXPECT_EQ(driver().shown().last().text,
              "The maximum number of 1,000 sound files has been reached, unable to add the "
              "remaining files to the Play List...");
}

// Appending keeps the opened show's options and puts the appended show's folder in front of
// every held slide without a drive, the opened show's network paths included.
TEST_F(UtilityShowTest, AppendAddsSlidesBehindThoseHeld)
{
    // Index 13 is the comment, by which the test can tell at the end whose options were kept.
    QStringList header = showfiles::header30();
    header[13] = showfiles::q("first comment");
    open(onC("Shows\\first.pxs", showfiles::lines(header + showfiles::slide("a.jpg"))));
    SlideFile[0] = "\\\\Server\\Share\\a.jpg";
    const QString second = show("More\\second.pxs", {{"x.jpg", "5", "t.bmp"}}, {}, "Version 2.0");

    const UtilityShow::ReadReport report = UtilityShow::ReadShowToAppend(second);
    // The report speaks of the file just appended, so it says 2.0 although the opened show was
    // written as 3.0.
    EXPECT_EQ(report.version, "Version 2.0");
    EXPECT_EQ(SlideCount, 2);
    // The two backslashes of the network path follow the one that closes C:\More\, which makes
    // three in a row.
    EXPECT_EQ(SlideFile[0], "C:\\More\\\\\\Server\\Share\\a.jpg");
    EXPECT_EQ(SlideFile[1], "C:\\More\\x.jpg");
    EXPECT_EQ(SlideSound[1], "5");
    EXPECT_EQ(SlideTexture[1], "C:\\More\\t.bmp");
    EXPECT_EQ(Options.ShowComment, "first comment");

    driver().answer(forms::vbOK);
    EXPECT_EQ(UtilityShow::ReadShowToAppend(onC("More\\text.pxs", "just text\r\n")).outcome,
              ReadOutcome::Refused);
    // A refused append leaves the two slides alone but still clears ShowReadWhole, so that flag
    // speaks of the last read and not of the slides held.
    EXPECT_EQ(SlideCount, 2);
    EXPECT_FALSE(UtilityShow::ShowReadWhole);
}

TEST_F(UtilityShowTest, SlideLimitStopsReadingBeforeThePlayList)
{
    QStringList lines = showfiles::header30();
    // Reserves the full size once: 30,001 slides of 14 lines each, and 5 lines for the play list.
    lines.reserve(lines.size() + (MaxSlides + 1) * 14 + 5);
    // The loop includes MaxSlides itself, so the file has one slide more than can be held.
    for (int i = 0; i <= MaxSlides; ++i)
        lines << showfiles::slide(QStringLiteral("p%1.jpg").arg(i));
    lines << showfiles::q("<PlayList>") << showfiles::q("0") << showfiles::q("") << showfiles::q("")
          << showfiles::q("C:\\a.wav");
    driver().answer(forms::vbOK);
    const UtilityShow::ReadReport report = open(onC("Shows\\big.pxs", showfiles::lines(lines)));
    // Stopping at the limit is no failure; the outcome is still Whole, and the box alone tells
    // that slides were left out.
    EXPECT_EQ(report.outcome, ReadOutcome::Whole);
    EXPECT_EQ(SlideCount, MaxSlides);
    // The play list stands behind the slides, and reading ends before it gets there, so its one
    // sound is not taken.
    EXPECT_EQ(PlayListCount, 0);
    // The names count from 0, so the last slide held is p29999.jpg and p30000.jpg is the one
    // ignored.
    EXPECT_EQ(SlideFile[MaxSlides - 1], "C:\\Shows\\p29999.jpg");
    EXPECT_EQ(driver().shown().last().text,
              "The maximum of 30,000 slides has been reached.\r\n\r\nAny remaining images in the "
              "slide show file will be ignored...");
}

TEST_F(UtilityShowTest, WriterNamesEveryFileByItsFullPath)
{
    // The sound exists in the show's folder, so its bare name in the play list can be completed.
    onC("Shows\\one.wav", "w");
    open(show("Shows\\first.pxs", {{"a.jpg", "5", "t.bmp"}}, {"one.wav"}, "Version 2.0"));
    // The target folder is made first, because the writer does not create one; a missing folder
    // makes it fail.
    QDir().mkpath(hostC() + "/Out");

    ASSERT_TRUE(UtilityShow::WriteShowFile("C:\\Out\\", "merged.pxs"));
    const QStringList lines = fileLines("C:\\Out\\merged.pxs");
    // 23 header lines, 14 for the one slide and 5 for the play list: marker, flag, two reserved
    // lines and one sound.
    ASSERT_EQ(lines.size(), 23 + 14 + 5);
    // The show was read as Version 2.0, but the writer uses its own format's version.
    EXPECT_EQ(lines[1], "\"Version 3.0\"");
    // The slide starts at index 23, right behind the header. Its sound is 3 lines further on at
    // 26, its texture 12 further on at 35. The play list's marker follows at 23 + 14 = 37 and its
    // first sound at 41.
    EXPECT_EQ(lines[23], "\"C:\\Shows\\a.jpg\"");
    EXPECT_EQ(lines[26], "\"5\"");
    EXPECT_EQ(lines[35], "\"C:\\Shows\\t.bmp\"");
    EXPECT_EQ(lines[37], "\"<PlayList>\"");
    EXPECT_EQ(lines[41], "\"C:\\Shows\\one.wav\"");
    // A successful write makes the new file the last slide show.
    EXPECT_EQ(UtilityModule::LastSlideShow, "C:\\Out\\merged.pxs");

    // Read back, it is the same show.
    open("C:\\Out\\merged.pxs");
    // The path already has a drive, so a second read adds no folder to it.
    EXPECT_EQ(SlideFile[0], "C:\\Shows\\a.jpg");

    // Without per-slide sounds the play list is not written.
    Options.SoundMode = 1;
    ASSERT_TRUE(UtilityShow::WriteShowFile("C:\\Out\\", "nolist.pxs"));
    // The sound is still held in memory, but the file ends with the slide, 5 lines shorter than
    // before.
    EXPECT_EQ(fileLines("C:\\Out\\nolist.pxs").size(), 23 + 14);
}

// A write that fails leaves nothing behind and does not become the last show.
TEST_F(UtilityShowTest, FailedWriteLeavesNoFileAndNoLastShow)
{
    open(show("Shows\\first.pxs", {{"a.jpg"}}));
    // A known earlier value, so that the last check can tell an untouched path from one that was
    // set or emptied.
    UtilityModule::LastSlideShow = "C:\\Shows\\before.pxs";
    driver().answer(forms::vbOK);
    // The folder does not exist, so the file cannot be created; the writer reports this in a box
    // and returns false.
    EXPECT_FALSE(UtilityShow::WriteShowFile("C:\\NoSuchFolder\\", "merged.pxs"));
    EXPECT_TRUE(driver().shown().last().text.startsWith("Unable to save new slide show file."));
    EXPECT_EQ(driver().shown().last().icon, forms::vbCritical);
    EXPECT_FALSE(QFile::exists(hostC() + "/NoSuchFolder/merged.pxs"));
    EXPECT_EQ(UtilityModule::LastSlideShow, "C:\\Shows\\before.pxs");
}

TEST_F(UtilityShowTest, ListingFollowsTheOptions)
{
    const QString tab = "\t";
    const struct
    {
        const char *name;
        QList<QStringList> slides;
        QStringList playList;
        // The sound switch governs two sections, the main sound file and the sounds of each slide.
        // The play list has a switch of its own.
        bool slidesOn, texturesOn, soundsOn, playListOn, numbers;
        // Each section is an empty line, a heading behind a tab, another empty line and then its
        // entries, or one sentence if it has none. Numbers give the slide's place in the show from
        // 1, so the texture of the second slide is (2) although it is the first one listed. A
        // sound of "5" is written as a CD track.
        QStringList expected;
    } cases[] = {
        {"numbered texture and track",
         {{"a.jpg"}, {"b.jpg", "", "t.bmp"}, {"c.jpg"}, {"d.jpg", "5"}},
         {},
         false,
         true,
         true,
         false,
         true,
         {"", tab + "*** Slide Show Background Textures", "", "(2) C:\\Shows\\t.bmp", "",
          tab + "*** Main Sound File", "", "No main sound file...", "",
          tab + "*** Sound Files for Each Slide", "", "(4) CD-Audio Track #5"}},
        {"no slides",
         {},
         {},
         true,
         true,
         true,
         true,
         false,
         {"", tab + "*** Slide Show Image and/or Movie Files",
          "", "No slides were read from the slide show file...",
          "", tab + "*** Slide Show Background Textures",
          "", "There are no background textures specified...",
          "", tab + "*** Main Sound File",
          "", "No main sound file...",
          "", tab + "*** Sound Files for Each Slide",
          "", "There are no sounds specified for each slide...",
          "", tab + "*** Slide Show Play List",
          "", "No sounds are in the Play List..."}},
        {"slides and play list",
         {{"a.jpg", "5"}},
         {"C:\\m.wav"},
         true,
         false,
         false,
         true,
         false,
         {"", tab + "*** Slide Show Image and/or Movie Files", "", "C:\\Shows\\a.jpg", "",
          tab + "*** Slide Show Play List", "", "C:\\m.wav"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(show("Shows\\l.pxs", c.slides, c.playList));
        // All five switches are shared by the whole module and are set in each row, so none
        // carries over from the row before.
        UtilityModule::chkSlide = c.slidesOn;
        UtilityModule::chkTexture = c.texturesOn;
        UtilityModule::chkSound = c.soundsOn;
        UtilityModule::chkPlayList = c.playListOn;
        UtilityModule::SlideNumbers = c.numbers;
        EXPECT_EQ(UtilityShow::FileListing(), c.expected);
    }
}

TEST_F(UtilityShowTest, FolderListsAndReplacement)
{
    // Two slides lie in the same subfolder in different letter case, one sound is a track number,
    // and the last slide's folder has a dot in its name.
    open(show("Shows\\p.pxs",
              {{"C:\\Pics\\a.jpg", "C:\\Pics\\s.wav", "C:\\Pics\\t.bmp"},
               {"c:\\PICS\\Sub\\b.jpg", "7"},
               {"C:\\Pics\\Sub\\c.jpg"},
               {"C:\\a.b\\d.jpg"}},
              {"C:\\Pics\\m.wav"}));
    // The folder lists and the replacement work on this set of paths, which replaceFolder changes
    // in place.
    UtilityShow::PathSet paths = UtilityShow::copyPathsFromShow();
    EXPECT_EQ(UtilityShow::slideFolders(paths),
              QStringList({"C:\\Pics\\", "c:\\PICS\\Sub\\", "C:\\a.b\\"}));
    EXPECT_EQ(UtilityShow::textureFolders(paths), QStringList({"C:\\Pics\\"}));
    // The track number 7 has no folder and adds none. The slide's sound and the play list's sound
    // share C:\Pics\.
    EXPECT_EQ(UtilityShow::soundFolders(paths), QStringList({"C:\\Pics\\"}));

    // Letters compared without case, and no character has a special meaning: "a.b" is not a
    // pattern that "aXb" would match.
    EXPECT_EQ(UtilityShow::replaceFolder(paths, "c:\\pics\\", "D:\\Show\\"), 6);
    EXPECT_EQ(paths.slides, QStringList({"D:\\Show\\a.jpg", "D:\\Show\\Sub\\b.jpg",
                                         "D:\\Show\\Sub\\c.jpg", "C:\\a.b\\d.jpg"}));
    // Sounds stand at the index of their slide, so this is the second slide's track, which a
    // folder replacement must not touch.
    EXPECT_EQ(paths.sounds[1], "7");
    EXPECT_EQ(paths.textures[0], "D:\\Show\\t.bmp");
    EXPECT_EQ(paths.playList[0], "D:\\Show\\m.wav");
    EXPECT_EQ(UtilityShow::replaceFolder(paths, "C:\\aXb\\", "E:\\"), 0);
    // An empty folder would be the start of every path, so it replaces nothing.
    EXPECT_EQ(UtilityShow::replaceFolder(paths, "", "E:\\"), 0);

    // A show without slides lists one empty folder.
    open(show("Shows\\empty.pxs", {}));
    EXPECT_EQ(UtilityShow::slideFolders(UtilityShow::copyPathsFromShow()), QStringList({""}));
}
