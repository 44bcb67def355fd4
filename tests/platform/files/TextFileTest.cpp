#include "FileSizeLimit.h"
#include "NoPermissionOverride.h"
#include "Sandbox.h"

#include "TextFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tf = platform::textfile;
using tf::FileError;

namespace {

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TextFileTest : public Sandbox
{
};

TEST_F(TextFileTest, EncodesInWindows1252WhenEveryCharacterFitsAndInUtf8Otherwise)
{
    struct Case
    {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QStringLiteral("plain"), "plain"},
        {QStringLiteral("caf\u00E9"), "caf\xE9"},
        {QStringLiteral("\u20AC 5 \u2013 \u201Cquoted\u201D"), "\x80 5 \x96 \x93quoted\x94"},
        {QStringLiteral("\u65E5\u672C"), "\xE6\x97\xA5\xE6\x9C\xAC"},
        // One character outside the code page makes the whole text UTF-8.
        {QStringLiteral("caf\u00E9 \u65E5"), "caf\xC3\xA9 \xE6\x97\xA5"},
        // These two characters in Windows-1252 are the bytes C3 A9, which read as UTF-8 "é":
        // written in UTF-8 they read back as they are.
        {QStringLiteral("\u00C3\u00A9"), "\xC3\x83\xC2\xA9"},
        {QString(), QByteArray()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tf::encode(c.text), c.bytes) << c.text.toStdString();
        EXPECT_EQ(tf::decode(tf::encode(c.text)), c.text) << c.text.toStdString();
    }
}

// A file built piece by piece gets the bytes of the whole text encoded at once, wherever the
// piece that decides the encoding comes.
TEST_F(TextFileTest, AnEncoderFedInPiecesGivesTheBytesOfTheWholeText)
{
    const QStringList cases[] = {
        {QStringLiteral("\"plain\""), QStringLiteral("12"), QString(), QStringLiteral("end")},
        {QStringLiteral("caf\u00E9 "), QStringLiteral("\u20AC 5")},
        // The first character beyond Windows-1252 comes after many that fit, in the middle of a
        // piece, and pieces that fit follow it: all of it turns UTF-8.
        {QStringLiteral("caf\u00E9\r\n").repeated(500),
         QStringLiteral("\u00FCber \u65E5\u672C.jpg"), QStringLiteral("\u00E9t\u00E9")},
        {QStringLiteral("\u65E5"), QStringLiteral("\u00E9")},
        // Each piece alone is no UTF-8, the two together are: written in UTF-8.
        {QStringLiteral("\u00C3"), QStringLiteral("\u00A9")},
        // A character outside the Basic Multilingual Plane, after a piece that fits.
        {QStringLiteral("a"), QStringLiteral("\U0001F600 b")},
    };
    for (const QStringList &pieces : cases) {
        const QString whole = pieces.join(QString()) + QStringLiteral("0\r\n");
        tf::Encoder encoder;
        for (const QString &piece : pieces)
            encoder.append(piece);
        // The digits and line ends the files are made of go in as ASCII.
        encoder.appendAscii("0\r\n", 3);
        EXPECT_EQ(encoder.text(), whole);
        EXPECT_EQ(encoder.take(), tf::encode(whole)) << whole.left(40).toStdString();
        EXPECT_TRUE(encoder.isEmpty());
        EXPECT_TRUE(encoder.take().isEmpty());
    }
}

