#include "Media.h"
#include "MediaRecorder.h"
#include "Sandbox.h"
#include "SoundDevices.h"
#include "SoundPlayer.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QtEndian>

namespace {

// A tiny valid wave file: 8 kHz mono 8-bit, `samples` samples of silence.
QByteArray waveFile(int samples = 800)
{
    QByteArray data;
    // Integers are copied in the machine's own byte order, so the little-endian RIFF layout needs
    // a little-endian host.
    auto u32 = [&data](quint32 v) { data.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&data](quint16 v) { data.append(reinterpret_cast<const char *>(&v), 2); };
    data.append("RIFF");
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header and then the samples, so 800 samples give 836.
    u32(quint32(36 + samples));
    data.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(8000);
    u16(1);
    u16(8);
    data.append("data");
    u32(quint32(samples));
    // Unsigned 8-bit samples rest at 0x80, not at zero. No pad byte is written, so the count
    // should be even, as 8, 400 and 800 are.
    data.append(QByteArray(samples, char(0x80)));
    return data;
}

// A one-note MIDI file (format 0).
QByteArray midiFile()
{
    const QByteArray track = QByteArray::fromHex("00903C40"
                                                 "8360803C00"
                                                 "00FF2F00");
    QByteArray data = QByteArray::fromHex("4D546864000000060000000100604D54726B");
    // MIDI lengths are big-endian, unlike the RIFF ones, so the size is converted before its bytes
    // are copied. Taking it from the track keeps the two in step when the notes change.
    quint32 size = qToBigEndian(quint32(track.size()));
    data.append(reinterpret_cast<const char *>(&size), 4);
    data.append(track);
    return data;
}

// A motion-JPEG AVI of `frames` frames of one colour, at 10 frames a second.
QByteArray aviFile(QSize size, int frames)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    // RIFF chunks start on even offsets and chunk() adds no padding, so the frame itself is made
    // even. The extra zero then counts as part of the frame in the headers, the index and the
    // chunk size.
    if (jpeg.size() % 2 != 0)
        jpeg.append('\0');

    auto u32 = [](QByteArray &to, quint32 v) { to.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [](QByteArray &to, quint16 v) { to.append(reinterpret_cast<const char *>(&v), 2); };
    // The size covers the body alone, without the 8 bytes of id and size. list() builds on this,
    // so a list's size also counts its 4-byte type.
    auto chunk = [&u32](const char *id, const QByteArray &body) {
        QByteArray out(id, 4);
        u32(out, quint32(body.size()));
        return out + body;
    };
    auto list = [&chunk](const char *type, const QByteArray &body) {
        return chunk("LIST", QByteArray(type, 4) + body);
    };
    const quint32 w = quint32(size.width());
    const quint32 h = quint32(size.height());
    QByteArray avih;
    // The first value is the frame time in microseconds: 100000 gives 10 frames a second, which
    // has to agree with the rate of 10 over a scale of 1 in strh below.
    for (quint32 v : {100000u, 0u, 0u, 0x10u, quint32(frames), 0u, 1u, quint32(jpeg.size()), w, h,
                      0u, 0u, 0u, 0u})
        u32(avih, v);
    QByteArray strh("vidsMJPG", 8);
    u32(strh, 0);
    u16(strh, 0);
    u16(strh, 0);
    for (quint32 v : {0u, 1u, 10u, 0u, quint32(frames), quint32(jpeg.size()), 0xFFFFFFFFu, 0u})
        u32(strh, v);
    for (quint16 v : {quint16(0), quint16(0), quint16(w), quint16(h)})
        u16(strh, v);
    QByteArray strf;
    // The leading 40 is the length of this header: 12 bytes from this loop, 8 from the next three
    // appends and 20 from the last loop. Adding a field means changing it.
    for (quint32 v : {40u, w, h})
        u32(strf, v);
    u16(strf, 1);
    u16(strf, 24);
    strf.append("MJPG", 4);
    for (quint32 v : {w * h * 3, 0u, 0u, 0u, 0u})
        u32(strf, v);
    QByteArray movi;
    QByteArray index;
    for (int i = 0; i < frames; ++i) {
        index.append("00dc", 4);
        u32(index, 0x10);
        // Offsets count from the movi type word, so the first frame is at 4, and with a 1000-byte
        // frame the second is at 4 + 1008 = 1012. The entry is written before the frame is
        // appended, or it would point past it.
        u32(index, quint32(4 + movi.size()));
        u32(index, quint32(jpeg.size()));
        movi.append(chunk("00dc", jpeg));
    }
    const QByteArray body =
        list("hdrl",
             chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf))) +
        list("movi", movi) + chunk("idx1", index);
    return chunk("RIFF", QByteArray("AVI ", 4) + body);
}

} // namespace

