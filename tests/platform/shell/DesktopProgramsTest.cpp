#include "Sandbox.h"

#include "DesktopPrograms.h"
#include "LaunchRecorder.h"
#include "Process.h"
#include "Registry.h"

#include <QFile>
#include <QSet>

namespace desktop = platform::desktop;
using desktop::Program;

class DesktopProgramsTest : public Sandbox
{
protected:
    // A machine on which exactly these programs are installed, under /usr/bin.
    void installed(const QStringList &names)
    {
        const QSet<QString> set(names.begin(), names.end());
        desktop::setProgramFinder([set](const QString &name) {
            return set.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        });
    }

    LaunchRecorder recorder;
};

TEST_F(DesktopProgramsTest, DefaultsFollowWhatTheDesktopHasInstalled)
{
    const struct
    {
        Program program;
        QStringList installedPrograms;
        QStringList command;
    } cases[] = {
        // Folders and documents always go to the desktop's opener.
        {Program::FileManager, {}, {"xdg-open"}},
        {Program::TextEditor, {}, {"xdg-open"}},
        // The settings pages: the first installed one of the desktops we know.
        {Program::DisplaySettings,
         {"gnome-control-center", "systemsettings"},
         {"/usr/bin/gnome-control-center", "display"}},
        {Program::DisplaySettings, {"systemsettings"}, {"/usr/bin/systemsettings", "kcm_kscreen"}},
        {Program::DisplaySettings, {}, {}},
        {Program::SoundSettings, {"pavucontrol"}, {"/usr/bin/pavucontrol"}},
        {Program::SoundSettings, {}, {}},
        {Program::ScreenSaverSettings, {"xscreensaver-demo"}, {"/usr/bin/xscreensaver-demo"}},
        {Program::MediaPlayer, {"vlc", "totem"}, {"/usr/bin/totem"}},
        {Program::MediaPlayer, {}, {}},
        {Program::FormatDisk, {"gnome-disks"}, {"/usr/bin/gnome-disks"}},
        {Program::DiskCopy, {"partitionmanager"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(desktop::settingName(c.program).toStdString() + " with " +
                     c.installedPrograms.join(u' ').toStdString());
        installed(c.installedPrograms);
        EXPECT_EQ(desktop::command(c.program), c.command);
    }
}

TEST_F(DesktopProgramsTest, TheUsersOwnCommandWinsOverTheDesktop)
{
    installed({QStringLiteral("gnome-control-center")});
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("DisplaySettings"),
                                QStringLiteral("\"/opt/my tools/screens\" --page 3")));
    EXPECT_EQ(desktop::command(Program::DisplaySettings),
              (QStringList{"/opt/my tools/screens", "--page", "3"}));
    // A blank setting is no setting.
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("DisplaySettings"), QStringLiteral("  ")));
    EXPECT_EQ(desktop::command(Program::DisplaySettings).value(1), QStringLiteral("display"));
}

TEST_F(DesktopProgramsTest, FoldersWithBlanksAndQuotesStayOneArgument)
{
    const QString folder = makeFile(QStringLiteral("c/My \"Best\" Pictures/a.jpg"));
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("FileManager"), QStringLiteral("nautilus -w")));

    const desktop::Started started =
        desktop::start(Program::FileManager, {QStringLiteral("C:\\My \"Best\" Pictures\\")});
    ASSERT_TRUE(started.ok());
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, QStringLiteral("nautilus"));
    ASSERT_EQ(recorder.last().arguments.size(), 2);
    EXPECT_EQ(recorder.last().arguments.at(0), QStringLiteral("-w"));
    EXPECT_EQ(recorder.last().arguments.at(1) + QStringLiteral("/a.jpg"), folder);
    // Nobody waits for it.
    EXPECT_EQ(recorder.released(), QList<qint64>{started.pid});
}

TEST_F(DesktopProgramsTest, FailuresSayWhyAndStartNothing)
{
    installed({});
    desktop::Started none = desktop::start(Program::SoundSettings);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error, win::ERROR_NO_ASSOCIATION);
    EXPECT_TRUE(none.errorText.contains(QStringLiteral("SoundSettings")));

    desktop::Started missing =
        desktop::start(Program::FileManager, {QStringLiteral("C:\\No Such Folder\\")});
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, win::ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(recorder.starts().isEmpty());

    // The opener itself is missing on this machine: the launcher says so.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    desktop::Started failed = desktop::start(Program::FileManager, {QStringLiteral("C:\\")});
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.errorText, QStringLiteral("File not found"));
}

TEST_F(DesktopProgramsTest, ProgramsGetTheirArgumentsWhole)
{
    const QString editor = makeFile(QStringLiteral("c/Tools/paint"), "#!/bin/false\n");
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString picture = makeFile(QStringLiteral("c/My Pictures/a \"b\" c.jpg"));

    rt::Error error;
    EXPECT_GT(rt::ShellProgram(QStringLiteral("C:\\Tools\\paint"),
                               {QStringLiteral("C:\\My Pictures\\a \"b\" c.jpg")},
                               rt::vbNormalFocus, &error),
              0);
    EXPECT_FALSE(error.failed());
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, editor);
    EXPECT_EQ(recorder.last().arguments, QStringList{picture});

    // Notepad stands for the desktop's editor: the file goes to the opener whole.
    const QString readme = makeFile(QStringLiteral("c/Pictavo/READ ME.TXT"));
    EXPECT_GT(rt::ShellProgram(QStringLiteral("NOTEPAD.EXE"),
                               {QStringLiteral("C:\\Pictavo\\READ ME.TXT")}, rt::vbNormalFocus,
                               &error),
              0);
    EXPECT_EQ(recorder.last().program, QStringLiteral("xdg-open"));
    EXPECT_EQ(recorder.last().arguments, QStringList{readme});

    EXPECT_EQ(
        rt::ShellProgram(QStringLiteral("C:\\Tools\\gone.exe"), {}, rt::vbNormalFocus, &error), 0);
    EXPECT_EQ(error.number, rt::errFileNotFound);
    EXPECT_EQ(recorder.starts().size(), 2);
}
