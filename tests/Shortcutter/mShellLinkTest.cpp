#include "mShellLink.h"

#include <gtest/gtest.h>

TEST(mShellLink, StripPathKeepsWhatFollowsTheLastBackslash)
{
    EXPECT_EQ(mShellLink::StripPath(QStringLiteral("C:\\Links\\Pictavo.lnk")),
              QStringLiteral("Pictavo.lnk"));
    EXPECT_EQ(mShellLink::StripPath(QStringLiteral("Pictavo.lnk")), QStringLiteral("Pictavo.lnk"));
    EXPECT_EQ(mShellLink::StripPath(QStringLiteral("C:\\Links\\")), QString());
    EXPECT_EQ(mShellLink::StripPath(QStringLiteral("a/b.lnk")), QStringLiteral("a/b.lnk"));
}

TEST(mShellLink, LinkTitleDropsTheExtension)
{
    const struct
    {
        const char *file;
        const char *title;
    } cases[] = {
        {"C:\\WINDOWS\\Desktop\\Pictavo.lnk", "Pictavo"},
        {"C:\\Desktop\\Web Album.html", "Web Album"}, // a four-letter extension goes whole
        {"x.lnk", "x"},
        {"C:\\a.b", "a.b"},   // fewer than four characters: kept whole
        {"C:\\ab.c", ""},     // four characters: all of them are taken as the extension
        {"C:\\Readme", "Re"}, // no extension: four characters go all the same
        {"", ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(mShellLink::GetLinkTitle(QString::fromUtf8(c.file)), QString::fromUtf8(c.title))
            << c.file;
    }
}
