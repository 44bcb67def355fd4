// The Slide Show Options dialog: what it shows of the show options, what OK stores (and when
// the show counts as changed), the sound file checks and the CD controls on a machine without
// a CD drive.

#include "FileDialogTest.h"

#include "MainModuleChecks.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "MainModuleSoundDialogs.h"
#include "MainModuleState.h"
#include "MediaRecorder.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "Pointer.h"
#include "SlideOptionsFrm.h"
#include "TabControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <QRadioButton>
#include <QSlider>
#include <functional>
#include <vector>

// Checks the slide show options dialog from three sides: what its controls show of the static
// options, what pressing OK leaves in those options, in the slide arrays and in PICTAVO.INI, and
// which messages it raises. SetUp gives the options known values and fills an editor whose
// callbacks read the fixture's own slides and path. A test sets options, queues answers for
// expected boxes, then calls open with the button presses; once open returns, it reads the
// results. Answers have to be queued before open, because the boxes appear while the dialog is up.
class SlideOptionsFrmTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        // These options are static and outlive a test, so the values that other tests here change
        // are put back. They are set after the base class's SetUp, so they hold whatever that one
        // leaves behind.
        MainModule::HasWaveDevice = true;
        MainModule::SoundMode = 0;
        MainModule::SoundFile.clear();
        MainModule::SlideInterval = 5;
        MainModule::PromptSavePXS = QStringLiteral("000");
        ModuleSlides::Options.UseSlideIntervals = false;
        ModuleSlides::ShowModified = false;
        // The callbacks read the members at the moment they are called. A test can therefore clear
        // slides or change showPath before open without setting the callbacks again.
        editor.viewList = [this] { return slides; };
        editor.showPath = [this] { return showPath; };
    }

    // Shows the dialog from the editor and lets `work` press its buttons.
    void open(std::function<void(SlideOptionsFrm &)> work)
    {
        // The dialog's work goes into the driver first and the box answers behind it, which is the
        // order in which the windows appear. This is also why shown()[0] is the dialog and
        // shown()[1] the first box in the tests below.
        driver().work<SlideOptionsFrm>(std::move(work));
        queueLater();
        SlideOptionsFrm::showFor(editor);
    }

    // Boxes the dialog shows, answered in order once the dialog itself has been queued.
    void answerLater(int answer)
    {
        // The answer is held back instead of going to the driver at once. Tests call this before
        // open, so it would otherwise stand ahead of the dialog's own work.
        m_later.push_back([this, answer] { driver().answer(answer); });
    }
    void inputLater(const QString &text)
    {
        m_later.push_back([this, text] { driver().input(text); });
    }
    void queueLater()
    {
        for (const auto &step : m_later)
            step();
        // Without this, a test that calls open several times would queue the answers of an earlier
        // round again.
        m_later.clear();
    }
    std::vector<std::function<void()>> m_later;

    // Reads the value back from the settings file, so a test can tell what OK wrote from what it
    // merely left in the static options. The value is copied out before the cache is cleared.
    static QString stored(const char *key)
    {
        ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
        const QString value =
            ModuleINI::GetIniValue(QStringLiteral("Viewer"), QString::fromLatin1(key));
        ModuleINI::ClearIniCache();
        return value;
    }

    // SetUp fills viewList and showPath. editSounds is left to the test that gets as far as
    // opening the sound editor.
    SlideOptionsFrm::Editor editor;
    QStringList slides{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")};
    QString showPath = QStringLiteral("C:\\Shows\\x.pxs");
};

