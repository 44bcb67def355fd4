/*
 * Feeds the start-up detection functions of MainModule an invented machine and reads back the
 * module-wide variables they fill in. A test first sets the machine facts, device overrides,
 * window captions or drive list, then calls one detection function, then compares. The order
 * matters, because detection works from the settings in force at the moment of the call. Where a
 * message box is expected, its answer is queued beforehand and the recorded box is examined
 * afterwards.
 */
#include "KitFixture.h"

#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleState.h"
#include "MsgBox.h"
#include "SoundDevices.h"
#include "SystemInfo.h"
#include "WindowFinder.h"

class MainModuleChecksTest : public KitTest
{
protected:
    // The title has to be in place before a display check runs, since the refusal message begins
    // with it: "Pictavo requires at least 256 colors".
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
    }

    // Drops both device overrides before the base class cleans up, so that a forced answer does
    // not leak into the next test.
    void TearDown() override
    {
        platform::sounddevices::setWaveOutputPresent(std::nullopt);
        platform::sounddevices::setMidiSynthesiserPresent(std::nullopt);
        KitTest::TearDown();
    }

    // Starts from the Windows 98 facts and replaces the colour depth alone, so a display test
    // differs from another in bits per pixel and nothing else.
    static void display(int bitsPerPixel)
    {
        platform::machine::Facts facts = platform::machine::Facts::windows98();
        facts.bitsPerPixel = bitsPerPixel;
        platform::machine::setFacts(facts);
    }
};

// The flag needs both an NT platform (2) and an old version: NT 4 gives false, NT 3.51 gives true,
// and the Windows 95 family (1) gives false.
TEST_F(MainModuleChecksTest, TheVersionTellsOldWindowsNTApart)
{
    struct Case
    {
        platform::machine::Facts facts;
        qint32 platformId;
        bool oldNT;
    };
    // Built from the NT 4 facts, so the platform stays 2 and the version number by itself must
    // turn the flag on.
    platform::machine::Facts nt351 = platform::machine::Facts::windowsNT4();
    nt351.majorVersion = 3;
    nt351.minorVersion = 51;
    const QList<Case> cases = {{platform::machine::Facts::windows95(), 1, false},
                               {platform::machine::Facts::windows98(), 1, false},
                               {platform::machine::Facts::windowsNT4(), 2, false},
                               {nt351, 2, true}};
    for (const Case &c : cases) {
        platform::machine::setFacts(c.facts);
        MainModule::DetectWindowsVersion();
        EXPECT_EQ(MainModule::PlatformId, c.platformId);
        EXPECT_EQ(MainModule::OldWindowsNT, c.oldNT);
    }
}

// The function answers whether the window is absent, so true means that nothing was found.
TEST_F(MainModuleChecksTest, AWindowIsFoundByItsExactCaption)
{
    const QString caption = QStringLiteral("Pictavo - [Screen Saver Settings]");
    EXPECT_TRUE(MainModule::IsWindowAbsent(caption));
    auto registration = platform::windowfinder::registerCaption(caption);
    EXPECT_FALSE(MainModule::IsWindowAbsent(caption));
    // The comparison is case-sensitive: the same caption in capitals counts as another window.
    EXPECT_TRUE(MainModule::IsWindowAbsent(caption.toUpper()));
    // The caption is known for as long as the registration is held; releasing it makes the window
    // absent again.
    registration.release();
    EXPECT_TRUE(MainModule::IsWindowAbsent(caption));
}

TEST_F(MainModuleChecksTest, DevicesFollowTheMachine)
{
    // The synthesiser is an optional package: both machines are set here, so the outcome does
    // not depend on whether this one has it.
    const struct
    {
        // The first two fields are the simulated hardware, the last two the expected flags. MIDI
        // needs both: a synthesiser without a wave output, as in the first case, counts as no MIDI
        // device.
        bool wave;
        bool synthesiser;
        bool hasWave;
        bool hasMidi;
    } cases[] = {
        {false, true, false, false},
        {true, false, true, false},
        {true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << ", synthesiser " << c.synthesiser);
        platform::sounddevices::setWaveOutputPresent(c.wave);
        platform::sounddevices::setMidiSynthesiserPresent(c.synthesiser);
        QString cdRom;
        MainModule::DetectMultimediaDevices(cdRom);
        EXPECT_EQ(MainModule::HasWaveDevice, c.hasWave);
        EXPECT_EQ(MainModule::HasMidiDevice, c.hasMidi);
        EXPECT_FALSE(MainModule::HasCdAudio);
        EXPECT_TRUE(cdRom.isEmpty());
    }
}