// Lines of one value each, as the show files are written: the same bytes as the lines' text
// encoded at once, with the stand-in for a double quote, wherever in a long text the character
// comes that makes it more than ASCII.
TEST_F(TextFileTest, LinesOfValuesGiveTheBytesOfTheirText)
{
    const QString path = QStringLiteral("C:\\Pictures\\Holiday 2026\\IMG_0001.JPG");
    const QString cases[] = {
        path,
        QString(),
        QStringLiteral("The \"big\" one, said the man at the harbour"),
        path + QStringLiteral("\u00E9"),
        QStringLiteral("0123456789abcdefg\u65E5h"), // beyond Windows-1252 after sixteen
        QStringLiteral("0123456789abcdef\u0178"),   // in Windows-1252, above 0xFF
        QStringLiteral("\u00C3\u00A9 reads as UTF-8"),
        QStringLiteral("\u00E9t\u00E9"), // shorter than a step of eight
        QStringLiteral("a\"b"),
    };
    for (const QString &text : cases) {
        tf::Encoder encoder;
        // A run of plain lines first, so that a run written again the general way starts
        // where the first one ended.
        encoder.appendLines(u'\u201D', QStringLiteral("ASCII"), 7);
        encoder.appendLines(u'\u201D', path, qint16(-32768), text, 0, 9, qint64(10));
        QString quoted = text;
        quoted.replace(u'"', QChar(0x201D));
        const QString whole = QStringLiteral("\"ASCII\"\r\n7\r\n\"") + path +
                              QStringLiteral("\"\r\n-32768\r\n\"") + quoted +
                              QStringLiteral("\"\r\n0\r\n9\r\n10\r\n");
        EXPECT_EQ(encoder.text(), whole);
        EXPECT_EQ(encoder.take(), tf::encode(whole)) << text.toStdString();
    }
}

TEST_F(TextFileTest, DecodesValidUtf8AsUtf8AndAnythingElseAsWindows1252)
{
    struct Case
    {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"caf\xC3\xA9", QStringLiteral("caf\u00E9")},
        {"\xEF\xBB\xBFwith mark", QStringLiteral("with mark")},
        {"caf\xE9", QStringLiteral("caf\u00E9")},
        {"\x80\x81\x9F", QStringLiteral("\u20AC\u0081\u0178")},
        // A sequence cut off at the end is not UTF-8.
        {"caf\xC3", QStringLiteral("caf\u00C3")},
        {"\xC0\xAF", QStringLiteral("\u00C0\u00AF")}, // an overlong form
    };
    for (const Case &c : cases)
        EXPECT_EQ(tf::decode(c.bytes), c.text) << c.bytes.toHex().toStdString();
}

