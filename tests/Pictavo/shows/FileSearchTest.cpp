/*
 * Clicks through the image, slide show and duplicate-file searches and checks their lists, status
 * texts, message boxes and what opening or deleting a found file does. The fixture lays out a
 * small file tree on the sandbox's C: drive, and the tests add files where they need more. Message
 * boxes are answered in advance: an answer is queued with driver().answer before the click that
 * brings the box up, and driver().shown() is read afterwards. A click on Find returns once its
 * search has ended, so results can be checked on the next line, while clicks meant for the middle
 * of a search are queued before it starts.
 */
#include "FileDialogTest.h"

#include "Controls.h"
#include "DriveListBox.h"
#include "FindImageFrm.h"
#include "FindSlideFrm.h"
#include "FolderWalk.h"
#include "Forms.h"
#include "FoundFiles.h"
#include "LaunchRecorder.h"
#include "MainModuleRecent.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "ShowFiles.h"
#include "frmDuplicateFiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// Adds the search tree and the recent-list hooks to the file dialog fixture. Tests may add files
// to the tree, but the expected lists name its files exactly, so a new image in SetUp changes the
// results of several tests.
class FileSearchTest : public FileDialogTest
{
protected:
    void SetUp() override
    {
        FileDialogTest::SetUp();
        // The installation is held in a member, so it lasts until the fixture is destroyed and not
        // just until SetUp returns.
        m_hooks.emplace(MainModule::installRecentListHooks());
        rt::ChDrive(QStringLiteral("C"));
        // A tree with a link back to its top: every walk must end and meet each file once.
        file(QStringLiteral("Search/cat.jpg"));
        // Has "jpg" in its name but not ".jpg", so a search for "*.jpg" that dropped the dot would
        // wrongly list it.
        file(QStringLiteral("Search/jpgfile.gif"));
        // Lies one folder down and mixes letter case, so finding it takes both the walk into
        // subfolders and a comparison that ignores case.
        file(QStringLiteral("Search/sub/Cat2.JPG"));
        // Is expected only when the movies box is ticked.
        file(QStringLiteral("Search/clip.avi"));
        // Has an image ending but is expected in none of the lists, and neither is the text file
        // after it.
        file(QStringLiteral("Search/.hidden.jpg"));
        file(QStringLiteral("Search/notes.txt"));
        QFile::link(hostC() + QStringLiteral("/Search"),
                    hostC() + QStringLiteral("/Search/sub/loop"));
    }

    // Reads the rows in the order shown, so comparing the result with a QStringList checks the
    // sorting as well as the content.
    static QStringList listed(const forms::ListBox &list)
    {
        QStringList texts;
        for (int i = 0; i < list.listCount(); ++i)
            texts << list.list(i);
        return texts;
    }

    // Runs a Find with `text` on C:.
    static void find(FileSearchDialog &dialog, const QString &text)
    {
        // A box that the search will show must have its answer queued before this helper is
        // called, because the click below does not return until the search is over.
        dialog.Drive1->setDrive(QStringLiteral("C:"));
        dialog.txtSearch->setText(text);
        dialog.CmdFind->click();
    }

    // Clicks a button from inside the running search: the click waits in the event queue
    // until the search lets events run.
    static void clickDuringSearch(std::function<void()> clicks)
    {
        // Callers capture locals by reference, so the search has to run events before the test
        // function returns; a timer left over would fire on dead variables.
        QTimer::singleShot(0, std::move(clicks));
    }

private:
    // Optional because the hooks are to be installed in SetUp, after the base fixture is ready,
    // and not when the object is constructed.
    std::optional<MainModule::RecentListHooks> m_hooks;
};

// Is also the box expected after a cancelled search that had listed nothing.
const QString NoMatch = QStringLiteral("Unable to find filenames matching the specified file "
                                       "pattern...");

} // namespace

