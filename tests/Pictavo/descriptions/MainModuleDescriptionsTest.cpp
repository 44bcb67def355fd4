/*
 * Tests two groups of functions: those that turn the slide description settings into one
 * comma-separated text and back, and those that look up, store, remove and carry file
 * descriptions. The settings are globals, so a test sets them, calls the parser or the builder and
 * reads the same globals again. The file description functions share the arrays DescFileNames and
 * DescTexts, which a lookup fills from a folder's !Description file and a save writes back. Tests
 * therefore either work on the arrays directly or write real files on the sandbox drive and
 * compare their bytes.
 */
#include "KitFixture.h"

#include "MainModule.h"
#include "MainModuleDescriptions.h"
#include "MainModuleSettings.h"
#include "ModuleIODescriptions.h"
#include "MsgBox.h"
#include "RuntimeFiles.h"

#include <QFile>

namespace {

using namespace MainModule;
using ModuleIO::DescFileNames;
using ModuleIO::DescTexts;

// Results are compared byte for byte, so the CRLF line ends and the length of the dash line matter
// as much as the words.
const QByteArray headerLines = "Pictavo Description File\r\n------------------------------\r\n";

class MainModuleDescriptionsTest : public KitTest
{
protected:
    // Takes only the entries, a name line and a description line in turn, and puts the header in
    // front. Every line must end in CRLF, as the saved files are expected to have it.
    void writeDescriptions(const QString &folder, const QByteArray &entries)
    {
        makeFile(QStringLiteral("c/") + folder + QStringLiteral("/!Description"),
                 headerLines + entries);
    }

    // Reads the raw bytes by the host path instead of going through the loader, so a loader that
    // forgives a bad layout cannot hide a wrong write.
    QByteArray descriptions(const QString &folder) const
    {
        return readFile(hostC() + u'/' + folder + QStringLiteral("/!Description"));
    }
};

// The thirteen settings after the mode, as one text to compare at once.
QString otherSettings()
{
    // Same order as the fields of the options text, so a result can be held against the parsed
    // text field by field. The mode is left out because tests check it separately: it can change
    // while these stay as they were.
    return QStringList{QString::number(SlideDescLoc),
                       QString::number(SlideDescSpeed),
                       SlideDescFont,
                       QString::number(SlideDescSize),
                       QString::number(SlideDescStyle),
                       QString::number(SlideDescForeColor),
                       QString::number(SlideDescUseBack),
                       QString::number(SlideDescBackColor),
                       QString::number(SlideDescBorder),
                       QString::number(SlideDescShadow),
                       QString::number(SlideDescShadDist),
                       QString::number(SlideDescShadDir),
                       QString::number(SlideDescShadColor)}
        .join(u'|');
}

} // namespace

// --- Description options string ----------------------------------------------------------

TEST_F(MainModuleDescriptionsTest, TheDefaultsInModeOneMakeTheDocumentedText)
{
    // Only the mode is set here. The other values are the ones the globals start with, so a
    // changed default shows up in this text.
    SlideDescMode = 1;
    EXPECT_EQ(GetDescOptionsString(),
              QStringLiteral("1,5,5,MS Sans Serif,12,0,16777215,0,-1,1,0,0,3,12632256"));
    // Mode 0 gives an empty text although the other settings still hold their values.
    SlideDescMode = 0;
    EXPECT_EQ(GetDescOptionsString(), QString());
}