TEST_F(TextFileTest, SplitsLinesAtEveryKindOfLineEnd)
{
    struct Case
    {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(tf::splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST_F(TextFileTest, WritesLinesWithCrLfAndReadsThemBack)
{
    const QString path = hostC() + QStringLiteral("/list.txt");
    const QStringList lines{QStringLiteral("one"), QString(), QStringLiteral("caf\u00E9")};
    ASSERT_TRUE(tf::writeLines(path, lines));
    EXPECT_EQ(readFile(path), QByteArray("one\r\n\r\ncaf\xE9\r\n"));
    QStringList read;
    FileError error = FileError::IoError;
    ASSERT_TRUE(tf::readLines(path, read, &error));
    EXPECT_EQ(read, lines);
    EXPECT_EQ(error, FileError::None);
}

TEST_F(TextFileTest, ReadingReportsWhyAFileCannotBeRead)
{
    QDir().mkpath(hostC() + QStringLiteral("/folder"));
    const QString fifo = hostC() + QStringLiteral("/pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    struct Case
    {
        QString path;
        FileError error;
    };
    const Case cases[] = {
        {hostC() + QStringLiteral("/missing.txt"), FileError::FileNotFound},
        {hostC() + QStringLiteral("/no/such/folder.txt"), FileError::PathNotFound},
        {hostC() + QStringLiteral("/folder"), FileError::NotAFile},
        // A named pipe would wait for a writer for ever; it is refused at once.
        {fifo, FileError::NotAFile},
        {QString(), FileError::PathNotFound},
    };
    for (const Case &c : cases) {
        QString text = QStringLiteral("old");
        FileError error = FileError::None;
        EXPECT_FALSE(tf::readText(c.path, text, &error)) << c.path.toStdString();
        EXPECT_EQ(error, c.error) << c.path.toStdString();
        EXPECT_TRUE(text.isEmpty());
    }
}

TEST_F(TextFileTest, ReadingAFileWithoutReadPermissionIsAccessDenied)
{
    const QString path = makeFile(QStringLiteral("c/secret.txt"), "x");
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    // The superuser reads every file unless it gives up that power for the test.
    const NoPermissionOverride denied;
    if (!denied.active())
        GTEST_SKIP() << "the superuser's file permission override cannot be dropped here";
    QString text;
    FileError error = FileError::None;
    EXPECT_FALSE(tf::readText(path, text, &error));
    EXPECT_EQ(error, FileError::AccessDenied);
}

TEST_F(TextFileTest, AtomicWriteReplacesTheFileAndKeepsItsPermissions)
{
    const QString path = makeFile(QStringLiteral("c/data/settings.ini"), "old contents");
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QFile::setPermissions(path, mode);
    ASSERT_TRUE(tf::writeAtomically(path, "new"));
    EXPECT_EQ(readFile(path), QByteArray("new"));
    const QFileDevice::Permissions ownerGroupOther(0x7077);
    EXPECT_EQ(QFile::permissions(path) & ownerGroupOther, mode);
    EXPECT_EQ(leftovers(hostC() + QStringLiteral("/data")),
              QStringList{QStringLiteral("settings.ini")});
}

// The old copy of a large file is closed after the write returns; it must still be closed, or
// its blocks would stay taken until the program ends.
TEST_F(TextFileTest, ReplacedCopiesOfALargeFileAreAllFreed)
{
    const QString path = makeFile(QStringLiteral("c/big.txt"), QByteArray(1 << 20, 'a'));
    const QByteArray contents[] = {QByteArray(1 << 20, 'b'), QByteArray(3 << 20, 'c'),
                                   QByteArray("small"), QByteArray(1 << 20, 'd')};
    for (const QByteArray &bytes : contents) {
        ASSERT_TRUE(tf::writeAtomically(path, bytes));
        EXPECT_EQ(readFile(path), bytes);
    }
    // A descriptor still open on a removed file of the folder is an old copy never freed.
    const QString removed = QFileInfo(path).canonicalFilePath() + QStringLiteral(" (deleted)");
    const auto heldCopies = [&] {
        QStringList held;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        const auto all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString &fd : fds.entryList(all)) {
            if (QFile::symLinkTarget(fds.filePath(fd)) == removed)
                held << fd;
        }
        return held;
    };
    QDeadlineTimer deadline(10000);
    while (!heldCopies().isEmpty() && !deadline.hasExpired())
        QThread::msleep(5);
    EXPECT_TRUE(heldCopies().isEmpty())
        << "old copies still open as descriptors " << heldCopies().join(u' ').toStdString();
}

// A power cut cannot be a unit test: the seam tells of each sync as it returns. The new data
// is synced while the name still gives the old file, and the folder once the name gives the
// new one; before that second sync a power cut could bring the old file back after the save
// returned.
TEST_F(TextFileTest, ASaveSyncsItsDataBeforeTheRenameAndItsFolderAfterIt)
{
    const QString folder = hostC() + QStringLiteral("/data");
    QDir().mkpath(folder);
    struct stat folderStatus;
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &folderStatus), 0);
    const struct
    {
        const char *name;
        const char *old; // null: the file is new
    } rows[] = {{"replaced.ini", "old"}, {"new.ini", nullptr}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = folder + u'/' + QLatin1String(row.name);
        if (row.old)
            makeFile(QStringLiteral("c/data/") + QLatin1String(row.name), row.old);
        struct Sync
        {
            tf::detail::SaveStep step;
            struct stat synced;
            QByteArray underTheName; // what the file's name gives at that moment
        };
        std::vector<Sync> syncs;
        tf::detail::setSyncProbe([&](tf::detail::SaveStep step, int fd) {
            Sync sync{step, {}, readFile(path)};
            ::fstat(fd, &sync.synced);
            syncs.push_back(sync);
        });
        const bool saved = tf::writeAtomically(path, "new");
        tf::detail::setSyncProbe({});
        ASSERT_TRUE(saved);
        struct stat file;
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &file), 0);
        ASSERT_EQ(syncs.size(), 2u);
        EXPECT_EQ(syncs[0].step, tf::detail::SaveStep::Data);
        EXPECT_EQ(syncs[0].synced.st_ino, file.st_ino);
        EXPECT_EQ(syncs[0].underTheName, QByteArray(row.old));
        EXPECT_EQ(syncs[1].step, tf::detail::SaveStep::Folder);
        EXPECT_TRUE(S_ISDIR(syncs[1].synced.st_mode));
        EXPECT_EQ(syncs[1].synced.st_ino, folderStatus.st_ino);
        EXPECT_EQ(syncs[1].underTheName, QByteArray("new"));
    }
}

