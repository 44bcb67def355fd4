/*
 * Saves screen saver choices directly through SaveSaverSettings, without the settings dialog, and
 * checks what reaches the INI file, the registry and the show file. The saving tests write a show
 * on the fixture's drive C, read it to get choices like those the dialog hands over, change a few
 * and save. Answers to message boxes are queued before the call that shows them. Loading a show
 * also fills the global Options and slide colour arrays, so a test loads the file again before it
 * looks at them. The remaining tests cover the order of the recent shows and the start of the
 * editor copy.
 */
#include "SaverSettings.h"
#include "LaunchRecorder.h"
#include "MainModule.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "Registry.h"
#include "ShowFiles.h"
#include "ShowWindowState.h"

#include "KitFixture.h"
#include "MsgBox.h"

#include <QDir>

using namespace showfiles;
using namespace ModuleSlides;

class SaverSettingsTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        records.settingsFile = QStringLiteral("C:\\Pictavo\\PICTAVO.INI");
    }
    QString show(const QString &name, const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Shows/") + name, bytes);
        return QStringLiteral("C:\\Shows\\") + name;
    }
    // Overrides two fields of a standard slide line: 10 is the colour choice and 11 the colour
    // value. Choice 6 is the custom colour, the one saved together with a value of its own.
    static QStringList colourSlide(const QString &file, int choice, int colour)
    {
        QStringList one = slide(file);
        one[10] = QString::number(choice);
        one[11] = QString::number(colour);
        return one;
    }
    QString stored(const QString &key)
    {
        // Loads the file for each key and drops the cache afterwards, so that a later call sees
        // what a save has written since and not an older copy.
        ModuleINI::LoadIniFile(records.settingsFile);
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }
    // Reads the show as the dialog does and gives the choices it would hand over.
    SaverChoices chosen(const QString &path)
    {
        bool whole = false;
        const auto state = LoadSaverSlideShow(path, &whole);
        SaverChoices choices;
        choices.show = path;
        // Both parts are needed: the reader may give no state at all, or report through `whole`
        // that it did not get to the end of the file.
        choices.showReadWhole = state.has_value() && whole;
        if (state) {
            choices.background = state->background;
            choices.keepColorsShown = state->keepStoredVisible;
            // An untouched dialog offers the keep-intervals box exactly when the show uses its
            // slides' own times, and then has it ticked, so both values come from the same flag.
            choices.keepIntervalsShown = state->keepIntervals;
            choices.keepIntervals = state->keepIntervals;
            choices.intervalIndex = state->intervalIndex;
        }
        return choices;
    }
    SaverRecords records;
};

TEST_F(SaverSettingsTest, AChosenShowMovesToTheTopOfTheRecentShows)
{
    std::array<QString, 20> recent;
    for (int i = 0; i < 20; ++i)
        recent[std::size_t(i)] = QStringLiteral("C:\\S%1.pxs").arg(i);
    const auto moved = withRecentShow(recent, QStringLiteral("c:\\s7.PXS"));
    EXPECT_EQ(moved[0], QStringLiteral("c:\\s7.PXS"));
    EXPECT_EQ(moved[1], QStringLiteral("C:\\S0.pxs"));
    // Only the entries above the old place move: S0 to S6 go from slots 0-6 to 1-7 and fill the
    // gap S7 left, so S8 stays in slot 8. The comparison ignores case, but the new spelling is the
    // one kept.
    EXPECT_EQ(moved[8], QStringLiteral("C:\\S8.pxs"));
    EXPECT_EQ(std::count_if(moved.begin(), moved.end(),
                            [](const QString &s) { return s.toUpper() == u"C:\\S7.PXS"; }),
              1);
    const auto added = withRecentShow(recent, QStringLiteral("C:\\New.pxs"));
    EXPECT_EQ(added[0], QStringLiteral("C:\\New.pxs"));
    // A new show pushes all the others down one. S18 lands in slot 19 and S19 drops off, as the
    // list holds 20.
    EXPECT_EQ(added[19], QStringLiteral("C:\\S18.pxs"));
}