TEST_F(FileSearchTest, FindImageMatchesPartsOfNamesAndListsThemSorted)
{
    // Each row gives the text typed, whether movies are included, the paths expected in sorted
    // order and what the text box holds afterwards. Blanks at the ends and wildcards are dropped
    // before matching: "  cat " becomes "cat", which is part of both cat.jpg and Cat2.JPG, while
    // "c?t" becomes "ct", which is part of no name in the tree. A lone "*" stays as it is and
    // matches every supported file.
    const struct
    {
        const char *text;
        bool movies;
        QStringList found;
        const char *textAfter;
    } rows[] = {
        {"*",
         false,
         {"C:\\Search\\cat.jpg", "C:\\Search\\jpgfile.gif", "C:\\Search\\sub\\Cat2.JPG"},
         "*"},
        {"*",
         true,
         {"C:\\Search\\cat.jpg", "C:\\Search\\clip.avi", "C:\\Search\\jpgfile.gif",
          "C:\\Search\\sub\\Cat2.JPG"},
         "*"},
        // "*.jpg" is searched as ".JPG": the extension is only part of the name.
        {"*.jpg", false, {"C:\\Search\\cat.jpg", "C:\\Search\\sub\\Cat2.JPG"}, ".jpg"},
        {"  cat ", false, {"C:\\Search\\cat.jpg", "C:\\Search\\sub\\Cat2.JPG"}, "cat"},
        {"c?t", false, {}, "ct"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        FindImageFrm &d = forms::Form<FindImageFrm>::get();
        d.CheckMovies->setChecked(row.movies);
        // Only the row that finds nothing is expected to bring up a box, so only that row queues
        // an answer.
        if (row.found.isEmpty())
            driver().answer(forms::vbOK);
        find(d, QString::fromLatin1(row.text));
        EXPECT_EQ(listed(*d.ListFiles), row.found);
        EXPECT_EQ(d.txtSearch->text(), QString::fromLatin1(row.textAfter));
        if (row.found.isEmpty()) {
            EXPECT_EQ(driver().shown().last().text, NoMatch);
            EXPECT_EQ(driver().shown().last().title, QStringLiteral("Pictavo - [Find Image(s)]"));
        } else {
            // A successful search selects its first row, which the delete test below relies on.
            EXPECT_EQ(d.ListFiles->listIndex(), 0);
            // For the first row this expects the status to begin with "Found a total of: 3 file(s)
            // on c:".
            EXPECT_TRUE(d.status().startsWith(
                QStringLiteral("Found a total of: %1 file(s) on c:").arg(row.found.size())))
                << d.status().toStdString();
        }
        // The dialog must be idle again whether or not anything was found: the cancel button reads
        // Close, Find can be clicked and the Searching flag is down.
        EXPECT_EQ(d.CmdCancel->text(), QStringLiteral("&Close"));
        EXPECT_TRUE(d.CmdFind->isEnabled());
        EXPECT_FALSE(d.Searching);
        // Unloading makes the next row start with a new dialog, so no list, text or tick carries
        // over.
        forms::Form<FindImageFrm>::unload();
    }
}

TEST_F(FileSearchTest, FindRefusesColonsAndBackslashesAndAsksBeforeFindingEverything)
{
    FindImageFrm &d = forms::Form<FindImageFrm>::get();
    // selectionStart is the position of the refused character, counted from 0. In both rows it is
    // the middle one of three, since the C++ literal "x\\y" stands for x, one backslash and y.
    const struct
    {
        const char *text;
        const char *message;
        int selectionStart;
    } refusals[] = {
        {"a:b", "You may not use a colon (:) in the file pattern to find...", 1},
        {"x\\y", "You may not use a backslash (\\) in the file pattern to find...", 1},
    };
    for (const auto &row : refusals) {
        SCOPED_TRACE(row.text);
        driver().answer(forms::vbOK);
        find(d, QString::fromLatin1(row.text));
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        // The refused character alone is left selected, so that typing replaces it.
        EXPECT_EQ(d.txtSearch->selectionStart(), row.selectionStart);
        EXPECT_EQ(d.txtSearch->selectedText().size(), 1);
        EXPECT_EQ(d.ListFiles->listCount(), 0);
    }

    // Three blanks count as nothing entered, which brings up the question. Answering No must end
    // the matter without a search, so the list stays empty.
    driver().answer(forms::vbNo);
    find(d, QStringLiteral("   "));
    EXPECT_TRUE(driver().shown().last().text.startsWith(
        QStringLiteral("Nothing was entered...\r\n\r\nFind ALL image files on c:")));
    EXPECT_EQ(d.ListFiles->listCount(), 0);

    // After Yes the empty text is searched as "*" and written back that way. Movies are not
    // ticked, so the three images are found and clip.avi is not.
    driver().answer(forms::vbYes);
    find(d, QString());
    EXPECT_EQ(d.ListFiles->listCount(), 3);
    EXPECT_EQ(d.txtSearch->text(), QStringLiteral("*"));
}

TEST_F(FileSearchTest, CancelStopsTheSearchAndTheWindowStaysOpenWhileItRuns)
{
    FindImageFrm &d = forms::Form<FindImageFrm>::get();
    d.Drive1->setDrive(QStringLiteral("C:"));
    d.txtSearch->setText(QStringLiteral("*"));
    // Starts as true so that the check below fails if the queued lambda never runs.
    bool closedDuringSearch = true;
    // The window is asked to close before Cancel is clicked, while the search is still going on;
    // the other order would test closing after the search had been told to stop.
    clickDuringSearch([&] {
        d.close();
        closedDuringSearch = !forms::Form<FindImageFrm>::isLoaded();
        d.CmdCancel->click();
    });
    // The cancel comes before a match is listed, so the search still ends with the no-match box
    // and needs an answer for it.
    driver().answer(forms::vbOK);
    d.CmdFind->click();
    EXPECT_FALSE(closedDuringSearch);
    EXPECT_EQ(driver().shown().last().text, NoMatch);
    EXPECT_EQ(d.status(), QStringLiteral("Find Image(s) was canceled..."));
    // One button cancels a running search and closes an idle window, so it has to be usable again
    // once the search has stopped.
    EXPECT_TRUE(d.CmdCancel->isEnabled());

    // Idle again: Close closes.
    d.CmdCancel->click();
    EXPECT_FALSE(forms::Form<FindImageFrm>::isLoaded());
}

// Each dialog's caption names it in its picture's tip, its boxes' title and its status after
// Cancel.
TEST_F(FileSearchTest, EachFindDialogIsNamedByItsCaption)
{
    // Runs one dialog through a cancelled search. The pattern matches no file, so the no-match box
    // comes up and its title can be checked along with the status.
    const auto check = [this](FileSearchDialog &d, const QString &caption) {
        SCOPED_TRACE(caption.toStdString());
        EXPECT_EQ(d.windowTitle(), caption);
        EXPECT_EQ(d.Image1->toolTip(), caption);
        d.txtSearch->setText(QStringLiteral("nothing-is-called-this"));
        clickDuringSearch([&d] { d.CmdCancel->click(); });
        driver().answer(forms::vbOK);
        d.CmdFind->click();
        EXPECT_EQ(driver().shown().last().title, QStringLiteral("Pictavo - [%1]").arg(caption));
        EXPECT_EQ(d.status(), caption + QStringLiteral(" was canceled..."));
        // The search is over by now, so this second click closes the dialog instead of cancelling.
        d.CmdCancel->click();
    };
    check(forms::Form<FindImageFrm>::get(), QStringLiteral("Find Image(s)"));
    check(forms::Form<FindSlideFrm>::get(), QStringLiteral("Find Slide Show(s)"));
}

TEST_F(FileSearchTest, TheDeleteKeyRefusesTheOpenImageAndDeletesOthers)
{
    // Written in capitals while the list shows C:\Search\cat.jpg, so the refusal depends on
    // comparing the paths without regard to case.
    MainModule::CurrentImageFile = QStringLiteral("C:\\SEARCH\\CAT.JPG");
    FindImageFrm &d = forms::Form<FindImageFrm>::get();
    find(d, QStringLiteral("*"));
    ASSERT_EQ(d.ListFiles->listCount(), 3);

    driver().answer(forms::vbOK);
    // Key code 46 is Delete and 0 means no shift keys. The search has selected row 0, which is
    // cat.jpg, the open image.
    d.ListFiles_KeyDown(46, 0);
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Unable to delete this file, image is currently open..."));
    EXPECT_TRUE(exists(QStringLiteral("Search/cat.jpg")));

    // Row 2 is sub\Cat2.JPG, the last of the three.
    d.ListFiles->setListIndex(2);
    driver().answer(forms::vbYes); // the shell's own question
    d.ListFiles_KeyDown(46, 0);
    EXPECT_FALSE(exists(QStringLiteral("Search/sub/Cat2.JPG")));
    EXPECT_EQ(d.ListFiles->listCount(), 2);
    // The deleted row was the last one, so the selection moves from 2 to 1, the new last row.
    EXPECT_EQ(d.ListFiles->listIndex(), 1);
    EXPECT_TRUE(d.status().startsWith(QStringLiteral("Found a total of: 2 images on c:")));
}

TEST_F(FileSearchTest, FindSlideShowMatchesNamesWithoutTheirExtensionAndOpensAShow)
{
    file(QStringLiteral("Shows/Holiday.pxs"),
         showfiles::lines(showfiles::header30() + showfiles::slide(QStringLiteral("a.jpg"))));
    // The ending is left out when show names are matched. "*.pxs" is searched as ".pxs", which is
    // part of "notes.pxs copy" but not of "Holiday", so only this file is found by it. Its header
    // without slides also serves for the empty show further down.
    file(QStringLiteral("Shows/notes.pxs copy.pxs"), showfiles::lines(showfiles::header30()));
    FindSlideFrm &d = forms::Form<FindSlideFrm>::get();
    // Is empty beforehand, so the value checked after Open must have been set by opening the show.
    EXPECT_EQ(MainModule::DialogReturn, QString());
    find(d, QStringLiteral("*.pxs"));
    EXPECT_EQ(listed(*d.ListFiles), QStringList{"C:\\Shows\\notes.pxs copy.pxs"});
    find(d, QStringLiteral("holi"));
    ASSERT_EQ(listed(*d.ListFiles), QStringList{"C:\\Shows\\Holiday.pxs"});

    // Open loads the show, closes the dialog and leaves its result in DialogReturn and the two
    // mode flags for the caller. It also makes the show's folder the current one; the slide a.jpg
    // is named without a folder.
    d.CmdOpen->click();
    EXPECT_FALSE(forms::Form<FindSlideFrm>::isLoaded());
    EXPECT_EQ(MainModule::DialogReturn, FindSlideFrm::StartSlideShow);
    EXPECT_TRUE(MainModule::SlideShowMode);
    EXPECT_TRUE(MainModule::StandaloneShow);
    EXPECT_EQ(ModuleSlides::SlideFile[0], QStringLiteral("a.jpg"));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Shows"));

    // The first dialog was unloaded by Open, so its reference must not be used again and a new one
    // is fetched.
    FindSlideFrm &again = forms::Form<FindSlideFrm>::get();
    find(again, QStringLiteral("notes"));
    driver().answer(forms::vbOK);
    again.CmdOpen->click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("This slide show file does not contain any images, nothing to "
                             "show..."));
    // A show without slides closes the dialog too, but the StartSlideShow result of the first Open
    // must be gone, or a caller would start a show with nothing in it.
    EXPECT_EQ(MainModule::DialogReturn, QString());
    EXPECT_FALSE(forms::Form<FindSlideFrm>::isLoaded());
}

