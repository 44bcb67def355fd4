/*
 * Saves slide shows into the host folder that stands for drive C and checks the bytes written, the
 * values read back and what the application is told afterwards. A test fills the global show state
 * (Options, the slide arrays, the play list), queues an answer for each message box it expects and
 * then saves. The fixture routes the Environment callbacks into its own members, so the last show,
 * the recent list, the editor label and the view list can be compared after the save. Expected
 * positions in a file rest on a header of 23 lines followed by 14 lines for each slide.
 */
#include "SlideShowWriter.h"
#include "ModuleSlides.h"
#include "ShowFiles.h"
#include "SlideShowReader.h"

#include "KitFixture.h"
#include "MainModule.h"
#include "MsgBox.h"
#include "WaitCopyFrm.h"

#include "Forms.h"

#include <QDir>
#include <QFile>
#include <QTimer>

using namespace showfiles;
using namespace ModuleSlides;

class SlideShowWriterTest : public KitTest
{
protected:
    // Shows is the one folder made here. C:\Missing must stay absent, because the test of the
    // unwritable folder depends on it.
    void SetUp() override
    {
        KitTest::SetUp();
        QDir().mkpath(hostC() + QStringLiteral("/Shows"));
        // The callbacks capture this, and gtest builds a new fixture object for each test, so they
        // have to be installed again every time.
        Environment.setLastSlideShow = [this](const QString &path) { last = path; };
        Environment.lastSlideShow = [this] { return last; };
        Environment.addRecentShow = [this](const QString &path) { recent << path; };
        // The callback returns a reference while value() yields a temporary, so the text is parked
        // in the caller's scratch string, which must live as long as the result is used. An index
        // past the end gives an empty string.
        Environment.viewListLine = [this](int i, QString &scratch) -> const QString & {
            scratch = viewList.value(i);
            return scratch;
        };
        // Indexing does not grow the list, so line i must already exist; slides() provides a line
        // for each slide.
        Environment.setViewListLine = [this](int i, const QString &text) { viewList[i] = text; };
        Environment.setEditorFilename = [this](const QString &path) { label = path; };
        Environment.copyFileDescription = [this](const QString &from, const QString &to) {
            descriptions << from + QStringLiteral(" -> ") + to;
        };
    }
    // Gives the view list and the slide array the same paths, so a test starts from one state
    // whichever of the two a save reads. Array elements beyond the new count keep their old
    // content, and the count has to fit in a qint16.
    void slides(const QStringList &paths)
    {
        viewList = paths;
        for (int i = 0; i < paths.size(); ++i)
            SlideFile[i] = paths[i];
        SlideCount = qint16(paths.size());
    }
    // Takes a path below C: with a leading slash. The CR LF that ends the last line produces one
    // empty entry more, so a show with one slide has 23 + 14 + 1 = 38 entries.
    QStringList fileLines(const QString &relative)
    {
        return QString::fromLatin1(readFile(hostC() + relative)).split(QStringLiteral("\r\n"));
    }

    QString last, label;
    QStringList recent, viewList, descriptions;
};

TEST_F(SlideShowWriterTest, AVersion30ShowRoundTripsExactly)
{
    const QString text =
        QString::fromLatin1(lines(header30() + slide("Pics\\a.jpg") + slide("D:\\b.jpg")));
    makeFile("c/Shows/rt.pxs", text.toLatin1());
    ASSERT_TRUE(LoadSlideShowFile("C:\\Shows\\rt.pxs"));
    slides({"C:\\Shows\\Pics\\a.jpg", "D:\\b.jpg"});
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "copy.pxs"));
    EXPECT_EQ(QString::fromLatin1(readFile(hostC() + "/Shows/copy.pxs")), text);
    EXPECT_EQ(viewList[0], "Pics\\a.jpg");
    EXPECT_EQ(label, "C:\\Shows\\copy.pxs");
    EXPECT_EQ(last, "C:\\Shows\\copy.pxs");
    EXPECT_EQ(recent.last(), "C:\\Shows\\copy.pxs");
    EXPECT_FALSE(ShowModified);
    EXPECT_FALSE(forms::Form<WaitCopyFrm>::isLoaded());
}

