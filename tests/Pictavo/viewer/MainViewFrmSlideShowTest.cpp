/*
 * Runs the main window's slide show commands and checks what they leave behind in the global slide
 * arrays, the forms and the list of started programs. Answers and dialog work are queued on
 * driver() before a command is called, because the command opens its dialogs and returns only
 * after they are dealt with; driver().shown() then lists what came up, in order. Two tests lend
 * the editor's slide arrays to the favourites and expect the editor's show back afterwards. The
 * last two end the program while the editor holds unsaved changes, once from inside its question
 * and once from outside.
 */
#include "MainWindowTest.h"

#include "Application.h"
#include "Controls.h"
#include "ExitFrm.h"
#include "FullViewFrm.h"
#include "LaunchRecorder.h"
#include "LoadSlideFile.h"
#include "MainModuleRecent.h"
#include "MainModuleShow.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "SaveSlideFile.h"
#include "SignalRows.h"
#include "SlideLoadFrm.h"
#include "TabControl.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QPushButton>
#include <QTimer>

#include <csignal>

using namespace forms;

// Holds the editor show and the favourites list that several tests start from. loadEditorShow()
// and expectEditorShow() are a pair: a value changed in one has to change in the other.
class MainViewFrmSlideShowTest : public MainWindowTest
{
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, possibly with a show still playing, so the viewer
        // is unloaded here before the base class takes its own things down.
        Form<FullViewFrm>::unload();
        MainWindowTest::TearDown();
    }

    // A show loaded in the editor, with settings of its own on its slide.
    static void loadEditorShow()
    {
        ModuleSlides::SlideFile[0] = QStringLiteral("C:\\Shows\\loaded.bmp");
        ModuleSlides::SlideDescription[0] = QStringLiteral("Our house");
        // The 9 differs from the interval of 7 that the saving test gives its favourites, so a
        // time left over from the borrowed show cannot pass for the restored one.
        ModuleSlides::SlideTime[0] = 9;
        ModuleSlides::SlideTransition[0] = 4;
        ModuleSlides::SlideCount = 1;
        // Set to true because a show of favourites runs with it false; the restore has to bring
        // the option back along with the slides.
        ModuleSlides::Options.UseSlideIntervals = true;
    }

    static void expectEditorShow()
    {
        EXPECT_EQ(ModuleSlides::SlideFile[0], QStringLiteral("C:\\Shows\\loaded.bmp"));
        // Two favourites fill slots 0 and 1, while the editor's show has one slide. Slot 1 must
        // therefore be emptied again, not just slot 0 overwritten.
        EXPECT_TRUE(ModuleSlides::SlideFile[1].isEmpty());
        EXPECT_EQ(ModuleSlides::SlideDescription[0], QStringLiteral("Our house"));
        EXPECT_EQ(ModuleSlides::SlideTime[0], 9);
        EXPECT_EQ(ModuleSlides::SlideTransition[0], 4);
        EXPECT_EQ(ModuleSlides::SlideCount, 1);
        EXPECT_TRUE(ModuleSlides::Options.UseSlideIntervals);
    }

    // Three favourites with the middle one removed from the list.
    void threeFavoritesWithAGap()
    {
        // Slot 1 stays empty, so code that stops at the first empty entry would find one favourite
        // instead of two.
        MainModule::FavoriteFiles[0] = picture(QStringLiteral("one.bmp"));
        MainModule::FavoriteFiles[2] = picture(QStringLiteral("three.bmp"));
        // Called for its effect alone: the window has to be there before the favourites menu is
        // updated from the list.
        window();
        MainModule::UpdateFavoriteFilesMenu();
    }
};

