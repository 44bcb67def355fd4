/*
 * Checks which host program serves each desktop task and how it is started. A command comes from
 * the user's setting if there is one, otherwise from the installed programs or, for the text
 * editor, from the desktop entry that handles plain text. Starting then translates Windows paths
 * into host paths and passes them on as separate arguments. Substitutes for the program finder,
 * the handler lookup and the xdg-mime tool describe the machine, and the launch recorder shows
 * what would have been started. These substitutes have to be in place before the call under test.
 */
#include "Sandbox.h"

#include "DesktopPrograms.h"
#include "LaunchRecorder.h"
#include "MimeAssociations.h"
#include "Process.h"
#include "Registry.h"

#include <QFile>
#include <QSet>
#include <QUrl>

namespace desktop = platform::desktop;
using desktop::Program;

class DesktopProgramsTest : public Sandbox
{
protected:
    // A machine on which exactly these programs are installed, under /usr/bin.
    void installed(const QStringList &names)
    {
        // The finder keeps its own copy of the set, since it is called after this function has
        // returned.
        const QSet<QString> set(names.begin(), names.end());
        desktop::setProgramFinder([set](const QString &name) {
            return set.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        });
    }

    void TearDown() override
    {
        // The tool and the folders are set through free functions and would reach into later
        // tests. One of the tools refers to a local variable of its test, so it must not stay
        // behind.
        platform::mimeassoc::setTool({});
        platform::mimeassoc::setApplicationFolders({});
        Sandbox::TearDown();
    }

    // A new fixture is made for each test, so the list of starts begins empty.
    LaunchRecorder recorder;
};

TEST_F(DesktopProgramsTest, DefaultsFollowWhatTheDesktopHasInstalled)
{
    // Order and arguments both matter here. With both settings programs installed the GNOME one
    // wins and gets the page name display, while systemsettings gets kcm_kscreen. An empty command
    // means that nothing suitable was found, as for DiskCopy with only partitionmanager. The
    // opener xdg-open is given without a check that it exists, so its absence shows up only at the
    // start.
    const struct
    {
        Program program;
        QStringList installedPrograms;
        QStringList command;
    } cases[] = {
        // Folders always go to the desktop's opener.
        {Program::FileManager, {}, {"xdg-open"}},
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
    // A desktop default is available, so the result below proves that the setting comes first.
    installed({QStringLiteral("gnome-control-center")});
    // The setting is split like a command line: the quotes keep the blank in "my tools" inside one
    // word and are dropped, which leaves three words.
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("DisplaySettings"),
                                QStringLiteral("\"/opt/my tools/screens\" --page 3")));
    EXPECT_EQ(desktop::command(Program::DisplaySettings),
              (QStringList{"/opt/my tools/screens", "--page", "3"}));
    // A blank setting is no setting.
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("DisplaySettings"), QStringLiteral("  ")));
    // The argument display belongs to the desktop's default, which is therefore back in use.
    // value(1) gives an empty string rather than failing if the list is too short.
    EXPECT_EQ(desktop::command(Program::DisplaySettings).value(1), QStringLiteral("display"));
}

TEST_F(DesktopProgramsTest, FoldersWithBlanksAndQuotesStayOneArgument)
{
    // makeFile returns the host path of the picture, from which the expected folder is derived
    // further down.
    const QString folder = makeFile(QStringLiteral("c/My \"Best\" Pictures/a.jpg"));
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("FileManager"), QStringLiteral("nautilus -w")));

    // The folder goes in as a Windows path with a closing backslash and must come out as a host
    // path.
    const desktop::Started started =
        desktop::start(Program::FileManager, {QStringLiteral("C:\\My \"Best\" Pictures\\")});
    ASSERT_TRUE(started.ok());
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().program, QStringLiteral("nautilus"));
    ASSERT_EQ(recorder.last().arguments.size(), 2);
    EXPECT_EQ(recorder.last().arguments.at(0), QStringLiteral("-w"));
    // Adding /a.jpg gives the file's exact path only if the translated folder has no slash at its
    // end and its quotes are untouched.
    EXPECT_EQ(recorder.last().arguments.at(1) + QStringLiteral("/a.jpg"), folder);
    // Nobody waits for it.
    EXPECT_EQ(recorder.released(), QList<qint64>{started.pid});
}

