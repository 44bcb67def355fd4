#include "FileSizeLimit.h"
#include "Sandbox.h"

#include "Runtime.h"
#include "TextFile.h"

#include <QDir>
#include <QFile>

namespace {

// Every field of a text, read with Input # to the end.
QStringList fields(const QString &text)
{
    rt::InputFile file;
    file.openText(text);
    QStringList result;
    QString field;
    while (!file.eof() && file.input(field))
        result << field;
    return result;
}

} // namespace

class FileIOTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QDir().mkpath(hostC() + QStringLiteral("/data"));
    }
};

TEST_F(FileIOTest, InputReadsFieldsByCommasQuotesAndLineEnds)
{
    struct Case
    {
        QString text;
        QStringList fields;
    };
    const Case cases[] = {
        {QStringLiteral("\"Pictavo Slide Show\"\r\n\"Version 3.0\"\r\n"),
         {QStringLiteral("Pictavo Slide Show"), QStringLiteral("Version 3.0")}},
        // A quoted text keeps its commas: description options hold thirteen of them.
        {QStringLiteral("\"1,5,5,MS Sans Serif,12\"\r\n"),
         {QStringLiteral("1,5,5,MS Sans Serif,12")}},
        {QStringLiteral("a,b , c\r\n"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("   -1  \r\n0\r\n"), {QStringLiteral("-1"), QStringLiteral("0")}},
        {QStringLiteral("\"\"\r\n\"  kept  \"\r\n"), {QString(), QStringLiteral("  kept  ")}},
        // An empty line is an empty value.
        {QStringLiteral("a\r\n\r\nb\r\n"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        // A double quote inside a text ends it; the rest of the line is the next value.
        {QStringLiteral("\"say \"hi\" now\"\r\n5\r\n"),
         {QStringLiteral("say "), QStringLiteral("hi\" now\""), QStringLiteral("5")}},
        // The quote rule carries a line break through.
        {QStringLiteral("\"two\r\nlines\"\r\n"), {QStringLiteral("two\r\nlines")}},
        {QStringLiteral("\"no end"), {QStringLiteral("no end")}},
        {QStringLiteral("#TRUE#,#FALSE#,#NULL#"),
         {QStringLiteral("True"), QStringLiteral("False"), QString()}},
        {QStringLiteral("\"#TRUE#\""), {QStringLiteral("#TRUE#")}},
        {QStringLiteral("a,\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fields(c.text), c.fields) << c.text.toStdString();
}

TEST_F(FileIOTest, InputPastTheEndFails)
{
    rt::InputFile file;
    file.openText(QStringLiteral("\"name\"\r\n"));
    QString field;
    ASSERT_TRUE(file.input(field));
    EXPECT_TRUE(file.eof());
    field = QStringLiteral("unchanged");
    EXPECT_FALSE(file.input(field));
    EXPECT_EQ(file.error(), rt::errInputPastEndOfFile);
    EXPECT_EQ(field, QStringLiteral("unchanged"));
    EXPECT_FALSE(file.lineInput(field));
    EXPECT_EQ(file.error(), rt::errInputPastEndOfFile);
}

TEST_F(FileIOTest, InputReadsNumbers)
{
    rt::InputFile file;
    file.openText(
        QStringLiteral("-1,0,5\r\n\r\n7.5\r\n#TRUE#\r\n255\r\n\"12\"\r\nabc\r\n70000\r\n9\r\n"));
    qint16 value = 99;
    const qint16 expected[] = {-1, 0, 5, 0, 8, -1, 255, 12};
    for (const qint16 e : expected) {
        ASSERT_TRUE(file.input(value));
        EXPECT_EQ(value, e);
    }
    value = 42;
    EXPECT_FALSE(file.input(value));
    EXPECT_EQ(file.error(), rt::errTypeMismatch);
    EXPECT_EQ(value, 42);
    EXPECT_FALSE(file.input(value));
    EXPECT_EQ(file.error(), rt::errOverflow);
    // A failed conversion uses the field up: reading goes on with the next one.
    ASSERT_TRUE(file.input(value));
    EXPECT_EQ(value, 9);

    rt::InputFile colours;
    colours.openText(QStringLiteral("16777215\r\n-0.25\r\n"));
    qint32 colour = 0;
    double fraction = 0;
    ASSERT_TRUE(colours.input(colour));
    ASSERT_TRUE(colours.input(fraction));
    EXPECT_EQ(colour, 16777215);
    EXPECT_EQ(fraction, -0.25);
}

TEST_F(FileIOTest, LineInputReadsWholeLines)
{
    rt::InputFile file;
    file.openText(QStringLiteral("  key=a,\"b\"  \r\n\r\nlast\nno end"));
    QStringList lines;
    QString line;
    while (!file.eof() && file.lineInput(line))
        lines << line;
    EXPECT_EQ(lines, (QStringList{QStringLiteral("  key=a,\"b\"  "), QString(),
                                  QStringLiteral("last"), QStringLiteral("no end")}));
}

TEST_F(FileIOTest, OpenForInputReadsAFileOnAWindowsPath)
{
    makeFile(QStringLiteral("c/data/Show.PXS"), "\"Pictavo Slide Show\"\r\n\"caf\xE9\"\r\n");
    rt::InputFile file;
    ASSERT_TRUE(file.open(QStringLiteral("C:\\DATA\\show.pxs")));
    QString magic;
    QString name;
    ASSERT_TRUE(file.input(magic));
    ASSERT_TRUE(file.input(name));
    EXPECT_EQ(magic, QStringLiteral("Pictavo Slide Show"));
    EXPECT_EQ(name, QStringLiteral("caf\u00E9"));
    EXPECT_TRUE(file.eof());
}

TEST_F(FileIOTest, OpenForInputReportsTheRuntimeErrors)
{
    QDir().rmpath(hostA());
    QDir(hostA()).removeRecursively();
    struct Case
    {
        QString path;
        int error;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\data\\missing.pxs"), rt::errFileNotFound},
        {QStringLiteral("C:\\nowhere\\a.pxs"), rt::errPathNotFound},
        {QStringLiteral("C:\\data"), rt::errPathFileAccess},
        {QStringLiteral("C:\\data\\"), rt::errPathFileAccess},
        {QStringLiteral("Q:\\a.pxs"), rt::errPathNotFound},
        {QStringLiteral("A:\\a.pxs"), rt::errDiskNotReady},
        {QStringLiteral("C:\\data\\*.pxs"), rt::errBadFileNameOrNumber},
        {QString(), rt::errBadFileNameOrNumber},
    };
    for (const Case &c : cases) {
        rt::InputFile file;
        EXPECT_FALSE(file.open(c.path)) << c.path.toStdString();
        EXPECT_EQ(file.error(), c.error) << c.path.toStdString();
        EXPECT_FALSE(file.isOpen());
        EXPECT_TRUE(file.eof());
    }
}

TEST_F(FileIOTest, WriteAndPrintLayOutRecords)
{
    rt::OutputFile file;
    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\out.txt")));
    ASSERT_TRUE(file.write({QStringLiteral("Pictavo Slide Show")}));
    ASSERT_TRUE(file.write({0, QString(), -1, qint16(5), 0.5, 2.0, true, false}));
    ASSERT_TRUE(file.write({QDateTime(QDate(2000, 10, 30), QTime(14, 5, 9)),
                            QDateTime(QDate(2000, 10, 30), QTime(0, 0))}));
    ASSERT_TRUE(file.write({}));
    ASSERT_TRUE(file.print(QStringLiteral("no line end, ")));
    ASSERT_TRUE(file.printLine(QStringLiteral("then one")));
    ASSERT_TRUE(file.printLine());
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/data/out.txt")),
              QByteArray("\"Pictavo Slide Show\"\r\n"
                         "0,\"\",-1,5,.5,2,#TRUE#,#FALSE#\r\n"
                         "#2000-10-30 14:05:09#,#2000-10-30#\r\n"
                         "\r\n"
                         "no line end, then one\r\n"
                         "\r\n"));
}

TEST_F(FileIOTest, WrittenValuesReadBack)
{
    const QString path = QStringLiteral("C:\\data\\round.pxs");
    const QString description = QStringLiteral("Beach, at noon; caf\u00E9");
    {
        rt::OutputFile out;
        ASSERT_TRUE(out.open(path));
        out.write({description});
        out.write({qint32(12632256)});
        out.write({QStringLiteral("3")});
        out.write({QString()});
        ASSERT_TRUE(out.close());
    }
    rt::InputFile in;
    ASSERT_TRUE(in.open(path));
    QString text;
    qint32 colour = 0;
    QString speed;
    QString empty = QStringLiteral("x");
    ASSERT_TRUE(in.input(text));
    ASSERT_TRUE(in.input(colour));
    ASSERT_TRUE(in.input(speed));
    ASSERT_TRUE(in.input(empty));
    EXPECT_EQ(text, description);
    EXPECT_EQ(colour, 12632256);
    EXPECT_EQ(speed, QStringLiteral("3"));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(in.eof());
}

TEST_F(FileIOTest, OutputReachesTheDiskOnlyWhenClosed)
{
    const QString host = makeFile(QStringLiteral("c/data/list.txt"), "old\r\n");
    {
        rt::OutputFile file;
        ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\list.txt")));
        file.printLine(QStringLiteral("new"));
        EXPECT_EQ(readFile(host), QByteArray("old\r\n"));
        // Never closed: the old file stays.
    }
    EXPECT_EQ(readFile(host), QByteArray("old\r\n"));

    rt::OutputFile file;
    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\list.txt")));
    file.printLine(QStringLiteral("new"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(host), QByteArray("new\r\n"));
    EXPECT_FALSE(file.printLine(QStringLiteral("after close")));
    EXPECT_EQ(file.error(), rt::errBadFileNameOrNumber);
}

TEST_F(FileIOTest, OutputFollowsTheEncodingRule)
{
    rt::OutputFile file;
    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\names.txt")));
    file.printLine(QStringLiteral("caf\u00E9"));
    file.printLine(QStringLiteral("\u65E5\u672C.jpg"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/data/names.txt")),
              QByteArray("caf\xC3\xA9\r\n\xE6\x97\xA5\xE6\x9C\xAC.jpg\r\n"));
}

TEST_F(FileIOTest, AppendAddsToTheFileAndKeepsOneEncoding)
{
    const QString host = makeFile(QStringLiteral("c/data/log.txt"), "caf\xE9\r\n");
    rt::OutputFile file;
    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\log.txt"), rt::OutputMode::Append));
    file.printLine(QStringLiteral("more"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(host), QByteArray("caf\xE9\r\nmore\r\n"));

    // A character beyond Windows-1252 turns the whole file into UTF-8, the old lines too.
    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\log.txt"), rt::OutputMode::Append));
    file.printLine(QStringLiteral("\u65E5"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(host), QByteArray("caf\xC3\xA9\r\nmore\r\n\xE6\x97\xA5\r\n"));

    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\fresh.txt"), rt::OutputMode::Append));
    file.printLine(QStringLiteral("first"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile(hostC() + QStringLiteral("/data/fresh.txt")), QByteArray("first\r\n"));
}

TEST_F(FileIOTest, OpenForOutputReportsTheRuntimeErrors)
{
    const QString readOnly = makeFile(QStringLiteral("c/data/locked.pxs"), "keep");
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner);
    QDir(hostA()).removeRecursively();
    struct Case
    {
        QString path;
        rt::OutputMode mode;
        int error;
    };
    const Case cases[] = {
        {QStringLiteral("C:\\data\\locked.pxs"), rt::OutputMode::Output, rt::errPathFileAccess},
        {QStringLiteral("C:\\data\\locked.pxs"), rt::OutputMode::Append, rt::errPathFileAccess},
        {QStringLiteral("C:\\data"), rt::OutputMode::Output, rt::errPathFileAccess},
        {QStringLiteral("C:\\nowhere\\a.pxs"), rt::OutputMode::Output, rt::errPathNotFound},
        {QStringLiteral("A:\\a.pxs"), rt::OutputMode::Output, rt::errDiskNotReady},
        {QStringLiteral("C:\\data\\a|b.pxs"), rt::OutputMode::Output, rt::errBadFileNameOrNumber},
    };
    for (const Case &c : cases) {
        rt::OutputFile file;
        EXPECT_FALSE(file.open(c.path, c.mode)) << c.path.toStdString();
        EXPECT_EQ(file.error(), c.error) << c.path.toStdString();
        EXPECT_FALSE(file.write({1}));
    }
    EXPECT_EQ(readFile(readOnly), QByteArray("keep"));
}

TEST_F(FileIOTest, AFullDiskAtCloseLeavesTheOldFileWhole)
{
    const QByteArray old = "\"Pictavo Slide Show\"\r\n\"Version 3.0\"\r\n";
    const QString host = makeFile(QStringLiteral("c/data/show.pxs"), old);
    rt::OutputFile file;
    ASSERT_TRUE(file.open(QStringLiteral("C:\\data\\show.pxs")));
    for (int i = 0; i < 200; ++i)
        file.write({QStringLiteral("C:\\Pictures\\slide.jpg"), i});
    bool closed = true;
    {
        const FileSizeLimit limit(100);
        closed = file.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(file.error(), rt::errDiskFull);
    EXPECT_EQ(readFile(host), old);
    EXPECT_EQ(QDir(hostC() + QStringLiteral("/data")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("show.pxs")});
}

TEST_F(FileIOTest, TheHostsPseudoFileSystemsAreNoFiles)
{
    qputenv("PICTAVO_DRIVES", QStringLiteral("C=%1:fixed;D=/:fixed").arg(hostC()).toLocal8Bit());
    reinitialise();
    for (const QString &path :
         {QStringLiteral("D:\\proc\\self\\status"), QStringLiteral("D:\\dev\\zero")}) {
        rt::InputFile file;
        EXPECT_FALSE(file.open(path)) << path.toStdString();
        EXPECT_EQ(file.error(), rt::errFileNotFound) << path.toStdString();
    }
}