TEST_F(MainViewFrmSlideShowTest, WithoutFavouritesBothCommandsSaySoAndTouchNoSlide)
{
    loadEditorShow();
    MainViewFrm &w = window();
    // One answer is queued for each command, directly before it, so each message box finds its own
    // reply.
    driver().answer(vbOK);
    w.mnuViewFavorites_Click();
    driver().answer(vbOK);
    w.mnuSaveFavoritesAsShow_Click();
    // ASSERT rather than EXPECT, since the two at() calls below need both entries to exist.
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("You don't have any files in your favorites list.\r\n\r\nNothing to "
                             "view, add files to your favorite files list and then try again..."));
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("You don't have any files in your favorites list.\r\n\r\nNothing to "
                             "save, add files to your favorite files list and then try again..."));
    EXPECT_FALSE(Form<FullViewFrm>::isLoaded());
    expectEditorShow();
}

TEST_F(MainViewFrmSlideShowTest, SavingTheFavouritesAsAShowKeepsTheEditorsShow)
{
    loadEditorShow();
    threeFavoritesWithAGap();
    MainModule::SlideInterval = 7;
    // The values of -1 are ones the checks below cannot accept, so the test also fails when the
    // dialog never opens and the work below never runs.
    int slides = -1;
    QStringList files;
    QString name;
    bool fromArray = false;
    qint16 time = -1;
    // The borrowed show exists only while the save dialog is up, so its state is copied into
    // locals from inside the dialog. Cancel then closes the dialog and lets the command go on to
    // its restore.
    driver().work<SaveSlideFile>([&](SaveSlideFile &dialog) {
        slides = ModuleSlides::SlideCount;
        files = {ModuleSlides::SlideFile[0], ModuleSlides::SlideFile[1],
                 ModuleSlides::SlideFile[2]};
        name = MainModule::SaveShowName;
        fromArray = ModuleSlides::SaveFromSlideArray;
        time = ModuleSlides::SlideTime[1];
        dialog.CmdCancel->click();
    });
    window().mnuSaveFavoritesAsShow_Click();

    // The gap is closed: favourites 0 and 2 become slides 0 and 1, which gives a count of 2 and
    // leaves slot 2 empty.
    EXPECT_EQ(slides, 2);
    EXPECT_EQ(files,
              (QStringList{MainModule::FavoriteFiles[0], MainModule::FavoriteFiles[2], QString()}));
    EXPECT_EQ(name, QStringLiteral("Untitled.PXS"));
    EXPECT_TRUE(fromArray);
    // Read from slide 1, the second favourite: it takes the general SlideInterval of 7.
    EXPECT_EQ(time, 7);
    // Its per-slide settings were gone once the favourites had been saved.
    expectEditorShow();
    EXPECT_EQ(mousePointer(), vbDefault);
}

TEST_F(MainViewFrmSlideShowTest, ViewingTheFavouritesPlaysAShowOfTheirOwn)
{
    loadEditorShow();
    threeFavoritesWithAGap();
    window().mnuViewFavorites_Click();

    // find() gives null when no viewer is loaded, so the ASSERT below stops the test before the
    // pointer is used.
    auto *show = Form<FullViewFrm>::find();
    ASSERT_NE(show, nullptr);
    EXPECT_TRUE(show->isVisible());
    EXPECT_TRUE(MainModule::SlideShowMode);
    EXPECT_TRUE(MainModule::StandaloneShow);
    EXPECT_EQ(ModuleSlides::SlideFile[0], MainModule::FavoriteFiles[0]);
    EXPECT_EQ(ModuleSlides::SlideFile[1], MainModule::FavoriteFiles[2]);
    // Slide 0 had a description in the editor's show; it must not turn up on the first favourite.
    EXPECT_TRUE(ModuleSlides::SlideDescription[0].isEmpty());
    EXPECT_FALSE(ModuleSlides::Options.UseSlideIntervals);
    EXPECT_EQ(mousePointer(), vbDefault);

    // The show ends: the editor's show is back.
    ASSERT_TRUE(Form<FullViewFrm>::unload());
    // No event loop is running here, so deletions that were put off until the next loop pass are
    // delivered by hand before the form and the slides are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form<FullViewFrm>::isLoaded());
    expectEditorShow();
}

