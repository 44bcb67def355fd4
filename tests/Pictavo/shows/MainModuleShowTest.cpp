/*
 * Checks how slide shows are loaded for the editor and for the screen saver settings, how a show
 * file's details are read and how a show file is deleted. Hooks take the place of the dialogs and
 * recent lists: they record what the main module hands them, and the tests compare the records. A
 * hook stays in place as long as its HookInstallation object, so these are kept in members or
 * named locals. Settings, slides and favorites are global state, which is why the fixture resets
 * them before a test loads anything.
 */
#include "KitFixture.h"

#include "HookReports.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MainModuleShow.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ShowFiles.h"

#include <QFile>

using namespace showfiles;

namespace {

// Builds the content of a show file from the standard header and one slide entry for each name, in
// the given order.
QByteArray showOf(const QStringList &slides)
{
    QStringList all = header30();
    for (const QString &file : slides)
        all += slide(file);
    return lines(all);
}

} // namespace

// Puts a good show and a broken one on the sandbox's C: drive and records calls to the editor and
// to the recent lists. Tests that need the saver dialog install its hooks themselves.
class MainModuleShowTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::reset();
        MainModule::resetSettings();
        MainModule::resetShow();
        ModuleSlides::reset();
        ModuleINI::reset();
        // Set after the resets so that none of them can undo it.
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
        // The first slide has no drive and the second has one, so both ways of naming a slide are
        // loaded.
        makeFile("c/Shows/Trip.pxs", showOf({"x.jpg", "D:\\Zoo\\lion.jpg"}));
        makeFile("c/Shows/bad.pxs", "not a show\r\n");
        editorHook =
            MainModule::Editor.show.install([this](const MainModule::EditorUpdate &update) {
                editor = update;
                ++editorShown;
            });
        hooks.push_back(MainModule::AddRecentShowHook.install(
            [this](const QString &path) { recentAdded << path; }));
        hooks.push_back(MainModule::RemoveMissingRecentShowHook.install(
            [this](const QString &path) { recentRemoved << path; }));
    }
    void TearDown() override
    {
        // Show and slides are cleared before the base fixture is torn down, so the next test class
        // does not meet them.
        MainModule::resetShow();
        ModuleSlides::reset();
        KitTest::TearDown();
    }

    QByteArray settingsFile() const { return readFile(hostApp() + "/PICTAVO.INI"); }

    MainModule::EditorUpdate editor;
    // Tells a new update from an old one: the editor member keeps its last value when no call
    // comes.
    int editorShown = 0;
    QStringList recentAdded, recentRemoved;
    // Kept apart from the other hooks so that a test can release it alone and play the case of no
    // editor.
    platform::HookInstallation editorHook;
    // Declared after the records that the hooks write to. Members are destroyed in reverse order,
    // so the hooks go before the data they refer to.
    std::vector<platform::HookInstallation> hooks;
};

TEST_F(MainModuleShowTest, TheEditorsUpdateCountsTheSlidesAndFindsTheSourceFolder)
{
    // The first slide decides the source drive and folder. D:\Zoo\lion.jpg gives D and D:\Zoo\,
    // whereas Pics\a.jpg has no drive and gives the show's own folder, C:\Shows\, without Pics. A
    // show that was not loaded is called Untitled.PXS, but its slides are still counted.
    const struct
    {
        QStringList slides;
        bool loaded;
        const char *filename;
        const char *numSlides;
        const char *drive;
        const char *folder;
    } cases[] = {
        {{}, true, "C:\\Shows\\Trip.pxs", "Zero slides (images) total...", "", ""},
        {{"D:\\Zoo\\lion.jpg"},
         true,
         "C:\\Shows\\Trip.pxs",
         "One slide (image) total...",
         "D",
         "D:\\Zoo\\"},
        // A slide named without a drive lies beside the show.
        {{"Pics\\a.jpg", "b.jpg"},
         true,
         "C:\\Shows\\Trip.pxs",
         "2 slides (images) total...",
         "C",
         "C:\\Shows\\"},
        {{"x.jpg"}, false, "Untitled.PXS", "One slide (image) total...", "C", "C:\\Shows\\"},
    };
    for (const auto &c : cases) {
        // The last case has fewer slides than the one before it; without clearing, b.jpg would
        // remain and be counted.
        ModuleSlides::ClearLoadedShow();
        for (int i = 0; i < c.slides.size(); ++i)
            ModuleSlides::SlideFile[size_t(i)] = c.slides[i];
        const MainModule::EditorUpdate update =
            MainModule::editorUpdateForLoadedShow(QStringLiteral("C:\\Shows\\Trip.pxs"), c.loaded);
        EXPECT_EQ(update.slides, c.slides);
        EXPECT_EQ(update.filename, QString::fromLatin1(c.filename));
        EXPECT_EQ(update.numSlides, QString::fromLatin1(c.numSlides));
        EXPECT_EQ(update.sourceDrive, QString::fromLatin1(c.drive));
        EXPECT_EQ(update.sourceFolder, QString::fromLatin1(c.folder));
    }
}