// The index in ComboInterval is the number of seconds: 0 is no timer, 7 seconds is entry 7, and 61
// stands for the slides' own intervals. ComboCD works alike, with track 5 at index 5.
TEST_F(SlideOptionsFrmTest, OpensWithTheListsAndTheOptionsAsTheyStand)
{
    MainModule::SlideInterval = 7;
    MainModule::CDTrack = 5;
    // CheckLoopShow has the opposite sense of this flag, so false brings the box up ticked. That
    // in turn overrules the random order set on the next line.
    MainModule::LoopSlideShow = false;
    MainModule::RandomSlides = true;
    MainModule::EnableTransitions = false;
    MainModule::PromptSavePXS = QStringLiteral("011");
    SlideOptionsFrm &dialog = forms::Form<SlideOptionsFrm>::get();

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Slide Show Options"));
    ASSERT_EQ(dialog.ComboInterval->count(), SlideOptionsFrm::IntervalEntries);
    EXPECT_EQ(dialog.ComboInterval->itemText(0), QStringLiteral("No Timer"));
    EXPECT_EQ(dialog.ComboInterval->itemText(1), QStringLiteral("1 second"));
    EXPECT_EQ(dialog.ComboInterval->itemText(60), QStringLiteral("60 seconds"));
    EXPECT_EQ(dialog.ComboInterval->itemText(61), QStringLiteral("Slide Properties"));
    EXPECT_EQ(dialog.ComboInterval->currentIndex(), 7);
    ASSERT_EQ(dialog.ComboCD->count(), SlideOptionsFrm::TrackEntries);
    EXPECT_EQ(dialog.ComboCD->itemText(99), QStringLiteral("Track 99"));
    EXPECT_EQ(dialog.ComboCD->currentIndex(), 5);
    EXPECT_EQ(dialog.SSTab1->tab(), 0);
    // Playing once clears and greys the random order.
    EXPECT_TRUE(dialog.CheckLoopShow->isChecked());
    EXPECT_FALSE(dialog.CheckRandom->isChecked());
    EXPECT_FALSE(dialog.CheckRandom->isEnabled());
    EXPECT_FALSE(dialog.SliderTranSpeed->isEnabled());
    // The prompt boxes behind the arrow are hidden but keep their values.
    EXPECT_TRUE(dialog.CheckPromptUpdate->isHidden());
    // The last digit of 011 belongs to this box: in the OK test, ticking it alone turns 000 into
    // 001.
    EXPECT_TRUE(dialog.CheckPromptExit->isChecked());
    EXPECT_TRUE(dialog.Option1->isChecked());
    EXPECT_FALSE(dialog.txtWavFile->isEnabled());
    // Unloaded so that the next get loads the dialog anew and reads the options again. It then
    // shows entry 61 although SlideInterval is still 7, so the slides' own intervals take
    // precedence over the common one.
    forms::Form<SlideOptionsFrm>::unload();

    ModuleSlides::Options.UseSlideIntervals = true;
    EXPECT_EQ(forms::Form<SlideOptionsFrm>::get().ComboInterval->currentIndex(), 61);
}

