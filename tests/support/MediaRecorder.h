#pragma once

// Puts a recording media backend in place for as long as it lives: nothing is played, every
// call that reaches the backend is written to `log()` ("open a.mid Sequencer", "play 0 -1",
// "stop", "close" ...), and the machine's devices and the files' sizes are what the test sets.

#include "Media.h"

#include <QFileInfo>
#include <QStringList>

#include <memory>

class MediaRecorder
{
public:
    struct State
    {
        QStringList log;
        int waveOutputs = 1;
        int midiOutputs = 1;
        // What every opened file reports.
        QSize videoSize = QSize(320, 240);
        qint64 length = 10000;
        double frameRate = 25.0;
        // An MCIERR_ code makes every open fail with it.
        win::MCIERROR openError = 0;
        // The last frame target handed to a device.
        platform::media::FrameTarget target;
        QRect destination;
        // When set, every play draws this frame into the device's window, as the first frame
        // of a movie arrives.
        QImage frame;
        // Set by finishAll(): every device that was playing has reached its end.
        bool finished = false;
    };

    MediaRecorder() : m_state(std::make_shared<State>())
    {
        platform::media::setBackend(std::make_unique<Backend>(m_state));
    }
    ~MediaRecorder() { platform::media::setBackend(nullptr); }
    MediaRecorder(const MediaRecorder &) = delete;
    MediaRecorder &operator=(const MediaRecorder &) = delete;

    State &state() { return *m_state; }
    QStringList &log() { return m_state->log; }
    // Every playing device reaches its end.
    void finishAll() { m_state->finished = true; }

private:
    class Player final : public platform::media::Player
    {
    public:
        explicit Player(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        ~Player() override { m_state->log << QStringLiteral("close"); }
        void play(qint64 from, qint64 to) override
        {
            m_state->log << QStringLiteral("play %1 %2").arg(from).arg(to);
            m_position = from;
            m_mode = platform::media::Mode::Playing;
            if (m_state->frame.isNull() || m_state->target.isNull())
                return;
            QRect destination = m_state->destination;
            if (destination.isNull() && m_state->target.size)
                destination = QRect(QPoint(0, 0), m_state->target.size());
            m_state->target.draw(m_state->frame, destination);
        }
        void pause() override
        {
            m_state->log << QStringLiteral("pause");
            if (mode() == platform::media::Mode::Playing)
                m_mode = platform::media::Mode::Paused;
        }
        void resume() override
        {
            m_state->log << QStringLiteral("resume");
            if (mode() == platform::media::Mode::Paused)
                m_mode = platform::media::Mode::Playing;
        }
        void stop() override
        {
            m_state->log << QStringLiteral("stop");
            m_mode = platform::media::Mode::Stopped;
        }
        void seek(qint64 position) override
        {
            m_state->log << QStringLiteral("seek %1").arg(position);
            m_position = position;
            m_mode = platform::media::Mode::Stopped;
        }
        platform::media::Mode mode() const override
        {
            if (finished())
                return platform::media::Mode::Stopped;
            return m_mode;
        }
        qint64 position() const override { return finished() ? m_state->length : m_position; }
        qint64 length() const override { return m_state->length; }
        QSize videoSize() const override { return m_state->videoSize; }
        double frameRate() const override { return m_state->frameRate; }
        void setLooping(bool on) override
        {
            m_state->log << QStringLiteral("loop %1").arg(on ? QStringLiteral("on")
                                                             : QStringLiteral("off"));
        }
        void setVideoOutput(const platform::media::FrameTarget &target,
                            const QRect &destination) override
        {
            m_state->target = target;
            m_state->destination = destination;
            m_state->log << QStringLiteral("output %1 %2,%3 %4x%5")
                                .arg(target.isNull() ? QStringLiteral("none")
                                                     : QStringLiteral("window"))
                                .arg(destination.x())
                                .arg(destination.y())
                                .arg(destination.width())
                                .arg(destination.height());
        }
        void waitForEnd() override
        {
            m_state->log << QStringLiteral("wait");
            m_mode = platform::media::Mode::Stopped;
            m_position = m_state->length;
        }

    private:
        bool finished() const
        {
            return m_mode == platform::media::Mode::Playing && m_state->finished;
        }

        std::shared_ptr<State> m_state;
        platform::media::Mode m_mode = platform::media::Mode::Stopped;
        qint64 m_position = 0;
    };

    class Backend final : public platform::media::Backend
    {
    public:
        explicit Backend(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::unique_ptr<platform::media::Player> open(const QString &hostPath,
                                                      platform::media::DeviceType type,
                                                      win::MCIERROR &error) override
        {
            static const char *const names[] = {"WaveAudio", "Sequencer", "MpegVideo", "AviVideo",
                                                "CdAudio"};
            m_state->log << QStringLiteral("open %1 %2")
                                .arg(QFileInfo(hostPath).fileName(),
                                     QLatin1String(names[int(type)]));
            if (m_state->openError != 0) {
                error = m_state->openError;
                return nullptr;
            }
            return std::make_unique<Player>(m_state);
        }
        int waveOutputs() override { return m_state->waveOutputs; }
        int midiOutputs() override { return m_state->midiOutputs; }

    private:
        std::shared_ptr<State> m_state;
    };

    std::shared_ptr<State> m_state;
};