// Once the file has its new name, a folder the disk fails to sync is still reported: a power
// cut could bring the old file back. A file system that cannot sync folders at all says so, and
// its saves go on as they are.
TEST_F(TextFileTest, AFolderTheDiskFailsToSyncIsReportedThoughTheFileHoldsTheNewContents)
{
    const struct
    {
        const char *name;
        int code;
        bool saved;
        FileError error;
    } rows[] = {
        {"a failing disk", EIO, false, FileError::IoError},
        {"folders that cannot be synced", EINVAL, true, FileError::None},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = makeFile(QStringLiteral("c/data/settings.ini"), "old");
        tf::detail::setSaveFault([&](tf::detail::SaveStep step) {
            return step == tf::detail::SaveStep::Folder ? row.code : 0;
        });
        FileError error = FileError::DiskFull;
        const bool saved = tf::writeAtomically(path, "new", &error);
        tf::detail::setSaveFault({});
        EXPECT_EQ(saved, row.saved);
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(readFile(path), QByteArray("new"));
        EXPECT_EQ(leftovers(hostC() + QStringLiteral("/data")),
                  QStringList{QStringLiteral("settings.ini")});
    }
}

namespace {

// Whether the process still holds the file `copy` open, removed from its folder or not.
bool heldOpen(const struct stat &copy)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                           QDir::NoDotAndDotDot)) {
        struct stat open;
        if (::stat(QFile::encodeName(fds.filePath(fd)).constData(), &open) == 0 &&
            open.st_ino == copy.st_ino && open.st_dev == copy.st_dev)
            return true;
    }
    return false;
}

} // namespace

// The old copy of a large file is freed on a thread after the save; until then its blocks
// stay taken, and a save again soon after on a disk with room for one copy finds it full. The
// seam fails the first attempts to write as a full disk does, while the old copy waits.
TEST_F(TextFileTest, ASaveThatFindsTheDiskFullFreesTheOldCopiesStillWaitingAndTriesOnceMore)
{
    const QByteArray first(512 * 1024, 'a');
    const QByteArray second(512 * 1024, 'b');
    const QByteArray third(512 * 1024, 'c');
    const struct
    {
        const char *name;
        bool copyWaiting; // the copy replaced by a save just before is not freed yet
        int fullAttempts; // how many attempts to write find the disk full
        bool saved;
        int attempts;
    } rows[] = {
        {"a waiting copy makes the room", true, 1, true, 2},
        {"nothing waits to be freed", false, 1, false, 1},
        {"still full once the copy is freed", true, 2, false, 2},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        tf::reset();
        const QString path = makeFile(QStringLiteral("c/data/show.pxs"), first);
        struct stat replaced;
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &replaced), 0);
        tf::detail::pauseFreeingOldCopies(row.copyWaiting);
        ASSERT_TRUE(tf::writeAtomically(path, second));
        if (!row.copyWaiting)
            tf::reset();

        int attempts = 0;
        tf::detail::setSaveFault([&](tf::detail::SaveStep step) {
            if (step != tf::detail::SaveStep::Data)
                return 0;
            return attempts++ < row.fullAttempts ? ENOSPC : 0;
        });
        FileError error = FileError::IoError;
        const bool saved = tf::writeAtomically(path, third, &error);
        tf::detail::setSaveFault({});
        EXPECT_EQ(saved, row.saved);
        EXPECT_EQ(error, row.saved ? FileError::None : FileError::DiskFull);
        EXPECT_EQ(attempts, row.attempts);
        EXPECT_TRUE(readFile(path) == (row.saved ? third : second));
        EXPECT_EQ(leftovers(hostC() + QStringLiteral("/data")),
                  QStringList{QStringLiteral("show.pxs")});
        if (row.copyWaiting) {
            EXPECT_FALSE(heldOpen(replaced)) << "the waiting copy was not freed";
        }
    }
}

TEST_F(TextFileTest, AtomicWriteCreatesANewFile)
{
    const QString path = hostC() + QStringLiteral("/new.txt");
    FileError error = FileError::IoError;
    ASSERT_TRUE(tf::writeAtomically(path, "fresh", &error));
    EXPECT_EQ(error, FileError::None);
    EXPECT_EQ(readFile(path), QByteArray("fresh"));
}

