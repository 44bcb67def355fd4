#include "PackageChecksum.h"

#include "Sandbox.h"

#include <QByteArray>

using namespace ModuleSlides::checksum;

namespace {

class PackageChecksumTest : public Sandbox
{
protected:
    // A file under C:\Pkg\SLIDES of `size` bytes (counting up from `seed`); its Windows path.
    QString slide(const QString &name, int size, int seed = 0)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char((seed + i) % 251);
        makeFile(QStringLiteral("c/Pkg/SLIDES/") + name, bytes);
        return QStringLiteral("C:\\Pkg\\SLIDES\\") + name;
    }
    Input show(const QStringList &slides)
    {
        Input input;
        input.slideFiles = slides;
        input.showFileName = QStringLiteral("Trip.pxs");
        input.showFilePath = slide(QStringLiteral("Trip.pxs"), 300);
        input.comment = QStringLiteral("Our summer trip");
        return input;
    }
};

} // namespace

TEST_F(PackageChecksumTest, TheTextWrittenIsTheTextAReaderTakesBack)
{
    const Input input =
        show({slide("a.jpg", 500, 1), slide("b.gif", 200, 2), slide("c.bmp", 4000)});
    const Result result = buildPackageChecksum(input);
    ASSERT_FALSE(result.text.isEmpty());
    EXPECT_TRUE(result.text.startsWith(OpeningMarker + QStringLiteral("JPG500")));
    EXPECT_TRUE(result.text.endsWith(ClosingMarker));
    EXPECT_FALSE(result.text.contains(u'\r') || result.text.contains(u'\n'));
    EXPECT_EQ(buildPackageChecksum(input).text, result.text); // the player rebuilds it alike

    const QString list = QStringLiteral("[BootStrap]\r\nFile1=A.DLL\r\n\r\n[Setup]\r\n"
                                        "Setup=SHOWPLAY.EXE\r\n") +
                         SetupListKey + result.text + QStringLiteral("\r\n");
    EXPECT_EQ(checksumFromSetupList(list), result.text);
    EXPECT_EQ(checksumFromSetupList(QStringLiteral("[Setup]\r\nSetup=X\r\n")), QString());
}

TEST_F(PackageChecksumTest, EverySlidesSizeCountsAndOneSlideUsesTheMarker)
{
    const QString a = slide("a.jpg", 500);
    const QString b = slide("b.jpg", 500);
    const QString c = slide("c.jpg", 500);
    const QString before = buildPackageChecksum(show({a, b, c, b, a, c, a, b, c, a})).text;
    slide("c.jpg", 501); // a slide past the initials and the samples, one byte longer
    const QString after = buildPackageChecksum(show({a, b, c, b, a, c, a, b, c, a})).text;
    EXPECT_NE(before, after);

    const QString single = buildPackageChecksum(show({a})).text;
    EXPECT_TRUE(single.contains(NoSecondSlideMarker));
}

TEST_F(PackageChecksumTest, AFailureNamesItsStepAndGivesNoText)
{
    const QString good = slide("good.jpg", 400);
    const QString shortOne = slide("short.jpg", 100); // non-empty, too short to sample
    const QString empty = slide("empty.jpg", 0);      // empty files give an empty sample
    const struct
    {
        const char *what;
        QStringList slides;
        bool showFileMissing;
        int location; // -1: no failure
    } rows[] = {
        {"no slides", {}, false, 0},
        {"missing first slide", {"C:\\Pkg\\SLIDES\\gone.jpg", good}, false, 1},
        {"short first slide", {shortOne, good}, false, 3},
        {"short second slide", {good, shortOne, good}, false, 4},
        {"missing show file", {good, good}, true, 7},
        {"missing middle slide", {good, good, "C:\\Pkg\\SLIDES\\gone.jpg", good}, false, 9},
        {"short last slide", {good, good, shortOne}, false, 13},
        {"empty slides", {empty, empty}, false, -1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Input input = show(row.slides);
        if (row.showFileMissing)
            input.showFilePath = QStringLiteral("C:\\Pkg\\SLIDES\\none.pxs");
        const Result result = buildPackageChecksum(input);
        if (row.location < 0) {
            EXPECT_FALSE(result.text.isEmpty());
        } else {
            EXPECT_TRUE(result.text.isEmpty());
            EXPECT_EQ(result.location, row.location);
        }
    }
}

TEST_F(PackageChecksumTest, ALineBreakInANameNeverSplitsTheLine)
{
    Input input = show({slide("a.jpg", 400), slide(QStringLiteral("\nb.jpg"), 400)});
    input.showFileName = QStringLiteral("Two\r\nLines.pxs");
    const QString text = buildPackageChecksum(input).text;
    ASSERT_FALSE(text.isEmpty());
    EXPECT_FALSE(text.contains(u'\r') || text.contains(u'\n'));
}
