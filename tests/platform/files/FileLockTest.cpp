#include "Sandbox.h"

#include "FileLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using platform::files::FileWriteLock;

class FileLockTest : public Sandbox
{
protected:
    QString settings() const { return hostApp() + QStringLiteral("/PICTAVO.INI"); }
};

// One lock per file, whatever name leads to it; another file's lock is another lock.
TEST_F(FileLockTest, EveryNameOfAFileTakesItsOneLock)
{
    makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"), "[Viewer]\r\n");
    ASSERT_TRUE(QFile::link(settings(), hostC() + QStringLiteral("/link.ini")));
    const FileWriteLock first(settings());
    ASSERT_TRUE(first.held());
    for (const QString &other : {settings(), hostApp() + QStringLiteral("/pictavo.ini"),
                                 hostC() + QStringLiteral("/link.ini"),
                                 hostApp() + QStringLiteral("/../Pictavo/PICTAVO.INI")}) {
        const FileWriteLock second(other, 0);
        EXPECT_FALSE(second.held()) << other.toStdString();
        EXPECT_TRUE(second.busy()) << other.toStdString();
    }
    const FileWriteLock another(hostApp() + QStringLiteral("/Showplay.INI"), 0);
    EXPECT_TRUE(another.held());
    // The lock files lie in the runtime folder, none beside the settings.
    EXPECT_TRUE(platform::files::writeLockPath(settings())
                    .startsWith(hostXdg() + QStringLiteral("/runtime/pictavo/locks/")));
    EXPECT_EQ(QDir(hostApp()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("PICTAVO.INI")});
}

// A program killed while it holds the lock does not keep the others from writing: the kernel
// lets go of it with the process.
TEST_F(FileLockTest, AKilledHolderLetsGo)
{
    // The first lock makes the folder; `flock` plays the other program.
    ASSERT_TRUE(FileWriteLock(settings(), 0).held());
    const QString lockFile = platform::files::writeLockPath(settings());

    QProcess holder;
    holder.start(QStringLiteral("flock"),
                 {QStringLiteral("-o"), lockFile, QStringLiteral("-c"), QStringLiteral("echo held; exec cat")});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    EXPECT_TRUE(FileWriteLock(settings(), 0).busy());

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    const FileWriteLock after(settings(), 0);
    EXPECT_TRUE(after.held());
}
