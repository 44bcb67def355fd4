#include "KitFixture.h"
#include "MediaRecorder.h"
#include "ShowFiles.h"

#include "Controls.h"
#include "DirListBox.h"
#include "Forms.h"
#include "FullViewFrm.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleStartup.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureBoxGdi.h"
#include "Process.h"
#include "Registry.h"
#include "SaverSetup.h"
#include "ScreenSaverPassword.h"
#include "SoundDevices.h"
#include "SystemInfo.h"
#include "Timer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using MainModuleStartup::Outcome;
using namespace showfiles;

// The screen saver settings as the program runs them: started with /C, the show chosen in the
// Load Slide Show dialog, the options set and stored by OK; then the screen saver itself
// (SCRNSAVE <show>) in a new run of the program, which plays the show as chosen.
class SaverSetupProgramTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        platform::sounddevices::setWaveOutputPresent(true);
        // A program that has run here before, from this folder: no registry notice.
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("EXEPath"), MainModule::AppPath);
        rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                        QStringLiteral("ProgramRun"), QStringLiteral("1"));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"}) {
            QImage picture(8, 6, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            ASSERT_TRUE(picture.save(makeFile(QStringLiteral("c/Pics/") + name)));
        }
        makeFile(QStringLiteral("c/Sounds/tune.mp3"), "ID3");
        QStringList show = header30();
        show[2] = QStringLiteral("1");
        show[3] = q(QStringLiteral("C:\\Sounds\\tune.mp3"));
        for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
            show += slide(QStringLiteral("C:\\Pics\\") + name);
        makeFile(QStringLiteral("c/Shows/Trip.pxs"), lines(show));
        // A screen saver password is in force, so the password delay counts.
        ASSERT_TRUE(platform::machine::setScreenSaverPassword(QStringLiteral("pw")));
    }

    void TearDown() override
    {
        nextRun();
        platform::process::setArguments(QStringList());
        platform::sounddevices::setWaveOutputPresent(std::nullopt);
        KitTest::TearDown();
    }

    Outcome start(const QStringList &arguments)
    {
        platform::process::setArguments(arguments);
        return MainModuleStartup::Main();
    }

    // Each start is a fresh process.
    static void nextRun()
    {
        forms::unloadAll();
        MainModuleStartup::reset();
        MainModule::resetSettings();
        MainModule::resetStartupState();
        ModuleSlides::reset();
    }
};

TEST_F(SaverSetupProgramTest, TheSettingsChosenPlayInTheScreenSaverShow)
{
    const QString trip = QStringLiteral("C:\\Shows\\Trip.pxs");
    struct Case
    {
        const char *name;
        int interval; // ComboInterval's entry
        bool random;
        bool resume;
        bool sound;
        long colour; // chosen through the colour dialog, or white
        int delay;   // ComboPassDelay's entry
        // What the screen saver show then does.
        int slideTimer;
        qint16 firstSlide;
        int passwordTimer;
    };
    const Case cases[] = {
        {"8 s, random, resumed, silent, white, 30 s", 7, true, true, false, -1, 3, 8000, 2, 30000},
        {"1 s, in order, from the start, sound, a custom colour, no delay", 0, false, false, true,
         0x204060, 0, 1000, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MediaRecorder media;
        driver().work<SaverSetup>([this, &c, &trip](SaverSetup &dialog) {
            driver().work<LoadSlideFile>([](LoadSlideFile &load) {
                load.Dir1->setPath(QStringLiteral("C:\\Shows"));
                load.CmdOK_Click();
            });
            dialog.CmdSelectFile->click();
            EXPECT_EQ(dialog.lblCurrentFile->text(), trip);
            EXPECT_EQ(dialog.lblNameOnly->text(), QStringLiteral("Trip"));
            EXPECT_EQ(dialog.lblSoundFile->text(), QStringLiteral("C:\\Sounds\\tune.mp3"));

            dialog.ComboInterval->setCurrentIndex(c.interval);
            dialog.CheckRandom->setChecked(c.random);
            dialog.CheckStartLast->setChecked(c.resume);
            (c.sound ? dialog.OptionYesSound : dialog.OptionNoSound)->click();
            if (c.colour < 0) {
                dialog.Option2->click();
            } else {
                driver().chooseColor(c.colour);
                dialog.CmdBackground->click();
            }
            dialog.ComboPassDelay->setCurrentIndex(c.delay);
            // The suite's own screen saver file is not installed here.
            driver().answer(forms::vbOK);
            dialog.CmdOK->click();
        });
        EXPECT_EQ(start({QStringLiteral("/C")}), Outcome::Ended);
        EXPECT_EQ(rt::GetSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"),
                                 QStringLiteral("CurrentSaver")),
                  trip);
        ModuleINI::LoadIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));
        EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("RecentShow1")),
                  trip);
        // The screen saver stopped at the third slide the last time it ran.
        ModuleINI::SetIniValue(QStringLiteral("Viewer"), QStringLiteral("ImageLastDisplayed"),
                               QStringLiteral("2"));
        ModuleINI::SaveIniFile(MainModule::AppPath + QStringLiteral("PICTAVO.INI"));

        nextRun();
        media.log().clear();
        ASSERT_EQ(start({QStringLiteral("SCRNSAVE"), trip}), Outcome::ShowPlaying);
        FullViewFrm *show = forms::Form<FullViewFrm>::find();
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->windowTitle(), FullViewFrm::SaverCaption);
        EXPECT_EQ(show->SlideTimer->interval(), c.slideTimer);
        EXPECT_EQ(ModuleSlides::Options.RandomSlides, c.random);
        EXPECT_EQ(show->CurrentSlide, c.firstSlide);
        EXPECT_EQ(show->picBackground->BackColor(),
                  c.colour < 0 ? forms::RGB(255, 255, 255) : c.colour);
        EXPECT_EQ(show->TimerPass->isEnabled(), c.passwordTimer != 0);
        EXPECT_EQ(show->TimerPass->interval(), c.passwordTimer);
        EXPECT_EQ(media.log().filter(QStringLiteral("tune.mp3")).isEmpty(), !c.sound)
            << media.log().join(u'\n').toStdString();
        // Without a delay the password is asked at once when the show is put away.
        if (c.passwordTimer == 0)
            driver().work<forms::ScreenSaverPasswordDlg>([](forms::ScreenSaverPasswordDlg &box) {
                box.txtPassword->setText(QStringLiteral("pw"));
                box.CmdOK->click();
            });
        nextRun();
        QFile::remove(hostApp() + QStringLiteral("/PICTAVO.INI"));
    }
}
