/*
 * Checks how a saver entry gets into the xscreensaver settings file under a sandbox home
 * directory, and when nothing is written. A test that skips installed() has no host; one that
 * calls it points registration at settingsFile(). Each test then compares the status from
 * registerProgram() and the file's exact bytes, or its absence.
 */
#include "Sandbox.h"

#include "ScreenSaverHost.h"

#include <QDir>
#include <QFile>

namespace saver = platform::screensaver;

class ScreenSaverHostTest : public Sandbox
{
protected:
    QString settingsFile() const { return base() + QStringLiteral("/home/.xscreensaver"); }

    void installed()
    {
        // Only the directory is made, since opening a file for writing does not create missing
        // parents; the settings file stays absent until something writes it.
        QDir().mkpath(base() + QStringLiteral("/home"));
        saver::setXScreenSaver(saver::XScreenSaver{settingsFile()});
    }

    // A missing file reads as empty here, so tests of absence use QFile::exists() instead.
    QByteArray settings() const
    {
        QFile file(settingsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(ScreenSaverHostTest, WithoutXScreenSaverNothingIsWritten)
{
    EXPECT_EQ(saver::registerProgram("Pictavo Screen Saver", "/opt/p/Pictavo", {"SCRNSAVE"}),
              saver::Registration::NoHost);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

// The entry joins the user's list, replacing an older one of the same name, and becomes the
// one xscreensaver runs; everything else in the file stays as it was.
TEST_F(ScreenSaverHostTest, TheEntryJoinsTheUsersProgramList)
{
    installed();
    makeFile(QStringLiteral("home/.xscreensaver"),
             "# XScreenSaver Preferences File\n"
             "timeout:\t0:10:00\n"
             "mode:\t\trandom\n"
             "selected:\t-1\n"
             "programs:\t\t\t\t\t\t\t      \\\n"
             "\t\t\t\tmaze -root\t\t\t\t    \\n\\\n"
             "  \"Pictavo Screen Saver\"  '/old/Pictavo' 'SCRNSAVE' '/old.pxs' \\n\\\n"
             "  - GL:\t\t\t\tsuperquadrics -root\t\t    \\n\\\n"
             "\n"
             "pointerHysteresis:\t10\n");
    const QString show = QStringLiteral("/home/me/Ann's $HOME \"show\".pxs");
    ASSERT_EQ(saver::registerProgram("Pictavo Screen Saver", "/opt/p/Pictavo", {"SCRNSAVE", show}),
              saver::Registration::Registered);
    // The old entry leaves the middle and the new one goes last, so counting from zero maze is 0,
    // superquadrics 1 and the new entry 2. Within single quotes only the apostrophe needs care:
    // Ann's closes the quote, adds "'" and reopens it, which keeps $HOME and the double quotes
    // literal.
    EXPECT_EQ(settings(), "# XScreenSaver Preferences File\n"
                          "timeout:\t0:10:00\n"
                          "mode:\t\tone\n"
                          "selected:\t2\n"
                          "programs:\t\\\n"
                          "  maze -root \\n\\\n"
                          "  - GL:\t\t\t\tsuperquadrics -root \\n\\\n"
                          "  \"Pictavo Screen Saver\"  '/opt/p/Pictavo' 'SCRNSAVE' "
                          "'/home/me/Ann'\"'\"'s $HOME \"show\".pxs' \\n\\\n"
                          "\n"
                          "pointerHysteresis:\t10\n");
}

TEST_F(ScreenSaverHostTest, AFirstSettingsFileHoldsTheEntryAlone)
{
    installed();
    ASSERT_EQ(saver::registerProgram("Pictavo Screen Saver", "/opt/p/Pictavo", {"SCRNSAVE"}),
              saver::Registration::Registered);
    // With no earlier list the entry is the only one, hence index 0.
    EXPECT_EQ(settings(), "programs:\t\\\n"
                          "  \"Pictavo Screen Saver\"  '/opt/p/Pictavo' 'SCRNSAVE' \\n\\\n"
                          "\n"
                          "mode:\t\tone\n"
                          "selected:\t0\n");
}

// A line break inside an argument would end the entry and leave the rest as a command of its
// own; such an entry is refused and the file left alone.
TEST_F(ScreenSaverHostTest, AnArgumentWithALineBreakIsRefused)
{
    installed();
    EXPECT_EQ(saver::registerProgram("Pictavo Screen Saver", "/opt/p/Pictavo",
                                     {"SCRNSAVE", "/a.pxs\nrm -rf ~"}),
              saver::Registration::Failed);
    EXPECT_FALSE(QFile::exists(settingsFile()));
}
