/*
 * Checks that the help calls open the right page and leave the current folder as it was. InitHelp
 * has to come first, since it sets the help file that the other calls work with. Help topics are
 * HTML pages in a folder beside the program, and opening one starts a program with the page's path
 * as its argument. A LaunchRecorder notes these starts, so the tests compare recorded paths.
 * Message boxes go through the fixture's driver, which is given its answer or its work beforehand.
 */
#include "KitFixture.h"

#include "Drives.h"
#include "Help.h"
#include "HelpEngine.h"
#include "LaunchRecorder.h"
#include "MainModule.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "RuntimeFiles.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QPushButton>

class ModuleHelpTest : public KitTest
{
protected:
    // The contents page is made in every case, so an empty list still gives a help file that can
    // be opened. The topics become pages named by their number, such as 220.html.
    void makePages(const QList<int> &topics)
    {
        makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/index.html"), "<html></html>");
        for (const int topic : topics)
            makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/%1.html").arg(topic), "<html></html>");
    }

    QString hostPage(const QString &name) const
    {
        return hostApp() + QStringLiteral("/help/PICTAVO/") + name;
    }
};

TEST_F(ModuleHelpTest, InitHelpNamesOwnerAndHelpFileInTheProgramFolder)
{
    ModuleHelp::InitHelp(0x12345);
    EXPECT_EQ(ModuleHelp::HelpOwnerHwnd, 0x12345);
    EXPECT_EQ(ModuleHelp::HelpFile, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
    EXPECT_EQ(forms::helpFile(), ModuleHelp::HelpFile);
    EXPECT_EQ(platform::help::windowPlace().x, 256);
    EXPECT_EQ(platform::help::windowPlace().dy, 512);

    // InitHelp puts HelpFile together anew on each call, so a program with another help file sets
    // HelpFileName before calling it.
    ModuleHelp::HelpFileName = QStringLiteral("Pagemint.HLP");
    ModuleHelp::InitHelp(1);
    EXPECT_EQ(ModuleHelp::HelpFile, QStringLiteral("C:\\Pictavo\\Pagemint.HLP"));
}

// Help finds its file beside the program from any drive and folder, and leaves the current
// ones where they were: the file dialogs start there.
TEST_F(ModuleHelpTest, HelpFromAnotherFolderFindsTheHelpFileAndLeavesTheCurrentFolder)
{
    makePages({220, 10});
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Pictures")));
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    struct Case
    {
        const char *name;
        // The lambdas below capture nothing, which is what lets them convert to a plain function
        // pointer.
        void (*call)();
        QStringList pages;
    };
    const QList<Case> cases = {
        {"topic", [] { ModuleHelp::ShowHelpTopic(220); }, {QStringLiteral("220.html")}},
        {"contents", [] { ModuleHelp::ShowHelpContents(); }, {QStringLiteral("index.html")}},
        {"search",
         [] { ModuleHelp::ShowHelpSearch(10); },
         // The topic; the search then opens no second page of a help file already open.
         {QStringLiteral("10.html")}},
    };
    // One folder is on another drive and one on the program's own drive. In neither would a help
    // file name without a path lead to the program folder.
    for (const QString &folder : {QStringLiteral("A:\\"), QStringLiteral("C:\\Pictures")}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(folder.toStdString() + ", " + c.name);
            // The drive is switched as well as the folder, so that CurDir names this folder both
            // before and after the call.
            ASSERT_FALSE(rt::ChDrive(folder.left(2)).failed());
            ASSERT_FALSE(rt::ChDir(folder).failed());
            // The recorder lives through all the cases, so each one looks only at the starts added
            // since this count.
            const qsizetype before = recorder.starts().size();

            c.call();

            QStringList pages;
            for (qsizetype i = before; i < recorder.starts().size(); ++i)
                pages << recorder.starts().at(i).arguments.value(0);
            QStringList expected;
            for (const QString &page : c.pages)
                expected << hostPage(page);
            EXPECT_EQ(pages, expected);
            // The help calls leave their outcome in MainModule::ApiResult, here success and in the
            // missing file test FALSE_.
            EXPECT_EQ(MainModule::ApiResult, win::TRUE_);
            EXPECT_EQ(rt::CurDir(), folder);
        }
    }
}

TEST_F(ModuleHelpTest, ContentsOpenTheContentsPage)
{
    makePages({});
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    ModuleHelp::ShowHelpContents();
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPage(QStringLiteral("index.html"))});
}

TEST_F(ModuleHelpTest, MissingHelpFileShowsTheHelpEnginesMessage)
{
    // No pages are made here, so the help file does not exist for the engine.
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    // The answer has to be there before the call, because the message box is shown and closed
    // within it.
    driver().answer(forms::vbOK);

    ModuleHelp::ShowHelpTopic(10);

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Windows Help"));
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Cannot find the PICTAVO.HLP file.")));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbExclamation);
    EXPECT_EQ(MainModule::ApiResult, win::FALSE_);
    EXPECT_TRUE(recorder.starts().isEmpty());
}

TEST_F(ModuleHelpTest, CloseHelpWithNoHelpOpenShowsNothing)
{
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    // A folder other than the program's is made current, so a CloseHelp that moved to the program
    // folder would be noticed.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\")).failed());
    ModuleHelp::CloseHelp();
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_TRUE(recorder.starts().isEmpty());
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\"));
}

TEST_F(ModuleHelpTest, F1OpensTheTopicOfTheFocusedWindow)
{
    makePages({10});
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    QWidget window;
    forms::setHelpContextId(window, 10);
    window.show();

    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // sendEvent delivers the key straight to the window and returns when it is handled, so the
    // test needs no real focus and can look at the recorder at once.
    QApplication::sendEvent(&window, &press);

    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPage(QStringLiteral("10.html"))});
}

TEST_F(ModuleHelpTest, HelpButtonOfAMessageBoxOpensItsTopic)
{
    makePages({1320});
    LaunchRecorder recorder;
    ModuleHelp::InitHelp(1);
    // The work is handed over before MsgBox, which does not return until the box is closed. The
    // help button leaves the box open, so OK has to be clicked after it.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        box.helpButton()->click();
        box.button(forms::vbOK)->click();
    });

    forms::MsgBox(
        QStringLiteral("Pictavo requires at least 256 colors, unable to start program..."),
        forms::vbOKOnly | forms::vbInformation | forms::vbMsgBoxHelpButton, QString(),
        ModuleHelp::HelpFile, 1320);

    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_EQ(recorder.last().arguments, QStringList{hostPage(QStringLiteral("1320.html"))});
}

TEST_F(ModuleHelpTest, ReleaseDirHandleFallsBackToTheProgramFolder)
{
    QDir().mkpath(hostC() + QStringLiteral("/Work"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Work")).failed());
    // While the current folder exists the call leaves it alone; the fallback is for a folder that
    // has gone.
    ModuleHelp::ReleaseDirHandle();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Work"));

    // The folder is deleted while it is still the current one, as can happen when a program
    // removes the folder it was working in.
    ASSERT_TRUE(QDir(hostC() + QStringLiteral("/Work")).removeRecursively());
    ModuleHelp::ReleaseDirHandle();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictavo"));
    EXPECT_TRUE(driver().shown().isEmpty());
}