// The mode decides whether anything else is read. It must be 1 or 2 and have more fields after it;
// otherwise the mode becomes 0 and the parser leaves the other settings untouched.
TEST_F(MainModuleDescriptionsTest, TextsWithoutAValidModeChangeOnlyTheMode)
{
    // "2" is a valid mode with nothing behind it, 3 and 0 are out of range, and x and the blank
    // field are no numbers. The fields behind the bad modes are valid and partly differ from the
    // defaults (Arial, 9), so reading them by mistake would show.
    const char *texts[] = {"",
                           "2",
                           "3,1,1,Arial,9,1,1,1,1,1,1,1,1,1",
                           "0,1,1,Arial,9,1,1,1,1,1,1,1,1,1",
                           "x,1,1,Arial,9,1,1,1,1,1,1,1,1,1",
                           ",1,1,Arial,9,1,1,1,1,1,1,1,1,1"};
    for (const char *text : texts) {
        // Set again for each text: the one before left the mode at 0, and the check below would
        // then pass even if the parser did nothing.
        SlideDescMode = 1;
        const QString before = otherSettings();
        ParseDescOptionsString(QString::fromLatin1(text));
        EXPECT_EQ(SlideDescMode, 0) << text;
        EXPECT_EQ(otherSettings(), before) << text;
    }
}

