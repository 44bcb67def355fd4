/*
 * Drives the real settings dialog through its controls and checks what it shows, asks and stores.
 * The fixture installs hooks in SaverSetup::Links that supply the program's settings, count calls
 * to the file selection and the about box, and catch the choices after a save. A test writes a
 * show, names it in the registry, and passes open() a worker that runs while the dialog is modal.
 * Results in the files, the registry and the hooks are mostly checked after open() returns.
 * Message answers and nested dialogs must be queued before the click that brings them up.
 */
#include "SaverSetup.h"

#include "KitFixture.h"
#include "LaunchRecorder.h"
#include "ShowFiles.h"

#include "Controls.h"
#include "Drives.h"
#include "Forms.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleSaver.h"
#include "ModuleINI.h"
#include "ModuleIO.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBoxGdi.h"
#include "Pointer.h"
#include "Registry.h"
#include "ScreenSaverPasswordChange.h"
#include "SystemInfo.h"
#include "TabControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <optional>

using namespace showfiles;
using Background = ModuleSlides::SaverDialogState::Background;

namespace {

const QString Caption = QStringLiteral("Pictavo - [Screen Saver Settings]");

// A slide with its own colour choice, colour and time.
QStringList colourSlide(const QString &file, int choice, int colour = 0, int seconds = 5)
{
    QStringList one = slide(file);
    // Fields 9, 10 and 11 are the slide's seconds, its colour choice and its colour value. The
    // seconds matter only in a show whose header asks for own times.
    one[9] = QString::number(seconds);
    one[10] = QString::number(choice);
    one[11] = QString::number(colour);
    return one;
}

// A show header with this interval, order and per-slide intervals.
QStringList header(int seconds, bool random = false, bool ownTimes = false)
{
    QStringList lines = header30();
    // Field 6 is the interval for the whole show, 7 the random order and 17 the use of the slides'
    // own times. The two flags are written as -1 for true and 0 for false.
    lines[6] = QString::number(seconds);
    lines[7] = random ? QStringLiteral("-1") : QStringLiteral("0");
    lines[17] = ownTimes ? QStringLiteral("-1") : QStringLiteral("0");
    return lines;
}

} // namespace

class SaverSetupTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        program.records.settingsFile = QStringLiteral("C:\\Pictavo\\PICTAVO.INI");
        // Differs from every fixed colour option, so a preview of this value shows that the dialog
        // took the program's custom colour.
        program.previewBackRGB = 0x335577;
        // The hook returns a copy of `program` at the time of the call, so a test can change the
        // fields up to the moment it opens the dialog.
        m_links.emplace_back(SaverSetup::Links.program.install([this] { return program; }));
        m_links.emplace_back(SaverSetup::Links.selectShowFile.install([this] {
            ++selectCalls;
            // Tests that only count the calls leave onSelect empty, and calling an empty
            // std::function would throw.
            if (onSelect)
                onSelect();
        }));
        m_links.emplace_back(SaverSetup::Links.aboutBox.install([this] { ++aboutCalls; }));
        m_links.emplace_back(SaverSetup::Links.stored.install(
            [this](const ModuleSlides::SaverChoices &c, const ModuleSlides::SaverRecords &r) {
                // Kept as copies, so the tests can look at them after the dialog and its own
                // records are gone.
                storedChoices = c;
                storedRecords = r;
            }));
        // The suite's screen saver is installed, so OK can make it current.
        const QString saver = platform::toHost(ModuleIO::GetSystemFolder() +
                                               QStringLiteral("Pictavo Screen Saver.SCR"));
        // The folder must be there first, since opening a QFile for writing creates the file but
        // not its folders.
        QDir().mkpath(QFileInfo(saver).path());
        QFile file(saver);
        file.open(QIODevice::WriteOnly);
    }

    void TearDown() override
    {
        // Forms go before the hooks, so that no dialog is still loaded when its links are taken
        // away. The hooks also capture this fixture and must not outlive it.
        forms::unloadAll();
        m_links.clear();
        // PlatformId is global, and the password test sets it to 2; without this reset later tests
        // would run as on Windows NT.
        MainModule::PlatformId = 0;
        KitTest::TearDown();
    }

    // A show file C:\Shows\<name>; its Windows path.
    QString show(const QString &name, const QByteArray &bytes)
    {
        makeFile(QStringLiteral("c/Shows/") + name, bytes);
        return QStringLiteral("C:\\Shows\\") + name;
    }
    QByteArray showBytes(const QString &path) { return readFile(platform::toHost(path)); }
    static void setCurrentSaver(const QString &path)
    {
        // The dialog reads this entry when it loads, so a test has to set it before open().
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("CurrentSaver"), path);
    }
    static QString currentSaver()
    {
        return rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                              QStringLiteral("CurrentSaver"));
    }
    QString stored(const QString &key)
    {
        // Reads from disk and clears the cache each time, so a value left from an earlier read
        // cannot hide what OK wrote.
        ModuleINI::LoadIniFile(program.records.settingsFile);
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }
    bool settingsWritten() const
    {
        // QFile::exists also returns true for a folder. The test that puts a folder in place of
        // the INI file therefore does not use this check.
        return QFile::exists(hostApp() + QStringLiteral("/PICTAVO.INI"));
    }

    // Opens the dialog modally, as start-up does, and hands it to `worker`; the dialog is
    // closed afterwards if the worker left it open.
    void open(std::function<void(SaverSetup &)> worker)
    {
        // The worker is registered first because showModal does not return until the dialog has
        // closed. It is copied into the driver's function.
        driver().work<SaverSetup>([worker](SaverSetup &dialog) { worker(dialog); });
        // The form is unloaded after the modal run, so the next open() in the same test loads a
        // fresh dialog and reads the registry and the show again.
        forms::Form<SaverSetup>::showModal(forms::AfterModal::Unload);
    }

    // The loaded show read back from its file.
    static void reread(const QString &path)
    {
        // Resets the options first, so that a value left in memory by the dialog cannot pass for
        // one read from the file.
        ModuleSlides::Options = ModuleSlides::ShowOptions();
        ASSERT_TRUE(ModuleSlides::LoadSaverSlideShow(path));
    }

    SaverSetupProgram program;
    std::function<void()> onSelect;
    int selectCalls = 0;
    int aboutCalls = 0;
    // Stays empty until the dialog reports a completed save, so an empty value also proves that
    // nothing was stored.
    std::optional<ModuleSlides::SaverChoices> storedChoices;
    ModuleSlides::SaverRecords storedRecords;

