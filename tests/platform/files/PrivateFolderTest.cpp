/*
 * Checks that makePrivateFolder creates a new, empty folder directly under the given parent,
 * closed to group and others, and that a failure gives an empty path and a Windows error code. The
 * paths it returns are Windows paths, so platform::toHost translates them before the disk is
 * examined.
 */
#include "Sandbox.h"

#include "Drives.h"
#include "PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

class PrivateFolderTest : public Sandbox
{
};

TEST_F(PrivateFolderTest, EachFolderIsNewAndOnlyItsMakersToReach)
{
    const QString first =
        platform::files::makePrivateFolder(QStringLiteral("C:\\"), QStringLiteral("copy-"));
    const QString second =
        platform::files::makePrivateFolder(QStringLiteral("c:\\"), QStringLiteral("copy-"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    // Both calls ask for the same drive and prefix, so the names can differ only in what is added
    // after "copy-".
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.startsWith(QStringLiteral("C:\\copy-")));
    EXPECT_TRUE(first.endsWith(u'\\'));
    const QFileInfo made(platform::toHost(first));
    EXPECT_TRUE(made.isDir());
    EXPECT_EQ(made.dir().absolutePath(), QFileInfo(hostC()).absoluteFilePath());
    EXPECT_EQ(made.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(QDir(made.absoluteFilePath()).isEmpty());
}

TEST_F(PrivateFolderTest, APlaceThatCannotTakeOneSaysWhy)
{
    // A: loses the host folder behind it, which is reported as not ready, unlike a folder missing
    // on a working drive.
    QDir(hostA()).removeRecursively();
    const struct
    {
        const char *parent;
        const char *prefix;
        win::DWORD error;
    } rows[] = {
        {"C:\\Missing\\", "x", win::ERROR_PATH_NOT_FOUND},
        {"A:\\", "x", win::ERROR_NOT_READY},
        {"Q:\\", "x", win::ERROR_PATH_NOT_FOUND},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.parent);
        win::DWORD error = win::ERROR_SUCCESS;
        EXPECT_TRUE(platform::files::makePrivateFolder(QString::fromLatin1(row.parent),
                                                       QString::fromLatin1(row.prefix), &error)
                        .isEmpty());
        EXPECT_EQ(error, row.error);
    }
    // A separator in the prefix cannot put the folder anywhere else.
    const QString inside =
        platform::files::makePrivateFolder(QStringLiteral("C:\\"), QStringLiteral("..\\..\\up-"));
    EXPECT_TRUE(inside.startsWith(QStringLiteral("C:\\....up-")));
}