// A number out of range does not end the reading. That field takes its default, the next one is
// read as usual and the mode stays valid, unlike a field that is no number at all.
TEST_F(MainModuleDescriptionsTest, FieldsOutOfRangeTakeTheirDefaults)
{
    // Two fields are out of range: 99 for SlideDescLoc becomes 5 and -7 for SlideDescBackColor
    // becomes -1. The others are taken as written, so a slip by one field would be noticed.
    ParseDescOptionsString(QStringLiteral("2,99,5,MS Sans Serif,10,1,255,1,-7,0,1,3,0,0"));
    EXPECT_EQ(SlideDescMode, 2);
    EXPECT_EQ(SlideDescLoc, 5);
    EXPECT_EQ(SlideDescSpeed, 5);
    EXPECT_EQ(SlideDescFont, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(SlideDescSize, 10);
    EXPECT_EQ(SlideDescStyle, 1);
    EXPECT_EQ(SlideDescForeColor, 255);
    EXPECT_EQ(SlideDescUseBack, 1);
    EXPECT_EQ(SlideDescBackColor, -1);
    EXPECT_EQ(SlideDescBorder, 0);
    EXPECT_EQ(SlideDescShadow, 1);
    EXPECT_EQ(SlideDescShadDist, 3);
    EXPECT_EQ(SlideDescShadDir, 0);
    EXPECT_EQ(SlideDescShadColor, 0);

    // Apart from the mode and the font, each field lies just outside its range and falls back:
    // size 7 becomes 12, style 4 becomes 0, and shadow colour 16777216, one more than 24 bits can
    // hold, becomes 12632256.
    ParseDescOptionsString(QStringLiteral("1,22,0,Arial,7,4,-1,2,-2,3,2,50,4,16777216"));
    EXPECT_EQ(SlideDescMode, 1);
    EXPECT_EQ(otherSettings(), QStringLiteral("5|5|Arial|12|0|16777215|0|-1|1|0|0|3|12632256"));
    // Values at the ends of their ranges are kept, such as speed 10, size 72 and shadow distance
    // 49. Only the final -1 is replaced. With 50 refused above, the distance limit is fixed at 49.
    ParseDescOptionsString(QStringLiteral("1,0,10,Arial,72,3,0,0,0,2,0,49,3,-1"));
    EXPECT_EQ(SlideDescShadColor, 12632256);
    EXPECT_EQ(otherSettings(), QStringLiteral("0|10|Arial|72|3|0|0|0|2|0|49|3|12632256"));
}

// An empty font field takes the default name. Blanks in front of a name are part of it and stay,
// although blanks around numbers are dropped.
TEST_F(MainModuleDescriptionsTest, TheFontNameIsKeptAsWrittenOrDefaulted)
{
    ParseDescOptionsString(QStringLiteral("1,5,5,,12,0,16777215,0,-1,1,0,0,3,12632256"));
    EXPECT_EQ(SlideDescFont, QStringLiteral("MS Sans Serif"));
    ParseDescOptionsString(QStringLiteral("1,5,5, Times New Roman,12,0,16777215,0,-1,1,0,0,3,0"));
    EXPECT_EQ(SlideDescFont, QStringLiteral(" Times New Roman"));
    EXPECT_EQ(SlideDescMode, 1);
}

// Settings are stored one by one while the text is read, so an early end leaves a mix of new and
// old values. The mode falling to 0 is the sign that the text was not complete.
TEST_F(MainModuleDescriptionsTest, ATextThatRunsOutOfFieldsKeepsWhatWasReadBefore)
{
    SlideDescLoc = 0;
    SlideDescSpeed = 1;
    SlideDescFont = QStringLiteral("Arial");
    SlideDescSize = 30;
    // The 12 is the last field and has no comma behind it, so it is not taken: the size stays 30,
    // while the three fields before it replace 0, 1 and Arial.
    ParseDescOptionsString(QStringLiteral("1,5,5,MS Sans Serif,12"));
    EXPECT_EQ(SlideDescMode, 0);
    EXPECT_EQ(SlideDescLoc, 5);
    EXPECT_EQ(SlideDescSpeed, 5);
    EXPECT_EQ(SlideDescFont, QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(SlideDescSize, 30);
}

TEST_F(MainModuleDescriptionsTest, AFieldThatIsNoNumberEndsTheReading)
{
    SlideDescLoc = 0;
    SlideDescSpeed = 9;
    // The 7 is stored, then x stops the reading. The speed keeps its 9, and the font is never
    // reached, so it does not become Arial.
    ParseDescOptionsString(QStringLiteral("1,7,x,Arial,12,0,16777215,0,-1,1,0,0,3,0"));
    EXPECT_EQ(SlideDescMode, 0);
    EXPECT_EQ(SlideDescLoc, 7);
    EXPECT_EQ(SlideDescSpeed, 9);
    EXPECT_EQ(SlideDescFont, QStringLiteral("MS Sans Serif"));

    // Beyond 32 bits, and an empty shadow colour, are no numbers either.
    ParseDescOptionsString(QStringLiteral("1,5,5,Arial,12,0,99999999999,0,-1,1,0,0,3,0"));
    // Style 0 stands before the oversized number and is read. The fore colour keeps the value it
    // had.
    EXPECT_EQ(SlideDescMode, 0);
    EXPECT_EQ(SlideDescStyle, 0);
    EXPECT_EQ(SlideDescForeColor, 16777215);
    // The text ends right after its last comma. By then SlideDescShadDir has already taken its 3,
    // yet the mode still drops to 0.
    ParseDescOptionsString(QStringLiteral("1,5,5,Arial,12,0,255,0,-1,1,0,0,3,"));
    EXPECT_EQ(SlideDescMode, 0);
    EXPECT_EQ(SlideDescShadDir, 3);
}

// Holds for the first and last fields too: " 2 " is a valid mode and " 255 " a valid shadow
// colour.
TEST_F(MainModuleDescriptionsTest, BlanksAroundNumbersAreIgnored)
{
    ParseDescOptionsString(QStringLiteral(" 2 , 3 ,4,Arial, 20 ,1,0,0,-1,1,0,0,3, 255 "));
    EXPECT_EQ(SlideDescMode, 2);
    EXPECT_EQ(SlideDescLoc, 3);
    EXPECT_EQ(SlideDescSize, 20);
    EXPECT_EQ(SlideDescShadColor, 255);
}

// A text whose fields are all in range must come back unchanged. The second and third texts sit on
// the range ends, such as SlideDescLoc 21 and 0, speed 10 and 1, and size 72 and 8.
TEST_F(MainModuleDescriptionsTest, ParsingAndBuildingGiveTheSameText)
{
    for (const char *text : {"1,5,5,MS Sans Serif,12,0,16777215,0,-1,1,0,0,3,12632256",
                             "2,21,10,Courier New,72,3,0,1,65280,2,1,49,0,16777215",
                             "1,0,1,Arial,8,2,2147483647,0,2147483647,0,0,0,1,0"}) {
        // The third text also shows that fore and back colours may go up to 2147483647, the
        // largest signed 32-bit number, while the shadow colour is refused from 16777216 on.
        ParseDescOptionsString(QString::fromLatin1(text));
        EXPECT_EQ(GetDescOptionsString(), QString::fromLatin1(text));
    }
}

// --- File descriptions -------------------------------------------------------------------

TEST_F(MainModuleDescriptionsTest, ALookupIgnoresLetterCase)
{
    writeDescriptions(QStringLiteral("Pics"), "sunset.jpg\r\nEvening\r\nbeach.jpg\r\nSand\r\n");
    EXPECT_EQ(GetFileDescription(QStringLiteral("C:\\Pics\\SUNSET.JPG")),
              QStringLiteral("Evening"));
    EXPECT_EQ(GetFileDescription(QStringLiteral("c:\\pics\\Beach.jpg")), QStringLiteral("Sand"));
    // An unlisted file and a folder without a description file both give an empty text, so a
    // caller cannot tell these cases from an entry whose description is empty.
    EXPECT_EQ(GetFileDescription(QStringLiteral("C:\\Pics\\other.jpg")), QString());
    EXPECT_EQ(GetFileDescription(QStringLiteral("C:\\Nowhere\\sunset.jpg")), QString());
}

TEST_F(MainModuleDescriptionsTest, APathWithoutABackslashIsLookedUpInTheCurrentFolder)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nHere\r\n");
    // The bare name is resolved against this folder, so the change must have worked before the
    // lookup means anything.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pics")).failed());
    EXPECT_EQ(GetFileDescription(QStringLiteral("a.jpg")), QStringLiteral("Here"));
}

// The new spelling of the name is stored along with the new text, and the entry keeps its place:
// A.JPG stays in slot 0 and no third entry appears.
TEST_F(MainModuleDescriptionsTest, StoringANameInOtherLetterCaseReplacesTheEntry)
{
    SetFileDescription(QStringLiteral("a.jpg"), QStringLiteral("One"));
    SetFileDescription(QStringLiteral("b.jpg"), QStringLiteral("Two"));
    SetFileDescription(QStringLiteral("A.JPG"), QStringLiteral("Uno"));
    EXPECT_EQ(DescFileNames[0], QStringLiteral("A.JPG"));
    EXPECT_EQ(DescTexts[0], QStringLiteral("Uno"));
    EXPECT_EQ(DescFileNames[1], QStringLiteral("b.jpg"));
    EXPECT_TRUE(DescFileNames[2].isEmpty());

    // An empty name is ignored, so its text does not land in the next free slot.
    SetFileDescription(QString(), QStringLiteral("nameless"));
    EXPECT_TRUE(DescTexts[2].isEmpty());
}

// The list has no holes. c.jpg moves from slot 2 to slot 1 together with its text, and the slot it
// leaves is emptied in both arrays.
TEST_F(MainModuleDescriptionsTest, RemovingTheMiddleEntryClosesTheGap)
{
    SetFileDescription(QStringLiteral("a.jpg"), QStringLiteral("One"));
    SetFileDescription(QStringLiteral("b.jpg"), QStringLiteral("Two"));
    SetFileDescription(QStringLiteral("c.jpg"), QStringLiteral("Three"));
    RemoveFileDescription(QStringLiteral("B.JPG"));
    EXPECT_EQ(DescFileNames[0], QStringLiteral("a.jpg"));
    EXPECT_EQ(DescFileNames[1], QStringLiteral("c.jpg"));
    EXPECT_EQ(DescTexts[1], QStringLiteral("Three"));
    EXPECT_TRUE(DescFileNames[2].isEmpty());
    EXPECT_TRUE(DescTexts[2].isEmpty());

    RemoveFileDescription(QStringLiteral("missing.jpg"));
    EXPECT_EQ(DescFileNames[1], QStringLiteral("c.jpg"));
}

// The limit applies to new names only. A known name, found whatever its letter case, can still get
// a new text when every slot is taken.
TEST_F(MainModuleDescriptionsTest, AFullListRefusesNewNamesButTakesKnownOnes)
{
    for (int i = 0; i < ModuleIO::MaxDescriptions; ++i) {
        DescFileNames[i] = QStringLiteral("f%1.jpg").arg(i);
        DescTexts[i] = QStringLiteral("d%1").arg(i);
    }
    // The answer must be queued before the call that opens the message window.
    driver().answer(forms::vbOK);
    SetFileDescription(QStringLiteral("new.jpg"), QStringLiteral("New"));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("The description file is full.\r\n\r\nOnly 10,000 descriptions may "
                             "be added to this file at one time..."));
    EXPECT_EQ(driver().shown().at(0).icon, forms::vbInformation);
    EXPECT_EQ(DescFileNames[9'999], QStringLiteral("f9999.jpg"));

    SetFileDescription(QStringLiteral("F9999.JPG"), QStringLiteral("changed"));
    EXPECT_EQ(DescTexts[9'999], QStringLiteral("changed"));
    // Still one window: replacing the last entry's text did not bring up the message again.
    EXPECT_EQ(driver().shown().size(), 1);
}

TEST_F(MainModuleDescriptionsTest, ADescriptionPastTenThousandIsFoundAndRemoved)
{
    QByteArray entries;
    for (int i = 0; i <= ModuleIO::MaxDescriptions; ++i)
        entries += "f" + QByteArray::number(i) + ".jpg\r\nd" + QByteArray::number(i) + "\r\n";
    writeDescriptions(QStringLiteral("Pics"), entries);
    EXPECT_EQ(GetFileDescription(QStringLiteral("C:\\Pics\\F10000.jpg")), QStringLiteral("d10000"));

    // Works on what the lookup above loaded. The save then has to leave out the removed entry and
    // still write f9999.jpg, the last one in the arrays.
    RemoveFileDescription(QStringLiteral("f10000.jpg"));
    ModuleIO::SaveDescriptionFile(QStringLiteral("C:\\Pics"));
    EXPECT_FALSE(descriptions(QStringLiteral("Pics")).contains("f10000.jpg"));
    EXPECT_TRUE(descriptions(QStringLiteral("Pics")).contains("f9999.jpg\r\nd9999\r\n"));
}

// The old name goes and the new one is added at the end, so z.jpg comes after b.jpg instead of
// taking the place of a.jpg.
TEST_F(MainModuleDescriptionsTest, ANewNameInTheSameFolderTakesTheDescriptionAlong)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\nb.jpg\r\nBeach\r\n");
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Pics\\z.jpg"), true);
    EXPECT_EQ(descriptions(QStringLiteral("Pics")),
              headerLines + "b.jpg\r\nBeach\r\nz.jpg\r\nSunset\r\n");
}

// With the last argument false the source keeps its entry. The entry already at the destination
// stays first and the carried one follows it.
TEST_F(MainModuleDescriptionsTest, ACopyAddsToTheDestinationAndKeepsTheSource)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    writeDescriptions(QStringLiteral("Copy"), "x.jpg\r\nOld\r\n");
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Copy\\a.jpg"),
                        false);
    EXPECT_EQ(descriptions(QStringLiteral("Copy")),
              headerLines + "x.jpg\r\nOld\r\na.jpg\r\nSunset\r\n");
    EXPECT_EQ(descriptions(QStringLiteral("Pics")), headerLines + "a.jpg\r\nSunset\r\n");
}

TEST_F(MainModuleDescriptionsTest, AMoveCreatesTheDestinationFileAndEmptiesTheSource)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    // Gives the destination a folder but no description file, so the carry has to create that
    // file.
    makeFile(QStringLiteral("c/New/a.jpg"));
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\New\\a.jpg"), true);
    EXPECT_EQ(descriptions(QStringLiteral("New")), headerLines + "a.jpg\r\nSunset\r\n");
    // a.jpg was the only entry, and a list left empty removes the file instead of leaving a bare
    // header.
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Pics/!Description")));
}