private:
    // Holds the hook installations for the length of one test; TearDown clears them once the forms
    // are unloaded.
    std::vector<platform::HookInstallation> m_links;
};

TEST_F(SaverSetupTest, WithoutAShowNothingCanBeSavedOrEdited)
{
    open([this](SaverSetup &dialog) {
        EXPECT_EQ(dialog.windowTitle(), Caption);
        EXPECT_EQ(dialog.SSTab1->tab(), 0);
        EXPECT_TRUE(dialog.lblCurrentFile->text().isEmpty());
        EXPECT_EQ(dialog.lblNameOnly->text(), QStringLiteral("[No Slide Show Specified]"));
        // The list runs from 1 to 60 seconds, so an entry's index is always one less than its
        // seconds. The tests below rely on this when they pick an interval.
        EXPECT_EQ(dialog.ComboInterval->count(), 60);
        EXPECT_EQ(dialog.ComboInterval->currentText(), QStringLiteral("1 second"));
        EXPECT_EQ(dialog.ComboInterval->itemText(59), QStringLiteral("60 seconds"));
        // With no show loaded there are no intervals or colours to keep, so neither of the two
        // keep controls is offered.
        EXPECT_TRUE(dialog.CheckKeepInt->isHidden());
        EXPECT_TRUE(dialog.OptionKeepBC->isHidden());
        EXPECT_TRUE(dialog.lblVersion->text().startsWith(QStringLiteral("Version ")));

        const QString none = QStringLiteral("A screen saver file has not been selected yet");
        const std::pair<QPushButton *, QString> refusals[] = {
            {dialog.CmdOK, none + QStringLiteral(", unable to save changes...")},
            {dialog.CmdEditShow, none + QStringLiteral(".\r\n\r\nUnable to edit slide show...")}};
        // Both buttons refuse in the same way. Afterwards the dialog must be usable again, with OK
        // and Cancel enabled and the normal mouse pointer, so that the user can go on to select a
        // file.
        for (const auto &[button, text] : refusals) {
            driver().answer(forms::vbOK);
            button->click();
            EXPECT_EQ(driver().shown().last().text, text);
            EXPECT_EQ(driver().shown().last().title, Caption);
            EXPECT_TRUE(dialog.isVisible());
            EXPECT_TRUE(dialog.CmdOK->isEnabled());
            EXPECT_TRUE(dialog.CmdCancel->isEnabled());
            EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        }
        driver().answer(forms::vbOK);
        // Emits the label's signal directly, in place of a mouse click on it.
        Q_EMIT dialog.lblNameOnly->Click();
        EXPECT_EQ(driver().shown().last().text,
                  none + QStringLiteral(", unable to view name of file..."));
        driver().answer(forms::vbOK);
        Q_EMIT dialog.lblSoundFile->Click();
        EXPECT_EQ(driver().shown().last().text,
                  none + QStringLiteral(", unable to view name of sound file..."));
    });
    // A refused OK must leave no trace in the registry, the INI file or the stored hook.
    EXPECT_TRUE(currentSaver().isEmpty());
    EXPECT_FALSE(settingsWritten());
    EXPECT_FALSE(storedChoices);
}

