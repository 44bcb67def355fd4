// Sound and movies through Qt Multimedia (over GStreamer): the media backend of the programs,
// built as a module of its own that the layer loads the first time a program opens or counts a
// media device. A program that never plays anything starts without the framework and the sound
// libraries beneath it.

#include "Media.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace platform::media {

namespace {

// Longest wait for the framework to read a file's header when it is opened: a file that takes
// longer is taken as unreadable rather than hanging the program.
constexpr int openTimeoutMs = 10000;
// How long past its length a synchronous play may run before the wait gives up.
constexpr qint64 endSlackMs = 5000;

class QtPlayer final : public Player
{
public:
    explicit QtPlayer(bool video) : m_video(video)
    {
        m_player.setAudioOutput(&m_audio);
        if (video) {
            m_player.setVideoSink(&m_sink);
            QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &m_sink,
                             [this](const QVideoFrame &frame) { drawFrame(frame); });
        }
        QObject::connect(&m_player, &QMediaPlayer::positionChanged, &m_player,
                         [this](qint64 position) {
                             if (m_to >= 0 && position >= m_to)
                                 stop();
                         });
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &m_player,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status != QMediaPlayer::EndOfMedia)
                                 return;
                             if (m_looping) {
                                 m_player.setPosition(0);
                                 m_player.play();
                                 return;
                             }
                             m_stopped = true;
                             Q_EMIT m_player.playbackStateChanged(m_player.playbackState());
                         });
    }

    ~QtPlayer() override { m_player.stop(); }

    bool load(const QString &hostPath)
    {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&m_player, &QMediaPlayer::mediaStatusChanged, &loop,
                         [&loop](QMediaPlayer::MediaStatus status) {
                             if (status != QMediaPlayer::LoadingMedia)
                                 loop.quit();
                         });
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        m_player.setSource(QUrl::fromLocalFile(hostPath));
        if (m_player.mediaStatus() == QMediaPlayer::LoadingMedia &&
            m_player.error() == QMediaPlayer::NoError) {
            timeout.start(openTimeoutMs);
            loop.exec();
        }
        const auto status = m_player.mediaStatus();
        const bool loaded =
            m_player.error() == QMediaPlayer::NoError &&
            (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
             status == QMediaPlayer::BufferingMedia);
        if (loaded && m_video && m_player.hasVideo() && videoSize().isEmpty())
            prerollFirstFrame();
        return loaded;
    }

    void play(qint64 from, qint64 to) override
    {
        m_to = to;
        m_stopped = false;
        m_player.setPosition(from);
        m_player.play();
    }
    void pause() override
    {
        if (!m_stopped)
            m_player.pause();
    }
    void resume() override
    {
        if (m_player.playbackState() == QMediaPlayer::PausedState && !m_stopped)
            m_player.play();
    }
    void stop() override
    {
        m_stopped = true;
        m_player.pause();
        Q_EMIT m_player.playbackStateChanged(m_player.playbackState());
    }
    void seek(qint64 position) override
    {
        m_stopped = true;
        m_player.pause();
        m_player.setPosition(position);
    }
    Mode mode() const override
    {
        if (m_player.mediaStatus() == QMediaPlayer::LoadingMedia)
            return Mode::NotReady;
        if (m_stopped)
            return Mode::Stopped;
        switch (m_player.playbackState()) {
        case QMediaPlayer::PlayingState:
            return Mode::Playing;
        case QMediaPlayer::PausedState:
            return Mode::Paused;
        case QMediaPlayer::StoppedState:
            break;
        }
        return Mode::Stopped;
    }
    qint64 position() const override { return m_player.position(); }
    qint64 length() const override { return m_player.duration(); }
    QSize videoSize() const override
    {
        const auto tracks = m_player.videoTracks();
        const QSize fromTrack =
            tracks.isEmpty() ? QSize() : tracks.first().value(QMediaMetaData::Resolution).toSize();
        if (fromTrack.isValid() && !fromTrack.isEmpty())
            return fromTrack;
        const QSize fromFile = m_player.metaData().value(QMediaMetaData::Resolution).toSize();
        if (fromFile.isValid() && !fromFile.isEmpty())
            return fromFile;
        return m_frameSize.isValid() ? m_frameSize : QSize(0, 0);
    }
    double frameRate() const override
    {
        return m_player.metaData().value(QMediaMetaData::VideoFrameRate).toDouble();
    }
    void setLooping(bool on) override { m_looping = on; }
    void setVideoOutput(const FrameTarget &target, const QRect &destination) override
    {
        m_target = target;
        m_destination = destination;
    }
    void waitForEnd() override
    {
        if (mode() != Mode::Playing)
            return;
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&m_player, &QMediaPlayer::playbackStateChanged, &loop, [this, &loop] {
            if (mode() != Mode::Playing)
                loop.quit();
        });
        const qint64 remaining = qMax<qint64>(0, length() - position());
        timeout.start(int(qMin<qint64>(remaining + endSlackMs, 24 * 3600 * 1000)));
        loop.exec();
    }

private:
    // The framework names a movie's frame size only once a frame is decoded, and the programs
    // ask for it right after the open: the movie is paused at its start so its first frame
    // comes through.
    void prerollFirstFrame()
    {
        QEventLoop loop;
        QTimer timeout;
        timeout.setSingleShot(true);
        QObject::connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
        QObject::connect(&m_sink, &QVideoSink::videoFrameChanged, &loop, &QEventLoop::quit);
        QObject::connect(&m_player, &QMediaPlayer::errorOccurred, &loop, &QEventLoop::quit);
        m_player.pause();
        if (m_frameSize.isEmpty()) {
            timeout.start(openTimeoutMs);
            loop.exec();
        }
    }

    void drawFrame(const QVideoFrame &frame)
    {
        if (frame.isValid())
            m_frameSize = frame.size();
        if (m_target.isNull() || !frame.isValid())
            return;
        const QImage image = frame.toImage();
        if (image.isNull())
            return;
        QRect destination = m_destination;
        if (destination.isNull() && m_target.size)
            destination = QRect(QPoint(0, 0), m_target.size());
        m_target.draw(image, destination);
    }

    QMediaPlayer m_player;
    QAudioOutput m_audio;
    QVideoSink m_sink;
    FrameTarget m_target;
    QRect m_destination;
    QSize m_frameSize;
    bool m_video = false;
    qint64 m_to = -1;
    bool m_stopped = true;
    bool m_looping = false;
};

// The outputs the framework itself can play to: an open fails without one, whatever the
// machine's sound card list says.
class QtBackend final : public Backend
{
public:
    std::unique_ptr<Player> open(const QString &hostPath, DeviceType type,
                                 win::MCIERROR &error) override
    {
        auto player = std::make_unique<QtPlayer>(type == DeviceType::MpegVideo ||
                                                 type == DeviceType::AviVideo);
        if (!player->load(hostPath)) {
            error = win::MCIERR_INVALID_FILE;
            return nullptr;
        }
        return player;
    }
    int waveOutputs() override { return int(QMediaDevices::audioOutputs().size()); }
    int midiOutputs() override { return waveOutputs() > 0 && m_synthesiser ? 1 : 0; }

    explicit QtBackend(bool synthesiser) : m_synthesiser(synthesiser) {}

private:
    bool m_synthesiser = false;
};

} // namespace

} // namespace platform::media

// The module's one entry point. `synthesiser`: whether the machine can play MIDI, which the
// layer finds out itself (the framework cannot say).
extern "C" Q_DECL_EXPORT platform::media::Backend *pictavoCreateMediaBackend(bool synthesiser)
{
    return new platform::media::QtBackend(synthesiser);
}
