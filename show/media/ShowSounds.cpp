/*
 * Plays the sound of a show through three back ends: PlaySound for waves outside a play list,
 * media interface commands for MPEG, MIDI and CD audio, and an outside program for MP3 files when
 * one is set. StartShowSound picks the way the show sounds; from then on SlideSoundStep or
 * TimerPlayList_Timer makes the changes, and TimerLoopSound_Timer repeats a sound that has ended.
 * The stop routines choose the back end afresh from the file name and the current settings, so a
 * sound must be stopped under the settings it was started with. SoundFailed and CdDriveFailed put
 * the timers and the slide step to rest until StartShowSound clears them.
 */
#include "ShowSounds.h"

#include "Drives.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleState.h"
#include "Media.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Process.h"
#include "Runtime.h"
#include "RuntimeError.h"
#include "RuntimeNumber.h"
#include "ShowPlayerSettings.h"
#include "SoundPlayer.h"
#include "Timer.h"

namespace {

// The command strings further down spell these aliases out, so a new name here has to be changed
// in those literals too.
const QString MpegAlias = QStringLiteral("MPEGAudio");
const QString MidiAlias = QStringLiteral("MIDIFile");
const QString CdAlias = QStringLiteral("CDTrack");

// Handed out by reference, so each call sees the options as they stand at that moment.
const ModuleSlides::ShowOptions &options()
{
    return ModuleSlides::Options;
}

// The comparison minds case: pass upper-case text and an upper-case ending.
bool endsWith(const QString &upper, const char *ending)
{
    return upper.endsWith(QLatin1String(ending));
}

// The runtime's error for a program that would not start, as Shell reports it.
int shellError(win::DWORD error)
{
    // The default also takes in ERROR_FILE_NOT_FOUND, which startMp3Player sets itself for a
    // program path it refuses, so that case reads as error 53.
    switch (error) {
    case win::ERROR_ACCESS_DENIED:
        return 70;
    case win::ERROR_BAD_EXE_FORMAT:
        return 5;
    default:
        return 53;
    }
}

} // namespace

ShowSounds::ShowSounds(QObject *parent, Window window)
    : QObject(parent), m_window(std::move(window))
{
    setObjectName(QStringLiteral("ShowSounds"));
    TimerLoopSound = new forms::Timer(this);
    TimerLoopSound->setObjectName(QStringLiteral("TimerLoopSound"));
    // Both timers begin switched off. This one is first switched on by a play routine, once a
    // looping sound has started; the other by StartShowSound when a play list is in use.
    TimerLoopSound->setEnabled(false);
    TimerLoopSound->setInterval(1000);
    connect(TimerLoopSound, &forms::Timer::Tick, this, &ShowSounds::TimerLoopSound_Timer);
    TimerPlayList = new forms::Timer(this);
    TimerPlayList->setObjectName(QStringLiteral("TimerPlayList"));
    TimerPlayList->setEnabled(false);
    TimerPlayList->setInterval(1000);
    connect(TimerPlayList, &forms::Timer::Tick, this, &ShowSounds::TimerPlayList_Timer);
}

// Ends the outside program alone; sounds of the media interface and PlaySound are stopped by
// StopShowSounds.
ShowSounds::~ShowSounds()
{
    // A player program outlives nothing of the show: whatever ends the window ends its sound.
    stopMp3Player();
}

qint16 ShowSounds::playbackSoundMode()
{
    // Zero keeps both StartShowSound and SlideSoundStep from starting anything, MIDI and CD
    // included, although those do not play through the wave device.
    if (!MainModule::HasWaveDevice || !ModuleSlides::Environment.HasWaveDevice)
        return 0;
    // "No sound" in the screen saver settings: the screen saver show stays silent, whatever
    // its own file asks for.
    if (MainModule::ScreenSaverMode && !ModuleSlides::Environment.ScreenSaverSound)
        return 0;
    return options().SoundMode;
}