TEST_F(SaverSetupTest, TheShowInTheRegistryFillsTheTabs)
{
    // One show and what the dialog must make of it. `registry` is the path as stored and `path`
    // the one displayed; they differ where the drive letter is put in upper case.
    struct Case
    {
        const char *name;
        QString registry;
        QString file;
        QByteArray bytes;
        QString path;     // lblCurrentFile
        QString nameOnly; // lblNameOnly
        int interval;     // ComboInterval's entry
        bool random;
        bool keepIntervals;
        bool keepColours;
        Background background;
        long preview;
    };
    // The second show has an interval of 0 and its own times, and the list then stands at index 4,
    // 5 seconds. The third has a three-character file name: Lake.pxs loses its last four
    // characters to become Lake, but x.p has too few and gives an empty name. Its preview is the
    // colour from the file, not the program's custom colour.
    const Case cases[] = {
        {"lower-case drive, one colour", "c:\\Shows\\Lake.pxs", "Lake.pxs",
         lines(header(12, true) + colourSlide("a.jpg", 1) + colourSlide("b.jpg", 1)),
         "C:\\Shows\\Lake.pxs", "Lake", 11, true, false, false, Background::White,
         forms::RGB(255, 255, 255)},
        {"own times and mixed colours", "C:\\Shows\\Mixed.pxs", "Mixed.pxs",
         lines(header(0, false, true) + colourSlide("a.jpg", 1, 0, 3) +
               colourSlide("b.jpg", 4, 0, 9)),
         "C:\\Shows\\Mixed.pxs", "Mixed", 4, false, true, true, Background::KeepStored,
         forms::RGB(0, 0, 0)},
        {"a custom colour, a name too short to cut", "C:\\Shows\\x.p", "x.p",
         lines(header(60) + colourSlide("a.jpg", 6, 0x00FF00) + colourSlide("b.jpg", 6, 0x00FF00)),
         "C:\\Shows\\x.p", "", 59, false, false, false, Background::Custom, 0x00FF00},
    };
    // These two come from the program and not from the show, so they must look the same for every
    // case.
    program.resumeLastDisplayed = true;
    program.passwordDelay = 3;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.file, c.bytes);
        setCurrentSaver(c.registry);
        open([&c](SaverSetup &dialog) {
            EXPECT_EQ(dialog.lblCurrentFile->text(), c.path);
            EXPECT_EQ(dialog.lblNameOnly->text(), c.nameOnly);
            EXPECT_EQ(dialog.ComboInterval->currentIndex(), c.interval);
            EXPECT_EQ(dialog.CheckRandom->isChecked(), c.random);
            // isHidden() asks about the control itself, while isVisible() would also be false
            // whenever the tab it sits on is not in front.
            EXPECT_EQ(!dialog.CheckKeepInt->isHidden(), c.keepIntervals);
            EXPECT_EQ(dialog.CheckKeepInt->isChecked(), c.keepIntervals);
            // The interval list is locked while the slides keep their own times, since one common
            // interval would have no effect then.
            EXPECT_EQ(dialog.ComboInterval->isEnabled(), !c.keepIntervals);
            EXPECT_EQ(!dialog.OptionKeepBC->isHidden(), c.keepColours);
            EXPECT_EQ(dialog.choices().background, c.background);
            EXPECT_EQ(dialog.previewColor(), c.preview);
            EXPECT_TRUE(dialog.CheckStartLast->isChecked());
            // Delay 3 is the index in the list, not a number of seconds; here it selects the entry
            // for 30 seconds.
            EXPECT_EQ(dialog.ComboPassDelay->currentText(), QStringLiteral("30 Sec."));
            EXPECT_TRUE(dialog.showReadWhole());
            EXPECT_EQ(dialog.lblSoundFile->text(),
                      QStringLiteral("A sound file was not included with this screen saver "
                                     "package..."));
            EXPECT_FALSE(dialog.OptionYesSound->isEnabled());
        });
    }
}

