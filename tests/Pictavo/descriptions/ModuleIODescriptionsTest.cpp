/*
 * Tests the loading and saving of a folder's !Description file through the shared arrays
 * DescFileNames and DescTexts. A load empties the arrays, fills them from the file and returns the
 * number of entries, or -1 for a file with a foreign header. Entries beyond the arrays' 10,000 are
 * held back and written again when the same folder is saved. A save of an empty list deletes the
 * file instead. Most tests write a file or fill the arrays, call load or save, and then check the
 * arrays or the bytes on disk.
 */
#include "KitFixture.h"

#include "Files.h"
#include "MainModule.h"
#include "ModuleIODescriptions.h"
#include "MsgBox.h"

#include <QFile>

namespace {

using ModuleIO::DescFileNames;
using ModuleIO::DescTexts;

// A file must start with these two lines to be taken as a description file, and a save writes them
// in exactly this form.
const QByteArray headerLines = "Pictavo Description File\r\n------------------------------\r\n";

class ModuleIODescriptionsTest : public KitTest
{
protected:
    // Host path, for reading the saved bytes or checking that the file exists without going
    // through the functions under test.
    QString descriptionHost(const QString &folder = QStringLiteral("Pics")) const
    {
        return hostC() + u'/' + folder + QStringLiteral("/!Description");
    }

    // Writes the bytes just as given, without adding a header, so that tests can also make
    // foreign, cut off or differently laid out files.
    void writeDescriptionFile(const QByteArray &contents, const QString &folder = "Pics")
    {
        makeFile(QStringLiteral("c/") + folder + QStringLiteral("/!Description"), contents);
    }

    // Puts the entries straight into the arrays, with no file and no checks. The reset comes first
    // because a shorter list would otherwise leave old entries in the slots behind it.
    static void setList(const QList<std::pair<QString, QString>> &entries)
    {
        ModuleIO::resetDescriptions();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            DescFileNames[i] = entries[i].first;
            DescTexts[i] = entries[i].second;
        }
    }

    // The file's name and description lines, numbered from entry 0 to entry count - 1.
    static QByteArray numberedEntries(int count)
    {
        // Entry 12 gives the lines f12.jpg and d12. Name and text share the number, so a shift
        // between the two shows at once, and the bytes are the same as a save of these entries
        // writes.
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += "f" + QByteArray::number(i) + ".jpg\r\nd" + QByteArray::number(i) + "\r\n";
        return bytes;
    }
};

} // namespace

// Two header lines and two lines for each entry, in list order and with the letter case of the
// names kept. B.JPG is not on the disk, yet it is saved: a save does not check that the named
// files exist.
TEST_F(ModuleIODescriptionsTest, TwoEntriesSaveAsExactlySixLines)
{
    makeFile(QStringLiteral("c/Pics/a.jpg"));
    setList({{QStringLiteral("a.jpg"), QStringLiteral("Sunset")},
             {QStringLiteral("B.JPG"), QStringLiteral("Beach")}});
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    EXPECT_EQ(readFile(descriptionHost()), headerLines + "a.jpg\r\nSunset\r\nB.JPG\r\nBeach\r\n");
}

// Without this a folder ending in a backslash would get a doubled one in its path. An empty folder
// gives the bare file name, with no backslash in front of it.
TEST_F(ModuleIODescriptionsTest, AFolderWithOrWithoutItsBackslashIsTheSameFile)
{
    EXPECT_EQ(ModuleIO::descriptionFilePath(QStringLiteral("C:\\Pics")),
              QStringLiteral("C:\\Pics\\!Description"));
    EXPECT_EQ(ModuleIO::descriptionFilePath(QStringLiteral("C:\\Pics\\")),
              QStringLiteral("C:\\Pics\\!Description"));
    EXPECT_EQ(ModuleIO::descriptionFilePath(QString()), QStringLiteral("!Description"));

    writeDescriptionFile(headerLines + "a.jpg\r\nSunset\r\n");
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 1);
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics\\")), 1);
    EXPECT_EQ(DescTexts[0], QStringLiteral("Sunset"));
}