ShowSounds::FileKind ShowSounds::fileKind(const QString &file)
{
    const QString upper = file.toUpper();
    if (endsWith(upper, ".WAV"))
        return FileKind::Wave;
    // "A.AIFF" does not end in ".AIF", so the longer endings need entries of their own.
    for (const char *ending : {".MP3", ".AU", ".SND", ".AIF", ".AIFF", ".AIFC"}) {
        if (endsWith(upper, ending))
            return FileKind::Mpeg;
    }
    if (endsWith(upper, ".MID") || endsWith(upper, ".RMI"))
        return FileKind::Midi;
    // PlayThisSoundFile and StopPlayingSound do nothing for this kind, and slideSoundKind goes on
    // to try the entry as a track number.
    return FileKind::None;
}

ShowSounds::SoundKind ShowSounds::slideSoundKind(const QString &entry, qint16 &track)
{
    if (entry.isEmpty())
        return NoSound;
    // The ending is tested before the number, so "07.wav" is a file while "7" goes on to the track
    // test.
    if (fileKind(entry) != FileKind::None)
        return FileSound;
    if (!ModuleSlides::isCdTrack(entry))
        return NoSound;
    // A number no track can have (negative, or beyond the 16-bit range) is no sound rather than
    // a failure of the show.
    const std::optional<qint16> number = rt::CInt(entry);
    // Track 0 passes: PlayThisCDTrack plays it as the whole disc from track 1.
    if (!number || *number < 0)
        return NoSound;
    track = *number;
    return CdSound;
}

void ShowSounds::StartShowSound(int firstSlide)
{
    PlayingSoundKind = NoSound;
    PlayingSoundFile.clear();
    PlayingCdTrack = 0;
    PlayListIndex = -1;
    // Clearing the two latches here gives a new show a fresh try after one whose sound failed.
    SoundFailed = false;
    CdDriveFailed = false;
    NextSoundKind = NoSound;
    NextSoundFile.clear();
    NextCdTrack = 0;

    const qint16 mode = playbackSoundMode();
    if (mode == 3 && ModuleSlides::playListInUse()) {
        // Nothing plays yet: PlayListIndex is still -1, which the first tick takes as an ended
        // entry and so starts the list.
        TimerPlayList->setEnabled(true);
        return;
    }
    if (mode == 1 || mode == 2) {
        // Modes 1 and 2 have the same values as FileSound and CdSound, so the mode is stored as
        // the kind. The state is set before the play call because that call can run the event
        // loop, and StopShowSounds reads these fields to know what to stop.
        PlayingSoundKind = mode;
        PlayingSoundFile = mode == 1 ? options().SoundFile : QString();
        PlayingCdTrack = options().CDTrack;
        if (mode == 1) {
            PlayThisSoundFile(PlayingSoundFile);
        } else {
            // A setting of "D:" or "D:\" is tested as "D:\". A failed test does not skip the play
            // call; it only keeps the loop timer and later steps from acting.
            const QString drive = ShowPlayer::settings.CdRomDriveLetter;
            CdDriveFailed =
                drive.isEmpty() || win::GetDriveType(drive.left(2) + u'\\') != win::DRIVE_CDROM;
            PlayThisCDTrack(PlayingCdTrack);
        }
        return;
    }
    // The kind is still NoSound here, so the step starts the first slide's sound without stopping
    // anything.
    if (mode == 3)
        SlideSoundStep(firstSlide);
}

// Compares what plays with what the slide wants, stops the old sound and starts the new one, then
// records the new one as playing.
void ShowSounds::SlideSoundStep(int slideIndex)
{
    if (ModuleSlides::playListInUse() || playbackSoundMode() != 3 || SoundFailed || CdDriveFailed)
        return;
    // An index outside SlideSound counts as an empty entry, so such a slide ends the sound of the
    // slide before it.
    const QString entry = slideIndex >= 0 && size_t(slideIndex) < ModuleSlides::SlideSound.size()
                              ? ModuleSlides::SlideSound[size_t(slideIndex)]
                              : QString();
    NextSoundKind = slideSoundKind(entry, NextCdTrack);
    NextSoundFile = NextSoundKind == FileSound ? entry : QString();

    // With DontRestartSound on, two slides in a row that name "SEA.MID" and "sea.mid" share one
    // unbroken sound; with it off, the second slide stops it and starts it from the beginning.
    const bool restart = !options().DontRestartSound;
    switch (PlayingSoundKind) {
    case FileSound:
        if (NextSoundKind == FileSound && !restart &&
            PlayingSoundFile.toUpper() == NextSoundFile.toUpper())
            break;
        StopPlayingSound(PlayingSoundFile);
        if (NextSoundKind == FileSound)
            PlayThisSoundFile(NextSoundFile);
        else if (NextSoundKind == CdSound)
            PlayThisCDTrack(NextCdTrack);
        break;
    case CdSound:
        if (NextSoundKind == CdSound && !restart && PlayingCdTrack == NextCdTrack)
            break;
        StopPlayingCD();
        if (NextSoundKind == FileSound)
            PlayThisSoundFile(NextSoundFile);
        else if (NextSoundKind == CdSound)
            PlayThisCDTrack(NextCdTrack);
        break;
    default:
        if (NextSoundKind == FileSound)
            PlayThisSoundFile(NextSoundFile);
        else if (NextSoundKind == CdSound)
            PlayThisCDTrack(NextCdTrack);
        break;
    }
    // Taken over even when the play call failed; the latch set by a failed device then holds back
    // the following steps.
    PlayingSoundKind = NextSoundKind;
    PlayingSoundFile = NextSoundFile;
    PlayingCdTrack = NextCdTrack;
}

