/*
 * Exercises the folder list on real folders that are made anew for each test under hostC() or
 * hostA() and addressed as C: and A:. The list holds the chain from the drive's root to the open
 * folder, then its sub-folders. Indexes count from the open folder at -1, with its parents below
 * that and the sub-folders from 0, while rows of the inner view count from the top. With
 * C:\Pictures\2020 open, beta is index 1 but row 4. Signals count from the call to record(), so
 * most tests open their folder first.
 */
#include "KitFixture.h"

#include "DirListBox.h"
#include "FileListBoxEvents.h"
#include "Files.h"
#include "Keys.h"
#include "RuntimeFiles.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

using forms::DirListBox;

class DirListBoxTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The names are chosen for what the list must do with them: a sort that minds case would
        // put beta after Gamma, and the dot folder and the picture must not appear at all.
        for (const char *folder : {"Pictures/2020/beta", "Pictures/2020/Alpha",
                                   "Pictures/2020/.hidden", "Pictures/2020/Gamma", "Other"})
            QDir().mkpath(hostC() + u'/' + QString::fromUtf8(folder));
        makeFile(QStringLiteral("c/Pictures/2020/picture.jpg"));
    }

    // Reads the rows of the inner view, so it gives the short names as displayed, chain included,
    // where list() gives full paths.
    static QStringList rowTexts(DirListBox &box)
    {
        box.listCount(); // the list is read when first looked at
        QListWidget &view = listbox::viewOf(box);
        QStringList texts;
        for (int row = 0; row < view.count(); ++row)
            texts.append(view.item(row)->text());
        return texts;
    }

    // A shown box, so that its rows have places on the screen.
    void showAt(DirListBox &box, const QString &path)
    {
        ASSERT_FALSE(box.setPath(path).failed());
        box.resize(300, 400);
        box.show();
    }
};