TEST_F(SaverSetupTest, OKStoresEveryControlAndTheShowPlaysWithThem)
{
    // The show has a sound of its own, so the sound can be switched off.
    QStringList withSound = header(5);
    // Fields 2 and 3 turn the show's sound on and name its file. Without a sound the dialog
    // disables the sound option, as the test above shows.
    withSound[2] = QStringLiteral("1");
    withSound[3] = q(QStringLiteral("C:\\Shows\\tune.mid"));
    makeFile(QStringLiteral("c/Shows/tune.mid"), "MThd");
    const QString path =
        show("Trip.pxs", lines(withSound + colourSlide("a.jpg", 0) + colourSlide("b.jpg", 0)));
    setCurrentSaver(path);
    program.records.recentShows[0] = QStringLiteral("C:\\Shows\\Other.pxs");
    open([](SaverSetup &dialog) {
        // Every control gets a value that can be told apart afterwards: index 7 must come back as
        // 8 seconds, delay index 2 as the text 2, and Option2 as colour choice 1.
        dialog.ComboInterval->setCurrentIndex(7);
        dialog.CheckRandom->setChecked(true);
        dialog.CheckStartLast->setChecked(true);
        dialog.OptionNoSound->click();
        dialog.Option2->click();
        dialog.ComboPassDelay->setCurrentIndex(2);
        dialog.CmdOK->click();
        // OK has closed the dialog, so from here on it is asked for by name and the reference is
        // no longer used.
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("SaverSetup")));
    });
    EXPECT_TRUE(driver().shown().size() == 1) << "no message, only the dialog";
    EXPECT_EQ(currentSaver(), path);
    EXPECT_EQ(stored(QStringLiteral("ResumeLastDisplayed")), QStringLiteral("True"));
    EXPECT_EQ(stored(QStringLiteral("PasswordDelay")), QStringLiteral("2"));
    EXPECT_EQ(stored(QStringLiteral("LastSlideShow")), path);
    EXPECT_EQ(stored(QStringLiteral("ScreenSaverSound")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("RecentShow1")), path);
    EXPECT_EQ(stored(QStringLiteral("RecentShow2")), QStringLiteral("C:\\Shows\\Other.pxs"));
    ASSERT_TRUE(storedChoices);
    EXPECT_EQ(storedRecords.recentShows[0], path);
    // Only possible because SetUp put the screen saver's file in the system folder; OK then makes
    // it the current Windows screen saver.
    EXPECT_EQ(MainModule::GetScreenSaverName(), MainModule::OwnScreenSaverName);

    reread(path);
    EXPECT_EQ(ModuleSlides::Options.SlideInterval, 8);
    EXPECT_TRUE(ModuleSlides::Options.RandomSlides);
    EXPECT_FALSE(ModuleSlides::Options.UseSlideIntervals);
    // Both slides started with choice 0, so the 1 read back shows that OK applied the background
    // to every slide of the show.
    EXPECT_EQ(ModuleSlides::SlideColorIndex[0], 1);
    EXPECT_EQ(ModuleSlides::SlideColorIndex[1], 1);
}

TEST_F(SaverSetupTest, EachColourOptionPreviewsAndStoresItsColour)
{
    // Pairs an option, by its object name, with the colour it previews and the choice number
    // written to the slide.
    struct Case
    {
        const char *option;
        long preview;
        qint16 stored;
    };
    const Case cases[] = {
        {"Option1", forms::RGB(0, 0, 0), 0},  {"Option2", forms::RGB(255, 255, 255), 1},
        {"Option3", forms::vbButtonFace, 2},  {"Option4", forms::RGB(0, 0, 64), 3},
        {"Option5", forms::RGB(64, 0, 0), 4}, {"Option6", forms::RGB(64, 64, 64), 5},
        {"OptionCustomColor", 0x335577, 6},
    };
    // The same file is used for all the cases, and each save is the starting point of the next. It
    // begins with choice 3 and then goes through 0 to 6, so no case can pass on a value that was
    // already there.
    const QString path = show("Trip.pxs", lines(header(5) + colourSlide("a.jpg", 3)));
    setCurrentSaver(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.option);
        open([&c](SaverSetup &dialog) {
            auto *option = dialog.findChild<QRadioButton *>(QString::fromLatin1(c.option));
            // A failed assertion returns from the worker only. The dialog is then still open, and
            // open() closes it.
            ASSERT_NE(option, nullptr);
            option->click();
            EXPECT_EQ(dialog.previewColor(), c.preview);
            dialog.CmdOK->click();
        });
        reread(path);
        EXPECT_EQ(ModuleSlides::SlideColorIndex[0], c.stored);
        // Only the custom choice needs a colour value of its own; the other choices are told apart
        // by their number alone.
        if (c.stored == 6) {
            EXPECT_EQ(ModuleSlides::SlideColor[0], 0x335577);
        }
    }
}

