/*
 * Drives the Load Slide Show dialog over real show files in a temporary C: drive. SetUp writes
 * three good shows and one bad one, and replaces the hooks to the editor and to the favourite and
 * recent lists with lambdas that record what they are given. A test fills the MainModule settings
 * first, then gets the dialog, picks a tab, queues the answers to the message boxes and calls a
 * handler. The results are read from the recorded editor update, the path lists, the global slide
 * arrays and the files left on disk.
 */
#include "KitFixture.h"

#include "ImageCombo.h"
#include "Keys.h"
#include "QuickFolderPopup.h"

#include "DirListBox.h"
#include "FileListBox.h"
#include "Forms.h"
#include "LoadSlideFile.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "TabControl.h"

#include "Controls.h"
#include "FileListBoxEvents.h"
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

// Builds the text of a show file: 23 header lines, with the comment on the 14th, then 14 lines for
// each slide that begin with its file name. Two slides thus give 23 + 28 = 51 lines. The loader
// reads by position, so a line added or dropped here shifts all that follow. Quotes inside a name
// or comment are not escaped, so callers must not pass them.
QByteArray showText(const QStringList &slides, const QString &comment = {})
{
    QStringList all = {"\"Pictavo Slide Show\"",
                       "\"Version 3.0\"",
                       "0",
                       "\"\"",
                       "0",
                       "0",
                       "5",
                       "0",
                       "0",
                       "0",
                       "-1",
                       "-1",
                       "-1",
                       "\"" + comment + "\"",
                       "0",
                       "0",
                       "0",
                       "0",
                       "\"3\"",
                       "\"0\"",
                       "\"01\"",
                       "-1",
                       "\"\""};
    for (const QString &slide : slides)
        all += {"\"" + slide + "\"",
                "\"\"",
                "0",
                "\"\"",
                "0",
                "0",
                "0",
                "0",
                "1",
                "5",
                "0",
                "0",
                "\"\"",
                "\"\""};
    // join() puts line ends between the lines only; the extra one closes the last line. Characters
    // outside Latin-1 would be lost here.
    return (all.join("\r\n") + "\r\n").toLatin1();
}

} // namespace

class LoadSlideFileTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(QStringLiteral("Pictavo"));
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        // Demo holds relative names and Zoo a full path on another drive, which lets the tests see
        // how the source folder is worked out in both cases.
        makeFile("c/Pictavo/SLIDES/Demo.pxs", showText({"Pics\\a.jpg", "b.jpg"}, "The demo"));
        makeFile("c/Pictavo/SLIDES/Zoo.pxs", showText({"D:\\Zoo\\lion.jpg"}));
        makeFile("c/Shows/Trip.pxs", showText({"x.jpg"}));
        // This file lacks the header, so it is there to be found and then refused.
        makeFile("c/Shows/bad.pxs", "not a show\r\n");
        // The name has no folder, which is how the dialog comes to open in the SLIDES folder below
        // AppPath.
        hooks.push_back(
            MainModule::Editor.filename.install([] { return QStringLiteral("Untitled.PXS"); }));
        // Keeps the last update for the tests to read. The flag tells an update with empty fields
        // from no update at all.
        hooks.push_back(
            MainModule::Editor.show.install([this](const MainModule::EditorUpdate &update) {
                editor = update;
                editorShown = true;
            }));
        hooks.push_back(MainModule::AddFavoriteShowHook.install(
            [this](const QString &path) { favouritesAdded << path; }));
        hooks.push_back(MainModule::AddRecentShowHook.install(
            [this](const QString &path) { recentAdded << path; }));
        hooks.push_back(MainModule::RemoveMissingRecentShowHook.install(
            [this](const QString &path) { recentRemoved << path; }));
    }
    // Loads the form on first use and returns the loaded one after that. Settings that the form
    // reads while loading must therefore be in place before the first call.
    LoadSlideFile &dialog() { return forms::Form<LoadSlideFile>::get(); }

    MainModule::EditorUpdate editor;
    bool editorShown = false;
    QStringList favouritesAdded, recentAdded, recentRemoved;
    // Declared last and so destroyed first: the installed lambdas write to the members above
    // through this, and those must outlive them.
    std::vector<platform::HookInstallation> hooks;
};