TEST_F(MainModuleShowTest, LoadingForTheEditorHandsItTheShowOrUntitled)
{
    MainModule::loadShowIntoEditor(QStringLiteral("C:\\Shows\\Trip.pxs"));
    ASSERT_EQ(editorShown, 1);
    EXPECT_EQ(editor.filename, QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(editor.slides, (QStringList{"x.jpg", "D:\\Zoo\\lion.jpg"}));

    // The broken show brings up a box, and the editor is still updated, now with an untitled show.
    driver().answer(forms::vbOK);
    MainModule::loadShowIntoEditor(QStringLiteral("C:\\Shows\\bad.pxs"));
    ASSERT_EQ(editorShown, 2);
    EXPECT_EQ(editor.filename, QStringLiteral("Untitled.PXS"));

    // With no editor loaded (a programming error: only the editor opens the load dialog) the
    // show is still read, and the missing editor reported.
    editorHook.release();
    // Must exist before the load so that it receives the report of the missing editor.
    const ExpectHookReports reports;
    MainModule::loadShowIntoEditor(QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(ModuleSlides::SlideFile[0], QStringLiteral("x.jpg"));
    // Still 2, because the released hook was not called for this load.
    EXPECT_EQ(editorShown, 2);
    EXPECT_EQ(reports.reports().size(), 1);
}

TEST_F(MainModuleShowTest, TheScreenSaverTakesAWholeShowAndStartsItAtTheFirstSlide)
{
    MainModule::ScreenSaverMode = true;
    QString current = QStringLiteral("C:\\Shows\\Old.pxs");
    QString nameOnly;
    int fills = 0;
    // This hook and the next share one variable, so a path stored through setFile is what
    // currentFile returns afterwards, as with a real dialog.
    const platform::HookInstallation saverCurrentFile =
        MainModule::Saver.currentFile.install([&current] { return current; });
    const platform::HookInstallation saverSetFile =
        MainModule::Saver.setFile.install([&](const QString &path, const QString &name) {
            current = path;
            nameOnly = name;
        });
    const platform::HookInstallation saverFill = MainModule::Saver.fill.install(
        [&fills](const ModuleSlides::SaverDialogState &) { ++fills; });
    // The last position is put both in memory and in the settings file, since taking a new show
    // has to set both back to 0. The Zoom entry shows that the rest of the file is kept.
    MainModule::ImageLastDisplayed = 7;
    makeFile("c/Pictavo/PICTAVO.INI", "[Viewer]\r\nImageLastDisplayed=7\r\nZoom=2\r\n");

    EXPECT_TRUE(MainModule::loadShowIntoSaver(QStringLiteral("C:\\Shows\\Trip.pxs")));
    EXPECT_EQ(current, QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(nameOnly, QStringLiteral("Trip"));
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(recentAdded, QStringList{"C:\\Shows\\Trip.pxs"});
    EXPECT_EQ(MainModule::ImageLastDisplayed, 0);
    const QByteArray ini = settingsFile();
    EXPECT_TRUE(ini.contains("ImageLastDisplayed=0")) << ini.constData();
    EXPECT_TRUE(ini.contains("Zoom=2")) << ini.constData();
}

TEST_F(MainModuleShowTest, TheScreenSaverKeepsItsShowWhenTheNewOneIsRefused)
{
    MainModule::ScreenSaverMode = true;
    QString current = QStringLiteral("C:\\Shows\\Trip.pxs");
    int fills = 0;
    const platform::HookInstallation saverCurrentFile =
        MainModule::Saver.currentFile.install([&current] { return current; });
    const platform::HookInstallation saverSetFile = MainModule::Saver.setFile.install(
        [&current](const QString &path, const QString &) { current = path; });
    const platform::HookInstallation saverFill = MainModule::Saver.fill.install(
        [&fills](const ModuleSlides::SaverDialogState &) { ++fills; });
    // Any value other than 0 will do: it shows that a refused show leaves the last position alone.
    MainModule::ImageLastDisplayed = 7;

    driver().answer(forms::vbOK);
    EXPECT_FALSE(MainModule::loadShowIntoSaver(QStringLiteral("C:\\Shows\\bad.pxs")));
    EXPECT_EQ(current, QStringLiteral("C:\\Shows\\Trip.pxs"));
    // The old show is loaded again after the refusal: x.jpg is the first slide of Trip.pxs, and
    // the dialog is filled once with it.
    EXPECT_EQ(ModuleSlides::SlideFile[0], QStringLiteral("x.jpg"));
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(recentAdded.isEmpty());
    EXPECT_EQ(MainModule::ImageLastDisplayed, 7);
    // No settings file was made in this test, so its absence proves that the refusal stored
    // nothing.
    EXPECT_FALSE(QFile::exists(hostApp() + "/PICTAVO.INI"));
}

TEST_F(MainModuleShowTest, DetailsOfAShowFileWithoutLoadingIt)
{
    const MainModule::ShowDetails found =
        MainModule::showDetailsOf(QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_EQ(found.filename, QStringLiteral("Trip"));
    EXPECT_EQ(found.frameComments, QStringLiteral("Trip.pxs"));
    EXPECT_EQ(found.location, QStringLiteral("C:\\Shows\\"));
    EXPECT_TRUE(found.size.endsWith(QStringLiteral(" bytes")));
    // Reading the details must not touch the loaded show, so the slide table is still empty.
    EXPECT_TRUE(ModuleSlides::SlideFile[0].isEmpty());

    // A missing file raises no box here; it gives an unknown size, no attributes and an empty
    // comment.
    const MainModule::ShowDetails gone =
        MainModule::showDetailsOf(QStringLiteral("C:\\Shows\\gone.pxs"));
    EXPECT_EQ(gone.size, QStringLiteral("Unknown..."));
    EXPECT_FALSE(gone.archive || gone.readOnly || gone.hidden);
    EXPECT_TRUE(gone.comment.isEmpty());
}

TEST_F(MainModuleShowTest, DeletingAShowFileDropsItFromTheListsOnlyOnceItIsGone)
{
    MainModule::UseRecycleBin = false;
    // Differs from the real path in case only, so clearing it below depends on a comparison that
    // ignores case.
    MainModule::FavoriteShows[2] = QStringLiteral("c:\\shows\\TRIP.pxs");
    MainModule::FavoriteShows[3] = QStringLiteral("C:\\Shows\\Other.pxs");
    QStringList removed;
    const platform::HookInstallation removeMissingRecentShowHook =
        MainModule::RemoveMissingRecentShowHook.install(
            [&removed](const QString &path) { removed << path; });

    // The file does not exist, so deleting fails with a box, and the recent list must not be told
    // to drop it.
    driver().answer(forms::vbOK);
    MainModule::deleteShowFile(QStringLiteral("C:\\Shows\\gone.pxs"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown()[0].text.startsWith("Unable to delete the selected file."));
    EXPECT_TRUE(removed.isEmpty());

    // Yes confirms the deletion. Only now are the recent list told and the matching favorite
    // emptied.
    driver().answer(forms::vbYes);
    MainModule::deleteShowFile(QStringLiteral("C:\\Shows\\Trip.pxs"));
    EXPECT_FALSE(QFile::exists(hostC() + "/Shows/Trip.pxs"));
    EXPECT_EQ(removed, QStringList{"C:\\Shows\\Trip.pxs"});
    EXPECT_TRUE(MainModule::FavoriteShows[2].isEmpty());
    EXPECT_EQ(MainModule::FavoriteShows[3], QStringLiteral("C:\\Shows\\Other.pxs"));
    // The stored keys count from 1 while the array counts from 0, so entry 3 is saved as
    // FavoriteShow4. It keeps its place although entry 2 was emptied.
    EXPECT_TRUE(settingsFile().contains("FavoriteShow4=C:\\Shows\\Other.pxs"))
        << settingsFile().constData();
}