TEST_F(FileSearchTest, DuplicatesAreGroupedNewestFirstInTheOrderTheirSecondFileWasMet)
{
    // cat.gif differs from the others in its ending, so it has no double and must not be listed.
    for (const char *name :
         {"Dup/A/CAT.JPG", "Dup/B/DOG.GIF", "Dup/C/cat.jpg", "Dup/E/Cat.JPG", "Dup/E/cat.gif"})
        file(QString::fromLatin1(name));
    makeFile(QStringLiteral("a/DOG.GIF"));
    // The search tree's own names are unique apart from these.
    frmDuplicateFiles &d = forms::Form<frmDuplicateFiles>::get();
    EXPECT_EQ(d.status(), frmDuplicateFiles::IdleText);
    // Selects A: as well; by default only the fixed disk is selected and A:\DOG.GIF would not be
    // met.
    d.CmdAll->click();
    driver().answer(forms::vbOK);
    d.CmdFind->click();
    // A: comes first in the drive list; the search tree's own cat.jpg joins the CAT group.
    EXPECT_EQ(d.duplicatePaths(),
              (QStringList{"C:\\Dup\\B\\DOG.GIF", "A:\\DOG.GIF", "C:\\Search\\cat.jpg",
                           "C:\\Dup\\E\\Cat.JPG", "C:\\Dup\\C\\cat.jpg", "C:\\Dup\\A\\CAT.JPG"}));
    EXPECT_EQ(listed(*d.ListFiles), d.duplicatePaths());
    // Counts each file of a group, the first one met included: 2 for DOG and 4 for CAT.
    EXPECT_EQ(d.DuplicateCount, 6);
    EXPECT_EQ(d.status(),
              QStringLiteral(" Selected drive(s) have been searched, 6 duplicate files were "
                             "found..."));
    // Nothing is selected after this search, unlike in the Find dialogs, yet Delete is already
    // enabled.
    EXPECT_EQ(d.ListFiles->listIndex(), -1);
    EXPECT_TRUE(d.CmdDelete->isEnabled());
}

