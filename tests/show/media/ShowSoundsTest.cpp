/*
 * Checks the sound of a slide show: which device plays a file, when a sound is kept, restarted or
 * stopped at the next slide, and how play lists, CD tracks and an outside MP3 player fit in.
 * StartShowSound begins, SlideSoundStep moves between slides, the timers handle loops and the play
 * list, and StopShowSounds ends it. Options and slide tables are shared state in ModuleSlides and
 * must be set before these calls. Two recorders take the device commands and program starts, so
 * most results are read from their logs. SoundFailed is a latch that silences later slide steps.
 */
#include "ShowSounds.h"

#include "KitFixture.h"
#include "LaunchRecorder.h"
#include "MainModule.h"
#include "MainModuleChecks.h"
#include "MainModuleState.h"
#include "MediaRecorder.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ShowPlayerSettings.h"
#include "Timer.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The length of 16 is given because the data holds zero bytes: taken as a plain C string it would
// end after the first five.
const QByteArray WaveBytes("RIFF\x24\0\0\0WAVEfmt ", 16);

class ShowSoundsTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        media = std::make_unique<MediaRecorder>();
        for (const char *name : {"a.mp3", "b.mp3", "tune.mid", "clip.au"})
            makeFile(QStringLiteral("c/Sounds/") + QLatin1String(name), "x");
        makeFile(QStringLiteral("c/Sounds/bell.wav"), WaveBytes);
        makeFile(QStringLiteral("c/Sounds/chime.wav"), WaveBytes);
        owner = std::make_unique<QObject>();
        ShowSounds::Window window;
        // The callbacks write to events in the order they are called, so a test can check that the
        // mouse timer goes off before it comes on again.
        window.busy = [this] { return busy; };
        window.stopTimerMouse = [this] { events << QStringLiteral("TimerMouse off"); };
        window.startTimerMouse = [this] { events << QStringLiteral("TimerMouse on"); };
        window.takeFocus = [this] { events << QStringLiteral("focus"); };
        // The owner is its parent and deletes it, which is why the fixture keeps a bare pointer.
        sounds = new ShowSounds(owner.get(), window);
    }
    void TearDown() override
    {
        // The sounds go first, so that anything they close on the way out still reaches the
        // recorder.
        owner.reset();
        KitTest::TearDown();
        media.reset();
    }

    // What reached the media backend, without the frame and format chatter.
    QStringList actions() const
    {
        QStringList kept;
        for (const QString &line : media->log()) {
            if (line.startsWith(u"open") || line.startsWith(u"play") || line.startsWith(u"stop") ||
                line.startsWith(u"close") || line.startsWith(u"loop"))
                kept << line;
        }
        return kept;
    }

    // Gives each entry a slide with that sound. The picture paths are names without files behind
    // them, and slides past the end of the list keep what an earlier call left there.
    static void setSlides(const QStringList &sounds)
    {
        for (int i = 0; i < sounds.size(); ++i) {
            ModuleSlides::SlideFile[size_t(i)] = QStringLiteral("C:\\p%1.bmp").arg(i);
            ModuleSlides::SlideSound[size_t(i)] = sounds[i];
        }
    }

    // A program file the layer can start (the recorder stands in for the start itself).
    void makePlayer()
    {
        const QString path = makeFile(QStringLiteral("c/Players/player"), "#!/bin/sh\n");
        // Adds the owner's right to execute and keeps the permissions the file already has.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        // From here on an MP3 file played on its own goes to this program and not to the media
        // device; play list entries still go to the device.
        ShowPlayer::settings.MP3Program = QStringLiteral("C:\\Players\\player");
    }

    std::unique_ptr<MediaRecorder> media;
    std::unique_ptr<QObject> owner;
    ShowSounds *sounds = nullptr;
    bool busy = false;
    QStringList events;
};