// The source has a description file, but none for a.jpg. The text already at the destination must
// not be replaced by an empty one, even on a move.
TEST_F(MainModuleDescriptionsTest, ACopyWithoutADescriptionLeavesTheDestinationAlone)
{
    writeDescriptions(QStringLiteral("Pics"), "other.jpg\r\nSomething\r\n");
    writeDescriptions(QStringLiteral("Copy"), "a.jpg\r\nKept\r\n");
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Copy\\a.jpg"), true);
    EXPECT_EQ(descriptions(QStringLiteral("Copy")), headerLines + "a.jpg\r\nKept\r\n");
}

// With CopyDescFloppy off, a carry to A: or B: writes nothing, whatever the case of the drive
// letter, while a carry to C: still works. Turning it on lets the same carry through.
TEST_F(MainModuleDescriptionsTest, FloppyDestinationsFollowCopyDescFloppy)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    makeFile(QStringLiteral("a/x"));
    makeFile(QStringLiteral("c/Copy/x"));
    CopyDescFloppy = false;
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("a:\\a.jpg"), false);
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("B:\\a.jpg"), false);
    EXPECT_FALSE(QFile::exists(hostA() + QStringLiteral("/!Description")));
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Copy\\a.jpg"),
                        false);
    EXPECT_EQ(descriptions(QStringLiteral("Copy")), headerLines + "a.jpg\r\nSunset\r\n");

    CopyDescFloppy = true;
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("A:\\a.jpg"), false);
    EXPECT_EQ(readFile(hostA() + QStringLiteral("/!Description")),
              headerLines + "a.jpg\r\nSunset\r\n");
}

