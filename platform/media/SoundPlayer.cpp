/*
 * Plays one wave file at a time through the media backend, behind two Windows-style calls. Both
 * end in play(), which checks the flags, the file and the outputs before it replaces the sound in
 * current(). An asynchronous player stays there until a later call or resetSoundPlayer drops it,
 * while a synchronous one lives only inside play().
 */
#include "SoundPlayer.h"

#include "Drives.h"
#include "Media.h"

#include <QFile>
#include <QFileInfo>

#include <memory>

namespace {

std::unique_ptr<platform::media::Player> &current()
{
    static std::unique_ptr<platform::media::Player> player;
    return player;
}

bool isPlaying()
{
    return current() && current()->mode() == platform::media::Mode::Playing;
}

// A wave file starts with a RIFF header of form type WAVE; anything else is refused before the
// framework sees it, as the system player refuses it.
bool isWaveFile(const QString &hostPath)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(12);
    return header.size() == 12 && header.startsWith("RIFF") && header.mid(8, 4) == "WAVE";
}

win::BOOL play(const QString &sound, win::DWORD flags)
{
    using namespace win;
    if (sound.isEmpty() || (flags & SND_PURGE) != 0) {
        current().reset();
        return TRUE_;
    }
    // A player that is paused or has ended does not count as playing, so it is replaced despite
    // SND_NOSTOP.
    if ((flags & SND_NOSTOP) != 0 && isPlaying())
        return FALSE_;
    const bool loop = (flags & SND_LOOP) != 0;
    const bool async = (flags & SND_ASYNC) != 0;
    // Refusing here leaves the sound already playing untouched. An alias flag is let through when
    // SND_FILENAME is set too: the name is then read as a path.
    if ((flags & SND_MEMORY) != 0 || (flags & SND_RESOURCE) == SND_RESOURCE ||
        ((flags & SND_ALIAS) != 0 && (flags & SND_FILENAME) == 0) || (loop && !async)) {
        return FALSE_;
    }
    const QString hostPath = platform::toHost(platform::fullWindowsPath(sound));
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile() || !isWaveFile(hostPath))
        return FALSE_;
    auto &backend = platform::media::backend();
    if (backend.waveOutputs() < 1)
        return FALSE_;
    // The sound before ends now, even when the new one then fails to play.
    current().reset();
    MCIERROR error = 0;
    auto player = backend.open(QFileInfo(hostPath).absoluteFilePath(),
                               platform::media::DeviceType::WaveAudio, error);
    if (!player)
        return FALSE_;
    player->setLooping(loop);
    player->play(0, -1);
    if (!async) {
        player->waitForEnd();
        return TRUE_;
    }
    // The player must outlive this call, as destroying it ends the sound.
    current() = std::move(player);
    return TRUE_;
}

} // namespace

namespace platform::media::detail {

void resetSoundPlayer()
{
    current().reset();
}

} // namespace platform::media::detail

namespace win {

BOOL PlaySound(const QString &sound, HANDLE module, DWORD flags)
{
    Q_UNUSED(module);
    try {
        return play(sound, flags);
    } catch (...) {
        return FALSE_;
    }
}

BOOL sndPlaySound(const QString &sound, UINT flags)
{
    // The mask drops SND_ALIAS and SND_FILENAME: 0x00020001 becomes 0x0001, a plain asynchronous
    // play.
    return PlaySound(sound, 0, DWORD(flags) & 0xFFFF);
}

} // namespace win