// The recorder is created after the sandbox is set up and destroyed before it is torn down.
// Subclasses get the same order.
class MediaTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        recorder = std::make_unique<MediaRecorder>();
    }
    void TearDown() override
    {
        // The callbacks refer to the fixture or to a test's local variables, so they are removed
        // before a later test could call them.
        platform::media::setWindowResolver({});
        platform::media::setErrorBoxHandler({});
        recorder.reset();
        Sandbox::TearDown();
    }

    // Sends a command that must succeed and gives its reply.
    QString send(const QString &command)
    {
        QString reply;
        // A failure is reported but does not stop the test, since a fatal assertion cannot be used
        // in a function that returns a value.
        EXPECT_EQ(win::mciSendString(command, reply), 0u) << command.toStdString();
        return reply;
    }
    QStringList takeLog()
    {
        // The log is copied before it is emptied, so the next call returns just the entries added
        // since this one.
        QStringList log = recorder->log();
        recorder->log().clear();
        return log;
    }
    // Windows frames land here, keyed by the window handle 77.
    void installWindow()
    {
        platform::media::setWindowResolver([this](win::HWND handle) {
            platform::media::FrameTarget target;
            // Other handles get a target without callbacks, which the window command answers with
            // MCIERR_NO_WINDOW.
            if (handle != 77)
                return target;
            target.draw = [this](const QImage &frame, const QRect &destination) {
                drawn.append({frame.size(), destination});
            };
            target.size = [] { return QSize(640, 480); };
            return target;
        });
    }

    std::unique_ptr<MediaRecorder> recorder;
    // Frame size and destination rectangle of each draw call, in the order of the calls.
    QList<QPair<QSize, QRect>> drawn;
};

TEST_F(MediaTest, MovieThumbnailCommandsInOrder)
{
    makeFile(QStringLiteral("c/Movies/clip.avi"), "x");
    installWindow();
    send(QStringLiteral("open \"C:\\Movies\\clip.avi\" type AVIVideo alias Movie"));
    send(QStringLiteral("set Movie time format frames"));
    send(QStringLiteral("window Movie handle 77"));
    send(QStringLiteral("put Movie source"));
    EXPECT_EQ(send(QStringLiteral("where Movie source")), QStringLiteral("0 0 320 240"));
    // Without a rectangle the destination is kept as a null one, logged as 0x0, and not as the
    // size the window has at this moment.
    send(QStringLiteral("put Movie destination"));
    send(QStringLiteral("realize Movie normal"));
    send(QStringLiteral("play Movie from 0"));
    send(QStringLiteral("pause Movie"));
    EXPECT_EQ(send(QStringLiteral("status Movie mode")), QStringLiteral("paused"));
    send(QStringLiteral("stop Movie"));
    EXPECT_EQ(send(QStringLiteral("status Movie mode")), QStringLiteral("stopped"));
    send(QStringLiteral("close Movie"));
    // The time format, source, realize, where and status commands leave no entry in the log. A
    // play without an end position is logged with -1 as its end.
    EXPECT_EQ(takeLog(),
              QStringList({"open clip.avi AviVideo", "output window 0,0 320x240",
                           "output window 0,0 0x0", "play 0 -1", "pause", "stop", "close"}));
    // The whole window, resolved when a frame arrives.
    EXPECT_TRUE(recorder->state().destination.isNull());
    EXPECT_EQ(win::mciSendString(QStringLiteral("status Movie mode")),
              win::MCIERR_INVALID_DEVICE_NAME);
}

