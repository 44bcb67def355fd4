/*
 * Tests the editor's rules as plain functions on strings and lists, without loading a form:
 * extensions for renamed files and shows, forbidden characters, folder resolution, movie and GIF
 * detection, favourites, the last shown slide and the source folder report. Most tests feed short
 * literal inputs and compare the whole result. The report test alone changes shared state, the
 * runtime's locale, and resets it at its end.
 */
#include "Runtime.h"
#include "SlideEditorRules.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using namespace SlideEditorRules;

struct NameCase
{
    const char *oldName;
    const char *typed;
    const char *expected;
};

// The extension is the text after the last dot, whatever its length.
TEST(SlideLoadFrmRules, ARenamedFileKeepsItsExtension)
{
    // The old extension is appended in capitals unless the typed name already ends in it, in
    // either case. "my.photo" has an ending of its own, but not .jpg, so it becomes
    // "my.photo.JPG"; "noext" has nothing to hand on.
    const NameCase cases[] = {
        {"beach.jpg", "sunset", "sunset.JPG"},     {"beach.jpg", "Sunset.jpg", "Sunset.jpg"},
        {"beach.jpg", "Sunset.JPG", "Sunset.JPG"}, {"clip.mpeg", "test", "test.MPEG"},
        {"clip.mpeg", "test.mpeg", "test.mpeg"},   {"a.qt", "b", "b.QT"},
        {"beach.jpg", "my.photo", "my.photo.JPG"}, {"noext", "other", "other"},
    };
    for (const NameCase &c : cases)
        EXPECT_EQ(withKeptExtension(QString::fromLatin1(c.typed), QString::fromLatin1(c.oldName)),
                  QString::fromLatin1(c.expected))
            << c.oldName << " -> " << c.typed;
}

TEST(SlideLoadFrmRules, ARenamedShowEndsInPxs)
{
    EXPECT_EQ(withShowExtension(QStringLiteral("Holiday")), QStringLiteral("Holiday.pxs"));
    EXPECT_EQ(withShowExtension(QStringLiteral("Holiday.PXS")), QStringLiteral("Holiday.PXS"));
    EXPECT_EQ(withShowExtension(QStringLiteral("holiday.Pxs")), QStringLiteral("holiday.Pxs"));
    // Another extension is not replaced: "trip.old" gets .pxs added after it.
    EXPECT_EQ(withShowExtension(QStringLiteral("trip.old")), QStringLiteral("trip.old.pxs"));
}

TEST(SlideLoadFrmRules, ForbiddenCharactersAreFound)
{
    for (const char *name : {"a:b", "what?", "x\\y", "p|q", "q\"r", "a/b"})
        EXPECT_TRUE(hasForbiddenCharacter(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(hasForbiddenCharacter(QStringLiteral("Holiday 2026.pxs")));
    EXPECT_TRUE(forbiddenCharacterMessage().contains(QStringLiteral("\\ / : * ? \" < > |")));
}

TEST(SlideLoadFrmRules, LinesResolveAgainstTheShowFolder)
{
    // A bare name has no folder and gives an empty string; otherwise the folder keeps its closing
    // backslash, so a relative line can be joined to it directly.
    EXPECT_EQ(showFolder(QStringLiteral("Untitled.PXS")), QString());
    EXPECT_EQ(showFolder(QStringLiteral("C:\\Shows\\Trip.pxs")), QStringLiteral("C:\\Shows\\"));
    EXPECT_EQ(resolveLine(QStringLiteral("pics\\a.jpg"), QStringLiteral("C:\\Shows\\")),
              QStringLiteral("C:\\Shows\\pics\\a.jpg"));
    // A line with its own drive ignores the show folder.
    EXPECT_EQ(resolveLine(QStringLiteral("d:\\x.jpg"), QStringLiteral("C:\\Shows\\")),
              QStringLiteral("d:\\x.jpg"));
    // The comparison minds case, so a lower-case file of that name does not count as the untitled
    // show.
    EXPECT_FALSE(isUntitled(QStringLiteral("untitled.pxs")));
}

TEST(SlideLoadFrmRules, MoviesAndGifsAreToldByTheirEnds)
{
    for (const char *movie : {"clip.mpeg", "a.QT", "b.avi", "c.m1v"})
        EXPECT_TRUE(namesMovie(QString::fromLatin1(movie))) << movie;
    for (const char *picture : {"photo.jpeg", "noext", "", "x.gif"})
        EXPECT_FALSE(namesMovie(QString::fromLatin1(picture))) << picture;
    EXPECT_TRUE(namesGif(QStringLiteral("Sunset.gif")));
    // Only the end of the name counts; a .gif in the middle does not.
    EXPECT_FALSE(namesGif(QStringLiteral("Sunset.gif.bak")));
}

// Every entry naming the renamed file follows it, wherever it stands.
TEST(SlideLoadFrmRules, EveryFavouriteEntryFollowsARename)
{
    // Two entries name the same file in different case and one names another file, with empty
    // places between them.
    std::array<QString, 20> list;
    list[2] = QStringLiteral("C:\\Shows\\Trip.pxs");
    list[6] = QStringLiteral("c:\\shows\\TRIP.PXS");
    list[9] = QStringLiteral("C:\\Shows\\Other.pxs");
    EXPECT_EQ(renameInList(list, QStringLiteral("C:\\Shows\\Trip.pxs"),
                           QStringLiteral("C:\\Shows\\Away.pxs")),
              2);
    EXPECT_EQ(list[2], QStringLiteral("C:\\Shows\\Away.pxs"));
    EXPECT_EQ(list[6], QStringLiteral("C:\\Shows\\Away.pxs"));
    EXPECT_EQ(list[9], QStringLiteral("C:\\Shows\\Other.pxs"));
    // Counts filled places, not the highest one in use: places 2, 6 and 9 give 3.
    EXPECT_EQ(usedEntries(list), 3);
}

TEST(SlideLoadFrmRules, TheLastShownSlideIsFoundWithoutRegardToCase)
{
    const QStringList lines{QStringLiteral("a.jpg"), QStringLiteral("B.JPG"),
                            QStringLiteral("b.jpg")};
    // The first match wins even over an exact one: "B.JPG" at row 1 is found before "b.jpg" at row
    // 2.
    EXPECT_EQ(lineOfLastShown(lines, QStringLiteral("b.jpg")), 1);
    // Lines are compared as written, so a full path does not find the relative line "a.jpg".
    EXPECT_EQ(lineOfLastShown(lines, QStringLiteral("C:\\Shows\\a.jpg")), std::nullopt);
}

TEST(SlideLoadFrmRules, TheSourceFolderReportOfAnEmptyFolder)
{
    // The report groups digits by the runtime's locale; fixing it makes 1234 come out as "1,234"
    // on every machine.
    platform::runtime::setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(sourceFolderReport(QStringLiteral("C:\\Empty\\"), 0, 0, 0),
              QStringLiteral("Current source file folder:\r\n\r\nC:\\Empty\\\r\n"
                             "_____________________\r\n\r\nNumber of valid files = None\r\n"
                             "Number of files selected = 0\r\nTotal file size = 0 bytes"));
    EXPECT_TRUE(sourceFolderReport(QStringLiteral("C:\\P\\"), 1234, 2, 5000.0)
                    .endsWith(QStringLiteral("= 1,234\r\nNumber of files selected = 2\r\n"
                                             "Total file size = 5,000 bytes")));
    platform::runtime::reset();
}

} // namespace
