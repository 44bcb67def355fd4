#include "SoundDevices.h"

#include "Media.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform::sounddevices {

namespace {

std::optional<bool> g_override;
std::optional<bool> g_detected;
std::optional<bool> g_synthesiserOverride;
std::optional<bool> g_synthesiserDetected;

bool detectWaveOutput()
{
    QFile cards(QStringLiteral("/proc/asound/cards"));
    if (cards.open(QIODevice::ReadOnly) &&
        countAlsaCards(QString::fromLocal8Bit(cards.read(64 * 1024))) > 0)
        return true;
    return soundServerReachable(qEnvironmentVariable("XDG_RUNTIME_DIR"));
}

bool hasWaveOutput()
{
    if (g_override)
        return *g_override;
    // The hardware does not change while a program runs; the first answer is kept.
    if (!g_detected)
        g_detected = detectWaveOutput();
    return *g_detected;
}

} // namespace

int countAlsaCards(const QString &cardsText)
{
    static const QRegularExpression cardLine(QStringLiteral("^\\s*\\d+\\s*\\["));
    int count = 0;
    const QStringList lines = cardsText.split(u'\n');
    for (const QString &line : lines) {
        if (cardLine.match(line).hasMatch())
            ++count;
    }
    return count;
}

bool soundServerReachable(const QString &runtimeFolder)
{
    if (runtimeFolder.isEmpty())
        return false;
    const QString sockets[] = {QStringLiteral("/pulse/native"), QStringLiteral("/pipewire-0")};
    for (const QString &socket : sockets) {
        if (QFileInfo::exists(runtimeFolder + socket))
            return true;
    }
    return false;
}

void setWaveOutputPresent(std::optional<bool> present)
{
    g_override = present;
}

bool midiSynthesiserPresent()
{
    if (g_synthesiserOverride)
        return *g_synthesiserOverride;
    // Packages are not installed under a running program's feet; the first answer is kept.
    if (!g_synthesiserDetected)
        g_synthesiserDetected = media::hasMidiSynthesiser();
    return *g_synthesiserDetected;
}

void setMidiSynthesiserPresent(std::optional<bool> present)
{
    g_synthesiserOverride = present;
}

void reset()
{
    g_override.reset();
    g_detected.reset();
    g_synthesiserOverride.reset();
    g_synthesiserDetected.reset();
}

} // namespace platform::sounddevices

namespace win {

UINT waveOutGetNumDevs()
{
    return platform::sounddevices::hasWaveOutput() ? 1 : 0;
}

UINT midiOutGetNumDevs()
{
    // MIDI plays through a software synthesiser on the wave output: without one installed, the
    // programs take their no-MIDI paths instead of failing on every MIDI file.
    return platform::sounddevices::hasWaveOutput() &&
                   platform::sounddevices::midiSynthesiserPresent()
               ? 1
               : 0;
}

UINT auxGetNumDevs()
{
    return 0;
}

} // namespace win
