/*
 * Checks the Windows-style shell calls (opening, deleting and recent documents) against what they
 * must do on a desktop that follows the freedesktop conventions. A test lays out files under host
 * folders that stand for drives, makes the call with Windows paths, and compares the return code
 * and the resulting host state. Starts are read back from the recorder, delete questions from
 * ConfirmAnswer, and trash and recent-list contents from the files themselves. Files, environment
 * variables and the question handler have to be in place before the call that depends on them.
 */
#include "Sandbox.h"

#include "LaunchRecorder.h"
#include "Process.h"
#include "ShellServices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUrl>
#include <QXmlStreamReader>

namespace shell = platform::shell;
namespace process = platform::process;

namespace {

// Every bookmark of a recently-used list: its address, and the applications that used it with
// their counts.
QMap<QString, QMap<QString, int>> bookmarks(const QString &file)
{
    // Keyed by address, so two bookmark elements with the same href would merge into one entry. A
    // file that cannot be opened gives an empty map, the same as a list without bookmarks.
    QMap<QString, QMap<QString, int>> result;
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return result;
    QXmlStreamReader reader(&input);
    QString href;
    // atEnd() also turns true on a parse error, so malformed input ends the loop and returns what
    // was read up to that point.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() is the local name without its prefix, so "bookmark:application" matches
        // "application" below, while the enclosing "bookmark:applications" matches neither branch.
        if (reader.name() == u"bookmark") {
            href = reader.attributes().value(QLatin1StringView("href")).toString();
            // Indexing alone inserts an empty entry, so a bookmark that lists no application still
            // counts in size() and contains().
            result[href];
        } else if (reader.name() == u"application") {
            // Belongs to the bookmark read last, which works because applications are nested
            // inside their bookmark. A missing or non-numeric count reads as 0.
            result[href][reader.attributes().value(QLatin1StringView("name")).toString()] =
                reader.attributes().value(QLatin1StringView("count")).toInt();
        }
    }
    return result;
}

// Gives the address form the list stores: a file URL with spaces and non-ASCII characters
// percent-encoded as UTF-8. A name such as "Été 1.jpg" ends in "%C3%89t%C3%A9%201.jpg".
QString hrefOf(const QString &host)
{
    return QString::fromUtf8(QUrl::fromLocalFile(host).toEncoded());
}

// Answers the shell's delete question and remembers it; puts the default back when done.
class ConfirmAnswer
{
public:
    // The handler keeps a pointer to this object, so the object must stay where it is for as long
    // as the handler is installed. Keep one alive at a time: the destructor installs an empty
    // handler, not the one that was there before.
    explicit ConfirmAnswer(bool yes)
    {
        shell::setConfirmHandler([this, yes](const shell::DeleteConfirmation &question) {
            asked.append(question);
            return answers.isEmpty() ? yes : answers.takeFirst();
        });
    }
    // Runs before the two lists are destroyed, so the handler is replaced while what it writes to
    // still exists.
    ~ConfirmAnswer() { shell::setConfirmHandler({}); }
    QList<shell::DeleteConfirmation> asked;
    QList<bool> answers; // taken one a question before the standing answer
};

} // namespace

// Drives the shell calls from inside the sandbox. Google Test builds a new fixture object for each
// test, so each one gets its own recorder.
class ShellServicesTest : public Sandbox
{
protected:
    // Fixed to the sandbox's usual data folder. Tests that point XDG_DATA_HOME elsewhere have to
    // build their own trash path.
    QString trashFiles() const { return hostXdg() + QStringLiteral("/data/Trash/files"); }

    // Runs one delete and returns the call's own result, 0 for success. The abort flag is copied
    // out only when the caller passes a place for it; no target is set, since a delete has none.
    int deleteFiles(const QStringList &paths, win::WORD flags, win::BOOL *aborted = nullptr)
    {
        win::SHFILEOPSTRUCT operation;
        operation.wFunc = win::FO_DELETE;
        operation.pFrom = paths;
        operation.fFlags = flags;
        const int result = win::SHFileOperation(operation);
        if (aborted)
            *aborted = operation.fAnyOperationsAborted;
        return result;
    }