TEST_F(MediaTest, SoundDevicesOfTheShow)
{
    makeFile(QStringLiteral("c/Sound/tune.mp3"), "x");
    makeFile(QStringLiteral("c/Sound/tune.mid"), "x");
    send(QStringLiteral("open \"C:\\Sound\\tune.mp3\" type MPEGVideo alias MPEGAudio"));
    send(QStringLiteral("set MPEGAudio time format frames"));
    send(QStringLiteral("play MPEGAudio from 0"));
    EXPECT_EQ(send(QStringLiteral("status MPEGAudio mode")), QStringLiteral("playing"));
    // Plays the part of the tune reaching its end. The device stays open, so the stop that follows
    // is still accepted and logged.
    recorder->finishAll();
    EXPECT_EQ(send(QStringLiteral("status MPEGAudio mode")), QStringLiteral("stopped"));
    EXPECT_TRUE(win::mciExecute(QStringLiteral("stop MPEGAudio")));
    EXPECT_TRUE(win::mciExecute(QStringLiteral("close MPEGAudio")));

    send(QStringLiteral("open \"C:\\Sound\\tune.mid\" type sequencer alias MIDIFile"));
    send(QStringLiteral("play MIDIFile"));
    send(QStringLiteral("stop MIDIFile"));
    send(QStringLiteral("close MIDIFile"));
    EXPECT_EQ(takeLog(), QStringList({"open tune.mp3 MpegVideo", "play 0 -1", "stop", "close",
                                      "open tune.mid Sequencer", "play 0 -1", "stop", "close"}));
}

TEST_F(MediaTest, TimeFormatFramesCountsInTheMoviesFrames)
{
    makeFile(QStringLiteral("c/m.mpg"), "x");
    send(QStringLiteral("open \"C:\\m.mpg\" type MPEGVideo alias Movie"));
    // Lengths are in milliseconds until the format is changed. The same movie then counts 250
    // frames, so one frame lasts 10000 / 250 = 40 ms.
    EXPECT_EQ(send(QStringLiteral("status Movie length")), QStringLiteral("10000"));
    send(QStringLiteral("set Movie time format frames"));
    EXPECT_EQ(send(QStringLiteral("status Movie length")), QStringLiteral("250"));
    EXPECT_EQ(send(QStringLiteral("status Movie time format")), QStringLiteral("frames"));
    send(QStringLiteral("play Movie from 50 to 100"));
    send(QStringLiteral("seek Movie to 25"));
    EXPECT_EQ(send(QStringLiteral("status Movie position")), QStringLiteral("25"));
    send(QStringLiteral("seek Movie to start"));
    // The movie is 250 frames long, so 251 is the first position past its end.
    EXPECT_EQ(win::mciSendString(QStringLiteral("play Movie from 251")), win::MCIERR_OUTOFRANGE);
    EXPECT_EQ(win::mciSendString(QStringLiteral("set Movie time format tmsf")),
              win::MCIERR_BAD_TIME_FORMAT);
    // The backend is given milliseconds whatever the format: 50 * 40 = 2000, 100 * 40 = 4000 and
    // 25 * 40 = 1000. mid(1) drops the open entry, and the two refused commands add none.
    EXPECT_EQ(takeLog().mid(1), QStringList({"play 2000 4000", "seek 1000", "seek 0"}));
}

TEST_F(MediaTest, NoCdAudioDevice)
{
    // Neither open succeeds, so the later commands name an alias that does not exist and get the
    // same code as the opens.
    const QString commands[] = {
        "open D: type cdaudio alias CDTrack",
        "open cdaudio",
        "set CDTrack time format tmsf",
        "set CDTrack door open",
        "play CDTrack from 1",
        "play CDTrack from 3 to 4",
        "seek CDTrack to start",
        "status CDTrack current track",
        "status CDTrack mode",
        "stop CDTrack",
        "close CDTrack",
    };
    for (const QString &command : commands) {
        // The reply starts out filled, so the check below shows that a failing command empties it.
        QString reply = QStringLiteral("stale");
        EXPECT_EQ(win::mciSendString(command, reply), win::MCIERR_INVALID_DEVICE_NAME)
            << command.toStdString();
        EXPECT_TRUE(reply.isEmpty());
    }
    EXPECT_EQ(win::auxGetNumDevs(), 0u);
    EXPECT_TRUE(recorder->log().isEmpty());
}

TEST_F(MediaTest, APathIsOneArgument)
{
    // A Linux name may hold double quotes and command words; the file is opened whole, as the
    // type and alias the program gave.
    const QString name = QStringLiteral("x\" type sequencer alias Other shareable y.avi");
    makeFile(QStringLiteral("c/") + name, "x");
    send(QStringLiteral("open \"C:\\%1\" type AVIVideo alias Movie").arg(name));
    EXPECT_EQ(takeLog(), QStringList({QStringLiteral("open %1 AviVideo").arg(name)}));
    EXPECT_EQ(win::mciSendString(QStringLiteral("status Other mode")),
              win::MCIERR_INVALID_DEVICE_NAME);
    EXPECT_EQ(send(QStringLiteral("status Movie mode")), QStringLiteral("stopped"));

    makeFile(QStringLiteral("c/a b.wav"), waveFile());
    // No type is given here, so the device is chosen by the .wav extension.
    send(QStringLiteral("open \"C:\\a b.wav\" alias Blank"));
    EXPECT_EQ(takeLog(), QStringList({"open a b.wav WaveAudio"}));
}