TEST_F(SaverSetupTest, TheColourDialogChoosesTheCustomColour)
{
    const QString path = show("Trip.pxs", lines(header(5) + colourSlide("a.jpg", 3)));
    setCurrentSaver(path);
    open([this](SaverSetup &dialog) {
        // The slide has colour choice 3, and the options count from 1 where the choices count from
        // 0, so Option4 is the one selected.
        EXPECT_TRUE(dialog.Option4->isChecked());
        driver().chooseColor(0x123456);
        dialog.CmdBackground->click();
        EXPECT_EQ(driver().shown().last().name, QStringLiteral("Color"));
        EXPECT_EQ(driver().shown().last().helpContext, 960);
        EXPECT_TRUE(driver().shown().last().helpButton);
        // A colour picked in the dialog also moves the selection to the custom option, whichever
        // option was set before.
        EXPECT_TRUE(dialog.OptionCustomColor->isChecked());
        EXPECT_EQ(dialog.previewColor(), 0x123456);

        // The custom option itself shows the program's custom colour.
        dialog.OptionCustomColor->click();
        EXPECT_EQ(dialog.previewColor(), 0x335577);

        // Cancelled from the preview: still the custom option, the preview as it was.
        dialog.Option1->click();
        // The cancelled dialog still selects the custom option, but the preview keeps the black
        // that Option1 had just set.
        driver().answer(forms::vbCancel);
        Q_EMIT dialog.lblColor->Click();
        EXPECT_TRUE(dialog.OptionCustomColor->isChecked());
        EXPECT_EQ(dialog.previewColor(), forms::RGB(0, 0, 0));

        // Picks a second colour different from all those before, so the value read from the file
        // can only come from this last choice.
        driver().chooseColor(0xABCDEF);
        dialog.CmdBackground->click();
        dialog.CmdOK->click();
    });
    reread(path);
    EXPECT_EQ(ModuleSlides::SlideColorIndex[0], 6);
    EXPECT_EQ(ModuleSlides::SlideColor[0], 0xABCDEF);
}

TEST_F(SaverSetupTest, KeepingTheShowsIntervalsLocksTheIntervalList)
{
    const QString path =
        show("Own.pxs", lines(header(5, false, true) + colourSlide("a.jpg", 0, 0, 3) +
                              colourSlide("b.jpg", 0, 0, 9)));
    setCurrentSaver(path);
    // Ticked: the show keeps its slides' own times. Unticked: the question, and Yes gives
    // every slide the interval chosen.
    open([this](SaverSetup &dialog) {
        ASSERT_TRUE(dialog.CheckKeepInt->isChecked());
        EXPECT_FALSE(dialog.ComboInterval->isEnabled());
        EXPECT_FALSE(dialog.Label2->isEnabled());
        EXPECT_FALSE(dialog.Image3->isEnabled());
        // Unticking releases the list together with its label and picture; the three must change
        // state as one.
        dialog.CheckKeepInt->click();
        EXPECT_TRUE(dialog.ComboInterval->isEnabled());
        EXPECT_TRUE(dialog.Label2->isEnabled());
        EXPECT_TRUE(dialog.Image3->isEnabled());
        // Index 19 is 20 seconds, which is neither the header's 5 nor one of the slides' own 3 and
        // 9. The value read back can therefore only be the new choice.
        dialog.ComboInterval->setCurrentIndex(19);
        // The question is asked because one interval is about to replace several. Yes clears the
        // flag for own times and stores the common interval.
        driver().answer(forms::vbYes);
        dialog.CmdOK->click();
    });
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("This screen saver file has more than one slide interval")));
    reread(path);
    EXPECT_FALSE(ModuleSlides::Options.UseSlideIntervals);
    EXPECT_EQ(ModuleSlides::Options.SlideInterval, 20);
}