// In the layout of one value per line, commas and quotes are plain characters. A reader that split
// these lines at commas would make two values of "Smith, John.jpg" and shift each entry after it.
TEST_F(ModuleIODescriptionsTest, CommasAndQuotesStayInTheirEntries)
{
    makeFile(QStringLiteral("c/Pics/x"));
    setList({{QStringLiteral("Smith, John.jpg"), QStringLiteral("He said \"hi\", then left")},
             {QStringLiteral("\"quoted\".jpg"), QStringLiteral("one, two, three")},
             {QStringLiteral("plain.jpg"), QStringLiteral("Plain")}});
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics\\"));
    // Clears the arrays so that the checks below can only pass with what was read from the file.
    ModuleIO::resetDescriptions();

    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics\\")), 3);
    EXPECT_EQ(DescFileNames[0], QStringLiteral("Smith, John.jpg"));
    EXPECT_EQ(DescTexts[0], QStringLiteral("He said \"hi\", then left"));
    EXPECT_EQ(DescFileNames[1], QStringLiteral("\"quoted\".jpg"));
    EXPECT_EQ(DescTexts[1], QStringLiteral("one, two, three"));
    EXPECT_EQ(DescFileNames[2], QStringLiteral("plain.jpg"));
    EXPECT_EQ(DescTexts[2], QStringLiteral("Plain"));
    EXPECT_TRUE(DescFileNames[3].isEmpty());
}

// Since each value takes one line, a break inside a text would make its second part the next file
// name. Each break becomes one blank, and the CRLF pair counts as a single break.
TEST_F(ModuleIODescriptionsTest, ALineBreakInADescriptionDoesNotShiftTheEntries)
{
    makeFile(QStringLiteral("c/Pics/x"));
    setList({{QStringLiteral("a.jpg"), QStringLiteral("first line\r\nsecond\nthird")},
             {QStringLiteral("b.jpg"), QStringLiteral("Beach")}});
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 2);
    EXPECT_EQ(DescTexts[0], QStringLiteral("first line second third"));
    EXPECT_EQ(DescFileNames[1], QStringLiteral("b.jpg"));
    EXPECT_EQ(DescTexts[1], QStringLiteral("Beach"));
}

// The other accepted layout has values parted by commas, with the header's two lines as two values
// on one line. Quotes protect the comma in "Nice, sunny day", while an unquoted value loses the
// blanks around it.
TEST_F(ModuleIODescriptionsTest, AFileInTheValueLayoutIsReadValueByValue)
{
    writeDescriptionFile("\"Pictavo Description File\",\"------------------------------\"\r\n"
                         "\"a.jpg\",\"Nice, sunny day\"\r\n"
                         "b.jpg,  Beach  \r\n");
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 2);
    EXPECT_EQ(DescFileNames[0], QStringLiteral("a.jpg"));
    EXPECT_EQ(DescTexts[0], QStringLiteral("Nice, sunny day"));
    EXPECT_EQ(DescFileNames[1], QStringLiteral("b.jpg"));
    EXPECT_EQ(DescTexts[1], QStringLiteral("Beach"));
}

// Loading turns the break inside a quoted value into a blank, so the text in memory equals what a
// save will write.
TEST_F(ModuleIODescriptionsTest, AQuotedValueOverLineEndsReadsAsTheLineItIsSavedAs)
{
    // The last description's quote is never closed: it runs to the end of the file.
    writeDescriptionFile("\"Pictavo Description File\",\"------------------------------\"\r\n"
                         "\"a.jpg\",\"Over\r\ntwo lines\"\r\n"
                         "b.jpg,\"Open to the end\r\n");
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 2);
    EXPECT_EQ(DescTexts[0], QStringLiteral("Over two lines"));
    EXPECT_EQ(DescTexts[1], QStringLiteral("Open to the end"));
    // The first save changes the file to one value per line. Loading and saving it once more must
    // give the same bytes, or the file would change a little with each use.
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    const QByteArray saved = readFile(descriptionHost());
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 2);
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    EXPECT_EQ(readFile(descriptionHost()), saved);
}

// Only the outer blanks go; those inside "Sunset at sea" stay.
TEST_F(ModuleIODescriptionsTest, BlanksAroundNamesAndDescriptionsAreRemoved)
{
    writeDescriptionFile(headerLines + "   a.jpg  \r\n  Sunset at sea   \r\n");
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 1);
    EXPECT_EQ(DescFileNames[0], QStringLiteral("a.jpg"));
    EXPECT_EQ(DescTexts[0], QStringLiteral("Sunset at sea"));
}