// The argument is read as well as written: an empty string is filled with the drive found, while a
// letter already chosen is kept.
TEST_F(MainModuleChecksTest, ACdRomDriveIsTakenOnlyWhenNoneIsSet)
{
    // Creating a file also creates the cd folder that drive E: is mapped to below.
    makeFile(QStringLiteral("cd/readme.txt"));
    // Entries have the form letter=folder:kind, separated by semicolons. The variable must be set
    // before reinitialise(), so that the new drives are known when detection runs.
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed;E=%2:cdrom")
                                  .arg(hostC(), base() + QStringLiteral("/cd"))
                                  .toLocal8Bit());
    reinitialise();

    QString empty;
    MainModule::DetectMultimediaDevices(empty);
    EXPECT_TRUE(MainModule::HasCdAudio);
    EXPECT_EQ(empty, "E:");

    // C: is a fixed disk in the list above and still survives, so a preset value is not checked
    // against the kind of drive.
    QString chosen = QStringLiteral("C:");
    MainModule::DetectMultimediaDevices(chosen);
    EXPECT_EQ(chosen, "C:");
}

// Four bits per pixel give 16 colours, below the 256 that are needed.
TEST_F(MainModuleChecksTest, FewerThan256ColoursRefuseToStart)
{
    display(4);
    // Queued before the call, because the box opens and must be answered while the check is still
    // running.
    driver().answer(forms::vbOK);
    EXPECT_EQ(MainModule::CheckDisplayColors(true, false), MainModule::DisplayCheck::TooFewColors);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].text,
              "Pictavo requires at least 256 colors, unable to start program...");
    EXPECT_EQ(driver().shown()[0].helpContext, 1320);
    EXPECT_TRUE(driver().shown()[0].helpFile.endsWith("PICTAVO.HLP"));
}

// Eight bits per pixel are exactly 256 colours: enough to start, but worth a notice. Yes passes
// and offers the display settings, No passes without the offer, and Cancel reports that the notice
// is to be stopped.
TEST_F(MainModuleChecksTest, The256ColourNoticeAnswers)
{
    struct Case
    {
        int answer;
        MainModule::DisplayCheck result;
        bool offer;
    };
    display(8);
    const QList<Case> cases = {{forms::vbYes, MainModule::DisplayCheck::Passed, true},
                               {forms::vbNo, MainModule::DisplayCheck::Passed, false},
                               {forms::vbCancel, MainModule::DisplayCheck::NoticeStopped, false}};
    for (const Case &c : cases) {
        // A new driver for each case starts with an empty list of shown windows, which is why the
        // count below is 1 every time and not 1, 2, 3.
        forms::DialogDriver answers;
        answers.answer(c.answer);
        EXPECT_EQ(MainModule::CheckDisplayColors(true, false), c.result);
        EXPECT_TRUE(MainModule::Mode256Colors);
        EXPECT_EQ(MainModule::OfferDisplaySettings, c.offer);
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_TRUE(answers.shown()[0].text.startsWith(
            "This computer appears to be running in 256 color mode.\r\n( Press \"Cancel\" to "
            "stop showing this message in the future. )\r\n\r\nNOTE: "));
        EXPECT_EQ(answers.shown()[0].buttons, forms::vbYesNoCancel);
    }
}

// The first argument says whether the notice is wanted, the second whether the screen saver is
// starting. With the notice turned off, even an 8-bit display leaves Mode256Colors false.
TEST_F(MainModuleChecksTest, The256ColourPrecautionsNeedTheNotice)
{
    display(8);
    EXPECT_EQ(MainModule::CheckDisplayColors(false, false), MainModule::DisplayCheck::Passed);
    EXPECT_FALSE(MainModule::Mode256Colors);

    // The screen saver starts without asking, but with the precautions.
    EXPECT_EQ(MainModule::CheckDisplayColors(true, true), MainModule::DisplayCheck::Passed);
    EXPECT_TRUE(MainModule::Mode256Colors);
    EXPECT_FALSE(MainModule::OfferDisplaySettings);
    EXPECT_TRUE(driver().shown().isEmpty());
}

// The measures are pixels times 15, the twips in a pixel at 96 dpi (1440 / 96). The frame comes to
// 2 * 4 * 15 = 120 twips, the caption to 285, and caption and menu together to 570.
TEST_F(MainModuleChecksTest, MetricsAreInTwips)
{
    display(24);
    EXPECT_EQ(MainModule::CheckDisplayColors(true, false), MainModule::DisplayCheck::Passed);
    EXPECT_EQ(MainModule::FrameWidth, 2 * 4 * 15);
    EXPECT_EQ(MainModule::FrameHeight, 2 * 4 * 15);
    EXPECT_EQ(MainModule::CaptionHeight, 19 * 15);
    EXPECT_EQ(MainModule::GetMenuCaptionHeight(), (19 + 19) * 15);
}