TEST_F(SaverSetupTest, CancelEscapeAndTheCloseBoxStoreNothing)
{
    const QString path = show("Trip.pxs", lines(header(5) + colourSlide("a.jpg", 0)));
    setCurrentSaver(path);
    const QByteArray before = showBytes(path);
    // The three ways out a user has: the button, the Escape key, which Qt turns into reject(), and
    // closing the window.
    const std::pair<const char *, std::function<void(SaverSetup &)>> ways[] = {
        {"Cancel", [](SaverSetup &dialog) { dialog.CmdCancel->click(); }},
        {"Escape", [](SaverSetup &dialog) { dialog.reject(); }},
        {"close box", [](SaverSetup &dialog) { dialog.close(); }},
    };
    for (const auto &[name, leaveWay] : ways) {
        SCOPED_TRACE(name);
        // Clang before 16 cannot capture a structured binding in a lambda.
        const auto &leave = leaveWay;
        open([&leave](SaverSetup &dialog) {
            // Controls are changed before leaving, so that a way out which saved anyway would show
            // up in the show's bytes or in the INI file.
            dialog.ComboInterval->setCurrentIndex(30);
            dialog.CheckRandom->setChecked(true);
            dialog.CheckStartLast->setChecked(true);
            dialog.OptionNoSound->click();
            dialog.Option5->click();
            dialog.ComboPassDelay->setCurrentIndex(4);
            leave(dialog);
            EXPECT_FALSE(forms::isLoaded(QStringLiteral("SaverSetup")));
        });
        EXPECT_EQ(showBytes(path), before);
        EXPECT_FALSE(settingsWritten());
        EXPECT_EQ(currentSaver(), path);
        EXPECT_FALSE(storedChoices);
        // The Windows screen saver must not change either; only OK may set it.
        EXPECT_NE(MainModule::GetScreenSaverName(), MainModule::OwnScreenSaverName);
    }
}

