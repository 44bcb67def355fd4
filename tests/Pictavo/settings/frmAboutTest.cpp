/*
 * Checks the About box: its texts and links, the two timers, the greeting sound of an add-on set,
 * the hover look of the links and how the box closes. Timers are fired by hand and mouse moves are
 * sent as events, so nothing waits for real time or a real pointer. MediaRecorder and
 * LaunchRecorder log the sound and browser calls. What the box reads while loading, such as the
 * add-on name and version, has to be set before Form::get().
 */
#include "KitFixture.h"
#include "LaunchRecorder.h"
#include "MediaRecorder.h"

#include "Controls.h"
#include "Forms.h"
#include "Help.h"
#include "MainModule.h"
#include "MainModuleAddonSet.h"
#include "MainModuleWeb.h"
#include "Pointer.h"
#include "Process.h"
#include "SoundDevices.h"
#include "Timer.h"
#include "frmAbout.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// A short silent wave file.
QByteArray waveFile()
{
    QByteArray data;
    // Appends the bytes of the value as they lie in memory, which matches the little-endian order
    // of a wave file on a little-endian machine.
    auto u32 = [&data](quint32 v) { data.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&data](quint16 v) { data.append(reinterpret_cast<const char *>(&v), 2); };
    data.append("RIFF");
    // The RIFF size counts everything after this field: 36 bytes of headers plus 8 bytes of
    // samples.
    u32(36 + 8);
    data.append("WAVEfmt ");
    // The 16-byte PCM format block: one channel, 8000 samples a second, 8 bits each. That makes
    // 8000 bytes a second and a block of 1 byte, so these fields must change together.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    data.append("data");
    u32(8);
    // Samples of 8 bits are unsigned in a wave file, so silence is the midpoint 0x80 and not zero.
    // The count must agree with the size written just before.
    data.append(QByteArray(8, char(0x80)));
    return data;
}

void moveOver(QWidget &widget)
{
    // The position is given twice, within the widget and on the screen, so a handler reading
    // either one sees the same point.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget.mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
}

} // namespace

class frmAboutTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        // Forces a wave device to be present, so the greeting test doesn't depend on the sound
        // hardware of the machine.
        platform::sounddevices::setWaveOutputPresent(true);
    }
    void TearDown() override
    {
        // Withdraws the forced answer, which would otherwise outlive this fixture.
        platform::sounddevices::setWaveOutputPresent(std::nullopt);
        KitTest::TearDown();
    }

    static std::vector<bool> hovered(const frmAbout &box)
    {
        std::vector<bool> states;
        // Links are numbered from 1 while the vector starts at 0, so link n is found at position n
        // - 1.
        for (int n = 1; n <= 5; ++n)
            states.push_back(box.webHovered(n));
        return states;
    }
};

TEST_F(frmAboutTest, LoadShowsTheVersionTheFirstCreditLineAndTheLinks)
{
    frmAbout &box = forms::Form<frmAbout>::get();
    const rt::AppObject &app = rt::App();

    EXPECT_EQ(box.windowTitle(), QStringLiteral("About Pictavo"));
    EXPECT_EQ(box.lblVersion->text(), QStringLiteral("v%1.%2.%3 - November 2000")
                                          .arg(app.Major)
                                          .arg(app.Minor)
                                          .arg(app.Revision));
    EXPECT_EQ(box.Label2->text(), frmAbout::creditLines()[0]);
    EXPECT_EQ(box.lblWeb[1]->toolTip(), QStringLiteral("mailto:") + MainModule::SupportMailAddress);
    EXPECT_EQ(box.lblWeb[5]->toolTip(), MainModule::UpgradeCheckAddress());
    EXPECT_EQ(box.lblWeb[3]->text(), QStringLiteral("On-Line Help Documentation"));
    EXPECT_FALSE(box.lblAddonSet->isVisibleTo(&box));
    EXPECT_TRUE(box.Timer1->isRunning());
    EXPECT_TRUE(box.Timer3->isRunning());
    EXPECT_EQ(forms::helpContextId(box), 10);

    box.Timer3->fire();
    EXPECT_EQ(box.Label2->text(), frmAbout::creditLines()[1]);
    box.Timer3->fire();
    box.Timer3->fire();
    EXPECT_EQ(box.Label2->text(), frmAbout::creditLines()[0]);

    EXPECT_EQ(box.iconFrame(), 0);
    // The icon has two frames, so the second shot returns to frame 0.
    box.Timer1->fire();
    EXPECT_EQ(box.iconFrame(), 1);
    box.Timer1->fire();
    EXPECT_EQ(box.iconFrame(), 0);
}