void ShowSounds::StopShowSounds()
{
    // The timers go first because the stop routines call DoEvents, where a waiting tick could
    // start a sound again.
    TimerLoopSound->setEnabled(false);
    TimerPlayList->setEnabled(false);
    // The index is -1 until a play-list entry has been started. While a list plays,
    // PlayingSoundKind stays NoSound, so the second test below finds nothing more to stop.
    if (PlayListIndex >= 0 && PlayListIndex < ModuleSlides::PlayListCount &&
        size_t(PlayListIndex) < ModuleSlides::PlayList.size())
        StopPlayingSound(ModuleSlides::PlayList[size_t(PlayListIndex)]);
    if (PlayingSoundKind == FileSound)
        StopPlayingSound(PlayingSoundFile);
    else if (PlayingSoundKind == CdSound)
        StopPlayingCD();
    // The outside player goes with the show however its sound was started.
    stopMp3Player();
    // With the state reset, a second call finds nothing to stop.
    PlayingSoundKind = NoSound;
    PlayingSoundFile.clear();
    PlayListIndex = -1;
}

// Play-list entries stay with the media interface even when a player is set, because
// TimerPlayList_Timer learns that an entry has ended by asking for the alias's status, which an
// outside program does not answer.
bool ShowSounds::usesMp3Player(const QString &file) const
{
    return file.toUpper().endsWith(QLatin1String(".MP3")) && !ModuleSlides::playListInUse() &&
           !ShowPlayer::settings.MP3Program.isEmpty();
}

void ShowSounds::PlayThisSoundFile(const QString &file)
{
    const FileKind kind = fileKind(file);
    const bool playList = ModuleSlides::playListInUse();
    const bool loop = options().SoundLoop;
    if (kind == FileKind::Wave && !playList) {
        // SND_ASYNC returns at once so the slide can go on, and SND_NODEFAULT keeps the system
        // sound from standing in for a missing file. Looping is left to SND_LOOP, so no loop timer
        // is needed.
        const win::DWORD flags =
            win::SND_ASYNC | win::SND_NODEFAULT | (loop ? win::SND_LOOP : win::DWORD(0));
        MainModule::ApiResult = win::PlaySound(file, 0, flags);
        return;
    }
    if (kind == FileKind::Mpeg && usesMp3Player(file)) {
        startMp3Player(file);
        return;
    }
    // A wave comes here only from a play list, where its end must show up in a status query;
    // PlaySound has none.
    if (kind == FileKind::Mpeg || kind == FileKind::Wave) {
        m_result = win::mciOpenFile(file, QStringLiteral("MPEGVideo"), MpegAlias);
        MainModule::ApiResult = qint32(m_result);
        // m_result has to keep the code of the failed open until errorText has read it.
        if (m_result != 0) {
            SoundFailed = true;
            if (!options().SlideIgnoreError)
                reportFailure(QStringLiteral("Unable to play the following audio file:") +
                              MainModule::CrLf2 + file + MainModule::CrLf2 + errorText() +
                              QStringLiteral("..."));
            return;
        }
        MainModule::ApiResult =
            qint32(win::mciSendString(QStringLiteral("set MPEGAudio time format frames")));
        MainModule::ApiResult = qint32(win::mciSendString(
            QStringLiteral("window MPEGAudio handle ") + QString::number(m_window.handle)));
        MainModule::ApiResult = qint32(win::mciSendString(QStringLiteral("play MPEGAudio from 0")));
        // In a play list the end of a sound means the next entry, so the loop timer stays off.
        if (loop && !playList)
            TimerLoopSound->setEnabled(true);
        return;
    }
    // Without a MIDI device the file is passed over silently and no latch is set, so later slides
    // with other sounds still play.
    if (kind == FileKind::Midi && MainModule::HasMidiDevice) {
        m_result = win::mciOpenFile(file, QStringLiteral("sequencer"), MidiAlias);
        MainModule::ApiResult = qint32(m_result);
        if (m_result != 0) {
            SoundFailed = true;
            if (!options().SlideIgnoreError)
                reportFailure(QStringLiteral("Unable to play MIDI file.") + MainModule::CrLf2 +
                              errorText() + QStringLiteral("..."));
            return;
        }
        forms::DoEvents();
        MainModule::ApiResult = qint32(win::mciSendString(QStringLiteral("play MIDIFile")));
        if (loop && !playList)
            TimerLoopSound->setEnabled(true);
    }
}