TEST_F(SaverSetupTest, AFailedSaveIsReportedAndKeepsTheDialogOpen)
{
    struct Case
    {
        const char *name;
        // A function and not a ready path, because the cases need opposite states on disk. It runs
        // when its turn in the loop comes; had both run while the table was built, the second
        // would have removed the folder that the first relies on.
        std::function<QString()> arrange; // the show's path
        QString message;
    };
    const Case cases[] = {
        {"the settings file cannot be written",
         [this] {
             // A folder named PICTAVO.INI cannot be opened as a file, which makes the settings
             // write fail.
             QDir().mkpath(hostApp() + QStringLiteral("/PICTAVO.INI"));
             return show("Trip.pxs", lines(header(5) + slide("a.jpg")));
         },
         QStringLiteral("Unable to save the screen saver settings in:")},
        {"the show was cut short",
         [this] {
             // Removes the folder left by the first case. Otherwise the settings would fail again
             // and the message about the show would not be reached.
             QDir(hostApp() + QStringLiteral("/PICTAVO.INI")).removeRecursively();
             QByteArray cut = lines(header(5) + slide("a.jpg") + slide("b.jpg"));
             // Cuts the file three bytes into the last "b.jpg" field, so the second slide breaks
             // off in the middle of its name.
             cut.chop(cut.size() - cut.lastIndexOf("\"b.jpg\"") - 3);
             // The reader's message when the dialog loads.
             driver().answer(forms::vbOK);
             return show("Cut.pxs", cut);
         },
         QStringLiteral("The screen saver show could not be read completely")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.arrange();
        const QByteArray before = showBytes(path);
        setCurrentSaver(path);
        open([this, &c](SaverSetup &dialog) {
            // Chooses 3 seconds where the show has 5, so a rewrite of the file would be seen in
            // the comparison of its bytes below.
            dialog.ComboInterval->setCurrentIndex(2);
            // Queued only now, when the dialog has loaded. In the second case the answer queued by
            // arrange() has already gone to the reader's message.
            driver().answer(forms::vbOK);
            dialog.CmdOK->click();
            EXPECT_TRUE(driver().shown().last().text.startsWith(c.message))
                << driver().shown().last().text.toStdString();
            EXPECT_TRUE(dialog.isVisible());
            // After a failed save the user must be able to try again or cancel, so the buttons and
            // the mouse pointer go back to normal.
            EXPECT_TRUE(dialog.CmdOK->isEnabled());
            EXPECT_TRUE(dialog.CmdCancel->isEnabled());
            EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        });
        EXPECT_EQ(showBytes(path), before);
        EXPECT_FALSE(storedChoices);
        EXPECT_NE(MainModule::GetScreenSaverName(), MainModule::OwnScreenSaverName);
    }
}

TEST_F(SaverSetupTest, EditScreenSaverSavesAndStartsTheEditorCopy)
{
    LaunchRecorder recorder;
    makeFile(QStringLiteral("c/Pictavo/Pictavo"), "#!/bin/false\n");
    QFile::setPermissions(hostApp() + QStringLiteral("/Pictavo"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString path = show("My Trip.pxs", lines(header(5) + slide("a.jpg")));
    setCurrentSaver(path);
    // `answer` goes to the question and `launch` is the result the recorder gives for the start.
    // The last three say whether the settings were saved, a copy was started and the dialog stayed
    // open.
    struct Case
    {
        const char *name;
        int answer;
        win::DWORD launch;
        bool saved;
        bool started;
        bool open;
    };
    // The second case shows the order of the steps: the save comes before the start, so the
    // settings stay saved when the start fails, and the dialog remains open. Only a successful
    // start closes it.
    const Case cases[] = {
        {"Cancel", forms::vbCancel, win::ERROR_SUCCESS, false, false, true},
        {"the start fails", forms::vbOK, win::ERROR_FILE_NOT_FOUND, true, false, true},
        {"OK", forms::vbOK, win::ERROR_SUCCESS, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        recorder.failWith(c.launch);
        // Clears what an earlier case stored, in the INI file and in the hook, so both checks
        // after the dialog speak for this case alone.
        QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));
        storedChoices.reset();
        // The recorder goes on collecting through all the cases, so only the difference tells
        // whether this one started a copy.
        const qsizetype startsBefore = recorder.starts().size();
        open([this, &c](SaverSetup &dialog) {
            dialog.ComboInterval->setCurrentIndex(9);
            driver().answer(c.answer);
            // A failed start brings up a second message, after the question, and needs an answer
            // of its own.
            if (c.launch != win::ERROR_SUCCESS)
                driver().answer(forms::vbOK);
            dialog.CmdEditShow->click();
            EXPECT_EQ(forms::isLoaded(QStringLiteral("SaverSetup")), c.open);
        });
        const QList<forms::ShownWindow> &shown = driver().shown();
        // The question is the last window shown, or the last but one when the error message
        // follows it.
        const qsizetype question =
            c.launch == win::ERROR_SUCCESS ? shown.size() - 1 : shown.size() - 2;
        EXPECT_EQ(shown.at(question).text,
                  QStringLiteral("Pictavo will now start so that you can edit this screen saver."
                                 "\r\n\r\nNOTE:\r\n\r\nChanges to the current settings will be "
                                 "saved and the Screen Saver Settings dialog will be closed "
                                 "first..."));
        EXPECT_EQ(shown.at(question).buttons, forms::vbOKCancel);
        if (c.launch != win::ERROR_SUCCESS) {
            EXPECT_EQ(shown.last().text,
                      QStringLiteral("An error occurred while attempting to start program.\r\n\r\n"
                                     "Unable to edit slide show..."));
            EXPECT_EQ(shown.last().icon, forms::vbExclamation);
        }
        EXPECT_EQ(settingsWritten(), c.saved);
        EXPECT_EQ(storedChoices.has_value(), c.saved);
        EXPECT_EQ(recorder.starts().size() - startsBefore, c.started ? 1 : 0);
        if (c.started) {
            EXPECT_EQ(recorder.last().arguments, QStringList({QStringLiteral("/EDIT"), path}));
        }
        // The editor copy does not touch the Windows screen saver.
        EXPECT_NE(MainModule::GetScreenSaverName(), MainModule::OwnScreenSaverName);
    }
}

TEST_F(SaverSetupTest, SelectScreenSaverFileOpensTheLoadDialogWhichNamesTheShow)
{
    const QString path = show("Lake.pxs", lines(header(7) + colourSlide("a.jpg", 4)));
    // Plays the part of the load dialog: it finds the settings dialog already open, names the file
    // and then fills the controls from the show. `path` is captured by value because onSelect, a
    // member, outlives the local variable.
    onSelect = [path] {
        SaverSetup &dialog = forms::Form<SaverSetup>::get();
        dialog.setFile(path);
        dialog.fill(*ModuleSlides::LoadSaverSlideShow(path));
    };
    open([this, &path](SaverSetup &dialog) {
        forms::setMousePointer(forms::vbHourglass);
        dialog.CmdSelectFile->click();
        EXPECT_EQ(selectCalls, 0) << "a busy program drops the click";
        forms::setMousePointer(forms::vbDefault);
        dialog.CmdSelectFile->click();
        EXPECT_EQ(selectCalls, 1);
        EXPECT_EQ(dialog.lblCurrentFile->text(), path);
        EXPECT_EQ(dialog.lblNameOnly->text(), QStringLiteral("Lake"));
        // The header's 7 seconds are index 6, and the slide's colour choice 4 is Option5, so the
        // controls were filled from the newly selected show.
        EXPECT_EQ(dialog.ComboInterval->currentIndex(), 6);
        EXPECT_TRUE(dialog.Option5->isChecked());
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        dialog.CmdOK->click();
    });
    // Only OK stores the show in the registry.
    EXPECT_EQ(currentSaver(), path);
}

TEST_F(SaverSetupTest, InformationLabelsAndTheAboutBox)
{
    const QString path = show("Lake.pxs", lines(header(7) + slide("a.jpg")));
    setCurrentSaver(path);
    open([this, &path](SaverSetup &dialog) {
        // All four labels lead to the same about box, hence four calls to the hook.
        for (forms::Label *about : {dialog.Image1, dialog.Label4, dialog.Label5, dialog.lblVersion})
            Q_EMIT about->Click();
        EXPECT_EQ(aboutCalls, 4);
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

        driver().answer(forms::vbOK);
        Q_EMIT dialog.lblCurrentFile->Click();
        // The show brings no description, and the message then says (None) instead of leaving the
        // heading with nothing below it.
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("Current screen saver file:\r\n\r\n") + path +
                      QStringLiteral("\r\n\r\nDescription:\r\n\r\n(None)"));
        EXPECT_EQ(driver().shown().last().title, Caption);
        driver().answer(forms::vbOK);
        Q_EMIT dialog.lblSoundFile->Click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("Current sound file:\r\n\r\nA sound file was not included with "
                                 "this screen saver package..."));
        // Empties the label to reach the other message. With text in it, the label's text is shown
        // under a heading; without, a fixed sentence is shown instead.
        dialog.lblSoundFile->clear();
        driver().answer(forms::vbOK);
        Q_EMIT dialog.lblSoundFile->Click();
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("The selected screen saver did not come with a sound file..."));
    });
}