// The lines pair up as a.jpg with an empty text, an empty name with "lost", and b.jpg with Beach.
// The middle pair is dropped as a whole, so b.jpg moves up to slot 1 and slot 2 stays empty.
TEST_F(ModuleIODescriptionsTest, AnEmptyDescriptionIsKeptAndAnEmptyNameIsNot)
{
    writeDescriptionFile(headerLines + "a.jpg\r\n\r\n\r\nlost\r\nb.jpg\r\nBeach\r\n");
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 2);
    EXPECT_EQ(DescFileNames[0], QStringLiteral("a.jpg"));
    EXPECT_EQ(DescTexts[0], QString());
    EXPECT_EQ(DescFileNames[1], QStringLiteral("b.jpg"));
    EXPECT_EQ(DescTexts[1], QStringLiteral("Beach"));
    EXPECT_TRUE(DescFileNames[2].isEmpty());
    EXPECT_TRUE(DescTexts[2].isEmpty());
}

// The file ends after the name b.jpg. The name still reaches slot 1, but the returned count covers
// complete entries only, so the count and the filled slots can differ by one.
TEST_F(ModuleIODescriptionsTest, ANameWithoutItsDescriptionLineStaysUncounted)
{
    writeDescriptionFile(headerLines + "a.jpg\r\nSunset\r\nb.jpg");
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 1);
    EXPECT_EQ(DescFileNames[1], QStringLiteral("b.jpg"));
    EXPECT_EQ(DescTexts[1], QString());
}

// A missing file and a hidden one both return 0, and a wrong header returns -1. In all three cases
// the arrays end up empty, so entries of the folder loaded before cannot be mistaken for this
// one's.
TEST_F(ModuleIODescriptionsTest, MissingHiddenAndForeignFilesLoadNothing)
{
    // Old content that the failed load below has to clear.
    setList({{QStringLiteral("old.jpg"), QStringLiteral("from before")}});
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Nowhere")), 0);
    EXPECT_TRUE(DescFileNames[0].isEmpty());

    writeDescriptionFile(headerLines + "a.jpg\r\nSunset\r\n");
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Pics\\!Description"),
                                       win::FILE_ATTRIBUTE_HIDDEN));
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 0);
    EXPECT_TRUE(DescFileNames[0].isEmpty());

    // Only the letter case of the first word differs, and that is already a wrong header.
    writeDescriptionFile("PICTAVO Description File\r\n------------------------------\r\n"
                         "a.jpg\r\nSunset\r\n",
                         QStringLiteral("Other"));
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Other")), -1);
    EXPECT_TRUE(DescFileNames[0].isEmpty());

    // A file that ends before its header has nothing to read; it is not a wrong header.
    for (const QByteArray &cut : {QByteArray(), QByteArray("Pictavo Description File\r\n")}) {
        writeDescriptionFile(cut, QStringLiteral("Cut"));
        EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Cut")), 0);
    }
}