TEST_F(frmAboutTest, AnAddonSetCountsOnlyWithBothNameAndVersion)
{
    // The sound file is there for every case, so when it isn't opened the reason is the missing
    // name or version, not a missing file.
    makeFile(QStringLiteral("c/Pictavo/Bonus/ABOUT.WAV"), waveFile());
    struct Case
    {
        const char *name;
        QString setName;
        QString version;
        bool installed;
    };
    const QList<Case> cases = {{"both", "Nature Set", "1.0", true},
                               {"no version", "Nature Set", "", false},
                               {"no name", "", "1.0", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MediaRecorder media;
        MainModule::AddonSetName = c.setName;
        MainModule::AddonSetVersion = c.version;
        frmAbout &box = forms::Form<frmAbout>::get();
        EXPECT_EQ(box.lblAddonSet->isVisibleTo(&box), c.installed);
        if (c.installed) {
            EXPECT_EQ(box.lblAddonSet->text(), QStringLiteral("With Nature Set 1.0!"));
        }
        EXPECT_EQ(media.log().contains(QStringLiteral("open ABOUT.WAV WaveAudio")), c.installed)
            << media.log().join(u',').toStdString();
        // Emptied so that a "close" found below can only come from closing the box.
        media.log().clear();
        // Without BLANK.WAV the greeting is ended outright when the box closes.
        box.CmdOK->click();
        EXPECT_EQ(media.log().contains(QStringLiteral("close")), c.installed)
            << media.log().join(u',').toStdString();
    }
}

TEST_F(frmAboutTest, ExactlyOneLinkShowsItsHoverLookAndLeavingRestoresAll)
{
    frmAbout &box = forms::Form<frmAbout>::get();
    box.show();
    moveOver(*box.lblWeb[2]);
    EXPECT_EQ(hovered(box), (std::vector<bool>{false, true, false, false, false}));
    moveOver(*box.lblWeb[4]);
    EXPECT_EQ(hovered(box), (std::vector<bool>{false, false, false, true, false}));
    // Each round first lights link 1 again; otherwise the all-false result would already hold
    // before the move.
    for (QWidget *other : {static_cast<QWidget *>(box.Label1), static_cast<QWidget *>(box.CmdOK),
                           static_cast<QWidget *>(box.lblVersion)}) {
        moveOver(*box.lblWeb[1]);
        moveOver(*other);
        EXPECT_EQ(hovered(box), std::vector<bool>(5, false)) << other->objectName().toStdString();
    }
}

TEST_F(frmAboutTest, ALinkOpensItsPageAndRestsAgain)
{
    LaunchRecorder recorder;
    frmAbout &box = forms::Form<frmAbout>::get();
    // Puts the link in its hover look first, so the check after the click has something to see
    // cleared.
    box.WebOn(2);
    Q_EMIT box.lblWeb[2]->Click();
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{MainModule::ProductWebSiteAddress()});
    EXPECT_FALSE(box.webHovered(2));

    Q_EMIT box.lblWeb[1]->Click();
    EXPECT_EQ(recorder.last().arguments,
              QStringList{QStringLiteral("mailto:") + MainModule::SupportMailAddress});
}

TEST_F(frmAboutTest, ShownModallyItPutsThePointerBackAndEscapeCloses)
{
    forms::setMousePointer(forms::vbHourglass);
    // Queued ahead of showModal(), which doesn't return until the box has closed. The checks
    // therefore run while the box is open, and reject() is what Escape calls in a Qt dialog.
    driver().work<frmAbout>([](frmAbout &box) {
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_TRUE(box.picIcon->isVisible());
        EXPECT_TRUE(box.CmdOK->isDefault());
        box.reject();
    });
    forms::Form<frmAbout>::showModal(forms::AfterModal::Unload);
    EXPECT_FALSE(forms::Form<frmAbout>::isLoaded());
}
