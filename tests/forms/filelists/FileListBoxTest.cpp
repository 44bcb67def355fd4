/*
 * Drives a FileListBox against real folders made on the host disk and compares the names,
 * selection, events and error numbers that come back. The fixture lays out one small folder, and a
 * derived fixture adds a large one whose list fills between the window's events. The tests set
 * path, pattern, attribute filters or selection through the box, or send mouse and key input to
 * its inner list view. They then read the result back through the box, so a test of one setter
 * also relies on the getters. Recorders that count signals are connected after the set-up calls
 * whose events should not be counted.
 */
#include "KitFixture.h"

#include "FileListBox.h"
#include "FileListBoxEvents.h"
#include "Files.h"
#include "Keys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>

using forms::FileListBox;

// Gives each test six files in C:\Shots. Sorted without case they are A.jpg, b.JPG, c.Bmp, d.txt,
// e.gif and Readme at indexes 0 to 5, and the index numbers in the tests depend on that order.
class FileListBoxTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The names mix upper and lower case and are not made in sorted order, so a sort or a
        // match that minds case gives a different list.
        for (const char *name : {"b.JPG", "A.jpg", "c.Bmp", "d.txt", "e.gif", "Readme"})
            makeFile(QStringLiteral("c/Shots/") + QString::fromUtf8(name));
        // A folder whose name matches *.jpg. No expected list contains it, so a listing that took
        // folders as files would fail the mask tests.
        QDir().mkpath(hostC() + QStringLiteral("/Shots/folder.jpg"));
    }

    static QStringList names(const FileListBox &box)
    {
        // Goes through listCount() and list() as a program would, so the result is what the box
        // reports and not what the view has painted.
        QStringList list;
        for (int i = 0; i < box.listCount(); ++i)
            list.append(box.list(i));
        return list;
    }

    static QStringList split(const char *names)
    {
        // Skipping empty parts makes "" an empty list, which the cases that expect no files need;
        // otherwise it would be a list of one empty name. The names used here must not contain
        // spaces.
        return QString::fromUtf8(names).split(u' ', Qt::SkipEmptyParts);
    }

    // A box on C:\Shots, shown so that its rows have places on the screen.
    void showOnShots(FileListBox &box)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on with a box that was never shown.
        ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
        box.resize(300, 400);
        box.show();
    }
};