TEST_F(MediaTest, FailuresGiveTheInterfacesCodes)
{
    makeFile(QStringLiteral("c/a.mid"), "x");
    makeFile(QStringLiteral("c/a.mp3"), "x");
    makeFile(QStringLiteral("c/a.xyz"), "x");
    struct Case
    {
        const char *command;
        win::MCIERROR error;
    };
    // No device is open while these run, and missing.avi is the one file named that does not
    // exist. The alias "all" is refused as if taken, since "close all" uses that word for every
    // device.
    const Case cases[] = {
        {"", win::MCIERR_MISSING_COMMAND_STRING},
        {"   ", win::MCIERR_MISSING_COMMAND_STRING},
        {"fly Movie", win::MCIERR_UNRECOGNIZED_COMMAND},
        {"play", win::MCIERR_MISSING_DEVICE_NAME},
        {"open \"C:\\a.mp3", win::MCIERR_NO_CLOSING_QUOTE},
        {"open \"C:\\missing.avi\" type AVIVideo alias Movie", win::MCIERR_FILE_NOT_FOUND},
        {"open \"C:\\a.mp3\" type Gramophone alias Movie", win::MCIERR_INVALID_DEVICE_NAME},
        {"open \"C:\\a.xyz\" alias Movie", win::MCIERR_EXTENSION_NOT_FOUND},
        {"open \"C:\\a.mp3\" type MPEGVideo alias", win::MCIERR_MISSING_PARAMETER},
        {"open \"C:\\a.mp3\" type MPEGVideo alias all", win::MCIERR_DUPLICATE_ALIAS},
        {"open \"C:\\a.mp3\" type MPEGVideo alias Movie fast", win::MCIERR_UNRECOGNIZED_KEYWORD},
        {"play Nothing", win::MCIERR_INVALID_DEVICE_NAME},
    };
    for (const Case &c : cases)
        EXPECT_EQ(win::mciSendString(QString::fromUtf8(c.command)), c.error) << c.command;

    send(QStringLiteral("open \"C:\\a.mp3\" type MPEGVideo alias MPEGAudio"));
    // mpegaudio clashes with MPEGAudio because aliases are compared without regard to case. Handle
    // 12345 finds no window, as this test installs no resolver, and a destination of three numbers
    // is refused where four are needed.
    const Case onOpen[] = {
        {"open \"C:\\a.mp3\" type MPEGVideo alias mpegaudio", win::MCIERR_DUPLICATE_ALIAS},
        {"play MPEGAudio from x", win::MCIERR_BAD_INTEGER},
        {"play MPEGAudio from", win::MCIERR_MISSING_PARAMETER},
        {"play MPEGAudio backwards", win::MCIERR_UNRECOGNIZED_KEYWORD},
        {"status MPEGAudio", win::MCIERR_MISSING_PARAMETER},
        {"status MPEGAudio colour", win::MCIERR_UNRECOGNIZED_KEYWORD},
        {"window MPEGAudio handle 12345", win::MCIERR_NO_WINDOW},
        {"put MPEGAudio destination at 1 2 3", win::MCIERR_UNRECOGNIZED_KEYWORD},
        {"stop MPEGAudio now", win::MCIERR_UNRECOGNIZED_KEYWORD},
    };
    for (const Case &c : onOpen)
        EXPECT_EQ(win::mciSendString(QString::fromUtf8(c.command)), c.error) << c.command;

    // The file exists and the type is known, so the lack of a MIDI output is what causes the
    // refusal.
    recorder->state().midiOutputs = 0;
    EXPECT_EQ(
        win::mciSendString(QStringLiteral("open \"C:\\a.mid\" type sequencer alias MIDIFile")),
        win::MCIERR_SEQ_NOMIDIPRESENT);
    // The error set here comes back from the command unchanged, though the file, the type and the
    // alias are all acceptable.
    recorder->state().openError = win::MCIERR_INVALID_FILE;
    EXPECT_EQ(win::mciSendString(QStringLiteral("open \"C:\\a.mp3\" type MPEGVideo alias Other")),
              win::MCIERR_INVALID_FILE);
}