TEST_F(MainViewFrmSlideShowTest, ShowListsOpenTheEditorOnTheirTabOrSayTheyAreEmpty)
{
    MainViewFrm &w = window();
    w.show();
    // Both commands follow the same course and differ in list, tab, message and help topic. The
    // list is held by pointer because the loop fills and clears the real one.
    const struct
    {
        const char *item;
        std::array<QString, 20> *list;
        int tab;
        const char *message;
        int topic;
    } rows[] = {
        {"mnuLoadFavoriteShow", &MainModule::FavoriteShows, LoadSlideFile::FavoriteShowsTab,
         "There are no favorite slide shows to load...", 1430},
        {"mnuLoadRecentShow", &MainModule::RecentShows, LoadSlideFile::RecentShowsTab,
         "There are no recent slide shows to load...", 400},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        // On this first run the list is still empty, so the command ends with its message and the
        // main window stays where it is.
        driver().answer(vbOK);
        ASSERT_TRUE(w.runMenuItem(row.item));
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        EXPECT_EQ(driver().shown().last().helpContext, row.topic);
        EXPECT_EQ(mousePointer(), vbDefault);
        EXPECT_FALSE(Form<SlideLoadFrm>::isLoaded());
        EXPECT_TRUE(w.isVisible());

        // With a show in the list the editor opens in the main window's place, and its load
        // dialog comes up on the list's tab, holding the show.
        const QString show = QStringLiteral("C:\\Shows\\trip.pxs");
        (*row.list)[4] = show;
        int tab = -1;
        QStringList listed;
        // The tab and the list are read while the dialog is open. Cancel closes only the dialog;
        // the editor behind it is expected to stay loaded.
        driver().work<LoadSlideFile>([&](LoadSlideFile &dialog) {
            tab = dialog.SSTab1->tab();
            forms::ListBox *list = row.tab == LoadSlideFile::FavoriteShowsTab ? dialog.ListFavorite
                                                                              : dialog.ListRecent;
            for (int i = 0; i < list->listCount(); ++i)
                listed << list->list(i);
            dialog.CmdCancel->click();
        });
        ASSERT_TRUE(w.runMenuItem(row.item));
        EXPECT_EQ(tab, row.tab);
        EXPECT_EQ(listed, QStringList{show});
        ASSERT_TRUE(Form<SlideLoadFrm>::isLoaded());
        EXPECT_TRUE(Form<SlideLoadFrm>::get().isVisible());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(mousePointer(), vbDefault);
        // Puts everything back for the next row: the editor is unloaded and its deletion
        // delivered, the slot cleared and the main window shown again. Without this the next row's
        // checks for an unloaded editor and a visible window would fail.
        Form<SlideLoadFrm>::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        (*row.list)[4].clear();
        w.show();
    }
}