TEST_F(FileListBoxTest, MatchesEveryMaskWithoutCaseAndSortsByNameWithoutCase)
{
    FileListBox box;
    // The path is given in lower case with a trailing backslash and must come back as C:\Shots,
    // with the letters as they are on the disk and no backslash at the end.
    ASSERT_FALSE(box.setPath(QStringLiteral("c:\\shots\\")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Shots"));
    // An empty pattern acts as *.*, which also takes names without a dot. "*." takes only names
    // without an extension, and blanks and empty parts around the semicolons are dropped.
    const struct
    {
        const char *pattern;
        const char *listed;
    } cases[] = {
        {"*.*", "A.jpg b.JPG c.Bmp d.txt e.gif Readme"},
        {"", "A.jpg b.JPG c.Bmp d.txt e.gif Readme"},
        {"*.jpg;*.BMP", "A.jpg b.JPG c.Bmp"},
        {" *.txt ; *.gif ;", "d.txt e.gif"},
        {"*.gif", "e.gif"},
        {"readme", "Readme"},
        {"*.", "Readme"},
        {"?.jpg", "A.jpg b.JPG"},
        {"*.pxs", ""},
        // A mask cannot reach into another folder.
        {"..\\*.*;C:\\*.*", ""},
    };
    // One box serves all the cases, so each pattern must replace the list of the one before it at
    // once, without a refresh.
    for (const auto &c : cases) {
        box.setPattern(QString::fromUtf8(c.pattern));
        EXPECT_EQ(names(box), split(c.listed)) << c.pattern;
    }
}

TEST_F(FileListBoxTest, ChangesComeOnlyWhenPathOrPatternChange)
{
    FileListBox box;
    const auto paths = listbox::record(&box, &FileListBox::PathChange);
    const auto patterns = listbox::record(&box, &FileListBox::PatternChange);
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    // This differs from the current path only in case and a trailing backslash, so it counts as
    // the same folder and raises no second PathChange.
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\SHOTS\\")).failed());
    EXPECT_EQ(paths.count(), 1);
    box.setPattern(QStringLiteral("*.gif"));
    box.setPattern(QStringLiteral("*.gif"));
    EXPECT_EQ(patterns.count(), 1);
    EXPECT_EQ(box.pattern(), QStringLiteral("*.gif"));

    // The same path reads the folder again.
    makeFile(QStringLiteral("c/Shots/new.gif"));
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    EXPECT_EQ(names(box), split("e.gif new.gif"));
    EXPECT_EQ(paths.count(), 1);
}

TEST_F(FileListBoxTest, AttributeFiltersChooseTheFilesAsWindowsDoes)
{
    const QString folder = QStringLiteral("C:\\Attr\\");
    // "plain" keeps the attributes of a newly made file, and the cases expect it under Archive
    // alone. ".dot" is given no attribute either, yet it counts as hidden because of its leading
    // dot.
    for (const char *name : {"plain", ".dot", "hidden", "system", "readonly", "bare"})
        makeFile(QStringLiteral("c/Attr/") + QString::fromUtf8(name));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("hidden"),
                                       win::FILE_ATTRIBUTE_HIDDEN | win::FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(win::SetFileAttributes(folder + QStringLiteral("system"),
                                       win::FILE_ATTRIBUTE_SYSTEM | win::FILE_ATTRIBUTE_ARCHIVE));
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("readonly"), win::FILE_ATTRIBUTE_READONLY));
    // Setting the normal attribute takes the archive one away, so "bare" is listed only while
    // Normal is chosen.
    ASSERT_TRUE(
        win::SetFileAttributes(folder + QStringLiteral("bare"), win::FILE_ATTRIBUTE_NORMAL));

    // Hidden and System shut a file out even when another chosen attribute fits. In the first case
    // "hidden" carries the archive attribute and Archive is on, but the file stays out because
    // Hidden is off.
    const struct
    {
        bool archive, hidden, normal, readOnly, system;
        const char *listed;
    } cases[] = {
        // The defaults: neither hidden nor system files.
        {true, false, true, true, false, "bare plain readonly"},
        {true, true, true, true, false, ".dot bare hidden plain readonly"},
        {true, false, true, true, true, "bare plain readonly system"},
        // Normal lists read-only files whatever ReadOnly says.
        {true, false, true, false, false, "bare plain readonly"},
        // Without Normal only the files with a chosen attribute.
        {true, false, false, true, false, "plain readonly"},
        {false, false, false, true, false, "readonly"},
        {false, true, false, false, false, ".dot hidden"},
        {false, false, false, false, true, "system"},
        {false, false, false, false, false, ""},
    };
    FileListBox box;
    ASSERT_FALSE(box.setPath(folder).failed());
    // The five filters are set one after another on the same box, so the list passes through mixed
    // states. Only the list after the fifth setter is compared.
    for (const auto &c : cases) {
        box.setArchiveFiles(c.archive);
        box.setHiddenFiles(c.hidden);
        box.setNormalFiles(c.normal);
        box.setReadOnlyFiles(c.readOnly);
        box.setSystemFiles(c.system);
        EXPECT_EQ(names(box), split(c.listed)) << c.listed;
    }
}

TEST_F(FileListBoxTest, RefusesWhatIsNoFolderAndKeepsItsList)
{
    // Without its host folder drive A: counts as a drive with no disk in it, which gives a
    // different error from a folder missing on a drive that is there.
    QDir(hostA()).removeRecursively();
    FileListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    // Index 2 is c.Bmp. Selecting it first lets the end of the test show that a refused path
    // leaves the selection alone as well as the path.
    ASSERT_FALSE(box.setListIndex(2).failed());
    const auto paths = listbox::record(&box, &FileListBox::PathChange);
    // A file given as a folder is reported like a missing folder, while a drive that cannot be
    // read is reported as a device error.
    const struct
    {
        const char *path;
        int error;
    } cases[] = {
        {"C:\\Missing", rt::errPathNotFound},
        {"C:\\Shots\\d.txt", rt::errPathNotFound},
        {"A:\\", rt::errDeviceUnavailable},
        {"Q:", rt::errDeviceUnavailable},
    };
    for (const auto &c : cases)
        EXPECT_EQ(box.setPath(QString::fromUtf8(c.path)).number, c.error) << c.path;
    EXPECT_EQ(paths.count(), 0);
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Shots"));
    EXPECT_EQ(box.fileName(), QStringLiteral("c.Bmp"));
}