TEST_F(MediaTest, CloseAllClosesEveryDevice)
{
    makeFile(QStringLiteral("c/a.mp3"), "x");
    makeFile(QStringLiteral("c/b.avi"), "x");
    send(QStringLiteral("open \"C:\\a.mp3\" type MPEGVideo alias MPEGAudio"));
    send(QStringLiteral("open \"C:\\b.avi\" type AVIVideo alias Movie"));
    send(QStringLiteral("close all"));
    EXPECT_EQ(recorder->log().count(QStringLiteral("close")), 2);
    EXPECT_EQ(win::mciSendString(QStringLiteral("close Movie")), win::MCIERR_INVALID_DEVICE_NAME);
    // An alias is free again once its device is closed.
    send(QStringLiteral("open \"C:\\b.avi\" type AVIVideo alias Movie"));
}

TEST_F(MediaTest, MovieFramesGoToTheWindowsDestination)
{
    makeFile(QStringLiteral("c/b.avi"), "x");
    installWindow();
    send(QStringLiteral("open \"C:\\b.avi\" type AVIVideo alias Movie"));
    EXPECT_EQ(win::mciSendString(QStringLiteral("window Movie handle 78")), win::MCIERR_NO_WINDOW);
    send(QStringLiteral("window Movie handle 77"));
    send(QStringLiteral("put Movie destination at 10 20 160 120"));
    EXPECT_EQ(send(QStringLiteral("where Movie destination")), QStringLiteral("10 20 160 120"));
    EXPECT_EQ(send(QStringLiteral("where Movie destination max")), QStringLiteral("0 0 640 480"));
    // The recorder decodes no movie, so the test calls the target by hand with the destination
    // that the put command stored.
    recorder->state().target.draw(QImage(320, 240, QImage::Format_RGB32),
                                  recorder->state().destination);
    ASSERT_EQ(drawn.size(), 1);
    EXPECT_EQ(drawn[0].second, QRect(10, 20, 160, 120));
    // Picking a part of the picture is refused, while a plain "put Movie source" is accepted in
    // the thumbnail test.
    EXPECT_EQ(win::mciSendString(QStringLiteral("put Movie source at 0 0 10 10")),
              win::MCIERR_UNSUPPORTED_FUNCTION);
}

TEST_F(MediaTest, ErrorTextsAndTheExecuteBox)
{
    QString text;
    EXPECT_TRUE(win::mciGetErrorString(win::MCIERR_FILE_NOT_FOUND, text));
    EXPECT_FALSE(text.isEmpty());
    // An unknown code returns false and also clears the text left by the call before.
    EXPECT_FALSE(win::mciGetErrorString(12345, text));
    EXPECT_TRUE(text.isEmpty());

    QStringList boxes;
    platform::media::setErrorBoxHandler([&boxes](const QString &message) { boxes << message; });
    EXPECT_FALSE(win::mciExecute(QStringLiteral("stop MPEGAudio")));
    ASSERT_EQ(boxes.size(), 1);
    // The box must show the very text that mciGetErrorString gives for the code of the failed
    // command.
    win::mciGetErrorString(win::MCIERR_INVALID_DEVICE_NAME, text);
    EXPECT_EQ(boxes[0], text);
}

TEST_F(MediaTest, NoOutputDeviceRefusesTheOpen)
{
    makeFile(QStringLiteral("c/a.wav"), waveFile());
    makeFile(QStringLiteral("c/a.mid"), midiFile());
    // Both files hold real sound data, so the refusals come from the output counts. The empty log
    // shows that nothing was opened on the way.
    recorder->state().waveOutputs = 0;
    recorder->state().midiOutputs = 0;
    EXPECT_EQ(win::mciSendString(QStringLiteral("open \"C:\\a.wav\" type waveaudio alias W")),
              win::MCIERR_WAVE_OUTPUTSUNSUITABLE);
    EXPECT_EQ(win::mciSendString(QStringLiteral("open \"C:\\a.mid\" type sequencer alias M")),
              win::MCIERR_SEQ_NOMIDIPRESENT);
    EXPECT_TRUE(recorder->log().isEmpty());
}

