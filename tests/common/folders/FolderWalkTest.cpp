#include "Sandbox.h"

#include "FolderWalk.h"
#include "NoPermissionOverride.h"

#include <QDir>
#include <QFile>

namespace {

class FolderWalkTest : public Sandbox
{
protected:
    // Walks C:\Walk with the image masks and returns the files met, as paths below C:\Walk\.
    QStringList walked(FolderWalk::Walker &walker)
    {
        QStringList met;
        // The callback refers to the local list, so it serves this call's walk alone; a later walk
        // needs its own onFile.
        walker.onFile = [&](const QString &folder, const QString &name) {
            // The folder arrives with its closing backslash, so folder and name join directly. The
            // prefix cut off is 8 characters long: C:\Walk\a\y.JPG becomes a\y.JPG.
            met << (folder + name).mid(QStringLiteral("C:\\Walk\\").size());
        };
        walker.walk(QStringLiteral("C:\\Walk"));
        return met;
    }
    QString walkHost() const { return hostC() + QStringLiteral("/Walk"); }
};

const QString Images = QStringLiteral("*.bmp;*.gif;*.jpg");

} // namespace

TEST_F(FolderWalkTest, SubFoldersComeBeforeAFoldersOwnFilesAndOnlyMatchingVisibleFilesCount)
{
    for (const char *name :
         {"c/Walk/top.bmp", "c/Walk/note.txt", "c/Walk/b/x.jpg", "c/Walk/a/y.JPG",
          "c/Walk/a/sub/z.gif", "c/Walk/.hid/h.jpg", "c/Walk/a/.h.jpg"})
        makeFile(QString::fromLatin1(name));
    FolderWalk::Walker walker(FolderWalk::masksOf(Images));
    // note.txt fails the masks and the names with a leading dot count as hidden, while y.JPG shows
    // that letter case is ignored.
    EXPECT_EQ(walked(walker), (QStringList{"a\\sub\\z.gif", "a\\y.JPG", "b\\x.jpg", "top.bmp"}));
    EXPECT_EQ(walker.skipped(), 0);
    // The four are Walk, a, a\sub and b; the hidden folder is not counted.
    EXPECT_EQ(walker.folders(), 4);
}

TEST_F(FolderWalkTest, LinkedFoldersAreWalkedOnceAndPseudoFileSystemsNever)
{
    makeFile(QStringLiteral("c/Walk/a/one.jpg"));
    makeFile(QStringLiteral("c/Walk/b/two.jpg"));
    // A loop back to the top, a second way into a folder already walked, and the way into the
    // kernel's process tables.
    ASSERT_TRUE(QFile::link(walkHost(), walkHost() + QStringLiteral("/a/loop")));
    ASSERT_TRUE(QFile::link(walkHost() + QStringLiteral("/a"), walkHost() + QStringLiteral("/z")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), walkHost() + QStringLiteral("/b/proc")));
    FolderWalk::Walker walker(FolderWalk::masksOf(QStringLiteral("*")));
    EXPECT_EQ(walked(walker), (QStringList{"a\\one.jpg", "b\\two.jpg"}));
    // Walk, a and b: the three links add nothing to the count.
    EXPECT_EQ(walker.folders(), 3);
    EXPECT_EQ(FolderWalk::Walker::running(), 0);
}

TEST_F(FolderWalkTest, AnUnreadableFolderIsCountedAsSkipped)
{
    makeFile(QStringLiteral("c/Walk/open/a.jpg"));
    makeFile(QStringLiteral("c/Walk/shut/b.jpg"));
    const QString shut = walkHost() + QStringLiteral("/shut");
    ASSERT_TRUE(QFile::setPermissions(shut, QFileDevice::Permissions()));
    QStringList met;
    int skipped = 0;
    {
        NoPermissionOverride noOverride;
        if (!noOverride.active()) {
            // GTEST_SKIP leaves the function, so the permissions have to be given back before it
            // as well.
            QFile::setPermissions(shut, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                            QFileDevice::ExeOwner);
            GTEST_SKIP() << "the superuser's permission override could not be dropped";
        }
        FolderWalk::Walker walker(FolderWalk::masksOf(Images));
        met = walked(walker);
        skipped = walker.skipped();
    }
    QFile::setPermissions(shut,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(met, QStringList{"open\\a.jpg"});
    EXPECT_EQ(skipped, 1);
}

TEST_F(FolderWalkTest, AStopEndsTheWalkAtOnce)
{
    for (const char *name : {"c/Walk/a/1.jpg", "c/Walk/a/2.jpg", "c/Walk/b/3.jpg"})
        makeFile(QString::fromLatin1(name));
    FolderWalk::Walker walker(FolderWalk::masksOf(Images));
    int files = 0;
    // After 1.jpg the count is 1, so 2.jpg in the same folder must not be reported. If the stop
    // were asked only between folders, the count would pass 1 and the walk would run to its end.
    walker.stopped = [&] { return files == 1; };
    walker.onFile = [&](const QString &, const QString &) { ++files; };
    walker.walk(QStringLiteral("C:\\Walk\\"));
    EXPECT_EQ(files, 1);
}

TEST_F(FolderWalkTest, OnlyTheFirstSubFoldersOfAFolderAreWalked)
{
    QDir top(walkHost());
    ASSERT_TRUE(top.mkpath(QStringLiteral(".")));
    // Four padded digits make name order agree with number order: d0000 to d3000 are 3001 folders,
    // and d3001 is the first one beyond them.
    for (int i = 0; i <= FolderWalk::MaxSubFolders; ++i)
        ASSERT_TRUE(top.mkdir(QStringLiteral("d%1").arg(i, 4, 10, QLatin1Char('0'))));
    makeFile(QStringLiteral("c/Walk/d3000/last-walked.jpg"));
    makeFile(QStringLiteral("c/Walk/d3001/passed-over.jpg"));
    FolderWalk::Walker walker(FolderWalk::masksOf(Images));
    EXPECT_EQ(walked(walker), QStringList{"d3000\\last-walked.jpg"});
}

TEST(FolderWalkMasks, PatternsSplitAtSemicolons)
{
    // The two empty parts after *.gif are dropped.
    EXPECT_EQ(FolderWalk::masksOf(QStringLiteral("*.bmp;*.gif;;")),
              (QStringList{"*.bmp", "*.gif"}));
    EXPECT_EQ(FolderWalk::masksOf(QStringLiteral("*.pxs")), QStringList{"*.pxs"});
}

TEST_F(FolderWalkTest, TwoWaysToOneFolderMeetItsFilesOnce)
{
    // The default map has the home folder as C: and the whole disk as D:, so the second drive
    // of a search reaches the first one's files again.
    makeFile(QStringLiteral("c/Walk/a/one.jpg"));
    makeFile(QStringLiteral("c/Walk/two.jpg"));
    FolderWalk::Walker walker(FolderWalk::masksOf(Images));
    QStringList met;
    walker.onFile = [&](const QString &folder, const QString &name) { met << folder + name; };
    walker.walk(QStringLiteral("C:\\Walk\\a"));
    // The same walker is used twice because it remembers folders from one walk to the next: a is
    // already done, so only two.jpg is new.
    walker.walk(QStringLiteral("C:\\Walk"));
    EXPECT_EQ(met, (QStringList{"C:\\Walk\\a\\one.jpg", "C:\\Walk\\two.jpg"}));
}