// Names are told apart as Windows does: letter case aside, unit by unit, so a name that upper
// case would lengthen ("ß" to "SS") matches no other. Enough names that the table of names
// grows several times during the walk.
TEST_F(FileSearchTest, DuplicateSearchTellsNamesApartAsWindowsDoesAmongManyNames)
{
    // Numbers are padded to four digits, so 7 gives n0007.jpg and the last name is n1499.jpg.
    for (int i = 0; i < 1500; ++i)
        file(QStringLiteral("Many/n%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
    // Two names repeat ones from Many, the accented pair differs only in case, and the sharp s
    // pair must stay apart. The third n0007.jpg is met last and still has to join the group begun
    // by the first two.
    for (const QString &name :
         {QStringLiteral("Rep/a/n0007.jpg"), QStringLiteral("Rep/b/N1499.JPG"),
          QStringLiteral("Rep/c/\u00e9t\u00e9.jpg"), QStringLiteral("Rep/d/\u00c9T\u00c9.JPG"),
          QStringLiteral("Rep/e/stra\u00dfe.jpg"), QStringLiteral("Rep/f/STRASSE.JPG"),
          QStringLiteral("Rep/g/n0007.jpg")})
        file(name);
    frmDuplicateFiles &d = forms::Form<frmDuplicateFiles>::get();
    d.CmdAll->click();
    driver().answer(forms::vbOK);
    d.CmdFind->click();
    // Many is walked before Rep, so its files stand last in their groups. The groups hold 3, 2 and
    // 2 files, which gives the count of 7.
    EXPECT_EQ(d.duplicatePaths(),
              (QStringList{"C:\\Rep\\g\\n0007.jpg", "C:\\Rep\\a\\n0007.jpg",
                           "C:\\Many\\n0007.jpg", "C:\\Rep\\b\\N1499.JPG",
                           "C:\\Many\\n1499.jpg", "C:\\Rep\\d\\\u00c9T\u00c9.JPG",
                           "C:\\Rep\\c\\\u00e9t\u00e9.jpg"}));
    EXPECT_EQ(d.DuplicateCount, 7);
}

TEST_F(FileSearchTest, SearchAgainDuringACancelledDuplicateSearchRunsOneWalkAfterTheOther)
{
    file(QStringLiteral("Dup/A/cat.jpg"));
    frmDuplicateFiles &d = forms::Form<frmDuplicateFiles>::get();
    int walksDuringRestart = -1;
    // Runs inside the first click on Find, whose search is still on the call stack. The button
    // acts as Cancel during a search, so the two clicks here mean cancel and then start anew.
    clickDuringSearch([&] {
        d.CmdFind->click(); // Cancel
        EXPECT_EQ(d.CmdFind->text(), QStringLiteral("&Search"));
        d.CmdFind->click(); // Search again while the cancelled walk still unwinds
        // It waits: at most the cancelled walk is running, and nothing was listed.
        walksDuringRestart = FolderWalk::Walker::running();
        EXPECT_EQ(d.ListFiles->listCount(), 0);
    });
    // The single click below leads to two searches, so two answers are queued.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    d.CmdFind->click();
    // The second search waited for the first to return, then ran whole.
    EXPECT_LE(walksDuringRestart, 1);
    // Each path appears once; entries left over from the cancelled search would show up here and
    // in the count of 2.
    EXPECT_EQ(d.duplicatePaths(), (QStringList{"C:\\Search\\cat.jpg", "C:\\Dup\\A\\cat.jpg"}));
    EXPECT_EQ(d.status(),
              QStringLiteral(" Selected drive(s) have been searched, 2 duplicate files were "
                             "found..."));
    EXPECT_EQ(FolderWalk::Walker::running(), 0);
}

TEST_F(FileSearchTest, DuplicateSearchDriveButtonsAndRefusals)
{
    frmDuplicateFiles &d = forms::Form<frmDuplicateFiles>::get();
    // The sandbox has a fixed C: and a removable A:.
    ASSERT_EQ(d.ListDrives->count(), 2);
    // Drives are listed by letter with their type, and only the fixed disk starts out selected.
    EXPECT_EQ(d.ListDrives->item(0)->text(), QStringLiteral("A:\\  [Removable]"));
    EXPECT_EQ(d.ListDrives->item(1)->text(), QStringLiteral("C:\\  [Fixed Disk]"));
    EXPECT_FALSE(d.ListDrives->item(0)->isSelected());
    EXPECT_TRUE(d.ListDrives->item(1)->isSelected());

    // Asking for a drive type that is not there also clears the selection, C: included. The Find
    // click after it relies on this to be refused for want of a drive.
    driver().answer(forms::vbOK);
    d.CmdCDROM->click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("A CD-ROM drive could not be found on your system..."));
    EXPECT_TRUE(d.ListDrives->selectedItems().isEmpty());
    driver().answer(forms::vbOK);
    d.CmdFind->click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("Select the drive(s) to search and then try again..."));

    // No search has run in this dialog, so each of these buttons has no file to work on and must
    // say so itself.
    const struct
    {
        QPushButton *button;
        const char *message;
    } empty[] = {
        {d.CmdDelete, "No supported files were found."},
        {d.CmdShowPath, "No supported files were found."},
        {d.CmdOpen, "No valid image files were found."},
        {d.CmdPreview, "No supported files were found."},
    };
    for (const auto &row : empty) {
        SCOPED_TRACE(row.message);
        driver().answer(forms::vbOK);
        // A disabled button ignores click(), so it is enabled by hand to reach the check in its
        // handler.
        row.button->setEnabled(true);
        row.button->click();
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.message)));
    }
}

