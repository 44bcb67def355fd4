#include "Sandbox.h"

#include "Media.h"
#include "SoundDevices.h"

#include <QDir>
#include <QFile>

class SoundDevicesTest : public Sandbox
{
protected:
};

TEST_F(SoundDevicesTest, CardsAreCountedFromTheAlsaList)
{
    using platform::sounddevices::countAlsaCards;
    EXPECT_EQ(countAlsaCards(QString()), 0);
    EXPECT_EQ(countAlsaCards(QStringLiteral("--- no soundcards ---\n")), 0);
    EXPECT_EQ(
        countAlsaCards(QStringLiteral(" 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                                      "                      HDA Intel PCH at 0xf7f10000 irq 33\n"
                                      " 1 [NVidia         ]: HDA-Intel - HDA NVidia\n"
                                      "                      HDA NVidia at 0xf7080000 irq 17\n")),
        2);
}

TEST_F(SoundDevicesTest, ASoundServerSocketCountsAsAnOutput)
{
    const QString runtime = base() + QStringLiteral("/run");
    EXPECT_FALSE(platform::sounddevices::soundServerReachable(QString()));
    EXPECT_FALSE(platform::sounddevices::soundServerReachable(runtime));
    makeFile(QStringLiteral("run/pulse/native"));
    EXPECT_TRUE(platform::sounddevices::soundServerReachable(runtime));
}

TEST_F(SoundDevicesTest, MidiNeedsTheWaveOutputAndASynthesiserAndThereIsNoAuxiliaryDevice)
{
    platform::sounddevices::setWaveOutputPresent(false);
    EXPECT_EQ(win::waveOutGetNumDevs(), 0u);
    EXPECT_EQ(win::midiOutGetNumDevs(), 0u);
    platform::sounddevices::setWaveOutputPresent(true);
    EXPECT_EQ(win::waveOutGetNumDevs(), 1u);
    EXPECT_EQ(win::midiOutGetNumDevs(), platform::media::hasMidiSynthesiser() ? 1u : 0u);
    EXPECT_EQ(win::auxGetNumDevs(), 0u);
    platform::sounddevices::setWaveOutputPresent(false);
}