TEST_F(MainViewFrmSlideShowTest, ProgramsStartWithTheirArgumentsApart)
{
    LaunchRecorder recorder;
    MainViewFrm &w = window();
    // The host files carry no extension, although the messages name the program by its Windows
    // path with .EXE. The execute permission is set separately after the file is made.
    makeFile(QStringLiteral("c/Pictavo/PICTAVO"));
    QFile::setPermissions(hostApp() + QStringLiteral("/PICTAVO"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    makeFile(QStringLiteral("c/Pictavo/Fixkit"));
    QFile::setPermissions(hostApp() + QStringLiteral("/Fixkit"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // The demo show is looked for first, and named in full when it is missing.
    driver().answer(vbOK);
    // The demo show does not exist yet, so the command stops at its message and must not start the
    // program without a show.
    w.mnuDemo_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(
        driver().shown().at(0).text,
        QStringLiteral("Unable to show Pictavo Demo:\r\n\r\nC:\\Pictavo\\Bonus\\Demo\\Pictavo "
                       "Demo.PXS\r\n\r\nFile could not be found..."));
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Pictavo - [Add-on Set Demo]"));
    EXPECT_TRUE(recorder.starts().isEmpty());

    makeFile(QStringLiteral("c/Pictavo/Bonus/Demo/Pictavo Demo.PXS"), "show");
    w.mnuDemo_Click();
    w.mnuSSaverSettings_Click();
    w.mnuUtilityModule_Click();
    // Starts are kept in click order: 0 is the demo, 1 the screen saver settings and 2 the utility
    // module.
    ASSERT_EQ(recorder.starts().size(), 3);
    EXPECT_TRUE(recorder.starts().at(0).program.endsWith(u"/PICTAVO"));
    // The path contains a blank in "Pictavo Demo.PXS"; a count of one shows that it was not split
    // there.
    ASSERT_EQ(recorder.starts().at(0).arguments.size(), 1);
    EXPECT_TRUE(recorder.starts().at(0).arguments.at(0).endsWith(u"Pictavo Demo.PXS"));
    EXPECT_EQ(recorder.starts().at(1).arguments, QStringList{QStringLiteral("/C")});
    EXPECT_TRUE(recorder.starts().at(2).program.endsWith(u"/Fixkit"));
    // Still the single message from the missing demo, so the three successful starts said nothing.
    EXPECT_EQ(driver().shown().size(), 1);

    // Fixkit is still on disk, so this failure comes from the recorder. Only the start of the
    // message is compared, as the reason follows it.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    driver().answer(vbOK);
    w.mnuUtilityModule_Click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Unable to start the Pictavo Utility Module.\r\n\r\nC:\\Pictavo\\Fixkit."
                       "EXE\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(1).icon, vbCritical);
    EXPECT_FALSE(w.isMinimized());
}

TEST_F(MainViewFrmSlideShowTest, AnEmptyDriveGivesWayToTheProgramsDriveBeforeTheShowDialogs)
{
    MainViewFrm &w = window();
    struct Row
    {
        void (MainViewFrm::*command)();
        const char *window; // the dialog's form
    };
    const Row rows[] = {
        {&MainViewFrm::mnuFindSlideShow_Click, "FindSlideFrm"},
        {&MainViewFrm::mnuRenameShow_Click, "frmRenameShow"},
        {&MainViewFrm::mnuDeleteSlideShow_Click, "DeleteSlideFrm"},
        {&MainViewFrm::mnuDeletePackage_Click, "DelPackageFrm"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.window);
        // The order matters: the drive's folder must exist for ChDrive to succeed, and is removed
        // afterwards so that the current drive is one that has gone.
        ASSERT_TRUE(QDir().mkpath(hostA()));
        ASSERT_FALSE(rt::ChDrive(QStringLiteral("A:")).failed());
        ASSERT_TRUE(QDir(hostA()).removeRecursively());
        const qsizetype before = driver().shown().size();
        driver().closeWindow();
        (w.*row.command)();
        // Exactly one more window, which is the dialog itself: the change from A to C happens
        // without a message.
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_EQ(driver().shown().last().name, QString::fromLatin1(row.window));
        EXPECT_EQ(rt::CurDir().left(1), QStringLiteral("C"));
        EXPECT_EQ(mousePointer(), vbDefault);
    }
}

// The session's end while the editor's "Changes Made" is up (the user's Escape brought it): the
// question is put away as its close box puts it away, so the editor stays, and the program's close
// asks it again at once; the user's answer to that one ends the program.
TEST_F(MainViewFrmSlideShowTest, ASignalWhileTheEditorAsksAsksAgainFromTheClose)
{
    // Has to come before the raise below, as the default action of SIGTERM would kill the test
    // process.
    detail::endOnTerminationSignals();
    MainModule::PromptSavePXS = QStringLiteral("010");
    MainViewFrm &w = window();
    setMainForm(w);
    w.show();
    w.mnuSlideShow_Click();
    ASSERT_TRUE(Form<SlideLoadFrm>::isLoaded());
    // A slide in the list and the modified flag give the editor something to ask about when it is
    // closed.
    Form<SlideLoadFrm>::get().ListView->addItem(QStringLiteral("C:\\Pictures\\one.bmp"));
    ModuleSlides::ShowModified = true;
    bool editorAfterPutAway = false;
    // The first question gets this work. The zero timer cannot fire until exec() runs its loop, so
    // the signal arrives while the question is up; when exec() returns, the editor's state is
    // noted before the program's close goes on.
    driver().work<ExitFrm>([&editorAfterPutAway](ExitFrm &prompt) {
        QTimer::singleShot(0, &prompt, [] { std::raise(SIGTERM); });
        prompt.exec();
        editorAfterPutAway = Form<SlideLoadFrm>::isLoaded();
    });
    // Queued second, so it serves the question asked again by the close.
    driver().work<ExitFrm>([](ExitFrm &prompt) { prompt.CmdDiscard->click(); });
    // Runs once runProgram() has started its loop, and brings up the first question from there.
    QTimer::singleShot(0, [] { Form<SlideLoadFrm>::get().CmdCancel->click(); });
    // Owns the timer below, so a test that finishes sooner takes the timer with it. If the program
    // hangs for ten seconds it ends with 3, and the check for 0 fails.
    QObject failSafe;
    QTimer::singleShot(10'000, &failSafe, [] { endProgram(3); });
    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(editorAfterPutAway) << "the put-away question ended the editor";
    ASSERT_EQ(driver().shown().size(), 2) << "the close did not ask again";
    for (const ShownWindow &shown : driver().shown())
        EXPECT_EQ(shown.name, QStringLiteral("ExitFrm"));
    EXPECT_FALSE(Form<SlideLoadFrm>::isLoaded());
    setMousePointer(vbDefault);
}

// Asked to end (a signal) while the slide show editor holds unsaved changes, the program asks
// the editor's question first, as the editor's close does: Cancel keeps the editor, the main
// window and the program; Discard ends them all, the main window storing its exit state.
TEST_F(MainViewFrmSlideShowTest, TheSessionsEndAsksTheEditorsQuestionFirst)
{
    MainModule::PromptSavePXS = QStringLiteral("010");
    MainViewFrm &w = window();
    setMainForm(w);
    w.show();
    w.mnuSlideShow_Click();
    ASSERT_TRUE(Form<SlideLoadFrm>::isLoaded());
    Form<SlideLoadFrm>::get().ListView->addItem(QStringLiteral("C:\\Pictures\\one.bmp"));
    ModuleSlides::ShowModified = true;
    const QString settings = hostApp() + QStringLiteral("/PICTAVO.INI");
    // Removed beforehand, so that the file's presence later proves that the exit state was stored
    // during this test.
    QFile::remove(settings);
    // Cancel has to come first because it leaves the editor and the window alive for the second
    // round; Discard ends both.
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel ? "Cancel" : "Discard");
        driver().work<ExitFrm>([cancel](ExitFrm &prompt) {
            (cancel ? prompt.CmdCancel : prompt.CmdDiscard)->click();
        });
        askProgramToEnd();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // With Cancel both forms stay, the program goes on and no settings file appears; with
        // Discard all four are the other way round.
        EXPECT_EQ(Form<SlideLoadFrm>::isLoaded(), cancel);
        EXPECT_EQ(Form<MainViewFrm>::isLoaded(), cancel);
        EXPECT_EQ(programEnded(), !cancel);
        EXPECT_EQ(QFile::exists(settings), !cancel);
    }
    // One question per round, so neither ending asked twice.
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown().at(0).title, QStringLiteral("Pictavo - [Changes Made]"));
    setMousePointer(vbDefault);
}
