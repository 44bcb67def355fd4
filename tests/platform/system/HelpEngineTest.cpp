/*
 * Drives WinHelp against a sandboxed drive C and checks the page handed to the launcher, the
 * messages the help engine shows and the list of files it holds open. A call names a .HLP path,
 * but what gets opened is an HTML page in a help folder beside that path. The fixture collects
 * messages through a handler, while a LaunchRecorder in the test body receives the browser start.
 */
#include "Sandbox.h"

#include "Drives.h"
#include "HelpEngine.h"
#include "LaunchRecorder.h"

#include <QDir>

namespace help = platform::help;

class HelpEngineTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        help::setMessageHandler([this](const help::HelpMessage &message) { shown << message; });
    }

    void TearDown() override
    {
        // The handler captures the fixture, so it has to go before the fixture does; a later
        // message would be added to a destroyed list.
        help::setMessageHandler({});
        Sandbox::TearDown();
    }

    // The pages of C:\Pictavo\PICTAVO.HLP, spelled on disk in lower case.
    void makePages()
    {
        makeFile(QStringLiteral("c/Pictavo/help/pictavo/index.html"), "<html></html>");
        makeFile(QStringLiteral("c/Pictavo/help/pictavo/10.html"), "<html></html>");
    }

    // The host spelling of the folder that makePages fills. The browser is given this form, while
    // the calls use the Windows form.
    QString hostPages() const { return hostApp() + QStringLiteral("/help/pictavo"); }

    QList<help::HelpMessage> shown;
};

TEST_F(HelpEngineTest, TopicAndContentsOpenTheirPagesInTheBrowser)
{
    makePages();
    LaunchRecorder recorder;

    // The context number is the page's name: 10 opens 10.html, and the contents command below
    // opens index.html.
    EXPECT_EQ(win::WinHelp(7, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTEXT, 10),
              win::TRUE_);
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPages() + QStringLiteral("/10.html")});

    EXPECT_EQ(win::WinHelp(7, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTENTS, 0),
              win::TRUE_);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPages() + QStringLiteral("/index.html")});
    // Two calls for the same file leave one entry, not two.
    EXPECT_EQ(help::openFiles(), QStringList{QStringLiteral("C:\\Pictavo\\PICTAVO.HLP")});
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(HelpEngineTest, SearchOpensTheContents)
{
    makePages();
    LaunchRecorder recorder;
    // No topic has been shown yet in this test, so the search with an empty key has to open a page
    // itself.
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_PARTIALKEY,
                           QString()),
              win::TRUE_);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPages() + QStringLiteral("/index.html")});
}

// The Search commands show a topic and then ask for the search: one page for the command, as
// one help window shows both on Windows. A keyword still opens the contents.
TEST_F(HelpEngineTest, SearchAfterATopicOfTheSameFileOpensNoSecondPage)
{
    makePages();
    LaunchRecorder recorder;
    ASSERT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTEXT, 10),
              win::TRUE_);
    // The path is in lower case on purpose: the file must be recognised as the one already shown
    // whatever its case, or a second page would open.
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("c:\\pictavo\\pictavo.hlp"), win::HELP_PARTIALKEY,
                           QString()),
              win::TRUE_);
    EXPECT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPages() + QStringLiteral("/10.html")});

    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_KEY,
                           QStringLiteral("slides")),
              win::TRUE_);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPages() + QStringLiteral("/index.html")});
}

// The only difference from the calls that succeed is that makePages is not called, so it is the
// pages that decide whether the help file counts as found.
TEST_F(HelpEngineTest, MissingHelpFileIsReportedByTheEngine)
{
    LaunchRecorder recorder;
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTEXT, 10),
              win::FALSE_);
    EXPECT_EQ(win::GetLastError(), win::ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(recorder.starts().isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).title, QStringLiteral("Windows Help"));
    EXPECT_TRUE(shown.at(0).text.startsWith(QStringLiteral("Cannot find the PICTAVO.HLP file.")));
}