TEST_F(MediaTest, ResetClosesEveryDevice)
{
    makeFile(QStringLiteral("c/a.mp3"), "x");
    send(QStringLiteral("open \"C:\\a.mp3\" type MPEGVideo alias MPEGAudio"));
    // The reset closes the device and frees its alias, so the same open succeeds again below.
    platform::media::reset();
    EXPECT_EQ(recorder->log().last(), QStringLiteral("close"));
    send(QStringLiteral("open \"C:\\a.mp3\" type MPEGVideo alias MPEGAudio"));
}

// Keeps the recorder and helpers of MediaTest under a suite name of its own.
class SoundPlayerTest : public MediaTest
{
};

TEST_F(SoundPlayerTest, LoopingSoundEndsWhenTheBlankSoundPlays)
{
    makeFile(QStringLiteral("c/Pictavo/BLANK.WAV"), waveFile(8));
    makeFile(QStringLiteral("c/Sound/ding.wav"), waveFile());
    EXPECT_TRUE(win::PlaySound(QStringLiteral("C:\\Sound\\ding.wav"), 0, 11));
    EXPECT_TRUE(win::PlaySound(QStringLiteral("C:\\Pictavo\\BLANK.WAV"), 0, 2));
    // A new sound closes the one playing before it opens its own device. Flags 11 loop the sound
    // and return at once, while flags 2 play it once and wait for its end before closing, which is
    // why just the second has a "wait".
    EXPECT_EQ(takeLog(),
              QStringList({"open ding.wav WaveAudio", "loop on", "play 0 -1", "close",
                           "open BLANK.WAV WaveAudio", "loop off", "play 0 -1", "wait", "close"}));
}

TEST_F(SoundPlayerTest, RefusedSounds)
{
    makeFile(QStringLiteral("c/ding.wav"), waveFile());
    // This begins like a wave file but its form type is AVI, so looking at the first four bytes
    // alone would let it through.
    makeFile(QStringLiteral("c/fake.wav"), "RIFF....AVI LIST");
    struct Case
    {
        const char *sound;
        win::DWORD flags;
    };
    // These are a missing file, wrong content, a directory, a loop without SND_ASYNC, and two
    // sounds that are not given as file names. None of them may open a device.
    const Case cases[] = {
        {"C:\\missing.wav", win::SND_ASYNC | win::SND_NODEFAULT},
        {"C:\\fake.wav", win::SND_ASYNC | win::SND_NODEFAULT},
        {"C:\\", win::SND_ASYNC | win::SND_NODEFAULT},
        {"C:\\ding.wav", win::SND_LOOP | win::SND_NODEFAULT},
        {"C:\\ding.wav", win::SND_MEMORY | win::SND_ASYNC},
        {"SystemAsterisk", win::SND_ALIAS | win::SND_ASYNC},
    };
    for (const Case &c : cases)
        EXPECT_FALSE(win::PlaySound(QString::fromUtf8(c.sound), 0, c.flags)) << c.sound;
    EXPECT_TRUE(recorder->log().isEmpty());

    recorder->state().waveOutputs = 0;
    EXPECT_FALSE(win::sndPlaySound(QStringLiteral("C:\\ding.wav"), win::SND_ASYNC));
}

TEST_F(SoundPlayerTest, NoStopLeavesAPlayingSound)
{
    makeFile(QStringLiteral("c/ding.wav"), waveFile());
    EXPECT_TRUE(win::sndPlaySound(QStringLiteral("C:\\ding.wav"), win::SND_ASYNC));
    // The recorder has not been told to finish the first sound, so it still counts as playing and
    // SND_NOSTOP makes this call give way.
    EXPECT_FALSE(
        win::PlaySound(QStringLiteral("C:\\ding.wav"), 0, win::SND_ASYNC | win::SND_NOSTOP));
    // A null name stops the current sound and closes its device, after which the same SND_NOSTOP
    // call succeeds.
    EXPECT_TRUE(win::PlaySound(QString(), 0, 0));
    EXPECT_EQ(recorder->log().last(), QStringLiteral("close"));
    EXPECT_TRUE(
        win::PlaySound(QStringLiteral("C:\\ding.wav"), 0, win::SND_ASYNC | win::SND_NOSTOP));
}

// Plays through the real framework where this machine has a sound output; CI without a sound
// server reports the test as skipped.
class MediaSmokeTest : public Sandbox
{
};

