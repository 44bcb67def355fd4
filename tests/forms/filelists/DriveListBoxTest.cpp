/*
 * Tests the drive list on drives that are host folders, named by a map in an environment variable.
 * Tests that set no map of their own find A: at index 0 and C: at index 1, and deleting the folder
 * behind A: takes its disk out. The map must be in place before a box is built, or be followed by
 * refresh() for a box that exists already. A drive is chosen by setDrive(), by setListIndex() or
 * by a pick in the inner combo box, and the tests check which choices hold and which raise Change.
 */
#include "KitFixture.h"

#include "DriveListBox.h"
#include "Drives.h"
#include "FileListBoxEvents.h"
#include "Network.h"
#include "RuntimeFiles.h"

#include <QComboBox>
#include <QDir>

using forms::DriveListBox;

class DriveListBoxTest : public KitTest
{
protected:
    void mapDrives(const QString &map)
    {
        // The variable is set before reinitialise(), so that the new map is the one taken up. Each
        // entry is a letter, a host folder and a kind, as in C=folder:fixed, with semicolons
        // between entries.
        qputenv("PICTAVO_DRIVES", map.toLocal8Bit());
        reinitialise();
    }

    // A CD-ROM drive shows the host volume's label, which the sandbox's disk may or may not
    // carry.
    static QString labelled(const char *name, const QString &root)
    {
        QString label;
        QString fileSystem;
        win::DWORD serial = 0;
        win::DWORD longest = 0;
        win::DWORD flags = 0;
        win::GetVolumeInformation(root, label, serial, longest, flags, fileSystem);
        const QString text = QString::fromUtf8(name);
        // An empty label leaves the name alone, so e: stays e:, while a label DISC gives e:
        // [DISC].
        return label.isEmpty() ? text : text + QStringLiteral(" [") + label + u']';
    }

    static QStringList texts(const DriveListBox &box)
    {
        QStringList list;
        for (int i = 0; i < box.listCount(); ++i)
            list.append(box.list(i));
        return list;
    }

    static void pick(DriveListBox &box, int row)
    {
        auto *combo = box.findChild<QComboBox *>();
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex(),
        // so the signal is sent by hand. The row is set first, as it would be after a real pick.
        combo->setCurrentIndex(row);
        Q_EMIT combo->activated(row);
    }
};

TEST_F(DriveListBoxTest, ListsEveryDriveInWindowsTexts)
{
    // The folder nocd, which the map gives to F:, is left out on purpose: that makes F: a CD-ROM
    // drive without a disc.
    for (const char *folder : {"/cd", "/share"})
        QDir().mkpath(base() + QString::fromUtf8(folder));
    mapDrives(QStringLiteral("A=%1:removable;C=%2:fixed;E=%3/cd:cdrom;F=%3/nocd:cdrom;"
                             "X=%3/share:remote")
                  .arg(hostA(), hostC(), base()));
    QString remote;
    // The share's name is asked for rather than written out, so the test need not know how it is
    // formed.
    ASSERT_EQ(win::WNetGetConnection(QStringLiteral("X:"), remote), win::ERROR_SUCCESS);

    DriveListBox box;
    EXPECT_EQ(texts(box),
              // A fixed disk is labelled with its folder's name.
              QStringList({QStringLiteral("a:"), QStringLiteral("c: [c]"),
                           labelled("e:", QStringLiteral("E:\\")),
                           // A CD-ROM drive without a disc has no label to show.
                           QStringLiteral("f:"), QStringLiteral("x: [") + remote + u']'}));
    EXPECT_TRUE(remote.startsWith(QStringLiteral("\\\\")));
    // driveText() needs no box and finds the drive by its letter; a letter that is not in the map
    // gives an empty text.
    EXPECT_EQ(DriveListBox::driveText(QStringLiteral("X:\\")), box.list(4));
    EXPECT_EQ(DriveListBox::driveText(QStringLiteral("Q")), QString());
    // Five drives take positions 0 to 4, and a position on either side of them reads as empty.
    EXPECT_EQ(box.list(5), QString());
    EXPECT_EQ(box.list(-1), QString());
}

TEST_F(DriveListBoxTest, StartsOnTheCurrentDrive)
{
    // The current drive is switched before the box is built, since that is when the box picks its
    // starting drive.
    ASSERT_FALSE(rt::ChDrive(QStringLiteral("A")).failed());
    DriveListBox box;
    EXPECT_EQ(box.drive(), QStringLiteral("a:"));
    EXPECT_EQ(box.listIndex(), 0);
}