    LaunchRecorder recorder;
};

TEST_F(ShellServicesTest, DocumentsFoldersAndAddressesOpenWithTheDesktop)
{
    const QString readme = makeFile(QStringLiteral("c/Pictavo/README.HTM"), "<html/>");
    const QString pictures = hostC() + QStringLiteral("/My Pictures");
    QDir().mkpath(pictures);
    // Each row varies one thing: letter case in the path, a bare name resolved against the
    // directory argument, an empty verb, a trailing backslash, "explore" on a folder, and a
    // capitalised verb. Web and mail addresses must reach the opener unchanged, query string
    // included.
    const struct
    {
        QString operation;
        QString file;
        QString opened;
    } cases[] = {
        {QStringLiteral("open"), QStringLiteral("C:\\Pictavo\\README.HTM"), readme},
        {QStringLiteral("open"), QStringLiteral("c:\\pictavo\\readme.htm"), readme},
        {QStringLiteral("open"), QStringLiteral("README.HTM"), readme},
        {QString(), QStringLiteral("C:\\My Pictures\\"), pictures},
        {QStringLiteral("explore"), QStringLiteral("C:\\My Pictures"), pictures},
        {QStringLiteral("open"), QStringLiteral("https://www.example.com/pictavo/faq.html"),
         QStringLiteral("https://www.example.com/pictavo/faq.html")},
        {QStringLiteral("open"),
         QStringLiteral("http://www.example.com/pictavo/version/check.htm?v=1.0.0"),
         QStringLiteral("http://www.example.com/pictavo/version/check.htm?v=1.0.0")},
        {QStringLiteral("Open"), QStringLiteral("mailto:support@example.com"),
         QStringLiteral("mailto:support@example.com")},
    };
    for (const auto &c : cases) {
        // ShellExecute reports success with a value above 32; smaller values are error codes, so
        // the exact number is not compared.
        EXPECT_GT(win::ShellExecute(1, c.operation, c.file, QString(),
                                    QStringLiteral("C:\\Pictavo\\"), win::SW_SHOW),
                  32)
            << c.file.toStdString();
        EXPECT_EQ(recorder.last().program, QStringLiteral("xdg-open")) << c.file.toStdString();
        EXPECT_EQ(recorder.last().arguments, QStringList({c.opened})) << c.file.toStdString();
        // The directory argument sets the working folder for addresses as well as for files.
        EXPECT_EQ(recorder.last().workingFolder, hostApp());
    }
}