// A show whose names all fit Windows-1252 is written in it; one name beyond it, however late in
// the show, makes the whole file UTF-8. The lines end in CR LF either way.
TEST_F(SlideShowWriterTest, TheShowIsWrittenInWindows1252OrWhollyInUtf8)
{
    const QString cafe = QStringLiteral("caf\u00E9.jpg");
    const QString japanese = QStringLiteral("D:\\\u65E5\u672C.jpg");
    const QStringList head = header30();
    QStringList fits = head;
    for (int i = 0; i < 200; ++i)
        fits += slide(cafe);
    const QStringList beyond = fits + slide(japanese);
    const auto text = [](const QStringList &all) {
        return all.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    };
    struct Case
    {
        QStringList lines;
        QByteArray bytes;
    };
    // The letter é is the byte 0xE9 in Latin-1 and in Windows-1252, so toLatin1() gives the
    // expected bytes of the first case. In UTF-8 the same letter takes two bytes, so all 200
    // earlier names change with the last one.
    const Case cases[] = {{fits, text(fits).toLatin1()}, {beyond, text(beyond).toUtf8()}};
    for (const Case &c : cases) {
        makeFile("c/Shows/in.pxs", c.bytes);
        ASSERT_TRUE(LoadSlideShowFile("C:\\Shows\\in.pxs"));
        QStringList paths;
        // The first line of a slide holds its file name in quotes, and the next slide starts 14
        // lines on. mid() drops the two quotes: 10 characters around café.jpg leave 8.
        for (int i = head.size(); i < c.lines.size(); i += 14)
            paths << c.lines[i].mid(1, c.lines[i].size() - 2);
        slides(paths);
        ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "out.pxs"));
        EXPECT_EQ(readFile(hostC() + "/Shows/out.pxs"), c.bytes) << paths.size();
    }
}

TEST_F(SlideShowWriterTest, EveryOptionAndThePlayListRoundTrip)
{
    Options.SoundMode = 3;
    Options.CDTrack = 4;
    Options.SoundLoop = true;
    Options.SlideInterval = 12;
    // The commas here and in the description options must stay part of their texts and not split
    // them into several values.
    Options.ShowComment = QStringLiteral("a, b and c");
    Options.UseSlideIntervals = true;
    Options.TransitionSpeed = 6;
    Options.SlideIgnoreError = true;
    Options.LMousePrev = true;
    Options.RMouseNext = false;
    Options.DontRestartSound = false;
    Options.ShowReserved = QStringLiteral("kept");
    Options.UsePlayList = true;
    Options.PlayListRandom = true;
    PlayListReserved1 = "one";
    PlayList[0] = "D:\\Music\\x.mid";
    PlayListCount = 1;
    slides({"a.jpg"});
    SlideDescription[0] = "Beach";
    SlideDescOptions[0] = "1,2,3";
    SlideColor[0] = 0x123456;
    SlidePosition[0] = 10;
    SlideX[0] = -5;
    const ShowOptions saved = Options;
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "all.pxs"));
    // With Options back at their defaults, the comparison below rests on what the load read from
    // the file.
    Options = ShowOptions();
    ASSERT_TRUE(LoadSlideShowFile("C:\\Shows\\all.pxs"));
    EXPECT_EQ(Options, saved);
    EXPECT_EQ(SlideDescOptions[0], "1,2,3");
    EXPECT_EQ(SlideColor[0], 0x123456);
    EXPECT_EQ(SlideX[0], -5);
    EXPECT_EQ(PlayList[0], "D:\\Music\\x.mid");
    EXPECT_EQ(PlayListReserved1, "one");
}