TEST_F(ShowSoundsTest, KindsByTheEndOfTheName)
{
    using K = ShowSounds::FileKind;
    // Endings compare without regard to case and only the last one counts, so a.mp3.txt is no
    // sound. Of the MIDI endings, mid and rmi are known but midi is not.
    const struct
    {
        const char *name;
        K kind;
    } cases[] = {
        {"C:\\a.WAV", K::Wave},   {"c:\\a.wav", K::Wave}, {"a.mp3", K::Mpeg},
        {"a.Au", K::Mpeg},        {"a.snd", K::Mpeg},     {"a.aif", K::Mpeg},
        {"a.AIFF", K::Mpeg},      {"a.aifc", K::Mpeg},    {"a.mid", K::Midi},
        {"a.RMI", K::Midi},       {"a.midi", K::None},    {"a.mp3.txt", K::None},
        {"noextension", K::None}, {"", K::None},          {"a.ogg", K::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ShowSounds::fileKind(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST_F(ShowSoundsTest, SlideSoundEntries)
{
    // A number means a CD track: 0 counts and 2.5 is cut to 2, but -2 is refused, and so is 99999,
    // which is past the 32767 that a qint16 can hold. Text that is neither a number nor a sound
    // file gives no sound.
    const struct
    {
        const char *entry;
        ShowSounds::SoundKind kind;
        qint16 track; // 99: left as it was
    } cases[] = {
        {"", ShowSounds::NoSound, 99},   {"C:\\Sounds\\a.mp3", ShowSounds::FileSound, 99},
        {"3", ShowSounds::CdSound, 3},   {"0", ShowSounds::CdSound, 0},
        {"2.5", ShowSounds::CdSound, 2}, {"some words", ShowSounds::NoSound, 99},
        {"-2", ShowSounds::NoSound, 99}, {"99999", ShowSounds::NoSound, 99},
    };
    for (const auto &c : cases) {
        // Preset to a value that none of the entries gives, so the check shows whether the call
        // wrote to it.
        qint16 track = 99;
        EXPECT_EQ(ShowSounds::slideSoundKind(QString::fromLatin1(c.entry), track), c.kind)
            << c.entry;
        EXPECT_EQ(track, c.track) << c.entry;
    }
}

// The sound step from one slide to the next: what plays is started, kept or stopped. The
// machine has no CD audio, so a CD track that is tried latches SoundFailed (silently here: the
// show passes over errors), and a track that is kept does not.
TEST_F(ShowSoundsTest, SoundStateTable)
{
    const struct
    {
        const char *name;
        const char *first;
        const char *second;
        bool dontRestart;
        QStringList actions; // at the second slide
        qint16 kind;
        bool failed;
    } cases[] = {
        {"none to none", "", "", true, {}, 0, false},
        {"none to file",
         "",
         "C:\\Sounds\\a.mp3",
         true,
         {"open a.mp3 MpegVideo", "play 0 -1"},
         1,
         false},
        {"none to CD", "", "4", true, {}, 2, true},
        {"file to none", "C:\\Sounds\\a.mp3", "", true, {"stop", "close"}, 0, false},
        {"file to words", "C:\\Sounds\\a.mp3", "thunder", true, {"stop", "close"}, 0, false},
        {"same file, other case, kept",
         "C:\\Sounds\\a.mp3",
         "c:\\sounds\\A.MP3",
         true,
         {},
         1,
         false},
        {"same file, restarted",
         "C:\\Sounds\\a.mp3",
         "C:\\Sounds\\a.mp3",
         false,
         {"stop", "close", "open a.mp3 MpegVideo", "play 0 -1"},
         1,
         false},
        {"file to other file",
         "C:\\Sounds\\a.mp3",
         "C:\\Sounds\\tune.mid",
         true,
         {"stop", "close", "open tune.mid Sequencer", "play 0 -1"},
         1,
         false},
        {"file to CD", "C:\\Sounds\\a.mp3", "3", true, {"stop", "close"}, 2, true},
        {"a failed CD leaves the sounds alone", "3", "C:\\Sounds\\a.mp3", true, {}, 2, true},
    };
    for (const auto &c : cases) {
        ModuleSlides::Options = {};
        // In this mode the sounds come from the slides' own entries, as set just below.
        ModuleSlides::Options.SoundMode = 3;
        ModuleSlides::Options.SlideIgnoreError = true;
        ModuleSlides::Options.DontRestartSound = c.dontRestart;
        setSlides({QString::fromLatin1(c.first), QString::fromLatin1(c.second)});
        sounds->StartShowSound(0);
        // Drops what the first slide sent, so that the expected lists hold the step to the second
        // slide alone.
        media->log().clear();
        // For the row with the other case, c:\sounds\A.MP3 counts as the file already playing, so
        // DontRestartSound keeps it and nothing is sent. With that option off, the same file is
        // stopped, closed, opened and played from the start.
        sounds->SlideSoundStep(1);
        EXPECT_EQ(actions(), c.actions) << c.name;
        // A CD track that failed still leaves the kind at 2, so this value tells what was last
        // tried; SoundFailed tells whether it worked.
        EXPECT_EQ(sounds->PlayingSoundKind, c.kind) << c.name;
        EXPECT_EQ(sounds->SoundFailed, c.failed) << c.name;
        // The rows after a failed CD track start with working sound again, so the latch does not
        // outlast this stop and the next row's start.
        sounds->StopShowSounds();
    }
}

TEST_F(ShowSoundsTest, CdTracksKeptOrChanged)
{
    // With no CD audio the first try latches SoundFailed; a kept track is never tried again, a
    // changed one would be, so the latch is read before the step.
    ModuleSlides::Options.SoundMode = 3;
    ModuleSlides::Options.SlideIgnoreError = true;
    // The state of a playing track 3 is written in by hand, since on a machine without CD audio a
    // real start would end in the latch.
    sounds->PlayingSoundKind = ShowSounds::CdSound;
    sounds->PlayingCdTrack = 3;
    setSlides({QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("4")});
    sounds->SlideSoundStep(1);
    EXPECT_FALSE(sounds->SoundFailed);
    EXPECT_EQ(sounds->PlayingCdTrack, 3);
    sounds->SlideSoundStep(2);
    EXPECT_TRUE(sounds->SoundFailed);
    // The new track number is kept even though playing it failed.
    EXPECT_EQ(sounds->PlayingCdTrack, 4);
    // A slide without a sound stops the track.
    sounds->SoundFailed = false;
    setSlides({QStringLiteral("3"), QString()});
    sounds->SlideSoundStep(1);
    EXPECT_EQ(sounds->PlayingSoundKind, ShowSounds::NoSound);
    sounds->SoundFailed = true;
    // Once failed, the step leaves the sounds alone for the rest of the show.
    setSlides({QStringLiteral("3"), QStringLiteral("C:\\Sounds\\a.mp3")});
    // Nothing is playing at this point, so without the latch this step would open a.mp3.
    sounds->SlideSoundStep(1);
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(ShowSoundsTest, CdAudioTakesTheNoCdPath)
{
    const struct
    {
        const char *name;
        bool saver;
        bool ignoreErrors;
        bool reported;
    } cases[] = {
        {"reported", false, false, true},
        {"screen saver", true, false, false},
        {"errors passed over", false, true, false},
    };
    // Either the screen saver or SlideIgnoreError alone keeps the failure silent, but SoundFailed
    // is latched in all three rows.
    for (const auto &c : cases) {
        MainModule::ScreenSaverMode = c.saver;
        ModuleSlides::Options.SlideIgnoreError = c.ignoreErrors;
        sounds->SoundFailed = false;
        if (c.reported)
            driver().answer(forms::vbOK);
        // The driver gathers its windows over all the rows, so the boxes of this row are the
        // difference in the count.
        const qsizetype shownBefore = driver().shown().size();
        sounds->PlayThisCDTrack(0);
        EXPECT_TRUE(sounds->SoundFailed) << c.name;
        EXPECT_FALSE(sounds->TimerLoopSound->isEnabled()) << c.name;
        ASSERT_EQ(driver().shown().size() - shownBefore, c.reported ? 1 : 0) << c.name;
        if (c.reported) {
            const forms::ShownWindow &box = driver().shown().last();
            EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
            EXPECT_EQ(box.icon, forms::vbExclamation);
            EXPECT_TRUE(box.text.startsWith(QStringLiteral("Unable to play CD Audio.\r\n\r\n")));
            EXPECT_TRUE(box.text.endsWith(QStringLiteral("...")));
            // The mouse timer is turned off for the message and started again afterwards. This is
            // the first row, so events holds nothing from another one.
            EXPECT_EQ(events, QStringList({"TimerMouse off", "TimerMouse on"}));
        }
    }
}

TEST_F(ShowSoundsTest, WaveFilesThroughTheSoundPlayer)
{
    ModuleSlides::Options.SoundLoop = true;
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\bell.wav"));
    // The sound player loops it by itself; the loop timer is not used for it.
    EXPECT_EQ(actions(), QStringList({"open bell.wav WaveAudio", "loop on", "play 0 -1"}));
    EXPECT_FALSE(sounds->TimerLoopSound->isEnabled());
    media->log().clear();
    // A close is enough for a wave file; media sounds get a stop before it.
    sounds->StopPlayingSound(QStringLiteral("C:\\Sounds\\bell.wav"));
    EXPECT_EQ(actions(), QStringList({"close"}));
}

TEST_F(ShowSoundsTest, MediaSoundsLoopThroughTheirTimer)
{
    ModuleSlides::Options.SoundLoop = true;
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\clip.au"));
    // PlayThisSoundFile is called directly here, outside the steps of a show, so the test fills in
    // the kind and the file as a running show would have them.
    sounds->PlayingSoundKind = ShowSounds::FileSound;
    sounds->PlayingSoundFile = QStringLiteral("C:\\Sounds\\clip.au");
    ASSERT_TRUE(sounds->TimerLoopSound->isEnabled());
    media->log().clear();

    // Still playing: nothing. Busy: not even a look.
    sounds->TimerLoopSound_Timer();
    busy = true;
    // The sound ends while the window is busy, so the next firing meets an ended sound and must
    // still send nothing. The replay comes at the first firing after busy clears.
    media->finishAll();
    sounds->TimerLoopSound_Timer();
    EXPECT_TRUE(actions().isEmpty());
    busy = false;
    sounds->TimerLoopSound_Timer();
    EXPECT_EQ(actions(), QStringList({"play 0 -1"}));
    EXPECT_TRUE(sounds->TimerLoopSound->isEnabled());

    sounds->StopPlayingSound(QStringLiteral("C:\\Sounds\\clip.au"));
    // The loop timer has to go off with the sound, or it would go on looking at a device that is
    // closed.
    EXPECT_FALSE(sounds->TimerLoopSound->isEnabled());
}

TEST_F(ShowSoundsTest, PlayListInOrderWrapsAround)
{
    ModuleSlides::Options.SoundMode = 3;
    ModuleSlides::Options.UsePlayList = true;
    ModuleSlides::Options.SoundLoop = true;
    ModuleSlides::PlayList[0] = QStringLiteral("C:\\Sounds\\a.mp3");
    ModuleSlides::PlayList[1] = QStringLiteral("C:\\Sounds\\bell.wav");
    ModuleSlides::PlayList[2] = QStringLiteral("C:\\Sounds\\tune.mid");
    ModuleSlides::PlayListCount = 3;
    // The outside player is not used for a play list.
    makePlayer();
    LaunchRecorder launches;

    sounds->StartShowSound(0);
    EXPECT_TRUE(sounds->TimerPlayList->isEnabled());
    // Starting the show only turns the list timer on; the first entry opens when that timer first
    // fires.
    EXPECT_TRUE(actions().isEmpty());

    sounds->TimerPlayList_Timer();
    EXPECT_EQ(sounds->PlayListIndex, 0);
    sounds->TimerPlayList_Timer(); // still playing
    EXPECT_EQ(sounds->PlayListIndex, 0);
    // The recorder stays in the finished state, so each of the four ticks below finds its entry
    // ended and moves on: from 0 to 1, to 2, back to 0 because the list holds three, then to 1.
    media->finishAll();
    QList<int> order;
    for (int tick = 0; tick < 4; ++tick) {
        sounds->TimerPlayList_Timer();
        order << sounds->PlayListIndex;
    }
    EXPECT_EQ(order, QList<int>({1, 2, 0, 1}));
    // A wave entry goes through the media interface like the others.
    EXPECT_TRUE(actions().contains(QStringLiteral("open bell.wav MpegVideo")));
    EXPECT_TRUE(actions().contains(QStringLiteral("open tune.mid Sequencer")));
    // SoundLoop is on, yet the loop timer stays off: the list repeats as a whole, not entry by
    // entry.
    EXPECT_FALSE(sounds->TimerLoopSound->isEnabled());
    EXPECT_TRUE(launches.starts().isEmpty());
}

// A play list that is switched on but holds nothing leaves every slide its own sound, the
// first slide's included.
TEST_F(ShowSoundsTest, AnEmptyPlayListLeavesTheSlidesTheirSounds)
{
    ModuleSlides::Options.SoundMode = 3;
    ModuleSlides::Options.UsePlayList = true;
    ModuleSlides::PlayListCount = 0;
    setSlides({QStringLiteral("C:\\Sounds\\a.mp3"), QStringLiteral("C:\\Sounds\\tune.mid")});
    sounds->StartShowSound(0);
    EXPECT_FALSE(sounds->TimerPlayList->isEnabled());
    EXPECT_EQ(actions(), QStringList({"open a.mp3 MpegVideo", "play 0 -1"}));
    media->log().clear();
    sounds->SlideSoundStep(1);
    // The two slides name different files, so the first is closed before the second opens, on a
    // device of another type.
    EXPECT_EQ(actions(), QStringList({"stop", "close", "open tune.mid Sequencer", "play 0 -1"}));
    sounds->StopShowSounds();
}

TEST_F(ShowSoundsTest, RandomPlayListOfOneRepeatsIt)
{
    ModuleSlides::Options.SoundMode = 3;
    ModuleSlides::Options.UsePlayList = true;
    ModuleSlides::Options.PlayListRandom = true;
    ModuleSlides::PlayList[0] = QStringLiteral("C:\\Sounds\\a.mp3");
    ModuleSlides::PlayListCount = 1;
    // Finished before the first tick, so that every tick looks for a next entry. With one entry
    // the random choice can only be 0, and the draw must accept the entry that has just played.
    media->finishAll();
    for (int tick = 0; tick < 3; ++tick) {
        sounds->TimerPlayList_Timer();
        EXPECT_EQ(sounds->PlayListIndex, 0);
    }
    // Three ticks give three opens: the entry is opened anew each time, not merely left playing.
    EXPECT_EQ(actions().count(QStringLiteral("open a.mp3 MpegVideo")), 3);
}

// "No sound" in the screen saver settings silences a screen saver show; outside the screen
// saver the setting does not count, and without a wave device nothing plays at all.
TEST_F(ShowSoundsTest, PlaybackModeFollowsTheMachineAndTheScreenSaverSetting)
{
    const struct
    {
        const char *name;
        bool saver;
        bool saverSound;
        bool wave;
        qint16 mode;
    } cases[] = {
        {"plain show", false, false, true, 1},
        {"screen saver with sound", true, true, true, 1},
        {"screen saver, No sound", true, false, true, 0},
        {"no wave device", false, true, false, 0},
    };
    for (const auto &c : cases) {
        ModuleSlides::Options.SoundMode = 1;
        ModuleSlides::Options.SoundFile = QStringLiteral("C:\\Sounds\\a.mp3");
        MainModule::ScreenSaverMode = c.saver;
        ModuleSlides::Environment.ScreenSaverSound = c.saverSound;
        MainModule::HasWaveDevice = c.wave;
        // Gives the mode in force: the option's own 1, or 0 where the machine or the screen saver
        // setting rules sound out.
        EXPECT_EQ(ShowSounds::playbackSoundMode(), c.mode) << c.name;
        media->log().clear();
        sounds->StartShowSound(0);
        // The mode has to reach the playing as well: in the rows with mode 0, StartShowSound sends
        // nothing to the device.
        EXPECT_EQ(actions().isEmpty(), c.mode == 0) << c.name;
        sounds->StopShowSounds();
    }
}

TEST_F(ShowSoundsTest, PathsReachTheMediaLayerWhole)
{
    // A name that holds quotes and command words opens that very file as the MPEG device.
    makeFile(QStringLiteral("c/Sounds/x\" type sequencer alias MIDIFile \"y.mp3"), "x");
    // Pasted into a command string, the quotes would end the file name early and the words after
    // them would be read as a device type and an alias. One open with the whole name and the
    // MpegVideo type shows that the path stays in one piece.
    sounds->PlayThisSoundFile(
        QStringLiteral("C:\\Sounds\\x\" type sequencer alias MIDIFile \"y.mp3"));
    EXPECT_EQ(actions(), QStringList({"open x\" type sequencer alias MIDIFile \"y.mp3 MpegVideo",
                                      "play 0 -1"}));
    EXPECT_FALSE(sounds->SoundFailed);
}

TEST_F(ShowSoundsTest, DeviceThatWillNotOpenIsReported)
{
    // Stays set for the whole test, so the MP3 file and the MIDI file after it both fail to open.
    media->state().openError = win::MCIERR_INVALID_FILE;
    driver().answer(forms::vbOK);
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\a.mp3"));
    EXPECT_TRUE(sounds->SoundFailed);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith(QStringLiteral(
        "Unable to play the following audio file:\r\n\r\nC:\\Sounds\\a.mp3\r\n\r\n")));

    // A MIDI file that fails is reported too; after a failure MIDI is no longer stopped.
    driver().answer(forms::vbOK);
    // SoundFailed is already set here, yet the file is tried: the latch holds back the steps
    // between slides, not a direct call of this method.
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\tune.mid"));
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Unable to play MIDI file.\r\n\r\n")));
    media->log().clear();
    sounds->StopPlayingSound(QStringLiteral("C:\\Sounds\\tune.mid"));
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(ShowSoundsTest, MidiWithoutADeviceIsLeftAlone)
{
    MainModule::HasMidiDevice = false;
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\tune.mid"));
    sounds->StopPlayingSound(QStringLiteral("C:\\Sounds\\tune.mid"));
    EXPECT_TRUE(actions().isEmpty());
    // A missing MIDI device counts as a skip and not as a failure, so the sounds of later slides
    // are still tried.
    EXPECT_FALSE(sounds->SoundFailed);
}

TEST_F(ShowSoundsTest, OutsideMp3PlayerStartedWithArgumentsAndEnded)
{
    makePlayer();
    LaunchRecorder launches;
    makeFile(QStringLiteral("c/Sounds/Live \"at\" home.MP3"), "x");
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\Live \"at\" home.MP3"));
    ASSERT_EQ(launches.starts().size(), 1);
    const platform::process::LaunchRequest start = launches.last();
    // The program works with C: paths, but the start needs the host's own path under hostC().
    EXPECT_EQ(start.program, hostC() + QStringLiteral("/Players/player"));
    // The file goes over as one argument of a list, so the spaces and quotes in its name need no
    // quoting.
    EXPECT_EQ(start.arguments,
              QStringList({hostC() + QStringLiteral("/Sounds/Live \"at\" home.MP3")}));
    EXPECT_TRUE(actions().isEmpty());
    // The show asks for the focus back, as a program that starts can take it.
    EXPECT_EQ(events, QStringList({"focus"}));

    // Stopping ends the process that was started; nothing is started again.
    sounds->StopPlayingSound(QStringLiteral("C:\\Sounds\\Live \"at\" home.MP3"));
    EXPECT_EQ(launches.starts().size(), 1);
    // The process to end is found by the id kept from the start, so other running copies of the
    // player are not touched.
    EXPECT_EQ(launches.terminated(), QList<qint64>({launches.lastPid()}));
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(ShowSoundsTest, Mp3PlayerThatWillNotStart)
{
    makePlayer();
    LaunchRecorder launches;
    // The start fails although makePlayer() has made the file, and the end of the message below is
    // the text for this error code.
    launches.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(forms::vbOK);
    sounds->PlayThisSoundFile(QStringLiteral("C:\\Sounds\\a.mp3"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(
        driver().shown()[0].text,
        QStringLiteral("Unable to play audio file with MP3 Player.\r\n\r\nFile not found..."));
    // A player that will not start leaves the latch unset, where a device that will not open sets
    // it, so the show goes on trying its other sounds.
    EXPECT_FALSE(sounds->SoundFailed);
}

TEST_F(ShowSoundsTest, UnloadStopsWhatPlays)
{
    makePlayer();
    LaunchRecorder launches;
    // This mode plays the one file in SoundFile for the show, so no slide entries are set.
    ModuleSlides::Options.SoundMode = 1;
    ModuleSlides::Options.SoundFile = QStringLiteral("C:\\Sounds\\b.mp3");
    sounds->StartShowSound(0);
    ASSERT_EQ(launches.starts().size(), 1);
    // No file name is passed: the player has to be found from what StartShowSound left behind.
    // Both timers must be off afterwards, or one could start a sound once the show is over.
    sounds->StopShowSounds();
    EXPECT_EQ(launches.terminated().size(), 1);
    EXPECT_FALSE(sounds->TimerLoopSound->isEnabled());
    EXPECT_FALSE(sounds->TimerPlayList->isEnabled());
}

} // namespace
