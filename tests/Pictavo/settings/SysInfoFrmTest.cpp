/*
 * Checks the rows of the system information dialog against made-up machine facts, device flags and
 * /proc contents. The dialog reads these while it loads, so each test puts them in place before
 * Form::get(), and the looping tests unload the form so that the next case is read afresh. The
 * later tests also click a label and two buttons and follow the message boxes that result.
 */
#include "KitFixture.h"
#include "LaunchRecorder.h"

#include "Controls.h"
#include "Forms.h"
#include "MachineSummary.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "ModuleIO.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SysInfoFrm.h"
#include "SystemInfo.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

class SysInfoFrmTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    }

    // Starts from the current facts and replaces only the display and memory figures. The free
    // physical memory of 1000 bytes and the free page file of 0 are chosen to lie below one
    // kilobyte.
    static void setMachine(int bitsPerPixel, quint64 totalPhysical)
    {
        platform::machine::Facts facts = platform::machine::facts();
        facts.bitsPerPixel = bitsPerPixel;
        facts.screenSize = QSize(1280, 1024);
        platform::machine::MemoryFigures memory;
        memory.totalPhysical = totalPhysical;
        memory.availablePhysical = 1000;
        // The cast on the first factor keeps the whole product in 64 bits. It comes to
        // 6,442,450,944 bytes, above the 32-bit limit of 4,294,967,295, and is shown as 6,291,456
        // KB.
        memory.totalPageFile = quint64(6) * 1024 * 1024 * 1024;
        memory.availablePageFile = 0;
        facts.memory = memory;
        platform::machine::setFacts(facts);
    }
};

TEST_F(SysInfoFrmTest, DisplayAndMemoryRows)
{
    struct Case
    {
        int bits;
        const char *colors;
        bool note;
    };
    // Depths of 4 and 8 bits share the 256-color text, and they are the two that bring up the
    // note.
    const QList<Case> cases = {{8, "256 (8 bit color)", true},
                               {4, "256 (8 bit color)", true},
                               {16, "64,000 (16 bit, High Color)", false},
                               {24, "16 million (24 bit, True Color)", false},
                               {32, "> 16 million (32 bit or higher)", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        setMachine(c.bits, quint64(64) * 1024 * 1024);
        SysInfoFrm &dialog = forms::Form<SysInfoFrm>::get();
        EXPECT_EQ(dialog.lblColors->text(), QString::fromUtf8(c.colors));
        // The dialog is loaded but not shown, so isVisible() would be false in every case;
        // isVisibleTo() tells whether the label would appear along with its dialog.
        EXPECT_EQ(dialog.lblNote->isVisibleTo(&dialog), c.note);
        EXPECT_EQ(dialog.lblNoteMsg->isVisibleTo(&dialog), c.note);
        EXPECT_EQ(dialog.lblWidth->text(), QStringLiteral("1280 pixels"));
        EXPECT_EQ(dialog.lblHeight->text(), QStringLiteral("1024 pixels"));
        // 64 * 1024 * 1024 bytes divided by 1024 gives 65,536, with a separator between the
        // thousands.
        EXPECT_EQ(dialog.lblTP->text(), QStringLiteral("65,536 KB"));
        // Below a kilobyte, and nothing at all, there is no figure to show.
        EXPECT_EQ(dialog.lblAP->text(), QStringLiteral("Unknown"));
        EXPECT_EQ(dialog.lblAV->text(), QStringLiteral("Unknown"));
        // Figures beyond the old 32-bit counts show in full.
        EXPECT_EQ(dialog.lblTV->text(), QStringLiteral("6,291,456 KB"));
        // Without unloading, the next get() would return this same dialog with the rows of the old
        // facts.
        forms::Form<SysInfoFrm>::unload();
    }
}

TEST_F(SysInfoFrmTest, DeviceRowsFollowTheStartUpChecks)
{
    // Three bits give eight masks, which cover every combination of the flags. Mask 5, for
    // example, expects Yes for wave, No for MIDI and Yes for CD audio, so a label tied to the
    // wrong flag is caught.
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE(mask);
        MainModule::HasWaveDevice = mask & 1;
        MainModule::HasMidiDevice = mask & 2;
        MainModule::HasCdAudio = mask & 4;
        SysInfoFrm &dialog = forms::Form<SysInfoFrm>::get();
        const auto yesNo = [](bool on) {
            return on ? QStringLiteral("Yes") : QStringLiteral("No");
        };
        EXPECT_EQ(dialog.lblWaveAudio->text(), yesNo(mask & 1));
        EXPECT_EQ(dialog.lblMIDI->text(), yesNo(mask & 2));
        EXPECT_EQ(dialog.lblCDAudio->text(), yesNo(mask & 4));
        forms::Form<SysInfoFrm>::unload();
    }
}

TEST_F(SysInfoFrmTest, TheMachineListAndTheTemporaryFolder)
{
    // Supplies fixed text in place of the real /proc files. The two processor blocks with the same
    // model become one line ending in "(2 processors)", and any other path reads as empty.
    platform::machine::setProcReader([](const QString &path) {
        if (path == u"/proc/cpuinfo")
            return QStringLiteral("processor\t: 0\nmodel name\t: Test CPU 3000\n\n"
                                  "processor\t: 1\nmodel name\t: Test CPU 3000\n");
        if (path == u"/proc/asound/cards")
            return QStringLiteral(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                  "                      HDA Intel PCH at 0xf7f10000 irq 32\n");
        return QString();
    });
    SysInfoFrm &dialog = forms::Form<SysInfoFrm>::get();
    // The list was filled during get(), so the replaced reader can be dropped at once and does not
    // carry over into other tests.
    platform::machine::setProcReader({});
    QStringList lines;
    for (int i = 0; i < dialog.lstMachine->count(); ++i)
        lines << dialog.lstMachine->item(i)->text();
    // value(0) yields an empty string for an empty list, so a missing row fails the comparison
    // instead of breaking the test.
    EXPECT_EQ(lines.value(0), QStringLiteral("Processor: Test CPU 3000 (2 processors)"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Sound: HDA Intel PCH")));
    // Only the start of the line is compared, because what follows is not fixed by this test.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
        return line.startsWith(u"Drive C: fixed, ");
    }));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const QString &line) { return line.startsWith(u"Qt: "); }));

    const QString temp = ModuleIO::GetTempFolder();
    EXPECT_EQ(dialog.lblTempDir->text(), temp);
    driver().answer(forms::vbOK);
    // The signal is emitted directly, as a click on the label would do, and the box must then give
    // the whole path.
    Q_EMIT dialog.lblTempDir->Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("Complete path to your temporary files folder:\r\n\r\n") + temp);
}

TEST_F(SysInfoFrmTest, TheMultimediaButtonReportsAFailureTheDisplayButtonDoesNot)
{
    LaunchRecorder recorder;
    SysInfoFrm &dialog = forms::Form<SysInfoFrm>::get();
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    // Both buttons meet the same failing start. No answer is queued yet, since this one is
    // expected to open no box.
    dialog.CmdSettings->click();
    EXPECT_TRUE(driver().shown().isEmpty());
    driver().answer(forms::vbOK);
    dialog.CmdMultimedia->click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("An error occurred while trying to open the multimedia properties "
                             "dialog..."));
}