TEST_F(HelpEngineTest, MissingTopicIsReportedByTheEngine)
{
    makePages();
    LaunchRecorder recorder;
    // The folder of pages is there but holds no 999.html, so the message is about the topic and
    // not about the file.
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTEXT, 999),
              win::FALSE_);
    EXPECT_TRUE(recorder.starts().isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).text.startsWith(QStringLiteral("The topic does not exist.")));
}

TEST_F(HelpEngineTest, NoBrowserIsReported)
{
    makePages();
    LaunchRecorder recorder;
    // The launcher's "file not found" would read as a missing help file, so WinHelp turns it into
    // ERROR_NO_ASSOCIATION. The file is not listed as open, since no page came up.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTENTS, 0),
              win::FALSE_);
    EXPECT_EQ(win::GetLastError(), win::ERROR_NO_ASSOCIATION);
    EXPECT_TRUE(help::openFiles().isEmpty());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.at(0).text.contains(QStringLiteral("no web browser")));
}

TEST_F(HelpEngineTest, BareNameIsFoundInTheCurrentFolderOrTheWindowsFolder)
{
    LaunchRecorder recorder;
    // The pages exist only below the Windows folder at this point, so the bare name has to be
    // found there.
    makeFile(QStringLiteral("c/WINDOWS/help/shared/index.html"), "<html></html>");
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("SHARED.HLP"), win::HELP_CONTENTS, 0), win::TRUE_);
    EXPECT_EQ(recorder.last().arguments,
              QStringList{hostC() + QStringLiteral("/WINDOWS/help/shared/index.html")});

    makePages();
    // The folder is created by makePages first, as the current folder can only be set to one that
    // exists.
    ASSERT_EQ(win::SetCurrentDirectory(QStringLiteral("C:\\Pictavo")), win::TRUE_);
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("PICTAVO.HLP"), win::HELP_CONTEXT, 10), win::TRUE_);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPages() + QStringLiteral("/10.html")});
}

TEST_F(HelpEngineTest, QuitForgetsTheFileAndNeedsNoPages)
{
    makePages();
    LaunchRecorder recorder;
    win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_CONTENTS, 0);
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("c:\\pictavo\\pictavo.hlp"), win::HELP_QUIT, 0),
              win::TRUE_);
    EXPECT_TRUE(help::openFiles().isEmpty());

    // Quitting a file that was never opened and has no pages succeeds without a message. The
    // single start counted below is the one from the contents call.
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Elsewhere\\NONE.HLP"), win::HELP_QUIT, 0),
              win::TRUE_);
    EXPECT_EQ(recorder.starts().size(), 1);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(HelpEngineTest, WindowPlaceIsRemembered)
{
    win::HELPWININFO place;
    place.x = 256;
    place.y = 256;
    place.dx = 512;
    place.dy = 512;
    // This command needs no pages either: it stores the place, which windowPlace then gives back.
    EXPECT_EQ(
        win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), win::HELP_SETWINPOS, place),
        win::TRUE_);
    EXPECT_EQ(help::windowPlace().dx, 512);
    EXPECT_TRUE(shown.isEmpty());
}

TEST_F(HelpEngineTest, BadRequestsFail)
{
    LaunchRecorder recorder;
    // An empty file name and an unknown command fail with the same error, and both do so before
    // anything is launched.
    EXPECT_EQ(win::WinHelp(0, QString(), win::HELP_CONTENTS, 0), win::FALSE_);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    EXPECT_EQ(win::WinHelp(0, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"), 0x7777, 0), win::FALSE_);
    EXPECT_EQ(win::GetLastError(), win::ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(HelpEngineTest, PagesFolderIsNamedAfterTheFilesTitle)
{
    // The title keeps its case and loses its extension, and the result ends in a backslash. A path
    // that ends in a backslash has no title, so it gives an empty string.
    EXPECT_EQ(help::pagesFolder(QStringLiteral("C:\\Pictavo\\Pagemint.HLP")),
              QStringLiteral("C:\\Pictavo\\help\\Pagemint\\"));
    EXPECT_EQ(help::pagesFolder(QStringLiteral("C:\\Pictavo\\")), QString());
    EXPECT_EQ(help::pagesFolder(QString()), QString());
}