TEST_F(TextFileTest, AtomicWriteThroughASymbolicLinkKeepsTheLink)
{
    const QString real = makeFile(QStringLiteral("c/real.txt"), "old");
    const QString link = hostC() + QStringLiteral("/link.txt");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(tf::writeAtomically(link, "new"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(readFile(real), QByteArray("new"));
}

TEST_F(TextFileTest, AtomicWriteRefusesWhatItMustNotReplace)
{
    const QString readOnly = makeFile(QStringLiteral("c/readonly.txt"), "keep me");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QDir().mkpath(hostC() + QStringLiteral("/folder"));

    struct Case
    {
        QString path;
        FileError error;
    };
    const Case cases[] = {
        {readOnly, FileError::ReadOnly},
        {hostC() + QStringLiteral("/folder"), FileError::NotAFile},
        {hostC() + QStringLiteral("/no/such/file.txt"), FileError::PathNotFound},
        {QString(), FileError::PathNotFound},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tf::checkWritable(c.path), c.error) << c.path.toStdString();
        FileError error = FileError::None;
        EXPECT_FALSE(tf::writeAtomically(c.path, "changed", &error)) << c.path.toStdString();
        EXPECT_EQ(error, c.error) << c.path.toStdString();
    }
    EXPECT_EQ(readFile(readOnly), QByteArray("keep me"));
    EXPECT_EQ(tf::checkWritable(hostC() + QStringLiteral("/new.txt")), FileError::None);
}

TEST_F(TextFileTest, AFolderWithoutWritePermissionRefusesNewFiles)
{
    const QString folder = hostC() + QStringLiteral("/locked");
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        // The superuser writes into every folder unless it gives up that power for the test.
        const NoPermissionOverride denied;
        if (!denied.active())
            GTEST_SKIP() << "the superuser's file permission override cannot be dropped here";
        EXPECT_EQ(tf::checkWritable(folder + QStringLiteral("/a.txt")), FileError::AccessDenied);
        FileError error = FileError::None;
        EXPECT_FALSE(tf::writeAtomically(folder + QStringLiteral("/a.txt"), "x", &error));
        EXPECT_EQ(error, FileError::AccessDenied);
    }
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/a.txt")));
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(TextFileTest, AFailedWriteLeavesTheOldFileWholeAndNoTemporaryFile)
{
    const QByteArray old(64, 'o');
    const QString path = makeFile(QStringLiteral("c/data/show.pxs"), old);
    bool written = true;
    FileError error = FileError::None;
    {
        const FileSizeLimit limit(16);
        written = tf::writeAtomically(path, QByteArray(4096, 'n'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, FileError::DiskFull);
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(leftovers(hostC() + QStringLiteral("/data")),
              QStringList{QStringLiteral("show.pxs")});
}

TEST_F(TextFileTest, ASaveRemovesItsOwnTemporariesThatACutShortSaveLeftBehind)
{
    const QString folder = hostC() + QStringLiteral("/data");
    const QString path = makeFile(QStringLiteral("c/data/show.pxs"), "old");
    const struct
    {
        const char *name;
        bool old;
        bool removed;
    } rows[] = {
        {".show.pxs.~1x9k2", true, true},   // left by a save before this program started
        {".show.pxs.~7ab", false, false},   // a save still going on in another program
        {".other.pxs.~1x9k2", true, false}, // another file's
        {".show.pxs.~Notes", true, false},  // not a name a save makes
        {"show.pxs.~1x9k2", true, false},
    };
    for (const auto &row : rows) {
        const QString file = makeFile(QStringLiteral("c/data/") + QLatin1String(row.name), "x");
        if (row.old) {
            const timespec times[2] = {{time(nullptr) - 86400, 0}, {time(nullptr) - 86400, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
        }
    }
    ASSERT_TRUE(tf::writeAtomically(path, "new"));
    EXPECT_EQ(readFile(path), "new");
    for (const auto &row : rows)
        EXPECT_EQ(QFileInfo::exists(folder + u'/' + QLatin1String(row.name)), !row.removed)
            << row.name;
}