TEST_F(LoadSlideFileTest, AnUntitledShowOpensTheSlidesFolderWithTheFirstFileSelected)
{
    LoadSlideFile &box = dialog();
    EXPECT_EQ(box.windowTitle(), "Load Slide Show");
    EXPECT_EQ(box.SSTab1->tab(), 0);
    EXPECT_EQ(box.Dir1->path(), "C:\\Pictavo\\SLIDES");
    // Demo comes before Zoo in the file list, so it is the one selected and named in the status
    // line.
    EXPECT_EQ(box.File1->fileName(), "Demo.pxs");
    EXPECT_EQ(box.lblStatus->text(), "C:\\Pictavo\\SLIDES\\Demo.pxs");
    EXPECT_GE(box.width(), box.minimumWidth());
}

TEST_F(LoadSlideFileTest, TheStartShowIsSelectedInItsFolderAndLists)
{
    // The stored name says "trip" but the file is "Trip.pxs": the match ignores case and the list
    // shows the spelling on disk.
    MainModule::LastSlideShow = QStringLiteral("C:\\Shows\\trip.pxs");
    MainModule::RecentShows[0] = QStringLiteral("C:\\Pictavo\\SLIDES\\Zoo.pxs");
    // Slot 1 is left empty. The list skips it, so it has two entries and the show from slot 2 sits
    // at list index 1.
    MainModule::RecentShows[2] = QStringLiteral("C:\\Shows\\Trip.pxs");
    LoadSlideFile &box = dialog();
    EXPECT_EQ(box.Dir1->path(), "C:\\Shows");
    EXPECT_EQ(box.File1->fileName(), "Trip.pxs");
    EXPECT_EQ(box.ListRecent->listCount(), 2);
    EXPECT_EQ(box.ListRecent->listIndex(), 1);
}

TEST_F(LoadSlideFileTest, LoadFromBrowseFillsTheEditor)
{
    LoadSlideFile &box = dialog();
    box.CheckAddFavorite->setChecked(true);
    box.CmdOK_Click();
    ASSERT_TRUE(editorShown);
    EXPECT_EQ(editor.slides, (QStringList{"Pics\\a.jpg", "b.jpg"}));
    EXPECT_EQ(editor.filename, "C:\\Pictavo\\SLIDES\\Demo.pxs");
    EXPECT_EQ(editor.numSlides, "2 slides (images) total...");
    // The slides are relative, so the folder of the show itself becomes the source folder; the
    // "Pics" part of the first slide is not added to it.
    EXPECT_EQ(editor.sourceFolder, "C:\\Pictavo\\SLIDES\\");
    EXPECT_EQ(MainModule::LastSlideShow, "C:\\Pictavo\\SLIDES\\Demo.pxs");
    EXPECT_EQ(favouritesAdded, QStringList{"C:\\Pictavo\\SLIDES\\Demo.pxs"});
    EXPECT_FALSE(forms::Form<LoadSlideFile>::isLoaded());
}

TEST_F(LoadSlideFileTest, LoadFromTheFavouritesDoesNotAddItAgain)
{
    // The small drive letter is deliberate: the editor gets the path with a capital C.
    MainModule::FavoriteShows[3] = QStringLiteral("c:\\Pictavo\\SLIDES\\Zoo.pxs");
    LoadSlideFile &box = dialog();
    box.SSTab1->setTab(1);
    box.CheckAddFavorite->setChecked(true);
    box.CmdOK_Click();
    EXPECT_EQ(editor.filename, "C:\\Pictavo\\SLIDES\\Zoo.pxs");
    EXPECT_EQ(editor.numSlides, "One slide (image) total...");
    // The only slide has a full path, so the drive and folder come from it and not from where the
    // show lies.
    EXPECT_EQ(editor.sourceDrive, "D");
    EXPECT_EQ(editor.sourceFolder, "D:\\Zoo\\");
    // The box is ticked, but a show picked from the favourites is already one of them and the tick
    // has no effect.
    EXPECT_TRUE(favouritesAdded.isEmpty());
}