TEST_F(DirListBoxTest, ShowsTheOpenChainAndTheSubFoldersSortedWithoutCase)
{
    DirListBox box;
    // The path comes in lower case and with a closing backslash; path() must give it back in the
    // spelling of the disk and without the backslash.
    ASSERT_FALSE(box.setPath(QStringLiteral("c:\\pictures\\2020\\")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures\\2020"));
    EXPECT_EQ(box.listIndex(), -1);
    // Files are not listed, nor is the hidden folder.
    EXPECT_EQ(box.listCount(), 3);
    // The view has six rows although listCount() is 3, because the three rows of the chain are not
    // counted.
    EXPECT_EQ(rowTexts(box), QStringList({QStringLiteral("c:\\"), QStringLiteral("Pictures"),
                                          QStringLiteral("2020"), QStringLiteral("Alpha"),
                                          QStringLiteral("beta"), QStringLiteral("Gamma")}));

    const QStringList expected{QString(),
                               QStringLiteral("C:\\"),
                               QStringLiteral("C:\\Pictures"),
                               QStringLiteral("C:\\Pictures\\2020"),
                               QStringLiteral("C:\\Pictures\\2020\\Alpha"),
                               QStringLiteral("C:\\Pictures\\2020\\beta"),
                               QStringLiteral("C:\\Pictures\\2020\\Gamma"),
                               QString()};
    // Adding 4 turns an index into a place in the expected list: -3 gives place 1, the root, and 2
    // gives place 6, Gamma. The two ends, -4 and 3, lie just outside the list and read as empty.
    for (int index = -4; index <= 3; ++index)
        EXPECT_EQ(box.list(index), expected.at(index + 4)) << index;
}

// Hidden folders stay out of the list, whether a dot-name or the hidden flag hides them, as
// they stay out of every folder list of the programs; one the user opens by its path shows in
// the chain, and its own sub-folders below it.
TEST_F(DirListBoxTest, HiddenFoldersAreLeftOutUnlessOpenedByPath)
{
    const QString pictures = QStringLiteral("C:\\Pictures\\2020\\");
    // The folder inside each hidden one shows later that opening a hidden folder lists its
    // contents as usual.
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Pictures/2020/Flagged/inside")));
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Pictures/2020/.hidden/inside")));
    ASSERT_TRUE(
        win::SetFileAttributes(pictures + QStringLiteral("Flagged"), win::FILE_ATTRIBUTE_HIDDEN));
    DirListBox box;
    ASSERT_FALSE(box.setPath(pictures).failed());
    // Leaves out the first three rows, which are the chain down to 2020.
    EXPECT_EQ(rowTexts(box).mid(3), QStringList({QStringLiteral("Alpha"), QStringLiteral("beta"),
                                                 QStringLiteral("Gamma")}));

    for (const char *hidden : {".hidden", "Flagged"}) {
        SCOPED_TRACE(hidden);
        ASSERT_FALSE(box.setPath(pictures + QString::fromLatin1(hidden)).failed());
        // The chain is now one row longer, so the same cut at 3 begins with the opened hidden
        // folder itself.
        EXPECT_EQ(rowTexts(box).mid(3),
                  QStringList({QString::fromLatin1(hidden), QStringLiteral("inside")}));
    }
}

TEST_F(DirListBoxTest, LinksAreListedAsWhatTheyLeadTo)
{
    const QString host = hostC() + QStringLiteral("/Pictures/2020/");
    // QFile::link() takes the target first and the new name second. This link leads to a folder
    // and is listed in its sorted place, after beta; the next one leads to a file and stays out.
    ASSERT_TRUE(QFile::link(host + QStringLiteral("Alpha"), host + QStringLiteral("delta")));
    ASSERT_TRUE(
        QFile::link(host + QStringLiteral("picture.jpg"), host + QStringLiteral("epsilon")));
    // Nothing named gone was ever made, so this link leads nowhere and must stay out as well.
    ASSERT_TRUE(QFile::link(host + QStringLiteral("gone"), host + QStringLiteral("zeta")));
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Pictures\\2020")).failed());
    EXPECT_EQ(rowTexts(box).mid(3), QStringList({QStringLiteral("Alpha"), QStringLiteral("beta"),
                                                 QStringLiteral("delta"), QStringLiteral("Gamma")}));
}

TEST_F(DirListBoxTest, TheRootIsItsOwnChain)
{
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\")).failed());
    // The root keeps its backslash, unlike deeper folders. It is the whole chain, so it sits at -1
    // and nothing is left for -2.
    EXPECT_EQ(box.path(), QStringLiteral("C:\\"));
    EXPECT_EQ(box.list(-1), QStringLiteral("C:\\"));
    EXPECT_EQ(box.list(-2), QString());
    EXPECT_EQ(box.list(0), QStringLiteral("C:\\Other"));
}

TEST_F(DirListBoxTest, RefusesWhatIsNoFolderAndKeepsItsList)
{
    // Takes the disk out of drive A:. The table below tells two errors apart: a bad path on a
    // working drive is not found, while a drive that is empty or not there is unavailable.
    QDir(hostA()).removeRecursively();
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Other")).failed());
    // Recorded after the first setPath(), whose own Change would otherwise spoil the count of 0 at
    // the end.
    const auto changes = listbox::record(&box, &DirListBox::Change);
    const struct
    {
        const char *path;
        int error;
    } cases[] = {
        {"C:\\Missing", rt::errPathNotFound},
        {"C:\\Pictures\\2020\\picture.jpg", rt::errPathNotFound},
        {"\\\\server\\share", rt::errPathNotFound},
        {"", rt::errPathNotFound},
        {"Q:\\", rt::errDeviceUnavailable},
        {"A:\\", rt::errDeviceUnavailable},
        {"a: [FLOPPY]", rt::errDeviceUnavailable},
    };
    for (const auto &c : cases) {
        // Each refusal must also leave the open folder as it was, so the path is checked every
        // time and not just after the loop.
        EXPECT_EQ(box.setPath(QString::fromUtf8(c.path)).number, c.error) << c.path;
        EXPECT_EQ(box.path(), QStringLiteral("C:\\Other")) << c.path;
    }
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(DirListBoxTest, TakesDrivesAndRelativePathsAsTheRuntimeDoes)
{
    // Sets the runtime's current folder on C:, which a new box starts from. Later calls to
    // setPath() on the box do not move it, so the drive-only paths below can come back to it.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictures")).failed());
    DirListBox box;
    // At first the current folder of the current drive.
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures"));
    // Moves the list elsewhere first; otherwise the next check would pass even if a bare drive
    // were ignored.
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Other")).failed());
    // A drive alone, and a drive list's text, mean the drive's current folder.
    ASSERT_FALSE(box.setPath(QStringLiteral("c:")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures"));
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Other")).failed());
    ASSERT_FALSE(box.setPath(QStringLiteral("c: [SYSTEM DISK]")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures"));
    ASSERT_FALSE(box.setPath(QStringLiteral("2020\\Alpha")).failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures\\2020\\Alpha"));
    // Relative paths start from the current folder, not from the list's.
    ASSERT_FALSE(box.setPath(QStringLiteral("..\\Other")).failed());
    // Seen from C:\Pictures this is C:\Other. Taken from the list's own folder it would have been
    // C:\Pictures\2020\Other, which does not exist.
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Other"));
}

TEST_F(DirListBoxTest, ChangeComesOnlyWhenThePathChangesButTheSamePathIsReadAgain)
{
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Pictures\\2020")).failed());
    const auto changes = listbox::record(&box, &DirListBox::Change);
    // Asking for the count makes the box read the folder now, so Delta, made next, is not in the
    // list until it is read again.
    ASSERT_EQ(box.listCount(), 3);
    QDir().mkpath(hostC() + QStringLiteral("/Pictures/2020/Delta"));
    // This names the same folder in another case and with a closing backslash. There is no Change,
    // yet the sub-folders are read afresh and the count goes from 3 to 4.
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\PICTURES\\2020\\")).failed());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(box.listCount(), 4);
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Pictures")).failed());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(DirListBoxTest, AClickHighlightsAndADoubleClickOpens)
{
    DirListBox box;
    showAt(box, QStringLiteral("C:\\Pictures\\2020"));
    QListWidget &view = listbox::viewOf(box);
    const auto clicks = listbox::record(&box, &DirListBox::Click);
    const auto changes = listbox::record(&box, &DirListBox::Change);
    const auto downs = listbox::record(&box, &DirListBox::MouseDown);

    listbox::press(view, 4); // beta
    EXPECT_EQ(box.listIndex(), 1);
    // A single click moves just the highlight; the folder is opened by a double click.
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures\\2020"));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_EQ(downs.count(), 1);
    EXPECT_EQ(std::get<0>(downs.at(0)), forms::vbLeftButton);
    // The event gives positions within the box, but the row's centre is measured in the view's
    // viewport, so the viewport's offset is added. The event counts 15 units to a pixel, so 100
    // pixels would read as 1500.0.
    const QPoint centre = listbox::centreOfRow(view, 4) + view.viewport()->mapTo(&box, QPoint());
    EXPECT_DOUBLE_EQ(std::get<2>(downs.at(0)), centre.x() * 15.0);
    EXPECT_DOUBLE_EQ(std::get<3>(downs.at(0)), centre.y() * 15.0);

    // The right button opens the quick-folder popup in the dialogs; it leaves the highlight.
    listbox::press(view, 3, Qt::RightButton, Qt::ShiftModifier);
    EXPECT_EQ(box.listIndex(), 1);
    ASSERT_EQ(downs.count(), 2);
    EXPECT_EQ(std::get<0>(downs.at(1)), forms::vbRightButton);
    EXPECT_EQ(std::get<1>(downs.at(1)), forms::vbShiftMask);

    listbox::doubleClick(view, 4);
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures\\2020\\beta"));
    // Opening a folder rebuilds the rows and puts the highlight on the open folder, not on the row
    // that was clicked.
    EXPECT_EQ(box.listIndex(), -1);
    EXPECT_EQ(changes.count(), 1);

    // A double click on the root goes up the chain.
    listbox::doubleClick(view, 0);
    EXPECT_EQ(box.path(), QStringLiteral("C:\\"));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DirListBoxTest, EnterOpensTheHighlightedFolderAndStaysInTheList)
{
    QDialog dialog;
    auto *layout = new QVBoxLayout(&dialog);
    auto *box = new DirListBox(&dialog);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    layout->addWidget(box);
    layout->addWidget(ok);
    // Enter in a dialog normally presses the default button. OK is made the default so that a key
    // leaking out of the list would show up in okClicks.
    ok->setDefault(true);
    const auto okClicks = listbox::record(ok, &QPushButton::clicked);
    ASSERT_FALSE(box->setPath(QStringLiteral("C:\\Pictures\\2020")).failed());
    dialog.show();
    const auto keys = listbox::record(box, &DirListBox::KeyDown);
    const auto clicks = listbox::record(box, &DirListBox::Click);

    QListWidget &view = listbox::viewOf(*box);
    view.setFocus();
    // The highlight starts on the open folder at -1, so the first Down reaches Alpha at 0 and the
    // second reaches beta at 1, which Return then opens.
    listbox::key(view, Qt::Key_Down);
    EXPECT_EQ(box->listIndex(), 0);
    EXPECT_EQ(clicks.count(), 1);
    listbox::key(view, Qt::Key_Down);
    EXPECT_TRUE(listbox::key(view, Qt::Key_Return));
    EXPECT_EQ(box->path(), QStringLiteral("C:\\Pictures\\2020\\beta"));
    EXPECT_EQ(okClicks.count(), 0);
    // Return is reported as a KeyDown even though the list also acts on it: two Downs and one
    // Return make three.
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(std::get<0>(keys.at(0)), forms::VK_DOWN);
    EXPECT_EQ(std::get<0>(keys.at(2)), forms::VK_RETURN);
}

TEST_F(DirListBoxTest, SettingListIndexHighlightsWithClick)
{
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Pictures\\2020")).failed());
    const auto clicks = listbox::record(&box, &DirListBox::Click);
    // The valid range runs from the root at -3 to the last sub-folder at 2. Both ends are accepted
    // here, and the values just beyond them are refused below.
    EXPECT_FALSE(box.setListIndex(-3).failed());
    EXPECT_EQ(box.listIndex(), -3);
    EXPECT_FALSE(box.setListIndex(2).failed());
    EXPECT_EQ(box.list(box.listIndex()), QStringLiteral("C:\\Pictures\\2020\\Gamma"));
    // Setting the index from code raises Click as a mouse click does, once for each accepted
    // value.
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(box.setListIndex(3).number, rt::errInvalidPropertyValue);
    EXPECT_EQ(box.setListIndex(-4).number, rt::errInvalidPropertyValue);
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures\\2020"));
}

TEST_F(DirListBoxTest, RefreshFollowsTheDisk)
{
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("C:\\Pictures\\2020\\Alpha")).failed());
    const auto changes = listbox::record(&box, &DirListBox::Change);
    QDir().mkpath(hostC() + QStringLiteral("/Pictures/2020/Alpha/New"));
    // The open folder is still there, so its sub-folders are read again without a Change.
    EXPECT_FALSE(box.refresh().failed());
    EXPECT_EQ(box.list(0), QStringLiteral("C:\\Pictures\\2020\\Alpha\\New"));
    EXPECT_EQ(changes.count(), 0);

    // A folder that has gone leaves the list on the nearest folder above it.
    QDir(hostC() + QStringLiteral("/Pictures/2020")).removeRecursively();
    // Both the open folder and its parent 2020 are gone, so the list climbs two levels to
    // C:\Pictures. That folder has no sub-folders left, and the climb counts as one Change.
    EXPECT_FALSE(box.refresh().failed());
    EXPECT_EQ(box.path(), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(box.listCount(), 0);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(DirListBoxTest, RefreshReportsADiskTakenOut)
{
    QDir().mkpath(hostA() + QStringLiteral("/Shows"));
    DirListBox box;
    ASSERT_FALSE(box.setPath(QStringLiteral("A:\\")).failed());
    EXPECT_EQ(box.listCount(), 1);
    QDir(hostA()).removeRecursively();
    EXPECT_EQ(box.refresh().number, rt::errDeviceUnavailable);
    // With the root itself out of reach there is no higher folder to move to. The path and the
    // chain stay, the sub-folders are dropped, and the error is the sign that something went
    // wrong.
    EXPECT_EQ(box.path(), QStringLiteral("A:\\"));
    EXPECT_EQ(box.listCount(), 0);
    EXPECT_EQ(box.list(-1), QStringLiteral("A:\\"));
}