TEST_F(FileListBoxTest, OneSelectionFollowsListIndexAndSelected)
{
    FileListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    const auto clicks = listbox::record(&box, &FileListBox::Click);
    EXPECT_EQ(box.listIndex(), -1);
    EXPECT_EQ(box.fileName(), QString());

    ASSERT_FALSE(box.setListIndex(1).failed());
    EXPECT_EQ(box.fileName(), QStringLiteral("b.JPG"));
    EXPECT_EQ(clicks.count(), 1);
    // With single selection, selecting entry 3 also moves the list index there and deselects entry
    // 1. It raises Click just as setListIndex() does.
    ASSERT_FALSE(box.setSelected(3, true).failed());
    EXPECT_EQ(box.listIndex(), 3);
    EXPECT_FALSE(box.selected(1));
    EXPECT_EQ(clicks.count(), 2);

    // Leaving nothing selected raises no Click: the handlers read the selected entry.
    ASSERT_FALSE(box.setSelected(3, false).failed());
    EXPECT_EQ(box.listIndex(), -1);
    ASSERT_FALSE(box.setListIndex(0).failed());
    ASSERT_FALSE(box.setListIndex(-1).failed());
    EXPECT_EQ(box.listIndex(), -1);
    EXPECT_EQ(clicks.count(), 3);

    // With six entries the valid indexes are 0 to 5, and -1 stands for no selection, so 6 and -2
    // are the nearest values outside. setListIndex() and setSelected() report a bad index with
    // different error numbers, while the getters answer with false or an empty string.
    EXPECT_EQ(box.setListIndex(6).number, rt::errInvalidPropertyValue);
    EXPECT_EQ(box.setListIndex(-2).number, rt::errInvalidPropertyValue);
    EXPECT_EQ(box.setSelected(6, true).number, rt::errInvalidProcedureCall);
    EXPECT_FALSE(box.selected(6));
    EXPECT_EQ(box.list(6), QString());
}

TEST_F(FileListBoxTest, SeveralSelectionsAreKeptApart)
{
    FileListBox box;
    box.setMultiSelect(forms::vbMultiSelectExtended);
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    ASSERT_FALSE(box.setSelected(0, true).failed());
    ASSERT_FALSE(box.setSelected(4, true).failed());
    // With several selections allowed, setting the list index adds entry 2 to the selection and
    // leaves entries 0 and 4 selected.
    ASSERT_FALSE(box.setListIndex(2).failed());
    EXPECT_TRUE(box.selected(0));
    EXPECT_TRUE(box.selected(2));
    EXPECT_TRUE(box.selected(4));
    EXPECT_EQ(box.listIndex(), 2);
    // Deselecting the current entry leaves the list index at 2, unlike with single selection,
    // where it goes back to -1. The file name follows the index, not the selected state.
    ASSERT_FALSE(box.setSelected(2, false).failed());
    // The current entry need not be selected.
    EXPECT_EQ(box.listIndex(), 2);
    EXPECT_EQ(box.fileName(), QStringLiteral("c.Bmp"));

    // Reading the folder again leaves nothing selected.
    EXPECT_FALSE(box.refresh().failed());
    for (int i = 0; i < box.listCount(); ++i)
        EXPECT_FALSE(box.selected(i)) << i;
}