TEST_F(LoadSlideFileTest, ARefusedShowDoesNotBecomeTheEditorsFile)
{
    MainModule::RecentShows[0] = QStringLiteral("C:\\Shows\\bad.pxs");
    LoadSlideFile &box = dialog();
    box.SSTab1->setTab(2);
    // The answer is queued before the click because the message box opens and closes inside the
    // handler.
    driver().answer(forms::vbOK);
    box.CmdOK_Click();
    // The editor is still updated after the refusal, but with the untitled name, no slides and no
    // source folder. The path of the bad file must not get in, or a later save could be aimed at
    // it.
    EXPECT_EQ(editor.filename, "Untitled.PXS");
    EXPECT_EQ(editor.numSlides, "Zero slides (images) total...");
    EXPECT_TRUE(editor.sourceFolder.isEmpty());
}

TEST_F(LoadSlideFileTest, EmptyListsAndFloppyShowsAreAskedAbout)
{
    MainModule::FavoriteShows[0] = QStringLiteral("a:\\show.pxs");
    LoadSlideFile &box = dialog();
    // The recent list is empty while the favourites hold one show, so the first click has nothing
    // to load and the second has a show on a floppy drive.
    box.SSTab1->setTab(2);
    driver().answer(forms::vbOK);
    box.CmdOK_Click();
    box.SSTab1->setTab(1);
    driver().answer(forms::vbCancel);
    box.CmdOK_Click();
    // Neither the empty list nor Cancel at the disk question closes the dialog, so the user can
    // pick something else.
    EXPECT_TRUE(forms::Form<LoadSlideFile>::isLoaded());
    const auto &shown = driver().shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, "There are no slide shows in the recent files list to load...");
    EXPECT_EQ(shown[1].text, "Insert the disk that contains the file:\r\n\r\nshow.pxs\r\n\r\n"
                             "...into Floppy Drive A:\\\r\n\r\nPress the \"OK\" button to "
                             "continue.");
    EXPECT_FALSE(editorShown);
}

TEST_F(LoadSlideFileTest, DeleteOnTheFavouritesRemovesOnlyTheEntry)
{
    MainModule::FavoriteShows[0] = QStringLiteral("C:\\Shows\\Trip.pxs");
    MainModule::FavoriteShows[1] = QStringLiteral("C:\\Pictavo\\SLIDES\\Zoo.pxs");
    LoadSlideFile &box = dialog();
    box.SSTab1->setTab(1);
    // After No, both entries remain. Yes then takes out the selected one, which is the first.
    driver().answer(forms::vbNo);
    box.ListFavorite_KeyUp(LoadSlideFile::DeleteKey);
    EXPECT_EQ(box.ListFavorite->listCount(), 2);
    driver().answer(forms::vbYes);
    box.ListFavorite_KeyUp(LoadSlideFile::DeleteKey);
    EXPECT_EQ(box.ListFavorite->listCount(), 1);
    EXPECT_TRUE(MainModule::FavoriteShows[0].isEmpty());
    // On this tab the key drops the entry and leaves the show on disk, unlike on the recent list,
    // where the file goes too.
    EXPECT_TRUE(QFile::exists(hostC() + "/Shows/Trip.pxs"));
    EXPECT_TRUE(driver().shown()[1].text.startsWith("Remove the slide show:"));
}

TEST_F(LoadSlideFileTest, DeleteOnAnEmptyFileListSaysNothingIsSelected)
{
    QDir(hostApp() + "/SLIDES").removeRecursively();
    // The folder is made again after the removal so that the dialog can open in it and find no
    // files.
    QDir().mkpath(hostApp() + "/SLIDES");
    LoadSlideFile &box = dialog();
    driver().answer(forms::vbOK);
    box.File1_KeyUp(LoadSlideFile::DeleteKey);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("Unable to delete file by pressing the "
                                                    "delete key"));
}