// Texts stand between double quotes in the file, so a quote inside one would end it early and push
// the later values out of place. It comes back as U+201D, and the name and time of the second
// slide show that what follows still lines up.
TEST_F(SlideShowWriterTest, ADoubleQuoteInATextCannotShiftTheValues)
{
    slides({"a.jpg", "b.jpg"});
    SlideDescription[0] = QStringLiteral("The \"big\" one");
    SlideTime[1] = 42;
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "q.pxs"));
    ASSERT_TRUE(LoadSlideShowFile("C:\\Shows\\q.pxs"));
    EXPECT_EQ(SlideDescription[0], QStringLiteral("The \u201Dbig\u201D one"));
    EXPECT_EQ(SlideFile[1], "b.jpg");
    EXPECT_EQ(SlideTime[1], 42);
}

TEST_F(SlideShowWriterTest, TheSoundLineFollowsTheSoundMode)
{
    slides({"a.jpg"});
    Options.SoundFile = "C:\\Shows\\s.wav";
    // Entry 3 is the header's sound line. In mode 2 it is written empty although SoundFile is set.
    Options.SoundMode = 2;
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "m2.pxs"));
    EXPECT_EQ(fileLines("/Shows/m2.pxs")[3], "\"\"");
    // Mode 1 writes the sound with its full path, even though it lies in the show folder.
    Options.SoundMode = 1;
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "m1.pxs"));
    EXPECT_EQ(fileLines("/Shows/m1.pxs")[3], "\"C:\\Shows\\s.wav\"");
    Options.UsePlayList = true;
    PlayList[0] = "x.wav";
    PlayListCount = 1;
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "m1.pxs"));
    // In mode 1 the play list adds no lines, although UsePlayList is on and it has an entry: the
    // file still has 38 entries.
    EXPECT_EQ(fileLines("/Shows/m1.pxs").size(), 23 + 14 + 1);
}

TEST_F(SlideShowWriterTest, MediaAreGatheredIntoTheShowFolder)
{
    makeFile("c/Photos/b.jpg", "b");
    makeFile("c/Music/x.wav", "x1");
    makeFile("c/Other/x.wav", "x2");
    makeFile("c/Photos/notes.txt", "t");
    makeFile("c/Old/Pics/r.jpg", "r");
    Environment.SaveSlides = true;
    Options.SoundMode = 3;
    // The relative Pics\r.jpg is looked up from the folder of the last show, C:\Old, so this path
    // must be set before the save.
    last = "C:\\Old\\show.pxs";
    // No file c.jpg exists, and its name is written as it stands. The text file does exist but is
    // no picture, so it keeps its full path and is not copied.
    slides({"C:\\Photos\\b.jpg", "c.jpg", "C:\\Photos\\notes.txt", "Pics\\r.jpg"});
    // Slides 0 and 1 name the same source and share one copy. Slide 2 has a different file of the
    // same name, which becomes x (2).wav so that neither replaces the other. The value of slide 3
    // is not a path and is written unchanged.
    SlideSound[0] = "C:\\Music\\x.wav";
    SlideSound[1] = "C:\\Music\\x.wav";
    SlideSound[2] = "C:\\Other\\x.wav";
    SlideSound[3] = "2";
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "g.pxs"));
    const QStringList text = fileLines("/Shows/g.pxs");
    EXPECT_EQ(text[23], "\"b.jpg\"");
    EXPECT_EQ(text[23 + 14], "\"c.jpg\"");
    EXPECT_EQ(text[23 + 28], "\"C:\\Photos\\notes.txt\"");
    EXPECT_EQ(text[23 + 42], "\"r.jpg\"");
    // The sound is the fourth line of a slide: 23 + 3 = 26, then 40, 54 and 68.
    EXPECT_EQ(text[26], "\"x.wav\"");
    EXPECT_EQ(text[26 + 14], "\"x.wav\"");
    EXPECT_EQ(text[26 + 28], "\"x (2).wav\"");
    EXPECT_EQ(text[26 + 42], "\"2\"");
    EXPECT_EQ(readFile(hostC() + "/Shows/x.wav"), "x1");
    EXPECT_EQ(readFile(hostC() + "/Shows/x (2).wav"), "x2");
    EXPECT_EQ(readFile(hostC() + "/Shows/r.jpg"), "r");
    EXPECT_FALSE(QFile::exists(hostC() + "/Shows/notes.txt"));
    // In memory a gathered sound moves to the full path of its copy, but SlideFile keeps the
    // original path of the picture. The view list takes the names that went into the file.
    EXPECT_EQ(SlideSound[2], "C:\\Shows\\x (2).wav");
    EXPECT_EQ(SlideFile[0], "C:\\Photos\\b.jpg");
    EXPECT_EQ(viewList, (QStringList{"b.jpg", "c.jpg", "C:\\Photos\\notes.txt", "r.jpg"}));
    EXPECT_EQ(descriptions.size(), 4);
}