TEST_F(ShellServicesTest, ProgramsStartWithTheirParameters)
{
    // The host file has no extension, yet the call names it with ".EXE" and must still find it.
    const QString pictavo = makeFile(QStringLiteral("c/Pictavo/Pictavo"));
    QFile::setPermissions(pictavo, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString listing = makeFile(QStringLiteral("c/Pictavo/Fixkit.tmp"), "a.jpg\r\n");
    const QString song = makeFile(QStringLiteral("c/My Music/a b.mp3"));

    EXPECT_GT(win::ShellExecute(1, QStringLiteral("open"),
                                QStringLiteral("C:\\Pictavo\\Pictavo.EXE"),
                                QStringLiteral("/THUMBNAIL C:\\My Music\\"),
                                QStringLiteral("C:\\Pictavo\\"), win::SW_SHOW),
              32);
    EXPECT_EQ(recorder.last().program, pictavo);
    // Compared after joining, so the test requires the parameter text to survive whole without
    // fixing where it is split. The path with a space is unquoted here and is passed on in Windows
    // form.
    EXPECT_EQ(process::joinArguments(recorder.last().arguments),
              QStringLiteral("/THUMBNAIL C:\\My Music\\"));

    // Windows programs found by the system's search path stand for the desktop's handlers.
    plainTextEditor(QStringLiteral("text-editor %F"));
    // The quotes must be gone and the Windows path turned into the host path by the time the
    // editor receives it.
    EXPECT_GT(win::ShellExecute(1, QStringLiteral("open"), QStringLiteral("NOTEPAD.EXE"),
                                QStringLiteral("\"C:\\Pictavo\\Fixkit.tmp\""),
                                QStringLiteral("C:\\Pictavo\\"), win::SW_SHOW),
              32);
    EXPECT_EQ(recorder.last().arguments, QStringList({listing}));
    // The same without quotes: splitting at spaces would give "C:\My", "Music\a" and "b.mp3", but
    // the whole text names one existing file and must arrive as one argument.
    EXPECT_GT(win::ShellExecute(1, QStringLiteral("open"), QStringLiteral("MPlayer2.exe"),
                                QStringLiteral("C:\\My Music\\a b.mp3"),
                                QStringLiteral("C:\\Pictavo\\"), win::SW_SHOW),
              32);
    EXPECT_EQ(recorder.last().arguments, QStringList({song}));
    // With no file to hand over there is no handler to choose, so the call has to fail.
    EXPECT_LT(win::ShellExecute(1, QStringLiteral("open"), QStringLiteral("MPlayer2.exe"),
                                QString(), QStringLiteral("C:\\Pictavo\\"), win::SW_SHOW),
              32);
}

TEST_F(ShellServicesTest, ExecutableDocumentStillOpensAsADocument)
{
    // Pictures copied from a Windows disk often carry the execute permission.
    const QString picture = makeFile(QStringLiteral("c/Pictures/a.jpg"));
    QFile::setPermissions(picture, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The argument list is compared whole below, so the parameter given here must be dropped: a
    // document goes to the opener alone, whatever its permission bits say.
    EXPECT_GT(win::ShellExecute(0, QStringLiteral("open"), QStringLiteral("C:\\Pictures\\a.jpg"),
                                QStringLiteral("--evil"), QString(), win::SW_SHOW),
              32);
    EXPECT_EQ(recorder.last().program, QStringLiteral("xdg-open"));
    EXPECT_EQ(recorder.last().arguments, QStringList({picture}));
}

TEST_F(ShellServicesTest, FailuresGiveTheShellsSmallResults)
{
    makeFile(QStringLiteral("c/Pictavo/README.HTM"));
    // A missing file in an existing folder gives SE_ERR_FNF, while a missing folder, an unknown
    // drive or a missing working directory gives SE_ERR_PNF, the last even though the document
    // exists. A verb or address scheme that is not supported gives SE_ERR_NOASSOC, and an empty
    // file name counts as a missing file.
    const struct
    {
        QString operation;
        QString file;
        QString directory;
        qintptr result;
    } cases[] = {
        {QStringLiteral("open"), QStringLiteral("C:\\Pictavo\\Missing.htm"), QString(),
         win::SE_ERR_FNF},
        {QStringLiteral("open"), QStringLiteral("C:\\Gone\\README.HTM"), QString(),
         win::SE_ERR_PNF},
        {QStringLiteral("open"), QStringLiteral("Q:\\README.HTM"), QString(), win::SE_ERR_PNF},
        {QStringLiteral("open"), QStringLiteral("C:\\Pictavo\\README.HTM"),
         QStringLiteral("C:\\Gone\\"), win::SE_ERR_PNF},
        {QStringLiteral("print"), QStringLiteral("C:\\Pictavo\\README.HTM"), QString(),
         win::SE_ERR_NOASSOC},
        {QStringLiteral("open"), QStringLiteral("javascript:alert(1)"), QString(),
         win::SE_ERR_NOASSOC},
        {QStringLiteral("open"), QStringLiteral("C:\\Pictavo\\NoSuch.EXE"), QString(),
         win::SE_ERR_FNF},
        {QStringLiteral("open"), QString(), QString(), win::SE_ERR_FNF},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(win::ShellExecute(0, c.operation, c.file, QString(), c.directory, win::SW_SHOW),
                  c.result)
            << c.file.toStdString();
    }
    // Covers the whole loop: a refused call must not have started anything on the way to its error
    // code.
    EXPECT_TRUE(recorder.starts().isEmpty());

    // A desktop without an opener opens nothing.
    recorder.failWith(win::ERROR_FILE_NOT_FOUND);
    // The document exists, so the start's "file not found" refers to the opener and must come back
    // as a missing association, not as SE_ERR_FNF.
    EXPECT_EQ(win::ShellExecute(0, QStringLiteral("open"),
                                QStringLiteral("C:\\Pictavo\\README.HTM"), QString(), QString(),
                                win::SW_SHOW),
              win::SE_ERR_NOASSOC);
}

TEST_F(ShellServicesTest, DeleteWithUndoGoesToTheTrashWithoutAQuestion)
{
    const QString picture = makeFile(QStringLiteral("c/Pictures/a.jpg"), "jpeg");
    // Set to refuse, so a question asked by mistake would also keep the file in place and fail the
    // checks below.
    ConfirmAnswer answer(false);
    EXPECT_EQ(deleteFiles({QStringLiteral("C:\\Pictures\\a.jpg")},
                          win::FOF_ALLOWUNDO | win::FOF_NOCONFIRMATION),
              0);
    EXPECT_TRUE(answer.asked.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_EQ(readFile(trashFiles() + QStringLiteral("/a.jpg")), QByteArray("jpeg"));
}

TEST_F(ShellServicesTest, TrashIsTheUsersOwnAndIsMadeWhenMissing)
{
    // An account whose data folder does not exist yet.
    const QString data = hostXdg() + QStringLiteral("/fresh/share");
    // Has to be set before the first delete, which must create the whole missing chain of folders
    // down to Trash/files and Trash/info.
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    makeFile(QStringLiteral("c/Suite/a b.jpg"), "one");
    EXPECT_EQ(deleteFiles({QStringLiteral("C:\\Suite\\a b.jpg")},
                          win::FOF_ALLOWUNDO | win::FOF_NOCONFIRMATION),
              0);
    // Recreates the same path so that the second delete meets a name already in the trash. The
    // first copy must not be overwritten; the newcomer gets a number before its extension, "a b
    // 2.jpg".
    makeFile(QStringLiteral("c/Suite/a b.jpg"), "two");
    EXPECT_EQ(deleteFiles({QStringLiteral("C:\\Suite\\a b.jpg")},
                          win::FOF_ALLOWUNDO | win::FOF_NOCONFIRMATION),
              0);
    EXPECT_EQ(
        QDir(hostC() + QStringLiteral("/Suite")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList()); // no trash of its own beside the files
    EXPECT_EQ(readFile(data + QStringLiteral("/Trash/files/a b.jpg")), QByteArray("one"));
    EXPECT_EQ(readFile(data + QStringLiteral("/Trash/files/a b 2.jpg")), QByteArray("two"));
    // The record is named after the file in the trash, but its Path holds the original name, so a
    // restore would bring back "a b.jpg".
    const QByteArray record = readFile(data + QStringLiteral("/Trash/info/a b 2.jpg.trashinfo"));
    // Slashes are left out of the encoding, so the path ends in "/Suite/a%20b.jpg". Only the start
    // is compared because the deletion time differs on each run.
    EXPECT_TRUE(record.startsWith(
        "[Trash Info]\nPath=" + QUrl::toPercentEncoding(hostC() + "/Suite/a b.jpg", "/") +
        "\nDeletionDate="))
        << record.toStdString();
}

TEST_F(ShellServicesTest, WhatCannotGoToTheTrashIsDeletedOrAskedAbout)
{
    // A data folder that cannot hold a trash: a file stands where the folder would be.
    const QString blocker = makeFile(QStringLiteral("xdg-blocker"), "file");
    // The path runs through a regular file, so creating folders below it must fail whatever the
    // permissions are.
    qputenv("XDG_DATA_HOME", (blocker + QStringLiteral("/share")).toLocal8Bit());
    const QString picture = makeFile(QStringLiteral("c/Suite/a.jpg"));
    {
        ConfirmAnswer yesThenNo(true);
        // Yes to the recycle question lets the move be tried; it fails, and the no to the
        // follow-up question must leave the file where it was. The standing yes is not reached
        // unless a third question appears.
        yesThenNo.answers = {true, false};
        deleteFiles({QStringLiteral("C:\\Suite\\a.jpg")}, win::FOF_ALLOWUNDO);
        ASSERT_EQ(yesThenNo.asked.size(), 2); // the recycle question, then the permanent one
        EXPECT_EQ(yesThenNo.asked.last().text,
                  QStringLiteral("'a.jpg' cannot be moved to the Recycle Bin. Do you want to "
                                 "delete it permanently?"));
        EXPECT_TRUE(QFileInfo::exists(picture));
    }
    // With confirmation switched off, the fallback to permanent deletion happens without a
    // question and still counts as success.
    EXPECT_EQ(deleteFiles({QStringLiteral("C:\\Suite\\a.jpg")},
                          win::FOF_ALLOWUNDO | win::FOF_NOCONFIRMATION),
              0);
    EXPECT_FALSE(QFileInfo::exists(picture));
    // The failed attempt must not leave a trash folder next to the deleted file either.
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/Suite/files")));
}

TEST_F(ShellServicesTest, DeleteWithoutUndoRemovesForGood)
{
    const QString picture = makeFile(QStringLiteral("c/Pictures/a.jpg"));
    const QString inFolder = makeFile(QStringLiteral("c/Old/Sub/b.jpg"));
    const QString kept = makeFile(QStringLiteral("c/Kept/c.jpg"));
    // Makes C:\Link a symbolic link to the Kept folder, so a recursive delete that followed links
    // would empty Kept.
    QFile::link(hostC() + QStringLiteral("/Kept"), hostC() + QStringLiteral("/Link"));

    // One call mixes a file, a folder with nested content and a link; all three must go.
    EXPECT_EQ(deleteFiles({QStringLiteral("C:\\Pictures\\a.jpg"), QStringLiteral("C:\\Old"),
                           QStringLiteral("C:\\Link")},
                          win::FOF_NOCONFIRMATION | win::FOF_SILENT),
              0);
    EXPECT_FALSE(QFileInfo::exists(picture));
    EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/Old")));
    // Tests the link itself, because exists() would follow it and answer for the target.
    EXPECT_FALSE(QFileInfo(hostC() + QStringLiteral("/Link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(kept)); // a link goes, not what it points to
    // Passes both when no trash folder was made and when it exists but is empty.
    EXPECT_FALSE(QFileInfo::exists(trashFiles()) && !QDir(trashFiles()).isEmpty());
}

TEST_F(ShellServicesTest, UserIsAskedFirstUnlessToldNotTo)
{
    const QString picture = makeFile(QStringLiteral("c/Pictures/a.jpg"));
    {
        ConfirmAnswer no(false);
        // Starts as false so that the true checked below can only have come from the call.
        win::BOOL aborted = win::FALSE_;
        // A refusal is reported twice, through the ERROR_CANCELLED result and through the abort
        // flag, and the file stays for the next block to delete.
        EXPECT_EQ(
            deleteFiles({QStringLiteral("C:\\Pictures\\a.jpg")}, win::FOF_ALLOWUNDO, &aborted),
            int(win::ERROR_CANCELLED));
        EXPECT_EQ(aborted, win::TRUE_);
        EXPECT_TRUE(QFileInfo::exists(picture));
        ASSERT_EQ(no.asked.size(), 1);
        EXPECT_EQ(no.asked.first().title, QStringLiteral("Confirm File Delete"));
        EXPECT_EQ(no.asked.first().text,
                  QStringLiteral("Are you sure you want to send 'a.jpg' to the Recycle Bin?"));
        EXPECT_TRUE(no.asked.first().toRecycleBin);
    }
    {
        ConfirmAnswer yes(true);
        // Without the undo flag the question speaks of deleting, not of the Recycle Bin, and
        // toRecycleBin is false.
        EXPECT_EQ(deleteFiles({QStringLiteral("C:\\Pictures\\a.jpg")}, 0), 0);
        EXPECT_FALSE(QFileInfo::exists(picture));
        ASSERT_EQ(yes.asked.size(), 1);
        EXPECT_EQ(yes.asked.first().text,
                  QStringLiteral("Are you sure you want to delete 'a.jpg'?"));
        EXPECT_FALSE(yes.asked.first().toRecycleBin);
    }
}

TEST_F(ShellServicesTest, QuestionNamesSeveralItemsAndFolders)
{
    makeFile(QStringLiteral("c/P/a.jpg"));
    makeFile(QStringLiteral("c/P/b.jpg"));
    makeFile(QStringLiteral("c/Shows/x.pxs"));
    ConfirmAnswer no(false);
    // Several items share one question that gives their number. The answer is no in both calls, so
    // only the wording matters and the results are not looked at.
    deleteFiles({QStringLiteral("C:\\P\\a.jpg"), QStringLiteral("C:\\P\\b.jpg")},
                win::FOF_ALLOWUNDO);
    // The trailing backslash must not leave the name empty: the question has to say 'Shows'. No
    // undo flag is given, so the text does not mention the Recycle Bin.
    deleteFiles({QStringLiteral("C:\\Shows\\")}, 0);
    ASSERT_EQ(no.asked.size(), 2);
    EXPECT_EQ(no.asked[0].title, QStringLiteral("Confirm Multiple File Delete"));
    EXPECT_EQ(no.asked[0].text,
              QStringLiteral("Are you sure you want to send these 2 items to the Recycle Bin?"));
    EXPECT_EQ(no.asked[1].title, QStringLiteral("Confirm Folder Delete"));
    EXPECT_EQ(no.asked[1].text,
              QStringLiteral("Are you sure you want to remove the folder 'Shows' and all its "
                             "contents?"));
}

TEST_F(ShellServicesTest, RemovableDiskHasNoRecycleBin)
{
    const QString onFloppy = makeFile(QStringLiteral("a/a.jpg"));
    ConfirmAnswer yes(true);
    // Undo is requested, but a file on A: is deleted outright.
    EXPECT_EQ(deleteFiles({QStringLiteral("A:\\a.jpg")}, win::FOF_ALLOWUNDO), 0);
    EXPECT_FALSE(QFileInfo::exists(onFloppy));
    EXPECT_FALSE(QFileInfo::exists(trashFiles() + QStringLiteral("/a.jpg")));
    // One question only, already worded as permanent. This differs from a trash that fails on use,
    // where a second question follows the first.
    ASSERT_EQ(yes.asked.size(), 1);
    EXPECT_FALSE(yes.asked.first().toRecycleBin);
}

TEST_F(ShellServicesTest, NothingIsDeletedWhenASourceIsWrong)
{
    const QString picture = makeFile(QStringLiteral("c/Pictures/a.jpg"));
    // The valid picture comes first in the mixed rows, so a delete that worked through the list
    // before checking all of it would remove the picture and fail the test. An empty entry or an
    // empty list is an invalid parameter, and a drive root is refused with or without its
    // backslash.
    const struct
    {
        QStringList from;
        int result;
    } cases[] = {
        {{QStringLiteral("C:\\Pictures\\a.jpg"), QStringLiteral("C:\\Pictures\\b.jpg")},
         int(win::ERROR_FILE_NOT_FOUND)},
        {{QStringLiteral("C:\\Pictures\\a.jpg"), QStringLiteral("C:\\Gone\\b.jpg")},
         int(win::ERROR_PATH_NOT_FOUND)},
        {{QStringLiteral("C:\\Pictures\\a.jpg"), QString()}, int(win::ERROR_INVALID_PARAMETER)},
        {{}, int(win::ERROR_INVALID_PARAMETER)},
        {{QStringLiteral("C:\\")}, int(win::ERROR_ACCESS_DENIED)},
        {{QStringLiteral("C:")}, int(win::ERROR_ACCESS_DENIED)},
    };
    for (const auto &c : cases) {
        // Confirmation is off, so it is the check of the sources, not an unanswered question, that
        // protects the file.
        EXPECT_EQ(deleteFiles(c.from, win::FOF_NOCONFIRMATION), c.result)
            << c.from.join(u'|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(picture));
    }

    // Source and target are both valid here, so the refusal is due to the operation code alone.
    win::SHFILEOPSTRUCT copy;
    copy.wFunc = win::FO_COPY;
    copy.pFrom = {QStringLiteral("C:\\Pictures\\a.jpg")};
    copy.pTo = {QStringLiteral("C:\\")};
    EXPECT_EQ(win::SHFileOperation(copy), int(win::ERROR_INVALID_PARAMETER));
}

TEST_F(ShellServicesTest, RecentDocumentIsAddedBesideOtherApplicationsEntries)
{
    const QString file = shell::recentDocumentsFile();
    EXPECT_EQ(file, hostXdg() + QStringLiteral("/data/recently-used.xbel"));
    // Holds details that a careless rewrite would lose: an XML comment, escaped characters,
    // groups, a MIME type and another application's use count.
    const QByteArray theirs =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<xbel version=\"1.0\"\n"
        "      xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\"\n"
        "      xmlns:mime=\"http://www.freedesktop.org/standards/shared-mime-info\"\n>\n"
        "  <!-- kept -->\n"
        "  <bookmark href=\"file:///home/u/notes.txt\" added=\"2023-01-01T00:00:00Z\" "
        "modified=\"2023-01-01T00:00:00Z\" visited=\"2023-01-01T00:00:00Z\">\n"
        "    <info>\n"
        "      <metadata owner=\"http://freedesktop.org\">\n"
        "        <mime:mime-type type=\"text/plain\"/>\n"
        "        <bookmark:groups><bookmark:group>Editor &amp; Co</bookmark:group>"
        "</bookmark:groups>\n"
        "        <bookmark:applications>\n"
        "          <bookmark:application name=\"Text Editor\" exec=\"&apos;editor %u&apos;\" "
        "modified=\"2023-01-01T00:00:00Z\" count=\"4\"/>\n"
        "        </bookmark:applications>\n"
        "      </metadata>\n"
        "    </info>\n"
        "  </bookmark>\n"
        "</xbel>";
    // Written to the path checked above, so the calls below have to extend an existing list
    // instead of starting one.
    makeFile(QStringLiteral("xdg/data/recently-used.xbel"), theirs);
    const QString picture = makeFile(QStringLiteral("c/My Pictures/Été 1.jpg"));

    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("C:\\My Pictures\\Été 1.jpg"));
    // The same file in different letter case, accented letters included. It must raise the count
    // of the first entry, not add a second bookmark.
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("c:\\my pictures\\été 1.JPG"));

    const auto list = bookmarks(file);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.value(QStringLiteral("file:///home/u/notes.txt")),
              (QMap<QString, int>{{QStringLiteral("Text Editor"), 4}}));
    // The address uses the spelling on disk, not that of either call; the two additions give a
    // count of 2.
    EXPECT_EQ(list.value(hrefOf(picture)), (QMap<QString, int>{{QStringLiteral("Pictavo"), 2}}));
    const QByteArray written = readFile(file);
    for (const char *kept : {"<!-- kept -->", "Editor &amp; Co",
                             "<mime:mime-type type=\"image/jpeg\"/>", "&apos;editor %u&apos;"}) {
        // An apostrophe inside a double-quoted attribute means the same escaped or plain, so
        // either form is accepted. For the other strings the replacement changes nothing. The
        // image/jpeg type belongs to the newly added picture.
        EXPECT_TRUE(written.contains(kept) ||
                    written.contains(QByteArray(kept).replace("&apos;", "'")))
            << kept;
    }
}

TEST_F(ShellServicesTest, NewRecentListIsPrivateToTheUser)
{
    makeFile(QStringLiteral("c/a.jpg"));
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("C:\\a.jpg"));
    const QString file = shell::recentDocumentsFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    // In Qt's permission flags the two lowest hex digits are the group and other bits, so any
    // access beyond the owner makes this non-zero.
    EXPECT_EQ(QFileInfo(file).permissions() & 0x0077, 0);
    EXPECT_EQ(bookmarks(file).size(), 1);
}

TEST_F(ShellServicesTest, RecentListThatCannotBeReadIsLeftAlone)
{
    // Breaks off inside an attribute, so the parser must report an error before it reaches a
    // complete bookmark.
    const QByteArray broken = "<xbel version=\"1.0\"><bookmark href=";
    const QString file = makeFile(QStringLiteral("xdg/data/recently-used.xbel"), broken);
    makeFile(QStringLiteral("c/a.jpg"));
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("C:\\a.jpg"));
    // Clearing rewrites the list just as adding does, so it too must leave an unreadable file byte
    // for byte as it was.
    win::SHAddToRecentDocs(win::SHARD_PATH, QString());
    EXPECT_EQ(readFile(file), broken);
}

TEST_F(ShellServicesTest, MissingFileIsNotAddedToTheRecentList)
{
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("C:\\gone.jpg"));
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral(""));
    // Ignored requests must not even create an empty list.
    EXPECT_FALSE(QFileInfo::exists(shell::recentDocumentsFile()));
}

TEST_F(ShellServicesTest, ClearingRemovesOnlyThisProgramsRecords)
{
    const QString ours = makeFile(QStringLiteral("c/ours.jpg"));
    const QString shared = makeFile(QStringLiteral("c/shared.jpg"));
    // One bookmark already belongs to another application, and one names no application at all.
    // Together with the file added below they cover the three outcomes of clearing.
    const QByteArray before = "<?xml version=\"1.0\"?>\n"
                              "<xbel version=\"1.0\" xmlns:bookmark=\"http://www.freedesktop.org/"
                              "standards/desktop-bookmarks\">\n"
                              "<bookmark href=\"" +
                              hrefOf(shared).toUtf8() +
                              "\"><info><metadata owner=\"http://freedesktop.org\">"
                              "<bookmark:applications>"
                              "<bookmark:application name=\"Viewer\" count=\"1\"/>"
                              "</bookmark:applications></metadata></info></bookmark>\n"
                              "<bookmark href=\"file:///other.txt\"/>\n"
                              "</xbel>\n";
    makeFile(QStringLiteral("xdg/data/recently-used.xbel"), before);
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("C:\\ours.jpg"));
    // This address is already listed, so the call adds a second application to its bookmark. The
    // total is therefore 3, not 4.
    win::SHAddToRecentDocs(win::SHARD_PATH, QStringLiteral("C:\\shared.jpg"));
    ASSERT_EQ(bookmarks(shell::recentDocumentsFile()).size(), 3);

    // A null path asks for clearing instead of adding.
    win::SHAddToRecentDocs(win::SHARD_PATH, QString());
    const auto list = bookmarks(shell::recentDocumentsFile());
    // Its bookmark had no other user, so the whole entry goes; the shared one only loses this
    // program's record and keeps Viewer's count of 1.
    EXPECT_FALSE(list.contains(hrefOf(ours)));
    EXPECT_EQ(list.value(hrefOf(shared)), (QMap<QString, int>{{QStringLiteral("Viewer"), 1}}));
    // Having no applications is not in itself a reason for removal: this entry was never this
    // program's and must stay.
    EXPECT_TRUE(list.contains(QStringLiteral("file:///other.txt")));
}
