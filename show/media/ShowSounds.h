#pragma once

// The sounds of a running show: the one sound state of the show window (what plays now, the
// play-list entry, the failure latches), the four routines that start and stop one sound, the
// show's sound at start, the per-slide sound step, and the two timers that repeat a sound and
// step the play list.
//
// Sound files go to the media interface under the fixed aliases "MPEGAudio" and "MIDIFile",
// CD audio under "CDTrack" (this machine has no CD audio device, so a CD entry takes the
// no-CD path: SoundFailed and its message). A file's path is handed to the layer as an
// argument, never spliced into a command string, so a name holding quotes or command words
// opens that file and nothing else. The outside MP3 player is started with an argument list
// and stopped by ending the process it started.
//
// One object per show window, made with the window as its parent; the timers are its
// children. Failures never reach the caller: each routine reports its own (unless the show
// passes over errors) and latches SoundFailed where a device would not open or play.

#include "WinTypes.h"

#include <QObject>
#include <QString>

#include <functional>

namespace forms {
class Timer;
}

class ShowSounds : public QObject
{
    Q_OBJECT

public:
    // What the sound routines need of the show window.
    struct Window
    {
        // A slide is being loaded or drawn, or the pointer says another operation is busy.
        std::function<bool()> busy;
        // Around every failure message: the pointer-hiding timer off and the pointer shown,
        // then the timer on again.
        std::function<void()> stopTimerMouse;
        std::function<void()> startTimerMouse;
        // The show window takes the keyboard focus back (after the MP3 player has started).
        std::function<void()> takeFocus;
        // The show window's handle, given to the MPEG audio device.
        win::HWND handle = 0;
    };

    // The kind of a sound file by the end of its name (any case).
    enum class FileKind { None, Wave, Mpeg, Midi };
    // What a slide's sound entry asks for: 0 none, 1 a sound file, 2 a CD track.
    enum SoundKind : qint16 { NoSound = 0, FileSound = 1, CdSound = 2 };

    ShowSounds(QObject *parent, Window window);
    ~ShowSounds() override;

    forms::Timer *TimerLoopSound = nullptr; // 1000 ms, repeats a sound that has ended
    forms::Timer *TimerPlayList = nullptr;  // 1000 ms, starts the next play-list entry

    // The sound state, all reset when the window loads.
    qint16 PlayingSoundKind = NoSound;
    QString PlayingSoundFile;
    qint16 PlayingCdTrack = 0;
    qint16 PlayListIndex = -1;
    bool SoundFailed = false;
    bool CdDriveFailed = false;
    // The sound wanted by the slide being drawn, kept from one slide step to the next.
    qint16 NextSoundKind = NoSound;
    QString NextSoundFile;
    qint16 NextCdTrack = 0;

    // The show's sound as the window loads: the play-list timer (mode 3 with a play list), the
    // show's file (mode 1) or CD track (mode 2), or the first slide's sound (mode 3). Nothing
    // on a machine without a wave device, and nothing in a screen saver show whose settings say
    // "No sound".
    void StartShowSound(int firstSlide);
    // The slide step's sound step for the slide about to be drawn (mode 3 without a play list).
    void SlideSoundStep(int slideIndex);
    // The window's unload: both timers off and whatever plays stopped.
    void StopShowSounds();

    void PlayThisSoundFile(const QString &file);
    void StopPlayingSound(const QString &file);
    void PlayThisCDTrack(qint16 track);
    void StopPlayingCD();

    void TimerLoopSound_Timer();
    void TimerPlayList_Timer();

    // The sound mode the show plays with: the show's SoundMode, or 0 without a wave device or
    // in a screen saver show whose settings say "No sound".
    static qint16 playbackSoundMode();
    static FileKind fileKind(const QString &file);
    // Classifies a slide's sound entry; `track` is set only for a CD track.
    static SoundKind slideSoundKind(const QString &entry, qint16 &track);

private:
    void reportFailure(const QString &message);
    QString errorText() const;
    bool usesMp3Player(const QString &file) const;
    void startMp3Player(const QString &file);
    void stopMp3Player();

    Window m_window;
    // The outside MP3 player this show started, 0 when none runs.
    qint64 m_mp3Process = 0;
    // The media interface's last result, for the error texts.
    quint32 m_result = 0;
    // The answers of the two timers' status queries: a query that fails leaves the last one.
    QString m_loopStatus;
    QString m_playListStatus;
};