TEST_F(SlideShowWriterTest, AnExistingSoundIsReplacedOnlyWhenTheUserSaysSo)
{
    makeFile("c/Music/x.wav", "new");
    makeFile("c/Shows/x.wav", "old");
    Environment.SaveSlides = true;
    Options.SoundMode = 3;
    slides({"a.jpg", "b.jpg"});
    SlideSound[0] = SlideSound[1] = "C:\\Music\\x.wav";
    driver().answer(forms::vbNo);
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "n.pxs"));
    EXPECT_EQ(readFile(hostC() + "/Shows/x.wav"), "old");
    // After a No the path in memory still names the source, while the show file names the x.wav
    // that was already in the folder.
    EXPECT_EQ(SlideSound[0], "C:\\Music\\x.wav");
    EXPECT_EQ(fileLines("/Shows/n.pxs")[26], "\"x.wav\"");
    // Two slides use the sound, yet the question comes once for the whole save.
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].text,
              "The sound file \"x.wav\" already exists in the slide show folder.\r\n\r\nDo you "
              "want to replace it with the one specified in the current slide show?");
    // Because the paths still point to C:\Music, the next save wants to copy again and asks once
    // more.
    driver().answer(forms::vbYes);
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "n.pxs"));
    EXPECT_EQ(readFile(hostC() + "/Shows/x.wav"), "new");
    EXPECT_EQ(SlideSound[1], "C:\\Shows\\x.wav");
}

// A save that is over at once shows no progress window, and the Cancel of an earlier copy does
// not stop it; a file to copy brings the window up at once.
TEST_F(SlideShowWriterTest, TheProgressWindowShowsOnlyForALongerSave)
{
    slides({"a.jpg", "b.jpg"});
    MainModule::CopyCancelled = true;
    bool shown = false;
    QTimer::singleShot(0, [&] { shown = forms::Form<WaitCopyFrm>::isLoaded(); });
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "quick.pxs"));
    EXPECT_FALSE(shown);
    EXPECT_EQ(fileLines("/Shows/quick.pxs").size(), 23 + 2 * 14 + 1); // header, slides, end

    makeFile("c/Music/x.wav", "x");
    Environment.SaveSlides = true;
    Options.SoundMode = 3;
    SlideSound[1] = "C:\\Music\\x.wav";
    QString message;
    // The window is gone when the save returns, so its text has to be read from inside the save.
    // The timer gets its turn when the save handles events; if it did not do so with the window
    // up, message would stay empty.
    QTimer::singleShot(0, [&] {
        if (forms::Form<WaitCopyFrm>::isLoaded())
            message = forms::Form<WaitCopyFrm>::get().lblMsg->text();
    });
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "copying.pxs"));
    EXPECT_EQ(message, "Pictavo is copying the file:\r\n\r\nC:\\Music\\x.wav");
    EXPECT_FALSE(forms::Form<WaitCopyFrm>::isLoaded());
}