TEST_F(SlideOptionsFrmTest, OkStoresTheOptionsAndWritesTheSettings)
{
    open([](SlideOptionsFrm &dialog) {
        dialog.CmdNoTimer->click();
        // A click toggles. The results expected below need the dialog to open with transitions off
        // and the loop box clear, and this fixture's SetUp sets neither option.
        dialog.CheckTransitions->click();
        dialog.SliderTranSpeed->setValue(6);
        dialog.CheckLoopShow->click(); // ticked: play once
        dialog.CheckPromptExit->setChecked(true);
        dialog.CmdOK->click();
    });
    EXPECT_FALSE(forms::Form<SlideOptionsFrm>::isLoaded());
    EXPECT_EQ(MainModule::SlideInterval, 0);
    EXPECT_FALSE(ModuleSlides::Options.UseSlideIntervals);
    EXPECT_TRUE(MainModule::EnableTransitions);
    EXPECT_EQ(MainModule::TransitionSpeed, 6);
    EXPECT_FALSE(MainModule::LoopSlideShow);
    EXPECT_EQ(MainModule::PromptSavePXS, QStringLiteral("001"));
    EXPECT_EQ(stored("SlideInterval"), QStringLiteral("0"));
    EXPECT_EQ(stored("PromptSavePXS"), QStringLiteral("001"));
    EXPECT_EQ(stored("LoopSlideShow"), QStringLiteral("False"));
    // OK also copies the editor's list into the slide arrays: the two names from viewList give a
    // count of 2, with b.jpg at index 1.
    EXPECT_EQ(ModuleSlides::SlideCount, 2);
    EXPECT_EQ(ModuleSlides::SlideFile[1], QStringLiteral("b.jpg"));
    EXPECT_TRUE(ModuleSlides::ShowModified);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(SlideOptionsFrmTest, TheShowIsChangedOnlyWhenAnOptionChanged)
{
    struct Case
    {
        const char *name;
        bool withSlides;
        bool changeSomething;
        bool modified;
    };
    // The order matters: the last case empties the slides member and nothing refills it, so a case
    // added after it would run without slides too.
    for (const Case &c : {Case{"unchanged", true, false, false}, Case{"changed", true, true, true},
                          Case{"no slides", false, true, false}}) {
        // The changed case leaves the flag set, which would make the case after it fail.
        ModuleSlides::ShowModified = false;
        if (!c.withSlides)
            slides.clear();
        open([&c](SlideOptionsFrm &dialog) {
            if (c.changeSomething)
                dialog.CheckShowFilenames->click();
            dialog.CmdOK->click();
        });
        EXPECT_EQ(ModuleSlides::ShowModified, c.modified) << c.name;
    }
}

TEST_F(SlideOptionsFrmTest, CancelAndEscapeStoreNothing)
{
    // The whole file is compared byte by byte, so a write of any setting would show, not just one
    // of the interval.
    const QByteArray before = readFile(hostApp() + QStringLiteral("/PICTAVO.INI"));
    open([](SlideOptionsFrm &dialog) {
        dialog.CmdNoTimer->click();
        dialog.CmdCancel->click();
    });
    open([](SlideOptionsFrm &dialog) {
        dialog.ComboInterval->setCurrentIndex(61);
        dialog.reject();
    });
    EXPECT_EQ(MainModule::SlideInterval, 5);
    EXPECT_FALSE(ModuleSlides::Options.UseSlideIntervals);
    EXPECT_EQ(readFile(hostApp() + QStringLiteral("/PICTAVO.INI")), before);
}

TEST_F(SlideOptionsFrmTest, ASoundFileThatIsAwayIsShownAndKept)
{
    // The show's music lies on a drive that is not there now.
    MainModule::SoundFile = QStringLiteral("A:\\Music\\theme.mid");
    // Mode 1 plays one sound file, and a name typed for it has to exist. The untouched name passes
    // even so: no answer is queued here, since no box is expected.
    for (qint16 mode : {qint16(0), qint16(1)}) {
        MainModule::SoundMode = mode;
        open([](SlideOptionsFrm &dialog) {
            EXPECT_EQ(dialog.txtWavFile->text(), QStringLiteral("A:\\Music\\theme.mid"));
            dialog.CmdOK->click();
        });
        EXPECT_EQ(MainModule::SoundFile, QStringLiteral("A:\\Music\\theme.mid")) << mode;
        EXPECT_EQ(MainModule::SoundMode, mode);
    }
    EXPECT_EQ(stored("SoundFile"), QStringLiteral("A:\\Music\\theme.mid"));
}

TEST_F(SlideOptionsFrmTest, OneSoundFileModeChecksTheName)
{
    file(QStringLiteral("Sounds/loud.AiFc"));
    file(QStringLiteral("Sounds/noext"));
    file(QStringLiteral("Sounds/x.au"));
    const QString missing = QStringLiteral("The specified sound file could not be found.\r\n\r\n"
                                           "Correct the filename or select \"No Sound\" and then "
                                           "try again...");
    const QString noExtension = QStringLiteral(
        "An extension, such as .WAV, was not found in the specified filename.\r\n\r\nSpecify a "
        "valid sound file type or select \"No Sound\" and then try again...");
    struct Case
    {
        QString text;
        QString message; // empty: accepted
    };
    // The order of the checks shows in x.wave, which does not exist either but gets the message
    // about the extension. The name loud.AiFc is accepted in mixed letters and with blanks around
    // it.
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("You need to specify the sound file to play or "
                                              "select \"No Sound\" and then try again...")},
        {QStringLiteral("C:\\Sounds\\noext"), noExtension},
        {QStringLiteral("C:\\Sounds\\x.wave"), noExtension},
        {QStringLiteral("C:\\Sounds\\gone.wav"), missing},
        {QStringLiteral(" C:\\Sounds\\loud.AiFc "), QString()},
        {QStringLiteral("C:\\Sounds\\x.au"), QString()},
    };
    for (const Case &c : cases) {
        MainModule::SoundMode = 0;
        if (!c.message.isEmpty())
            answerLater(forms::vbOK);
        open([&c](SlideOptionsFrm &dialog) {
            dialog.Option2->click();
            dialog.txtWavFile->setText(c.text);
            dialog.CmdOK->click();
            // An accepted OK unloads the form, so dialog may be used again only if it is still
            // loaded. A refused one stays open on the sound tab and has to be cancelled, or open
            // would not return.
            if (forms::Form<SlideOptionsFrm>::isLoaded()) {
                EXPECT_EQ(dialog.SSTab1->tab(), 2);
                dialog.CmdCancel->click();
            }
        });
        if (c.message.isEmpty()) {
            EXPECT_EQ(MainModule::SoundMode, 1) << c.text.toStdString();
            EXPECT_EQ(MainModule::SoundFile, c.text.trimmed());
        } else {
            EXPECT_EQ(driver().shown().last().text, c.message) << c.text.toStdString();
            EXPECT_EQ(MainModule::SoundMode, 0);
        }
    }
}