TEST_F(MediaSmokeTest, PlaysAWaveAndAMidiFile)
{
    // This fixture creates no recorder, so the calls below reach the real backend.
    auto &backend = platform::media::backend();
    if (backend.waveOutputs() == 0)
        GTEST_SKIP() << "no sound output on this machine";
    makeFile(QStringLiteral("c/tone.wav"), waveFile(400));
    EXPECT_TRUE(win::PlaySound(QStringLiteral("C:\\tone.wav"), 0, win::SND_NODEFAULT));
    EXPECT_EQ(win::mciSendString(QStringLiteral("open \"C:\\tone.wav\" type waveaudio alias W")),
              0u);
    QString length;
    EXPECT_EQ(win::mciSendString(QStringLiteral("status W length"), length), 0u);
    // 400 samples at 8000 a second last 50 ms, and milliseconds are the format a device starts
    // with.
    EXPECT_EQ(length, QStringLiteral("50"));
    // With "wait" the command returns after the sound has ended, so the mode can be checked at
    // once without polling.
    EXPECT_EQ(win::mciSendString(QStringLiteral("play W from 0 wait")), 0u);
    QString mode;
    EXPECT_EQ(win::mciSendString(QStringLiteral("status W mode"), mode), 0u);
    EXPECT_EQ(mode, QStringLiteral("stopped"));
    EXPECT_EQ(win::mciSendString(QStringLiteral("close W")), 0u);
    // Tested after the wave part, so a machine without MIDI output still runs that part before the
    // skip.
    if (backend.midiOutputs() == 0)
        GTEST_SKIP() << "no MIDI synthesiser or sound font on this machine";
    makeFile(QStringLiteral("c/note.mid"), midiFile());
    EXPECT_EQ(win::mciSendString(QStringLiteral("open \"C:\\note.mid\" type sequencer alias M")),
              0u);
    EXPECT_EQ(win::mciSendString(QStringLiteral("play M from 0 wait")), 0u);
    EXPECT_EQ(win::mciSendString(QStringLiteral("close M")), 0u);
}

TEST_F(MediaSmokeTest, DrawsAMoviesFramesIntoItsWindow)
{
    makeFile(QStringLiteral("c/clip.avi"), aviFile(QSize(64, 48), 10));
    QList<QRect> drawn;
    // Accepts whatever handle it is given. The callbacks refer to the local list, so the movie is
    // closed and the resolver removed before the test ends.
    platform::media::setWindowResolver([&drawn](win::HWND) {
        platform::media::FrameTarget target;
        target.draw = [&drawn](const QImage &, const QRect &destination) {
            drawn.append(destination);
        };
        target.size = [] { return QSize(200, 100); };
        return target;
    });
    const win::MCIERROR opened =
        win::mciSendString(QStringLiteral("open \"C:\\clip.avi\" type AVIVideo alias Movie"));
    // The clip was just written, so this code is taken to mean that the framework cannot decode
    // it. The skip returns from the test, so the resolver has to be removed first.
    if (opened == win::MCIERR_INVALID_FILE) {
        platform::media::setWindowResolver({});
        GTEST_SKIP() << "no AVI or JPEG decoder in the media framework";
    }
    ASSERT_EQ(opened, 0u);
    QString reply;
    EXPECT_EQ(win::mciSendString(QStringLiteral("where Movie source"), reply), 0u);
    EXPECT_EQ(reply, QStringLiteral("0 0 64 48"));
    EXPECT_EQ(win::mciSendString(QStringLiteral("window Movie handle 5")), 0u);
    EXPECT_EQ(win::mciSendString(QStringLiteral("put Movie destination")), 0u);
    EXPECT_EQ(win::mciSendString(QStringLiteral("play Movie from 0")), 0u);
    // Frames arrive from the framework's own threads: wait for the first, with a limit.
    QElapsedTimer waited;
    waited.start();
    // Events are processed while waiting so that queued work can run. After 10000 ms the loop
    // gives up and the assertion below reports the missing frame.
    while (drawn.isEmpty() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    ASSERT_FALSE(drawn.isEmpty());
    // The put command gave no rectangle, so the destination is the whole window as size() reports
    // it, 200 by 100, and not the movie's own 64 by 48.
    EXPECT_EQ(drawn.first(), QRect(0, 0, 200, 100));
    EXPECT_EQ(win::mciSendString(QStringLiteral("close Movie")), 0u);
    platform::media::setWindowResolver({});
}