TEST_F(SlideShowWriterTest, CancelLeavesTheOldShowWholeAndUnrecorded)
{
    makeFile("c/Shows/keep.pxs", "old show");
    makeFile("c/Music/x.wav", "x");
    // The copy of the sound brings up the progress window, whose Cancel is pressed.
    Environment.SaveSlides = true;
    Options.SoundMode = 3;
    slides({"a.jpg", "b.jpg"});
    SlideSound[0] = "C:\\Music\\x.wav";
    ShowModified = true;
    // The button can be pressed only while the save is running, hence the timer. With no window
    // loaded nothing would be pressed, and the save would succeed and fail the test.
    QTimer::singleShot(0, [] {
        if (forms::Form<WaitCopyFrm>::isLoaded())
            forms::Form<WaitCopyFrm>::get().CmdCancel_Click();
    });
    driver().answer(forms::vbOK);
    EXPECT_FALSE(SaveSlideShowFile("C:\\Shows\\", "keep.pxs"));
    // Giving up during the copy must leave everything as before: the old contents, the modified
    // flag and the recorded paths, since no new show exists.
    EXPECT_EQ(readFile(hostC() + "/Shows/keep.pxs"), "old show");
    EXPECT_TRUE(ShowModified);
    EXPECT_TRUE(last.isEmpty());
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_TRUE(label.isEmpty());
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].icon, forms::vbExclamation);
}

TEST_F(SlideShowWriterTest, AFailedCopyAbortsTheSaveAndKeepsTheOldFile)
{
    makeFile("c/Shows/keep.pxs", "old show");
    makeFile("c/Music/x.wav", "x");
    makeFile("c/Shows/x.wav", "locked");
    // Without write permission the sound in the show folder cannot be replaced, so the Yes below
    // ends in a failed copy.
    QFile::setPermissions(hostC() + "/Shows/x.wav", QFile::ReadOwner);
    Environment.SaveSlides = true;
    Options.SoundMode = 3;
    slides({"a.jpg"});
    SlideSound[0] = "C:\\Music\\x.wav";
    ShowModified = true;
    // Answers are used in the order they are queued: Yes for the question about replacing, then OK
    // for the message about the failure.
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    EXPECT_FALSE(SaveSlideShowFile("C:\\Shows\\", "keep.pxs"));
    EXPECT_EQ(readFile(hostC() + "/Shows/keep.pxs"), "old show");
    // The path may move to the copy only once the copy has succeeded; otherwise the slide would
    // point to the other sound.
    EXPECT_EQ(SlideSound[0], "C:\\Music\\x.wav");
    EXPECT_TRUE(ShowModified);
    EXPECT_TRUE(recent.isEmpty());
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown()[1].text.startsWith("Unable to copy all sound file(s)"));
}

TEST_F(SlideShowWriterTest, AnUnwritableFolderIsReportedAndNothingIsRecorded)
{
    slides({"a.jpg"});
    driver().answer(forms::vbOK);
    // The save does not create a missing folder; it reports the failure and returns false.
    EXPECT_FALSE(SaveSlideShowFile("C:\\Missing\\", "x.pxs"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("Unable to save slide show."));
    EXPECT_TRUE(recent.isEmpty());
}

TEST_F(SlideShowWriterTest, FromTheSlideArrayTheEditorIsLeftAlone)
{
    SaveFromSlideArray = true;
    slides({"C:\\Shows\\Pics\\a.jpg"});
    // Now the view list and the slide array differ, which shows that the name in the file comes
    // from SlideFile and that the list is not written to.
    viewList = {"untouched"};
    ASSERT_TRUE(SaveSlideShowFile("C:\\Shows\\", "fav.pxs"));
    EXPECT_EQ(fileLines("/Shows/fav.pxs")[23], "\"Pics\\a.jpg\"");
    EXPECT_EQ(viewList, QStringList{"untouched"});
    EXPECT_TRUE(label.isEmpty());
    // The show still becomes the last one, although the editor's label stays empty.
    EXPECT_EQ(last, "C:\\Shows\\fav.pxs");
}