// Has to reach the same branch as PlayThisSoundFile did for this file, or the sound plays on under
// its alias.
void ShowSounds::StopPlayingSound(const QString &file)
{
    const FileKind kind = fileKind(file);
    const bool playList = ModuleSlides::playListInUse();
    if (kind == FileKind::Wave && !playList) {
        // An empty sound ends the one playing. (The silent BLANK.WAV of the program folder did
        // this by playing over it; a missing BLANK.WAV left the slide's sound playing on.)
        MainModule::ApiResult = win::PlaySound(QString(), 0, win::SND_NODEFAULT);
        return;
    }
    if (kind == FileKind::Mpeg && usesMp3Player(file)) {
        stopMp3Player();
        return;
    }
    if (kind == FileKind::Mpeg || kind == FileKind::Wave) {
        // Off before the stop: a tick during DoEvents would read "stopped" and play the sound
        // again.
        TimerLoopSound->setEnabled(false);
        // mciExecute answers nonzero for success, while mciSendString, used for MIDI below,
        // answers zero. The close frees the alias, which the next open needs.
        const win::BOOL stopped = win::mciExecute(QStringLiteral("stop MPEGAudio"));
        MainModule::ApiResult = stopped;
        forms::DoEvents();
        if (stopped)
            MainModule::ApiResult = win::mciExecute(QStringLiteral("close MPEGAudio"));
        return;
    }
    // A MIDI file that failed to open left no alias behind, so there is nothing to stop or close.
    if (kind == FileKind::Midi && !SoundFailed && MainModule::HasMidiDevice) {
        TimerLoopSound->setEnabled(false);
        const win::MCIERROR stopped = win::mciSendString(QStringLiteral("stop MIDIFile"));
        MainModule::ApiResult = qint32(stopped);
        forms::DoEvents();
        if (stopped == 0)
            MainModule::ApiResult = qint32(win::mciSendString(QStringLiteral("close MIDIFile")));
    }
}

void ShowSounds::PlayThisCDTrack(qint16 track)
{
    // Cuts "D:\" to "D:", the form the open command takes as its device.
    const QString drive = ShowPlayer::settings.CdRomDriveLetter.left(2);
    m_result = win::mciSendString(QStringLiteral("open ") + drive +
                                  QStringLiteral(" type cdaudio alias CDTrack"));
    MainModule::ApiResult = qint32(m_result);
    if (m_result != 0) {
        SoundFailed = true;
    } else {
        forms::DoEvents();
        // In tmsf format the numbers after "from" and "to" count tracks; without it they would be
        // read in another unit of time.
        m_result = win::mciSendString(QStringLiteral("set CDTrack time format tmsf"));
        MainModule::ApiResult = qint32(m_result);
        if (m_result != 0) {
            SoundFailed = true;
        } else {
            // Track 3 gives "from 3 to 4", which ends where track 4 begins. Track 0 gives "from 1"
            // with no end, so the disc plays through.
            const QString play =
                track <= 0
                    ? QStringLiteral("play CDTrack from 1")
                    : QStringLiteral("play CDTrack from %1 to %2").arg(track).arg(int(track) + 1);
            m_result = win::mciSendString(play);
            MainModule::ApiResult = qint32(m_result);
            if (m_result != 0)
                SoundFailed = true;
            else if (options().SoundLoop)
                TimerLoopSound->setEnabled(true);
        }
    }
    // One report serves all three steps: a failing step skips the rest, so m_result still holds
    // its code. A screen saver show latches the failure but shows no box.
    if (SoundFailed && !MainModule::ScreenSaverMode && !options().SlideIgnoreError)
        reportFailure(QStringLiteral("Unable to play CD Audio.") + MainModule::CrLf2 + errorText() +
                      QStringLiteral("..."));
}