TEST_F(SaverSetupTest, ThePasswordDelayAndThePasswordItself)
{
    const QString path = show("Lake.pxs", lines(header(7) + slide("a.jpg")));
    setCurrentSaver(path);
    // Index 4 is the last of the five delays. It also stays set for the second dialog below, where
    // Windows NT must override it.
    program.passwordDelay = 4;
    open([this](SaverSetup &dialog) {
        EXPECT_EQ(dialog.ComboPassDelay->count(), 5);
        EXPECT_EQ(dialog.ComboPassDelay->currentText(), QStringLiteral("1 Min."));
        // The password dialog is modal inside the settings dialog, so its worker has to be queued
        // before the button that opens it is clicked.
        driver().work<forms::ScreenSaverPasswordChangeDlg>(
            [](forms::ScreenSaverPasswordChangeDlg &change) {
                change.txtNewPassword->setText(QStringLiteral("sesame"));
                change.txtConfirmPassword->setText(QStringLiteral("sesame"));
                change.CmdOK->click();
            });
        dialog.CmdPassChange->click();
        EXPECT_EQ(MainModule::ApiResult, 0);
        dialog.ComboPassDelay->setCurrentIndex(1);
        dialog.CmdOK->click();
    });
    // The password is set by its own dialog, while the delay reaches the INI file only with OK.
    EXPECT_TRUE(platform::machine::hasScreenSaverPassword());
    EXPECT_TRUE(platform::machine::verifyScreenSaverPassword(QStringLiteral("sesame")));
    EXPECT_EQ(stored(QStringLiteral("PasswordDelay")), QStringLiteral("1"));

    // Windows NT keeps its own password: the delay is None and fixed, and OK stores 0.
    MainModule::PlatformId = 2;
    open([](SaverSetup &dialog) {
        // The program still supplies delay 4, so both None here and the stored 0 come from the
        // platform and not from the settings.
        EXPECT_EQ(dialog.ComboPassDelay->currentText(), QStringLiteral("None"));
        EXPECT_FALSE(dialog.ComboPassDelay->isEnabled());
        EXPECT_FALSE(dialog.lblPassMsg->isEnabled());
        EXPECT_FALSE(dialog.CmdPassChange->isEnabled());
        EXPECT_EQ(dialog.lblPasswordTab->toolTip(),
                  QStringLiteral("Password (Use Windows NT to change your password)"));
        dialog.CmdOK->click();
    });
    EXPECT_EQ(stored(QStringLiteral("PasswordDelay")), QStringLiteral("0"));
}
