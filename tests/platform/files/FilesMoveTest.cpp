/*
 * Runs moveFile on a sandboxed drive and checks the step it reports as failed together with what
 * is left in the source and target folders. setCopyEveryMove chooses between the rename and the
 * copy, check and delete, so the same expectations can be held against both ways. The switch
 * outlives the call that sets it, which is why the fixture puts it back after each test.
 */
#include "NoPermissionOverride.h"
#include "Sandbox.h"

#include "Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using platform::files::MoveStep;

class FilesMoveTest : public Sandbox
{
protected:
    // Runs also after an ASSERT has ended a test early, so the switch cannot leak into the next
    // test.
    void TearDown() override
    {
        platform::files::setCopyEveryMove(false);
        Sandbox::TearDown();
    }

    QString host(const QString &relative) const { return hostC() + u'/' + relative; }
    QStringList entries(const QString &relative) const
    {
        // Hidden files are counted too, so that a leftover temporary file with a dot-name would
        // show.
        return QDir(host(relative)).entryList(QDir::Files | QDir::Hidden);
    }
};

// The same outcomes whether the file moves by a rename or, across file systems, by copy, check
// and delete.
TEST_F(FilesMoveTest, MovesOnceAndReplacesOnlyWhenAsked)
{
    const struct
    {
        bool targetThere;
        bool replace;
        MoveStep failed;
        QByteArray target; // what the target holds afterwards
        bool sourceThere;
    } rows[] = {
        {false, false, MoveStep::None, "new", false},
        {false, true, MoveStep::None, "new", false},
        {true, true, MoveStep::None, "new", false},
        {true, false, MoveStep::Target, "old", true},
    };
    for (const bool copying : {false, true}) {
        platform::files::setCopyEveryMove(copying);
        for (const auto &row : rows) {
            SCOPED_TRACE(testing::Message() << copying << row.targetThere << row.replace);
            // The row before left a file in To and may have moved the source away, so both are set
            // up afresh.
            QDir(host("To")).removeRecursively();
            makeFile("c/From/a.jpg", "new");
            QDir().mkpath(host("To"));
            if (row.targetThere)
                makeFile("c/To/A.JPG", "old");
            const platform::files::MoveResult result = platform::files::moveFile(
                QStringLiteral("C:\\From\\a.jpg"), QStringLiteral("C:\\To\\a.jpg"), row.replace);
            EXPECT_EQ(result.failed, row.failed);
            EXPECT_EQ(QFileInfo::exists(host("From/a.jpg")), row.sourceThere);
            // An existing target keeps its own spelling; nothing else is left in the folder.
            const QStringList names = entries("To");
            ASSERT_EQ(names.size(), 1) << names.join(u',').toStdString();
            EXPECT_EQ(readFile(host("To/") + names.first()), row.target);
            EXPECT_EQ(names.first(), row.targetThere ? "A.JPG" : "a.jpg");
        }
    }
}

TEST_F(FilesMoveTest, ASourceThatCannotBeDeletedLeavesExactlyOneCopy)
{
    platform::files::setCopyEveryMove(true);
    makeFile("c/From/a.jpg", "new");
    makeFile("c/To/a.jpg", "old");
    // Deleting an entry needs write permission on its folder, so with mode 0555 the file can be
    // read and copied but not removed.
    ASSERT_EQ(::chmod(QFile::encodeName(host("From")).constData(), 0555), 0);
    NoPermissionOverride noOverride;
    // For the superuser the mode would not stop the delete, and the test would prove nothing.
    if (!noOverride.active())
        GTEST_SKIP() << "the superuser's permission override cannot be dropped here";
    for (const bool replace : {false, true}) {
        const platform::files::MoveResult result = platform::files::moveFile(
            QStringLiteral("C:\\From\\a.jpg"), QStringLiteral("C:\\To\\b.jpg"), replace);
        EXPECT_EQ(result.failed, MoveStep::DeleteSource);
        EXPECT_EQ(result.error, win::ERROR_ACCESS_DENIED);
        EXPECT_EQ(readFile(host("From/a.jpg")), "new");
        // Whatever the copy put into To has to be gone again after the failed delete; only the
        // a.jpg made above may remain.
        EXPECT_EQ(entries("To"), QStringList("a.jpg"));
    }
    // Asked to replace, the target stays until the source is gone.
    const platform::files::MoveResult result = platform::files::moveFile(
        QStringLiteral("C:\\From\\a.jpg"), QStringLiteral("C:\\To\\a.jpg"), true);
    EXPECT_EQ(result.failed, MoveStep::DeleteSource);
    EXPECT_EQ(readFile(host("To/a.jpg")), "old");
    EXPECT_EQ(readFile(host("From/a.jpg")), "new");
    ::chmod(QFile::encodeName(host("From")).constData(), 0755);
}

TEST_F(FilesMoveTest, TheSourceItselfIsNeverTheTargetToReplace)
{
    makeFile("c/From/a.jpg", "only");
    for (const bool copying : {false, true}) {
        platform::files::setCopyEveryMove(copying);
        const platform::files::MoveResult result = platform::files::moveFile(
            QStringLiteral("C:\\From\\a.jpg"), QStringLiteral("C:\\FROM\\A.JPG"), true);
        // Both paths lead to one file, so clearing the way for the target would destroy the only
        // copy.
        EXPECT_EQ(result.failed, MoveStep::Source);
        EXPECT_EQ(readFile(host("From/a.jpg")), "only");
    }
}

TEST_F(FilesMoveTest, MissingSourceAndMissingFolderNameTheirStep)
{
    makeFile("c/From/a.jpg", "x");
    EXPECT_EQ(platform::files::moveFile(QStringLiteral("C:\\From\\gone.jpg"),
                                        QStringLiteral("C:\\From\\b.jpg"), false)
                  .failed,
              MoveStep::Source);
    const platform::files::MoveResult noFolder = platform::files::moveFile(
        QStringLiteral("C:\\From\\a.jpg"), QStringLiteral("C:\\Nowhere\\a.jpg"), false);
    // The source exists here, so the blame falls on the target's folder.
    EXPECT_EQ(noFolder.failed, MoveStep::Target);
    EXPECT_EQ(noFolder.error, win::ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(QFileInfo::exists(host("From/a.jpg")));
}