TEST_F(LoadSlideFileTest, ScreenSaverLoadKeepsTheOldShowWhenTheNewOneIsRefused)
{
    MainModule::ScreenSaverMode = true;
    QString current = QStringLiteral("C:\\Shows\\Trip.pxs");
    int fills = 0;
    // The three installations are local and declared after the variables they capture by
    // reference, so they are destroyed before those variables.
    const platform::HookInstallation saverCurrentFile =
        MainModule::Saver.currentFile.install([&current] { return current; });
    const platform::HookInstallation saverSetFile = MainModule::Saver.setFile.install(
        [&current](const QString &path, const QString &) { current = path; });
    const platform::HookInstallation saverFill = MainModule::Saver.fill.install(
        [&fills](const ModuleSlides::SaverDialogState &) { ++fills; });
    // A value other than zero shows whether the position was reset: it stays 7 after the refused
    // load and becomes 0 after the good one.
    MainModule::ImageLastDisplayed = 7;
    MainModule::RecentShows[0] = QStringLiteral("C:\\Shows\\bad.pxs");
    LoadSlideFile &box = dialog();
    box.SSTab1->setTab(2);
    driver().answer(forms::vbOK);
    box.CmdOK_Click();
    EXPECT_EQ(current, "C:\\Shows\\Trip.pxs");
    // The slide array holds the slide of Trip, so the old show is in place after the failed
    // attempt and not the remains of the bad one.
    EXPECT_EQ(ModuleSlides::SlideFile[0], "x.jpg");
    EXPECT_EQ(MainModule::ImageLastDisplayed, 7);

    LoadSlideFile &again = dialog();
    // The current show lies in C:\Shows, so the folder is changed by hand to get Demo, the first
    // file in SLIDES, selected.
    again.Dir1->setPath(QStringLiteral("C:\\Pictavo\\SLIDES"));
    again.CmdOK_Click();
    EXPECT_EQ(current, "C:\\Pictavo\\SLIDES\\Demo.pxs");
    EXPECT_EQ(MainModule::ImageLastDisplayed, 0);
    // The refused show is absent here: only the one that loaded reaches the recent list.
    EXPECT_EQ(recentAdded, QStringList{"C:\\Pictavo\\SLIDES\\Demo.pxs"});
    EXPECT_TRUE(readFile(hostApp() + "/PICTAVO.INI").contains("ImageLastDisplayed=0"));
    // The refused load and the good one together give two fills, so the saver dialog is refreshed
    // after a failure as well.
    EXPECT_EQ(fills, 2);
}

TEST_F(LoadSlideFileTest, DetailsGathersTheFileFactsWithoutLoading)
{
    std::optional<MainModule::ShowDetails> shown;
    const platform::HookInstallation showDetailsHook = MainModule::ShowDetailsHook.install(
        [&shown](const MainModule::ShowDetails &details) { shown = details; });
    LoadSlideFile &box = dialog();
    box.CmdDetails_Click();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->filename, "Demo");
    EXPECT_EQ(shown->frameComments, "Demo.pxs");
    EXPECT_EQ(shown->location, "C:\\Pictavo\\SLIDES\\");
    EXPECT_TRUE(shown->size.endsWith(" bytes"));
    EXPECT_EQ(shown->comment, "The demo");
    // The comment was read from the file, yet the global slide array is still empty: looking at
    // details must not disturb the show in use.
    EXPECT_TRUE(ModuleSlides::SlideFile[0].isEmpty());

    MainModule::RecentShows[0] = QStringLiteral("C:\\Shows\\gone.pxs");
    LoadSlideFile &again = dialog();
    // The form filled its recent list when it loaded, before the slot was set. It is closed here
    // so that the next dialog() loads it again with the new entry.
    again.close();
    LoadSlideFile &third = dialog();
    third.SSTab1->setTab(2);
    third.CmdDetails_Click();
    // The file does not exist. Size and comment must say so rather than keep the values of the
    // Demo show from the first call.
    EXPECT_EQ(shown->size, "Unknown...");
    EXPECT_EQ(shown->comment, "");
}

TEST_F(LoadSlideFileTest, DeleteOnTheRecentListDeletesTheShowFile)
{
    MainModule::UseRecycleBin = false;
    MainModule::RecentShows[0] = QStringLiteral("C:\\Shows\\Trip.pxs");
    MainModule::FavoriteShows[4] = QStringLiteral("c:\\shows\\trip.pxs");
    QStringList removed;
    // Takes the place of the fixture's hook for this test. The dialog leaves the recent slot to
    // the hook, so the lambda has to clear it as well as record the path; otherwise the refreshed
    // list would not be empty.
    const platform::HookInstallation removeMissingRecentShowHook =
        MainModule::RemoveMissingRecentShowHook.install([&removed](const QString &path) {
            removed << path;
            MainModule::RecentShows[0].clear();
        });
    LoadSlideFile &box = dialog();
    box.SSTab1->setTab(2);
    driver().answer(forms::vbYes);
    box.ListRecent_KeyUp(LoadSlideFile::DeleteKey);
    EXPECT_FALSE(QFile::exists(hostC() + "/Shows/Trip.pxs"));
    EXPECT_EQ(removed, QStringList{"C:\\Shows\\Trip.pxs"});
    // The favourite was stored in small letters, so its entry is found without regard to case and
    // goes together with the file.
    EXPECT_TRUE(MainModule::FavoriteShows[4].isEmpty());
    EXPECT_EQ(box.ListRecent->listCount(), 0);
}

