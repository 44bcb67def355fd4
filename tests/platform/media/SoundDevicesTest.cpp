/*
 * Checks how sound outputs are counted: cards from the text of the ALSA list, a sound server from
 * an entry in the runtime directory, and the device numbers the win calls report. The last two
 * tests work through overrides that stay in force between calls until nullopt or reset() clears
 * them.
 */
#include "Sandbox.h"

#include "Media.h"
#include "SoundDevices.h"

#include <QDir>
#include <QFile>

class SoundDevicesTest : public Sandbox
{
};

TEST_F(SoundDevicesTest, CardsAreCountedFromTheAlsaList)
{
    using platform::sounddevices::countAlsaCards;
    EXPECT_EQ(countAlsaCards(QString()), 0);
    EXPECT_EQ(countAlsaCards(QStringLiteral("--- no soundcards ---\n")), 0);
    // Each card takes two lines here, so the four lines must give 2: the indented second line of
    // an entry is not a card.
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
    // The same directory is asked before and after, so an answer remembered from the first call
    // would fail here.
    makeFile(QStringLiteral("run/pulse/native"));
    EXPECT_TRUE(platform::sounddevices::soundServerReachable(runtime));
}

TEST_F(SoundDevicesTest, MidiNeedsTheWaveOutputAndASynthesiserAndThereIsNoAuxiliaryDevice)
{
    // Both seams are set, so the answer is the same whether or not this machine has a sound
    // server and the optional synthesiser package.
    const struct
    {
        bool wave;
        bool synthesiser;
        win::UINT waveDevices;
        win::UINT midiDevices;
    } cases[] = {
        {false, false, 0, 0},
        {false, true, 0, 0},
        {true, false, 1, 0},
        {true, true, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "wave " << c.wave << ", synthesiser " << c.synthesiser);
        platform::sounddevices::setWaveOutputPresent(c.wave);
        platform::sounddevices::setMidiSynthesiserPresent(c.synthesiser);
        // The synthesiser's own answer ignores the wave output: in the second row it is true while
        // the MIDI count stays 0.
        EXPECT_EQ(platform::sounddevices::midiSynthesiserPresent(), c.synthesiser);
        EXPECT_EQ(win::waveOutGetNumDevs(), c.waveDevices);
        EXPECT_EQ(win::midiOutGetNumDevs(), c.midiDevices);
        EXPECT_EQ(win::auxGetNumDevs(), 0u);
    }
}

TEST_F(SoundDevicesTest, WithoutAnOverrideTheSynthesiserIsWhatIsInstalled)
{
    platform::sounddevices::setMidiSynthesiserPresent(true);
    platform::sounddevices::setMidiSynthesiserPresent(std::nullopt);
    EXPECT_EQ(platform::sounddevices::midiSynthesiserPresent(),
              platform::media::hasMidiSynthesiser());
    // The opposite value this time: where a synthesiser is installed a leftover true would go
    // unnoticed above, and where none is, a leftover false would here.
    platform::sounddevices::setMidiSynthesiserPresent(false);
    platform::sounddevices::reset();
    EXPECT_EQ(platform::sounddevices::midiSynthesiserPresent(),
              platform::media::hasMidiSynthesiser());
}