void ShowSounds::StopPlayingCD()
{
    TimerLoopSound->setEnabled(false);
    const win::MCIERROR stopped = win::mciSendString(QStringLiteral("stop CDTrack"));
    MainModule::ApiResult = qint32(stopped);
    forms::DoEvents();
    // If the track was never opened, the stop fails and the close is skipped.
    if (stopped == 0)
        MainModule::ApiResult = qint32(win::mciSendString(QStringLiteral("close CDTrack")));
}

void ShowSounds::TimerLoopSound_Timer()
{
    // Returns with the timer still on, so a busy moment only puts the check off to the next tick.
    if ((m_window.busy && m_window.busy()) || SoundFailed || CdDriveFailed)
        return;
    // Off while this tick works, since DoEvents below could otherwise let in another one.
    TimerLoopSound->setEnabled(false);
    const QString upper = PlayingSoundFile.toUpper();
    const FileKind kind = fileKind(PlayingSoundFile);
    auto stopped = [this](const QString &alias) {
        QString reply;
        const win::MCIERROR result =
            win::mciSendString(QStringLiteral("status ") + alias + QStringLiteral(" mode"), reply);
        MainModule::ApiResult = qint32(result);
        // A query that fails leaves the last answer standing, as the status buffer kept it.
        if (result == 0)
            m_loopStatus = reply;
        return m_loopStatus.contains(QLatin1String("stopped"));
    };
    if (kind == FileKind::Midi) {
        // An ended sound stands at its end, so "from 0" is needed to hear it again.
        if (stopped(MidiAlias))
            MainModule::ApiResult =
                qint32(win::mciSendString(QStringLiteral("play MIDIFile from 0")));
    } else if (upper.endsWith(QLatin1String(".MP3")) &&
               !ShowPlayer::settings.MP3Program.isEmpty()) {
        // The outside player has no alias to query, so there is nothing to restart.
        forms::DoEvents();
    } else if (kind == FileKind::Mpeg) {
        if (stopped(MpegAlias))
            MainModule::ApiResult =
                qint32(win::mciSendString(QStringLiteral("play MPEGAudio from 0")));
    } else if (stopped(CdAlias)) {
        // A CD sound leaves PlayingSoundFile empty, so its kind is None and it ends up here. The
        // range must match the one in PlayThisCDTrack.
        const QString play = PlayingCdTrack <= 0 ? QStringLiteral("play CDTrack from 1")
                                                 : QStringLiteral("play CDTrack from %1 to %2")
                                                       .arg(PlayingCdTrack)
                                                       .arg(int(PlayingCdTrack) + 1);
        MainModule::ApiResult = qint32(win::mciSendString(play));
    }
    TimerLoopSound->setEnabled(true);
}