TEST_F(LoadSlideFileTest, FolderPickerFollowsTheFolderListAndOpensItsPlaces)
{
    QDir().mkpath(hostC() + QStringLiteral("/Favourite"));
    MainModule::FavoriteFolder = QStringLiteral("C:\\Favourite\\");
    LoadSlideFile &box = dialog();
    EXPECT_EQ(box.ImageCombo1->selectedItem().key(), QStringLiteral("slides"));

    box.CmdFF_Click();
    EXPECT_EQ(box.ImageCombo1->selectedItem().key(), QStringLiteral("favfolder"));

    // The handler works from the selected item, so the selection comes before the call.
    box.ImageCombo1->comboItems().item("slides").setSelected(true);
    box.ImageCombo1_Click();
    EXPECT_EQ(box.Dir1->path().toUpper(), QStringLiteral("C:\\PICTAVO\\SLIDES"));
    // No quick folder has a name: the popup stays shut.
    box.QuickFolderPopup->MouseDown(forms::vbRightButton);
}

TEST_F(LoadSlideFileTest, AShowWhoseNameLooksLikeMarkupIsShownAsWritten)
{
    // A Linux file name may hold the angle brackets, but never a slash.
    const QString path = QStringLiteral("C:\\Shows\\<i>Bold.pxs");
    makeFile("c/Shows/<i>Bold.pxs", showText({"x.jpg"}));
    MainModule::RecentShows[0] = path;
    LoadSlideFile &box = dialog();
    box.SSTab1->setTab(2);
    box.SSTab1_Click();
    // The status line has the whole path; the label of the tab has just the name, without folder
    // and extension.
    EXPECT_EQ(box.lblStatus->text(), path);
    EXPECT_EQ(box.lblRecent->text(), QStringLiteral("<i>Bold"));
    // text() returns the string as it was set in any format, so it would not reveal a lost tag. By
    // default a QLabel guesses the format and could draw "<i>" as italics, hence the check on the
    // format itself.
    for (const QLabel *label : {box.lblStatus, box.lblRecent})
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(LoadSlideFileTest, KeysAndClicksOnTheListsReachTheirHandlers)
{
    MainModule::FavoriteShows[0] = QStringLiteral("C:\\Shows\\Trip.pxs");
    MainModule::FavoriteShows[1] = QStringLiteral("C:\\Pictavo\\SLIDES\\Zoo.pxs");
    LoadSlideFile &box = dialog();
    box.show();
    box.SSTab1->setTab(1);
    box.SSTab1_Click();
    // Input goes to the inner list widget from here on, so the test also covers the connections
    // from its events to the handlers, which direct calls would pass by.
    QListWidget &view = listbox::viewOf(*box.ListFavorite);

    listbox::press(view, 1);
    EXPECT_EQ(box.lblFavorite->text(), QStringLiteral("Zoo"));
    EXPECT_EQ(box.lblStatus->text(), QStringLiteral("C:\\Pictavo\\SLIDES\\Zoo.pxs"));
    listbox::key(view, Qt::Key_Up);
    EXPECT_EQ(box.lblFavorite->text(), QStringLiteral("Trip"));

    driver().answer(forms::vbYes);
    listbox::key(view, Qt::Key_Delete);
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("Remove the slide show:"));
    EXPECT_EQ(box.ListFavorite->listCount(), 1);
    EXPECT_TRUE(MainModule::FavoriteShows[0].isEmpty());

    // Zoo is still in slot 1 of the favourites but has moved up to row 0 of the list, now that the
    // empty slot 0 is skipped.
    listbox::doubleClick(view, 0);
    EXPECT_EQ(editor.filename, QStringLiteral("C:\\Pictavo\\SLIDES\\Zoo.pxs"));
    EXPECT_FALSE(forms::Form<LoadSlideFile>::isLoaded());
}