TEST_F(DesktopProgramsTest, FailuresSayWhyAndStartNothing)
{
    installed({});
    // No installed program and no setting: the failure comes before any launch, and its text names
    // the setting the user could fill in.
    desktop::Started none = desktop::start(Program::SoundSettings);
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error, win::ERROR_NO_ASSOCIATION);
    EXPECT_TRUE(none.errorText.contains(QStringLiteral("SoundSettings")));

    // The file manager always has a command, so this failure is about the folder. It is found
    // before the launcher is called, as the empty list of starts shows.
    desktop::Started missing =
        desktop::start(Program::FileManager, {QStringLiteral("C:\\No Such Folder\\")});
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.error, win::ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(recorder.starts().isEmpty());

    // The opener itself is missing on this machine: the launcher says so.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    // The folder exists this time, which lets the call get as far as the launcher. The launcher's
    // error code comes back as readable text.
    desktop::Started failed = desktop::start(Program::FileManager, {QStringLiteral("C:\\")});
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.errorText, QStringLiteral("File not found"));
}

TEST_F(DesktopProgramsTest, ProgramsGetTheirArgumentsWhole)
{
    const QString editor = makeFile(QStringLiteral("c/Tools/paint"), "#!/bin/false\n");
    // Gives the file the owner's execute permission, as a program on the host needs.
    QFile::setPermissions(editor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString picture = makeFile(QStringLiteral("c/My Pictures/a \"b\" c.jpg"));

    rt::Error error;
    // The path is handed over as a list element and not as part of a command line, so the blanks
    // and quotes in it need no escaping. Success is a number above 0.
    EXPECT_GT(rt::ShellProgram(QStringLiteral("C:\\Tools\\paint"),
                               {QStringLiteral("C:\\My Pictures\\a \"b\" c.jpg")},
                               rt::vbNormalFocus, &error),
              0);
    EXPECT_FALSE(error.failed());
    ASSERT_EQ(recorder.starts().size(), 1);
    // Both the program and its argument have been translated from Windows paths to host paths.
    EXPECT_EQ(recorder.last().program, editor);
    EXPECT_EQ(recorder.last().arguments, QStringList{picture});

    // Notepad stands for the desktop's text editor: the file goes to it whole.
    plainTextEditor(QStringLiteral("gedit %F"));
    const QString readme = makeFile(QStringLiteral("c/Pictavo/READ ME.TXT"));
    EXPECT_GT(rt::ShellProgram(QStringLiteral("NOTEPAD.EXE"),
                               {QStringLiteral("C:\\Pictavo\\READ ME.TXT")}, rt::vbNormalFocus,
                               &error),
              0);
    EXPECT_EQ(recorder.last().program, QStringLiteral("gedit"));
    EXPECT_EQ(recorder.last().arguments, QStringList{readme});

    EXPECT_EQ(
        rt::ShellProgram(QStringLiteral("C:\\Tools\\gone.exe"), {}, rt::vbNormalFocus, &error), 0);
    EXPECT_EQ(error.number, rt::errFileNotFound);
    // The count is still 2, for paint and the text editor: the missing program was never passed to
    // the launcher.
    EXPECT_EQ(recorder.starts().size(), 2);
}

// The text editor is the program the desktop opens plain text with, started on the file as
// its desktop entry's command line says, so that a web page opens as its source.
TEST_F(DesktopProgramsTest, TheTextEditorIsTheDesktopsProgramForPlainText)
{
    const QString page = makeFile(QStringLiteral("c/My Pages/a b.htm"));
    // The encoded form has %20 for the blanks in the path, as a program that takes URLs expects.
    const QString address = QString::fromUtf8(QUrl::fromLocalFile(page).toEncoded());
    // In the expected words @page stands for the host path and @address for the URL. %U gives the
    // URL, %f and %F the path, %c the entry's name and %% a percent sign; %i vanishes because the
    // entry has no icon. A command without a file code gets the path at its end. The quoted case
    // is decoded twice: \\" in the entry first becomes \" and then a plain quote. An open quote or
    // a missing Exec line gives no command.
    const struct
    {
        const char *entry; // the lines of the desktop entry after its group line
        QStringList installedPrograms;
        QStringList command; // empty: none
    } cases[] = {
        {"Exec=gedit %U", {}, {"gedit", "@address"}},
        {"Exec=mousepad", {}, {"mousepad", "@page"}},
        {"Exec=\"/opt/my \\\\\"best\\\\\" editor/edit\" --new-window %f",
         {},
         {"/opt/my \"best\" editor/edit", "--new-window", "@page"}},
        {"Exec=kate -b %i --name %c %F\nName=Kate", {}, {"kate", "-b", "--name", "Kate", "@page"}},
        {"Exec=edit --file=%f --percent=100%%", {}, {"edit", "--file=@page", "--percent=100%"}},
        // An editor that runs in a terminal gets one, or there is none.
        {"Exec=vim %F\nTerminal=true", {"xterm"}, {"/usr/bin/xterm", "-e", "vim", "@page"}},
        {"Exec=vim %F\nTerminal=true", {}, {}},
        {"Exec=\"edit %f", {}, {}},
        {"Name=No Command", {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        installed(c.installedPrograms);
        const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\n") +
                              QString::fromUtf8(c.entry) + u'\n';
        // The entry is captured by value because the lookup stays set after this round of the
        // loop. It answers for text/plain alone, so asking for another type, such as that of the
        // web page, would find no editor.
        desktop::setHandlerLookup([entry](const QString &mimeType) {
            return mimeType == u"text/plain" ? entry : QString();
        });
        QStringList expected;
        // Each word is copied since replace changes it in place.
        for (QString word : c.command)
            expected << word.replace(QStringLiteral("@address"), address)
                            .replace(QStringLiteral("@page"), page);
        EXPECT_EQ(desktop::commandWith(Program::TextEditor, {page}), expected);
    }
}

TEST_F(DesktopProgramsTest, WithoutAnEditorForPlainTextTheStartSaysSo)
{
    makeFile(QStringLiteral("c/page.htm"));
    // No editor has been named so far in this test, so the message has to tell both what is
    // missing and which setting would help.
    const desktop::Started none =
        desktop::start(Program::TextEditor, {QStringLiteral("C:\\page.htm")});
    EXPECT_FALSE(none.ok());
    EXPECT_EQ(none.error, win::ERROR_NO_ASSOCIATION);
    EXPECT_TRUE(none.errorText.contains(QStringLiteral("plain text")))
        << none.errorText.toStdString();
    EXPECT_TRUE(none.errorText.contains(QStringLiteral("TextEditor")));

    // No terminal is installed, which makes the terminal editor below unusable although its entry
    // is valid.
    installed({});
    desktop::setHandlerLookup([](const QString &) {
        return QStringLiteral(
            "[Desktop Entry]\nType=Application\nName=Vim\nExec=vim %F\nTerminal=true\n");
    });
    const desktop::Started terminal =
        desktop::start(Program::TextEditor, {QStringLiteral("C:\\page.htm")});
    EXPECT_FALSE(terminal.ok());
    // The message names the rejected program and the reason, so the user can tell this from having
    // no editor at all.
    EXPECT_TRUE(terminal.errorText.contains(QStringLiteral("Vim, runs in a terminal")))
        << terminal.errorText.toStdString();

    // Notepad and WordPad fail as a program that is not installed.
    rt::Error error;
    // The caller of ShellProgram sees the ordinary file-not-found number, not the association
    // error that start reports.
    EXPECT_EQ(rt::ShellProgram(QStringLiteral("WORDPAD.EXE"), {QStringLiteral("C:\\page.htm")},
                               rt::vbNormalFocus, &error),
              0);
    EXPECT_EQ(error.number, rt::errFileNotFound);
    EXPECT_EQ(rt::Shell(QStringLiteral("NOTEPAD.EXE")), 0);
    EXPECT_TRUE(recorder.starts().isEmpty());

    // The user's own editor needs no desktop.
    ASSERT_TRUE(rt::SaveSetting(QStringLiteral("Pictavo"), QStringLiteral("Desktop"),
                                QStringLiteral("TextEditor"), QStringLiteral("leafpad")));
    // The lookup still names the unusable terminal editor, so success here means that the setting
    // is consulted first.
    EXPECT_TRUE(desktop::start(Program::TextEditor, {QStringLiteral("C:\\page.htm")}).ok());
    EXPECT_EQ(recorder.last().program, QStringLiteral("leafpad"));
}

// Which program that is, the desktop says through xdg-mime and the desktop entries.
TEST_F(DesktopProgramsTest, TheDesktopNamesItsEditorThroughItsFileAssociations)
{
    makeFile(QStringLiteral("apps/org.example.Edit.desktop"),
             "[Desktop Entry]\nType=Application\nName=Edit\nExec=example-edit %U\n"
             "MimeType=text/plain;\n");
    // Replaces the folders searched for entries, so programs installed on the real machine have no
    // influence.
    platform::mimeassoc::setApplicationFolders({base() + QStringLiteral("/apps")});
    QStringList asked;
    // Records each question put to xdg-mime and answers as the tool does, with an entry's file
    // name and a line end.
    platform::mimeassoc::setTool([&asked](const QStringList &arguments) -> std::optional<QString> {
        asked << arguments.join(u' ');
        return QStringLiteral("org.example.Edit.desktop\n");
    });
    // Takes away any substitute lookup, so that the question travels through the file associations
    // to the tool above.
    desktop::setHandlerLookup({});
    // Without a file to open, %U leaves no argument behind.
    EXPECT_EQ(desktop::command(Program::TextEditor), QStringList{"example-edit"});
    EXPECT_EQ(asked, QStringList{"query default text/plain"});

    // nullopt stands for a tool that could not be run; the result is an empty command and not an
    // error.
    platform::mimeassoc::setTool([](const QStringList &) { return std::nullopt; });
    EXPECT_TRUE(desktop::command(Program::TextEditor).isEmpty());
}