TEST_F(DriveListBoxTest, DriveTakesTheFirstLetterOfAnyDriveText)
{
    DriveListBox box;
    ASSERT_FALSE(box.setDrive(QStringLiteral("C")).failed());
    const QString c = box.list(1);
    const auto changes = listbox::record(&box, &DriveListBox::Change);
    // The box starts on C and the texts go a, C, a, c, A, c, so each one is a real move and six
    // changes are expected. Case, paths and labels after the letter make no difference.
    for (const char *text : {"a", "C", "a:", "c:\\Pictures\\", "A: [FLOPPY]", "c: [ANY LABEL]"})
        EXPECT_FALSE(box.setDrive(QString::fromUtf8(text)).failed()) << text;
    EXPECT_EQ(box.drive(), c);
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(changes.count(), 6);
    // The same drive again changes nothing.
    EXPECT_FALSE(box.setDrive(QStringLiteral("c")).failed());
    EXPECT_EQ(changes.count(), 6);
}

TEST_F(DriveListBoxTest, ADriveThatCannotBeReachedIsRefusedAndTheListKeepsItsDrive)
{
    QDir(hostA()).removeRecursively();
    DriveListBox box;
    ASSERT_FALSE(box.setDrive(QStringLiteral("C")).failed());
    const auto changes = listbox::record(&box, &DriveListBox::Change);
    // A relative path's first two characters are no drive.
    for (const char *text : {"a:", "Q", "", "1:", "Sl", "\\\\nas\\photos"})
        EXPECT_EQ(box.setDrive(QString::fromUtf8(text)).number, rt::errDeviceUnavailable) << text;
    // The refusals cover a known drive without a disk, an unknown letter and texts that name no
    // drive, and after all of them C: is still selected.
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(changes.count(), 0);
    // The drive without a disk stays in the list.
    EXPECT_EQ(box.list(0), QStringLiteral("a:"));
}

TEST_F(DriveListBoxTest, TheUsersPickOfADriveWithoutADiskIsTakenBack)
{
    DriveListBox box;
    ASSERT_FALSE(box.setDrive(QStringLiteral("C")).failed());
    const auto changes = listbox::record(&box, &DriveListBox::Change);
    // The same pick succeeds while the disk is in, so its refusal further down can be due only to
    // the missing disk.
    pick(box, 0);
    EXPECT_EQ(box.drive(), QStringLiteral("a:"));
    EXPECT_EQ(changes.count(), 1);
    pick(box, 1);
    EXPECT_EQ(changes.count(), 2);

    QDir(hostA()).removeRecursively();
    pick(box, 0);
    // By the time the box learns of the pick, the combo box already stands on row 0. Both the
    // box's index and the row on view must go back to C:, and the count stays at 2 because a
    // refused pick raises no Change.
    EXPECT_EQ(box.listIndex(), 1);
    EXPECT_EQ(box.findChild<QComboBox *>()->currentIndex(), 1);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(DriveListBoxTest, ListIndexSelectsByPosition)
{
    DriveListBox box;
    ASSERT_EQ(box.listCount(), 2);
    EXPECT_FALSE(box.setListIndex(0).failed());
    EXPECT_EQ(box.drive(), QStringLiteral("a:"));
    // With two drives just 0 and 1 are valid. Here -1 is refused too, unlike in the folder list,
    // where it is the open folder.
    EXPECT_EQ(box.setListIndex(2).number, rt::errInvalidPropertyValue);
    EXPECT_EQ(box.setListIndex(-1).number, rt::errInvalidPropertyValue);
    EXPECT_EQ(box.listIndex(), 0);
}

TEST_F(DriveListBoxTest, RefreshFollowsTheDriveMap)
{
    DriveListBox box;
    ASSERT_FALSE(box.setDrive(QStringLiteral("A")).failed());
    const auto changes = listbox::record(&box, &DriveListBox::Change);
    // The new map drops A:, on which the box stands, and adds D:. The box takes it up at
    // refresh(), where C: moves to index 0.
    mapDrives(QStringLiteral("C=%1:fixed;D=%2:fixed").arg(hostC(), base()));
    box.refresh();
    EXPECT_EQ(box.listCount(), 2);
    // Compares just the letter, because the text goes on with a label taken from the host folder's
    // name.
    EXPECT_TRUE(box.list(1).startsWith(QStringLiteral("d:")));
    // The drive that went away leaves the list on the first drive.
    EXPECT_TRUE(box.drive().startsWith(QStringLiteral("c:")));
    EXPECT_EQ(changes.count(), 1);
}