void ShowSounds::TimerPlayList_Timer()
{
    // An entry that will not open latches SoundFailed, so the list goes no further until
    // StartShowSound runs again.
    if (SoundFailed || CdDriveFailed)
        return;
    TimerPlayList->setEnabled(false);
    // The smaller of the two numbers keeps each index below within the stored entries.
    const int count =
        std::min<int>(ModuleSlides::PlayListCount, int(ModuleSlides::PlayList.size()));
    // Leaves the timer off: an empty list has nothing to wait for.
    if (count <= 0)
        return;
    bool ended = PlayListIndex < 0 || PlayListIndex >= count;
    if (!ended) {
        const QString &entry = ModuleSlides::PlayList[size_t(PlayListIndex)];
        // Waves and MP3 files of a play list are both opened under the MPEG alias, so one query
        // covers them.
        const QString alias = fileKind(entry) == FileKind::Midi ? MidiAlias : MpegAlias;
        QString reply;
        const win::MCIERROR result =
            win::mciSendString(QStringLiteral("status ") + alias + QStringLiteral(" mode"), reply);
        MainModule::ApiResult = qint32(result);
        if (result == 0)
            m_playListStatus = reply;
        ended = m_playListStatus.contains(QLatin1String("stopped"));
    }
    if (ended) {
        // The ended entry must be closed before the next one can open under the same alias.
        if (PlayListIndex >= 0 && PlayListIndex < count)
            StopPlayingSound(ModuleSlides::PlayList[size_t(PlayListIndex)]);
        if (options().PlayListRandom) {
            rt::Randomize();
            // With five entries and a draw of 0.5 the index is int(2.5) = 2. The min guards
            // against a product rounded up to count. The same entry can come up twice running.
            PlayListIndex = qint16(std::min(count - 1, int(float(count) * rt::Rnd())));
        } else {
            // With four entries, 1 leads to 2, while 3 and the initial -1 both lead to 0.
            PlayListIndex = PlayListIndex >= 0 && PlayListIndex < count - 1
                                ? qint16(PlayListIndex + 1)
                                : qint16(0);
        }
        PlayThisSoundFile(ModuleSlides::PlayList[size_t(PlayListIndex)]);
    }
    TimerPlayList->setEnabled(true);
}

void ShowSounds::startMp3Player(const QString &file)
{
    // One player at a time: one still running from the last sound goes first.
    stopMp3Player();
    platform::process::LaunchRequest request;
    win::DWORD error = win::ERROR_SUCCESS;
    const QString program = ShowPlayer::settings.MP3Program;
    // Stays false for a program path holding a quote mark, which would end the quoted path early;
    // such a path is refused as not found.
    bool resolved = false;
    // The player's own path is the one part read as a command line (it may name a program the
    // system finds); the sound is handed over as an argument of its own.
    if (!program.contains(u'"'))
        resolved =
            platform::process::resolveCommandLine(u'"' + program + u'"', QString(), request, error);
    else
        error = win::ERROR_FILE_NOT_FOUND;
    qint64 pid = 0;
    if (resolved) {
        request.arguments = {platform::toHost(platform::fullWindowsPath(file))};
        request.showCommand = rt::vbMinimizedNoFocus;
        pid = platform::process::launch(request, error);
    }
    // Zero covers both a path that did not resolve and a launch that failed. SoundFailed is not
    // set, so the next slide's sound is tried again.
    if (pid == 0) {
        MainModule::ApiResult = 0;
        if (!options().SlideIgnoreError)
            reportFailure(QStringLiteral("Unable to play audio file with ") +
                          ShowPlayer::settings.MP3Name + QStringLiteral(".") + MainModule::CrLf2 +
                          rt::errorText(shellError(error)) + QStringLiteral("..."));
        return;
    }
    m_mp3Process = pid;
    MainModule::ApiResult = qint32(pid);
    forms::DoEvents();
    if (m_window.takeFocus)
        m_window.takeFocus();
}

void ShowSounds::stopMp3Player()
{
    // Callers need not know whether a player runs; without one the call does nothing.
    if (m_mp3Process == 0)
        return;
    // The player stops when the process this show started ends; a player that has already
    // ended by itself is only collected.
    if (!platform::process::terminate(m_mp3Process))
        platform::process::release(m_mp3Process);
    // Forgetting the id keeps a later call from ending some other process that has been given the
    // same number.
    m_mp3Process = 0;
}

void ShowSounds::reportFailure(const QString &message)
{
    if (m_window.stopTimerMouse)
        m_window.stopTimerMouse();
    // Callers latch a failed device before coming here, so sound timer ticks that arrive while the
    // box is open return at once.
    forms::DoEvents();
    forms::MsgBox(message, forms::vbExclamation, QStringLiteral("Pictavo"));
    if (m_window.startTimerMouse)
        m_window.startTimerMouse();
}

QString ShowSounds::errorText() const
{
    QString text;
    if (win::mciGetErrorString(m_result, text) && !text.isEmpty())
        return text;
    // With no text for the code, a result of 300 reads "Error code = 300".
    return QStringLiteral("Error code = ") + QString::number(m_result);
}