TEST_F(SaverSettingsTest, StoresTheSettingsAndRewritesTheShowWithTheChoices)
{
    // Both slides have the same colour choice, so a new background can be applied without a
    // question; the test expects no message at all.
    const QString path = show(
        "saver.pxs", lines(header30() + colourSlide("a.jpg", 1, 0) + colourSlide("b.jpg", 1, 0)));
    SaverChoices choices = chosen(path);
    ASSERT_TRUE(choices.showReadWhole);
    choices.random = true;
    choices.startLast = true;
    choices.passwordDelay = 3;
    choices.background = SaverDialogState::Custom;
    choices.customColor = 0x123456;
    choices.intervalIndex = 59;
    choices.yesSound = false;
    records.recentShows[0] = QStringLiteral("C:\\Other.pxs");
    // The show is already in slot 4. It must end up in RecentShow1 only, with the other show
    // pushed to RecentShow2 and nothing after it.
    records.recentShows[4] = path;

    ASSERT_TRUE(SaveSaverSettings(choices, records));
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                             QStringLiteral("CurrentSaver")),
              path);
    EXPECT_EQ(stored(QStringLiteral("ResumeLastDisplayed")), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("PasswordDelay")), QStringLiteral("3"));
    EXPECT_EQ(stored(QStringLiteral("LastSlideShow")), path);
    EXPECT_EQ(stored(QStringLiteral("ScreenSaverSound")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("RecentShow1")), path);
    EXPECT_EQ(stored(QStringLiteral("RecentShow2")), QStringLiteral("C:\\Other.pxs"));
    EXPECT_TRUE(stored(QStringLiteral("RecentShow3")).isEmpty());

    // The file plays as chosen: read back, it has the interval, order and colour.
    Options = ShowOptions();
    bool whole = false;
    const auto again = LoadSaverSlideShow(path, &whole);
    ASSERT_TRUE(again);
    EXPECT_TRUE(whole);
    // The list index counts from 0 and the seconds from 1, so index 59 is stored as 60. Options
    // was reset before the load, so this value comes from the file.
    EXPECT_EQ(Options.SlideInterval, 60);
    EXPECT_TRUE(Options.RandomSlides);
    EXPECT_FALSE(Options.UseSlideIntervals);
    EXPECT_EQ(SlideColorIndex[1], 6);
    EXPECT_EQ(SlideColor[1], 0x123456);
}

TEST_F(SaverSettingsTest, MixedColoursAskAndNoKeepsThem)
{
    const QString path = show(
        "mixed.pxs", lines(header30() + colourSlide("a.jpg", 1, 0) + colourSlide("b.jpg", 3, 0)));
    SaverChoices choices = chosen(path);
    ASSERT_TRUE(choices.keepColorsShown);
    choices.background = SaverDialogState::White;
    // The answer has to be queued before the save, because the question comes up inside
    // SaveSaverSettings. No leaves the slides' colours alone but still lets the save succeed.
    driver().answer(forms::vbNo);
    ASSERT_TRUE(SaveSaverSettings(choices, records));
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("This screen saver currently has different background colors")));
    // Called only for its side effect: it loads the saved file into the global colour arrays
    // checked next.
    chosen(path);
    EXPECT_EQ(SlideColorIndex[0], 1);
    EXPECT_EQ(SlideColorIndex[1], 3);
}

TEST_F(SaverSettingsTest, AShowNotReadWholeIsNeverWrittenBack)
{
    // A refused file and a file cut off in its slides: both stay byte for byte.
    const QByteArray notAShow = "just some text\r\n";
    const QString refused = show("notes.pxs", notAShow);
    QByteArray cut = lines(header30() + slide("a.jpg") + slide("b.jpg"));
    // Keeps everything up to the start of the last "b.jpg" field plus three bytes, so the file
    // ends in the middle of the name, after the quote, the b and the dot.
    cut.chop(cut.size() - cut.lastIndexOf("\"b.jpg\"") - 3);
    const QString shortened = show("cut.pxs", cut);
    for (const auto &[path, bytes] : {std::pair{refused, notAShow}, std::pair{shortened, cut}}) {
        SCOPED_TRACE(path.toStdString());
        // The reader's message, then ours.
        driver().answer(forms::vbOK);
        driver().answer(forms::vbOK);
        SaverChoices choices = chosen(path);
        EXPECT_FALSE(choices.showReadWhole);
        EXPECT_FALSE(SaveSaverSettings(choices, records));
        EXPECT_TRUE(driver().shown().last().text.startsWith(
            QStringLiteral("The screen saver show could not be read completely")));
        EXPECT_EQ(readFile(hostC() + QStringLiteral("/Shows/") + path.mid(9)), bytes);
    }
}

TEST_F(SaverSettingsTest, AFailedSettingsWriteIsReportedAndStopsTheSave)
{
    const QString path = show("saver.pxs", lines(header30() + slide("a.jpg")));
    const QByteArray before = readFile(hostC() + QStringLiteral("/Shows/saver.pxs"));
    // A folder with the name of the INI file stands in its way, so the file cannot be opened for
    // writing.
    ASSERT_TRUE(QDir().mkpath(hostApp() + QStringLiteral("/PICTAVO.INI")));
    SaverChoices choices = chosen(path);
    choices.intervalIndex = 0;
    driver().answer(forms::vbOK);
    EXPECT_FALSE(SaveSaverSettings(choices, records));
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to save the screen saver settings in:")));
    // The show must not be touched once the settings have failed, or the two would no longer
    // agree.
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/Shows/saver.pxs")), before);
}

TEST_F(SaverSettingsTest, TheEditorCopyGetsTheShowAsOneArgument)
{
    LaunchRecorder recorder;
    makeFile(QStringLiteral("c/Pictavo/Pictavo"), "#!/bin/false\n");
    QFile::setPermissions(hostApp() + QStringLiteral("/Pictavo"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The path has both spaces and quotes, which would split or change it if the arguments were
    // joined into one command line and parsed again.
    ASSERT_TRUE(StartShowEditor(QStringLiteral("C:\\My \"Best\" Shows\\a b.pxs")));
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(
        recorder.last().arguments,
        QStringList({QStringLiteral("/EDIT"), QStringLiteral("C:\\My \"Best\" Shows\\a b.pxs")}));
}