TEST_F(SlideOptionsFrmTest, WithoutAWaveDeviceOnlySeveralSoundsCanBeChosen)
{
    MainModule::HasWaveDevice = false;
    // The stored mode asks for a sound file, which cannot be played without the device. The dialog
    // falls back to no sound, and OK stores that as mode 0.
    MainModule::SoundMode = 1;
    open([](SlideOptionsFrm &dialog) {
        EXPECT_EQ(dialog.lblSoundTab->text(), QStringLiteral("Sound Options: (Disabled)"));
        EXPECT_TRUE(dialog.Option1->isChecked());
        EXPECT_FALSE(dialog.Option2->isEnabled());
        EXPECT_TRUE(dialog.Option4->isEnabled());
        dialog.CmdOK->click();
    });
    EXPECT_EQ(MainModule::SoundMode, 0);
}

TEST_F(SlideOptionsFrmTest, CdControlsWithoutADiscSayWhatIsMissing)
{
    MediaRecorder media;
    MainModule::CdRomDriveLetter = QStringLiteral("E:");
    MainModule::SoundMode = 2;
    // One answer for each of the three CD buttons pressed below.
    answerLater(forms::vbOK);
    answerLater(forms::vbOK);
    answerLater(forms::vbOK);
    open([](SlideOptionsFrm &dialog) {
        EXPECT_TRUE(dialog.CmdPlay->isEnabled());
        dialog.CmdPlay->click();
        dialog.CmdStop->click();
        dialog.CmdOpenCD->click(); // the media interface reports no CD device itself
        EXPECT_FALSE(dialog.cdPlaying());
        dialog.CmdOK->click();
    });
    const QList<forms::ShownWindow> &shown = driver().shown();
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[1].text,
              QStringLiteral("Insert an Audio CD into drive E: and then try again..."));
    EXPECT_EQ(shown[2].text, QStringLiteral("A CD-ROM is not playing, nothing to stop..."));
    EXPECT_EQ(MainModule::SoundMode, 2);
}

TEST_F(SlideOptionsFrmTest, EditSoundsNeedsSlidesAndChoosesSeveralSoundsAfterOk)
{
    slides.clear();
    showPath = MainModule::UntitledShow;
    answerLater(forms::vbOK);
    open([](SlideOptionsFrm &dialog) {
        dialog.CmdEditSounds->click();
        EXPECT_FALSE(dialog.Option4->isChecked());
        dialog.CmdCancel->click();
    });
    EXPECT_EQ(driver().shown()[1].text,
              QStringLiteral("A slide show has not been loaded or created, unable to edit "
                             "sounds..."));

    // The path is still that of an untitled show, so having a slide is enough to edit sounds.
    slides = {QStringLiteral("a.jpg")};
    bool opened = false;
    // True stands for a sound editor left by OK, after which the dialog picks Option4, stored as
    // mode 3.
    editor.editSounds = [&opened] {
        opened = true;
        return true;
    };
    open([](SlideOptionsFrm &dialog) {
        dialog.CmdEditSounds->click();
        EXPECT_TRUE(dialog.Option4->isChecked());
        EXPECT_TRUE(dialog.CheckLoopSound->isEnabled());
        dialog.CmdOK->click();
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(MainModule::SoundMode, 3);
}

TEST_F(SlideOptionsFrmTest, ADroppedFileMustBeASound)
{
    answerLater(forms::vbOK);
    open([](SlideOptionsFrm &dialog) {
        dialog.Option2->click();
        dialog.txtWavFile->setText(QStringLiteral("C:\\old.wav"));
        dialog.txtWavFile_Drop({QStringLiteral("C:\\notes.txt")});
        EXPECT_EQ(dialog.txtWavFile->text(), QStringLiteral("C:\\old.wav"));
        // Of several dropped files the first is taken, and its extension may be in capitals. Only
        // the text file before it raises a box, so one answer is enough.
        dialog.txtWavFile_Drop({QStringLiteral("C:\\b.MID"), QStringLiteral("C:\\c.wav")});
        EXPECT_EQ(dialog.txtWavFile->text(), QStringLiteral("C:\\b.MID"));
        dialog.CmdCancel->click();
    });
    EXPECT_EQ(driver().shown()[1].text,
              QStringLiteral("The file that was dropped into the text box is not a valid sound "
                             "file."));
}