TEST_F(FileListBoxTest, FileNameSetsPathPatternOrSelection)
{
    makeFile(QStringLiteral("c/Other/x.jpg"));
    FileListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    const auto paths = listbox::record(&box, &FileListBox::PathChange);
    const auto patterns = listbox::record(&box, &FileListBox::PatternChange);
    const auto doubles = listbox::record(&box, &FileListBox::DblClick);

    // A plain name is looked up without case and then reported as it is spelled on the disk.
    // Finding it also raises DblClick, as if the user had chosen the file.
    ASSERT_FALSE(box.setFileName(QStringLiteral("E.GIF")).failed());
    EXPECT_EQ(box.fileName(), QStringLiteral("e.gif"));
    EXPECT_EQ(doubles.count(), 1);

    // Wildcards turn the value into a new pattern for the current folder, with no DblClick.
    ASSERT_FALSE(box.setFileName(QStringLiteral("*.jpg;*.gif")).failed());
    EXPECT_EQ(box.pattern(), QStringLiteral("*.jpg;*.gif"));
    EXPECT_EQ(names(box), split("A.jpg b.JPG e.gif"));
    EXPECT_EQ(patterns.count(), 1);

    // A full path changes the folder first and then selects the file. The pattern *.jpg;*.gif set
    // just before stays in force, and x.jpg can be selected because it matches.
    ASSERT_FALSE(box.setFileName(QStringLiteral("C:\\Other\\X.jpg")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Other"));
    EXPECT_EQ(box.fileName(), QStringLiteral("x.jpg"));
    EXPECT_EQ(paths.count(), 1);
    EXPECT_EQ(doubles.count(), 2);

    // Folder and mask are taken from one value, so the path and the pattern both change.
    ASSERT_FALSE(box.setFileName(QStringLiteral("C:\\Shots\\*.bmp")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Shots"));
    EXPECT_EQ(names(box), split("c.Bmp"));

    // A name that is not listed selects nothing; a folder that is not there is an error.
    ASSERT_FALSE(box.setFileName(QStringLiteral("missing.bmp")).failed());
    EXPECT_EQ(box.listIndex(), -1);
    EXPECT_EQ(box.setFileName(QStringLiteral("C:\\Nowhere\\a.bmp")).number, rt::errPathNotFound);
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Shots"));
    EXPECT_EQ(doubles.count(), 2);
}

TEST_F(FileListBoxTest, RefreshFollowsTheDisk)
{
    FileListBox box;
    box.setPattern(QStringLiteral("*.gif"));
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    ASSERT_FALSE(box.setListIndex(0).failed());
    makeFile(QStringLiteral("c/Shots/f.GIF"));
    // The refresh picks up the new file and drops the selection, even though e.gif is still listed
    // at index 0.
    EXPECT_FALSE(box.refresh().failed());
    EXPECT_EQ(names(box), split("e.gif f.GIF"));
    EXPECT_EQ(box.listIndex(), -1);

    QDir(hostC() + QStringLiteral("/Shots")).removeRecursively();
    // A refresh that fails empties the list, whereas a refused setPath() keeps the old one.
    EXPECT_EQ(box.refresh().number, rt::errPathNotFound);
    EXPECT_EQ(box.listCount(), 0);
}

TEST_F(FileListBoxTest, ADiskTakenOutEmptiesTheList)
{
    makeFile(QStringLiteral("a/show.pxs"));
    FileListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("A:\\")).failed());
    EXPECT_EQ(names(box), split("show.pxs"));
    // Removing the host folder acts as taking the disk out while the box still shows it. The error
    // is therefore the one for the device and not the one for a missing path.
    QDir(hostA()).removeRecursively();
    EXPECT_EQ(box.refresh().number, rt::errDeviceUnavailable);
    EXPECT_EQ(box.listCount(), 0);
}

TEST_F(FileListBoxTest, EveryClickOnAnEntryRaisesClickThenMouseDown)
{
    FileListBox box;
    showOnShots(box);
    QListView &view = listbox::listOf(box);
    QStringList events;
    // Both handlers write down the file name at the moment they run, so the log shows that the
    // selection has already moved when Click is raised, and that MouseDown comes after it.
    QObject::connect(&box, &FileListBox::Click, &box,
                     [&] { events.append(QStringLiteral("Click ") + box.fileName()); });
    QObject::connect(&box, &FileListBox::MouseDown, &box,
                     [&](int button, int shift, double, double) {
                         events.append(QStringLiteral("MouseDown %1 %2 ").arg(button).arg(shift) +
                                       box.fileName());
                     });
    listbox::press(view, 2);
    // The file already selected is chosen again (the file browser opens it again).
    listbox::press(view, 2);
    // The right button leaves the selection.
    listbox::press(view, 4, Qt::RightButton, Qt::ControlModifier);
    // The numbers are button and shift state: 1 0 is the left button with no key held, 2 2 the
    // right button with Ctrl. The right press was on row 4, yet c.Bmp is still the file named and
    // no Click appears.
    EXPECT_EQ(events,
              QStringList({QStringLiteral("Click c.Bmp"), QStringLiteral("MouseDown 1 0 c.Bmp"),
                           QStringLiteral("Click c.Bmp"), QStringLiteral("MouseDown 1 0 c.Bmp"),
                           QStringLiteral("MouseDown 2 2 c.Bmp")}));

    const auto doubles = listbox::record(&box, &FileListBox::DblClick);
    listbox::doubleClick(view, 1);
    EXPECT_EQ(doubles.count(), 1);
    EXPECT_EQ(box.fileName(), QStringLiteral("b.JPG"));
}

TEST_F(FileListBoxTest, SimpleMultiSelectTogglesOnEachClick)
{
    FileListBox box;
    box.setMultiSelect(forms::vbMultiSelectSimple);
    showOnShots(box);
    QListView &view = listbox::listOf(box);
    const auto clicks = listbox::record(&box, &FileListBox::Click);
    listbox::press(view, 0);
    listbox::press(view, 3);
    EXPECT_TRUE(box.selected(0));
    EXPECT_TRUE(box.selected(3));
    // The second press on entry 0 deselects it, but it still becomes the current entry and raises
    // the third Click.
    listbox::press(view, 0);
    EXPECT_FALSE(box.selected(0));
    EXPECT_EQ(box.listIndex(), 0);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(FileListBoxTest, KeysMoveTheSelectionAndReachTheWindow)
{
    FileListBox box;
    showOnShots(box);
    QListView &view = listbox::listOf(box);
    // Selected before the recorders are connected, so the one Click counted later comes from the
    // Down key.
    ASSERT_FALSE(box.setListIndex(0).failed());
    const auto clicks = listbox::record(&box, &FileListBox::Click);
    const auto downs = listbox::record(&box, &FileListBox::KeyDown);
    const auto ups = listbox::record(&box, &FileListBox::KeyUp);
    view.setFocus();
    listbox::key(view, Qt::Key_Down);
    EXPECT_EQ(box.fileName(), QStringLiteral("b.JPG"));
    EXPECT_EQ(clicks.count(), 1);
    // Delete does nothing to the list itself. It must still reach the program as KeyDown and
    // KeyUp, with the shift state passed along.
    listbox::key(view, Qt::Key_Delete, Qt::ShiftModifier);
    // Enter is left to the window's default button.
    EXPECT_FALSE(listbox::key(view, Qt::Key_Return));
    // Down, Delete and Return each raise KeyDown and KeyUp, so Return is reported to the program
    // although the list does not accept it. Delete is the second of the three, at position 1.
    ASSERT_EQ(downs.count(), 3);
    EXPECT_EQ(std::get<0>(downs.at(0)), forms::VK_DOWN);
    ASSERT_EQ(ups.count(), 3);
    EXPECT_EQ(std::get<0>(ups.at(1)), forms::VK_DELETE);
    EXPECT_EQ(std::get<1>(ups.at(1)), forms::vbShiftMask);
    EXPECT_EQ(clicks.count(), 1);
}

// A folder of more files than the list takes at once.
class ManyFilesTest : public FileListBoxTest
{
protected:
    void SetUp() override
    {
        // The base set-up is needed here too, because one of the tests switches to C:\Shots and
        // back.
        FileListBoxTest::SetUp();
        // Pictures and notes in turn, the notes left out by the pattern.
        for (int i = 0; i < 3 * FileListBox::FillAtOnce; ++i)
            makeFile(QStringLiteral("c/Many/%1.%2")
                         .arg(i, 5, 10, QLatin1Char('0'))
                         .arg(i % 3 == 2 ? QStringLiteral("txt") : QStringLiteral("jpg")));
        // Still for an hour, so that its names are read once for the lists that follow.
        const qint64 anHourAgo = qint64(::time(nullptr)) - 3600;
        // Access and modification time of the folder. This must come after the files are made,
        // since each new file sets the folder's modification time to now.
        const struct timespec times[2] = {{anHourAgo, 0}, {anHourAgo, 0}};
        ASSERT_EQ(
            ::utimensat(AT_FDCWD, QFile::encodeName(hostC() + QStringLiteral("/Many")), times, 0),
            0);
        // This box is never shown, and its names are taken at once. They are the reference for the
        // lists that fill between events.
        FileListBox atOnce;
        atOnce.setPattern(QStringLiteral("*.jpg"));
        ASSERT_FALSE(atOnce.setPath(Many).failed());
        expected = names(atOnce);
        ASSERT_EQ(expected.size(), 2 * FileListBox::FillAtOnce);
    }

    // A window with a path box and the file list on C:\Many, shown: the list's fill begins.
    FileListBox &shownList()
    {
        // The window owns the edit and the box and deletes them with itself, so the tests get a
        // reference and must not delete it.
        edit = new QLineEdit(&window);
        auto *box = new FileListBox(&window);
        box->setPattern(QStringLiteral("*.jpg"));
        // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns void.
        EXPECT_FALSE(box->setPath(Many).failed());
        box->setGeometry(0, 30, 300, 400);
        // Nothing handles events between this call and the return, so the caller still finds the
        // list without rows.
        window.show();
        return *box;
    }

    // Counts the rows in the view's model. What is asked of the box itself is answered for the
    // whole folder, so it could not show that a fill is still under way.
    static int rowsShown(FileListBox &box) { return listbox::listOf(box).model()->rowCount(); }

    static void fillToEnd(FileListBox &box)
    {
        // Ends as soon as rows are there, and the caller compares the full count right after. The
        // limit on rounds makes a fill that never comes a failed test and not a hang.
        for (int i = 0; i < 10000 && rowsShown(box) == 0; ++i)
            QCoreApplication::processEvents();
    }

    const QString Many = QStringLiteral("C:\\Many");
    QStringList expected;
    QWidget window;
    QLineEdit *edit = nullptr;
};

// The window answers a key while the list fills, and the list ends as a read at once gives it,
// with nothing selected.
TEST_F(ManyFilesTest, TheListFillsBetweenTheWindowsEventsToTheSameNames)
{
    FileListBox &box = shownList();
    EXPECT_EQ(rowsShown(box), 0) << "the fill waits for the window's events";
    // Starts at -1, so a key that never reached the edit is not taken for one that came while the
    // list had no rows.
    int rowsWhenTyped = -1;
    QObject::connect(edit, &QLineEdit::textChanged, edit, [&] { rowsWhenTyped = rowsShown(box); });
    // Posted, not sent, so the key waits in the same event queue as the window's other work. The
    // queue owns the event and deletes it.
    QCoreApplication::postEvent(edit,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QCoreApplication::processEvents();
    EXPECT_EQ(edit->text(), QStringLiteral("a"));
    EXPECT_EQ(rowsWhenTyped, 0) << "the key came before the list was full";

    fillToEnd(box);
    EXPECT_EQ(listbox::listOf(box).model()->rowCount(), expected.size());
    EXPECT_EQ(names(box), expected);
    EXPECT_EQ(box.listIndex(), -1);
}

// What the program asks of the list while it fills is asked of the whole folder.
TEST_F(ManyFilesTest, TheListIsWholeForWhateverTheProgramAsks)
{
    FileListBox &box = shownList();
    ASSERT_EQ(rowsShown(box), 0);
    // Selecting an entry far down makes the box finish its list within the call. No events are
    // handled between the two row counts.
    ASSERT_FALSE(box.setListIndex(1500).failed());
    EXPECT_EQ(rowsShown(box), expected.size());
    EXPECT_EQ(box.fileName(), expected.at(1500));
    EXPECT_TRUE(box.selected(1500));
    EXPECT_EQ(listbox::listOf(box).currentIndex().row(), 1500);

    // Set to another folder and back, the list is read again and nothing is selected.
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Shots")).failed());
    ASSERT_FALSE(box.setPath(Many).failed());
    EXPECT_EQ(box.listIndex(), -1);
    EXPECT_EQ(box.listCount(), expected.size());
}

// The fill that the show began goes on when the window then sets the list to the same folder,
// unless the folder changed meanwhile.
TEST_F(ManyFilesTest, AFileAddedBeforeTheListIsSetToItsFolderAgainIsListed)
{
    FileListBox &box = shownList();
    ASSERT_EQ(rowsShown(box), 0);
    // The new file changes the folder's modification time after the fill was begun, so setting the
    // same path again must not go on with the names read earlier.
    makeFile(QStringLiteral("c/Many/zz.jpg"));
    ASSERT_FALSE(box.setPath(Many).failed());
    fillToEnd(box);
    EXPECT_EQ(box.listCount(), expected.size() + 1);
    // Letters sort after digits, so zz.jpg has its place behind all the numbered names.
    EXPECT_EQ(box.list(box.listCount() - 1), QStringLiteral("zz.jpg"));
}