// The arrays take the first 10,000 of the 12,000 entries, and the other 2,000 are held back. If a
// save wrote the arrays alone, a small edit would cost the user those 2,000 descriptions.
TEST_F(ModuleIODescriptionsTest, EntriesPastTenThousandAreKeptByASave)
{
    writeDescriptionFile(headerLines + numberedEntries(12'000));
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 10'000);
    EXPECT_EQ(DescFileNames[9'999], QStringLiteral("f9999.jpg"));
    EXPECT_EQ(ModuleIO::heldBackDescriptions().size(), 2'000);

    DescTexts[0] = QStringLiteral("changed");
    // Loaded without the final backslash and saved with it: both must count as the same folder, or
    // the held back entries would not be written.
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics\\"));
    QByteArray expected = headerLines + numberedEntries(12'000);
    // The replaced text occurs only once: f10.jpg and f100.jpg do not contain "f0.jpg".
    expected.replace("f0.jpg\r\nd0\r\n", "f0.jpg\r\nchanged\r\n");
    EXPECT_EQ(readFile(descriptionHost()), expected);
}

// Saving the loaded list to another folder writes the 10,000 entries of the arrays. The one held
// back belongs to Pics and must not turn up in Copy.
TEST_F(ModuleIODescriptionsTest, HeldBackEntriesStayWithTheirOwnFolder)
{
    writeDescriptionFile(headerLines + numberedEntries(10'001));
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 10'000);
    makeFile(QStringLiteral("c/Copy/x"));
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Copy"));
    EXPECT_EQ(readFile(descriptionHost(QStringLiteral("Copy"))),
              headerLines + numberedEntries(10'000));

    // A load of another folder replaces them.
    EXPECT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Copy")), 10'000);
    EXPECT_TRUE(ModuleIO::heldBackDescriptions().isEmpty());
}

// The held back f10000.jpg and the list's F10000.JPG are the same file by name. The list's entry
// wins and the held back one is left out, since writing both would give one file two descriptions.
TEST_F(ModuleIODescriptionsTest, AHeldBackNameNowInTheListIsWrittenOnce)
{
    writeDescriptionFile(headerLines + numberedEntries(10'001));
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 10'000);
    DescFileNames[0] = QStringLiteral("F10000.JPG");
    DescTexts[0] = QStringLiteral("new");
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    const QByteArray saved = readFile(descriptionHost());
    EXPECT_TRUE(saved.contains("F10000.JPG\r\nnew\r\n"));
    EXPECT_FALSE(saved.contains("f10000.jpg"));
}

// Names and texts with characters from several scripts must come back unchanged after a save and a
// load.
TEST_F(ModuleIODescriptionsTest, NamesOutsideTheAnsiCodePageSurvive)
{
    makeFile(QStringLiteral("c/Pics/x"));
    setList({{QStringLiteral("Straße – 東京.jpg"), QStringLiteral("Ärger ☂")}});
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    ModuleIO::resetDescriptions();
    ASSERT_EQ(ModuleIO::LoadDescriptionFile(QStringLiteral("C:\\Pics")), 1);
    EXPECT_EQ(DescFileNames[0], QStringLiteral("Straße – 東京.jpg"));
    EXPECT_EQ(DescTexts[0], QStringLiteral("Ärger ☂"));
}

// An empty list means the folder has no descriptions left, so the file goes. The header is checked
// first, because a user's own file may have the same name.
TEST_F(ModuleIODescriptionsTest, SavingAnEmptyListDeletesOnlyAFileOfOurs)
{
    // No file: nothing happens, nothing is shown.
    makeFile(QStringLiteral("c/Pics/x"));
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    EXPECT_FALSE(QFile::exists(descriptionHost()));

    writeDescriptionFile(headerLines + "a.jpg\r\nSunset\r\n");
    // The list is empty because nothing was loaded, so the entry in the file does not keep it from
    // being deleted.
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    EXPECT_FALSE(QFile::exists(descriptionHost()));

    const QByteArray foreign = "My own notes\r\nabout these pictures\r\n";
    writeDescriptionFile(foreign);
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    EXPECT_EQ(readFile(descriptionHost()), foreign);
    // Leaving the foreign file alone is no error, so the user is told nothing.
    EXPECT_TRUE(driver().shown().isEmpty());
}

// The read-only attribute makes the write fail. The user must see a message, and the old file must
// still hold all its bytes, not an emptied or half-written text.
TEST_F(ModuleIODescriptionsTest, AFileThatCannotBeWrittenIsReportedAndKeptWhole)
{
    const QByteArray old = headerLines + "a.jpg\r\nSunset\r\n";
    writeDescriptionFile(old);
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Pics\\!Description"),
                                       win::FILE_ATTRIBUTE_READONLY));
    setList({{QStringLiteral("b.jpg"), QStringLiteral("Beach")}});
    driver().answer(forms::vbOK);
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().at(0);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Unable to save description file.\r\n\r\n")));
    EXPECT_TRUE(box.text.endsWith(QStringLiteral("...")));
    // The text must be longer than its fixed start and end put together, so some reason stands
    // between them. The reason itself is not compared.
    EXPECT_GT(box.text.size(),
              QStringLiteral("Unable to save description file.\r\n\r\n...").size());
    EXPECT_EQ(box.icon, forms::vbExclamation);
    EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
    EXPECT_EQ(readFile(descriptionHost()), old);
}

// The list is empty, so the save tries to delete the file and the read-only attribute prevents it.
// The message has its own wording, different from that of a failed write.
TEST_F(ModuleIODescriptionsTest, AFileThatCannotBeDeletedIsReported)
{
    const QByteArray old = headerLines + "a.jpg\r\nSunset\r\n";
    writeDescriptionFile(old);
    ASSERT_TRUE(win::SetFileAttributes(QStringLiteral("C:\\Pics\\!Description"),
                                       win::FILE_ATTRIBUTE_READONLY));
    driver().answer(forms::vbOK);
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.startsWith(
        QStringLiteral("Unable to clear the contents of the description file.\r\n\r\n")));
    EXPECT_EQ(readFile(descriptionHost()), old);
}