// A plain name is in the current folder: a first letter A or B does not put it on a floppy.
TEST_F(MainModuleDescriptionsTest, ANameStartingWithAFloppyLetterIsNotOnAFloppy)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    makeFile(QStringLiteral("c/Copy/x"));
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Copy")).failed());
    CopyDescFloppy = false;
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("beach.jpg"), false);
    EXPECT_EQ(descriptions(QStringLiteral("Copy")), headerLines + "beach.jpg\r\nSunset\r\n");
}

// The switch stops the whole carry. Even with the move argument true, the source entry is not
// removed.
TEST_F(MainModuleDescriptionsTest, NothingIsCarriedWhileCopyDescriptionIsOff)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    makeFile(QStringLiteral("c/Copy/x"));
    CopyDescription = false;
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Copy\\a.jpg"), true);
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Copy/!Description")));
    EXPECT_EQ(descriptions(QStringLiteral("Pics")), headerLines + "a.jpg\r\nSunset\r\n");
}

// Both paths name the same file in different letter case. Taken as two files, the move would
// rewrite or drop the entry; here the name even keeps its old spelling.
TEST_F(MainModuleDescriptionsTest, AFileCopiedOntoItselfChangesNothing)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("c:\\PICS\\A.JPG"), true);
    EXPECT_EQ(descriptions(QStringLiteral("Pics")), headerLines + "a.jpg\r\nSunset\r\n");
}

TEST_F(MainModuleDescriptionsTest, AForeignDescriptionFileAtTheDestinationIsNotOverwritten)
{
    writeDescriptions(QStringLiteral("Pics"), "a.jpg\r\nSunset\r\n");
    // Differs from the real header only in its small first letter, which is enough to make the
    // file foreign: the header is compared with its letter case.
    const QByteArray foreign = "pictavo description file\r\n------------------------------\r\n"
                               "b.jpg\r\nStill mine\r\n";
    makeFile(QStringLiteral("c/Copy/!Description"), foreign);
    CopyFileDescription(QStringLiteral("C:\\Pics\\a.jpg"), QStringLiteral("C:\\Copy\\a.jpg"), true);
    EXPECT_EQ(descriptions(QStringLiteral("Copy")), foreign);
    // The move's own step still runs: the source loses its entry.
    EXPECT_FALSE(QFile::exists(hostC() + QStringLiteral("/Pics/!Description")));
}
