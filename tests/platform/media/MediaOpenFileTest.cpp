/*
 * Checks that mciOpenFile takes path, device type and alias as separate arguments, so nothing in
 * the path is parsed as command text, and that its failures use the same codes as the open command
 * string. A MediaRecorder logs what reaches the backend, and the tests compare that log and then
 * address the opened device by its alias through mciSendString.
 */
#include "Media.h"
#include "MediaRecorder.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

namespace {

class MediaOpenFileTest : public Sandbox
{
protected:
    void TearDown() override
    {
        // The second test ends with Song still open, so devices are closed here, while the
        // recorder still exists.
        win::mciSendString(QStringLiteral("close all"));
        recorder.reset();
        Sandbox::TearDown();
    }

    std::unique_ptr<MediaRecorder> recorder = std::make_unique<MediaRecorder>();
};

TEST_F(MediaOpenFileTest, PathIsOneArgumentWhateverItHolds)
{
    const struct
    {
        const char *name;
        const char *file;
    } cases[] = {
        {"quotes and command words", "a\" type sequencer alias Other \"b.mp3"},
        {"a single quote at the end", "tune\".mp3"},
        {"blanks", "my song.mp3"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf8(c.file);
        makeFile(QStringLiteral("c/") + name, "x");
        // Each pass ends by closing Song, which is logged too, so the log is emptied to hold just
        // this open.
        recorder->log().clear();
        ASSERT_EQ(win::mciOpenFile(QStringLiteral("C:\\") + name, QStringLiteral("MPEGVideo"),
                                   QStringLiteral("Song")),
                  0u)
            << c.name;
        EXPECT_EQ(recorder->log(),
                  QStringList({QStringLiteral("open ") + name + QStringLiteral(" MpegVideo")}))
            << c.name;
        QString mode;
        EXPECT_EQ(win::mciSendString(QStringLiteral("status Song mode"), mode), 0u) << c.name;
        // Nothing in the name opened a device of its own.
        EXPECT_NE(win::mciSendString(QStringLiteral("status Other mode"), mode), 0u) << c.name;
        EXPECT_EQ(win::mciSendString(QStringLiteral("close Song")), 0u) << c.name;
    }
}

TEST_F(MediaOpenFileTest, FailsAsTheOpenCommandDoes)
{
    makeFile(QStringLiteral("c/a.mp3"), "x");
    EXPECT_EQ(win::mciOpenFile(QStringLiteral("C:\\missing.mp3"), QStringLiteral("MPEGVideo"),
                               QStringLiteral("Song")),
              win::MCIERR_FILE_NOT_FOUND);
    EXPECT_EQ(win::mciOpenFile(QString(), QStringLiteral("MPEGVideo"), QStringLiteral("Song")),
              win::MCIERR_FILE_NOT_FOUND);
    // The file exists here, so the code comes from the unknown type and not from the path.
    EXPECT_EQ(win::mciOpenFile(QStringLiteral("C:\\a.mp3"), QStringLiteral("nonsense"),
                               QStringLiteral("Song")),
              win::MCIERR_INVALID_DEVICE_NAME);
    // This has to stop the test on failure, because the duplicate check below needs Song to be
    // open.
    ASSERT_EQ(win::mciOpenFile(QStringLiteral("C:\\a.mp3"), QStringLiteral("MPEGVideo"),
                               QStringLiteral("Song")),
              0u);
    EXPECT_EQ(win::mciOpenFile(QStringLiteral("C:\\a.mp3"), QStringLiteral("MPEGVideo"),
                               QStringLiteral("Song")),
              win::MCIERR_DUPLICATE_ALIAS);
}

} // namespace