TEST_F(FileSearchTest, FoundFilesAreKindedByEndingAndStartedWithOneArgument)
{
    // Letter case in the ending does not matter. The show ending pxs belongs to none of the
    // special kinds here and comes out as Image.
    const struct
    {
        const char *path;
        FoundFiles::Kind kind;
    } kinds[] = {
        {"a.mpeg", FoundFiles::Kind::Movie}, {"a.Qt", FoundFiles::Kind::Movie},
        {"a.AIFF", FoundFiles::Kind::Sound}, {"a.aifc", FoundFiles::Kind::Sound},
        {"a.tga", FoundFiles::Kind::Import}, {"a.PCX", FoundFiles::Kind::Import},
        {"a.jpg", FoundFiles::Kind::Image},  {"a.pxs", FoundFiles::Kind::Image},
    };
    for (const auto &row : kinds)
        EXPECT_EQ(FoundFiles::kindOf(QString::fromLatin1(row.path)), row.kind) << row.path;

    LaunchRecorder recorder;
    MainModule::MPlayerEXE = file(QStringLiteral("Player/player.exe"));
    // Gives the owner the right to run the file, so that it can pass for a program on hosts that
    // check this.
    QFile::setPermissions(hostC() + QStringLiteral("/Player/player.exe"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Both player settings name the same file, so the movie and the MP3 each have a program to be
    // opened with.
    MainModule::MP3Program = MainModule::MPlayerEXE;
    frmDuplicateFiles &d = forms::Form<frmDuplicateFiles>::get();
    // The blanks in folder and file names are the point: a command line split at blanks would give
    // more than one argument.
    const QString movie = file(QStringLiteral("My Movies/a clip.avi"));
    const QString song = file(QStringLiteral("My Music/a song.mp3"));
    for (const QString &path : {movie, song}) {
        SCOPED_TRACE(path.toStdString());
        // The list is filled by hand, without a search, so that Open works on exactly this one
        // path.
        d.ListFiles->clear();
        d.ListFiles->addItem(path);
        d.ListFiles->setListIndex(0);
        driver().answer(forms::vbYes);
        d.CmdOpen_Click();
        ASSERT_FALSE(recorder.starts().isEmpty());
        const QStringList arguments = recorder.last().arguments;
        ASSERT_EQ(arguments.size(), 1) << arguments.join(u'|').toStdString();
        // Only the part after the last backslash is compared, such as "a clip.avi", so the folder
        // may be passed in another form.
        EXPECT_TRUE(arguments.first().endsWith(path.mid(path.lastIndexOf(u'\\') + 1)))
            << arguments.first().toStdString();
        EXPECT_TRUE(forms::Form<frmDuplicateFiles>::isLoaded());
    }
    // The movie is opened first, so the first box shown is the question about it.
    EXPECT_EQ(driver().shown().first().text,
              QStringLiteral("Open the following file?\r\n\r\n") + movie);
}

TEST_F(FileSearchTest, AfterOpeningAFoundSoundEscapeAndCloseStillCloseFindImages)
{
    LaunchRecorder recorder;
    MainModule::MPlayerEXE = file(QStringLiteral("Player/player.exe"));
    QFile::setPermissions(hostC() + QStringLiteral("/Player/player.exe"),
                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QString song = file(QStringLiteral("My Music/a song.wav"));
    // Each round opens the sound in a newly loaded dialog and then closes it in one of the two
    // ways.
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Escape" : "Close");
        bool closed = false;
        bool closeStayedEnabled = false;
        // The work is handed over before showModal, which does not return until the dialog is
        // closed; the lambda runs while the dialog is up.
        driver().work<FindImageFrm>([&](FindImageFrm &d) {
            d.ListFiles->addItem(song);
            d.ListFiles->setListIndex(0);
            d.CmdOpen->click();
            ASSERT_FALSE(recorder.starts().isEmpty());
            // Without an active window there may be no focus widget to send the Escape key to.
            QApplication::setActiveWindow(&d);
            if (byKey)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            else
                QTest::mouseClick(d.CmdCancel, Qt::LeftButton);
            // Has to be read here, because the form is unloaded once showModal returns.
            closed = !d.isVisible();
            // A closed dialog satisfies this by itself; the button's state matters only if the
            // dialog is still open.
            closeStayedEnabled = d.CmdCancel->isEnabled() || closed;
        });
        forms::Form<FindImageFrm>::showModal(forms::AfterModal::Unload);
        EXPECT_TRUE(closed);
        EXPECT_TRUE(closeStayedEnabled);
        EXPECT_FALSE(forms::Form<FindImageFrm>::isLoaded());
    }
}
