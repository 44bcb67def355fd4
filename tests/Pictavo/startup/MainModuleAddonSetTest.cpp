/*
 * Checks how LoadAddonSetInfo turns c/Pictavo/ADDONSET.DAT into the globals AddonSetName and
 * AddonSetVersion. The tests write the file, or leave it out, run the loader and read both globals
 * back. A set counts only with the exact header line, the separator line and two fields after
 * them; otherwise both globals must end up empty.
 */
#include "Sandbox.h"

#include "MainModule.h"
#include "MainModuleAddonSet.h"

using namespace MainModule;

namespace {

const QByteArray header = "\"Pictavo Add-on Set Data File\"\r\n";
const QByteArray separator = "\"----------------------------------\"\r\n";

class MainModuleAddonSetTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        // Both globals start with text no test expects, so a loader that returned early without
        // clearing them would fail.
        AddonSetName = QStringLiteral("stale");
        AddonSetVersion = QStringLiteral("stale");
    }

    void writeAddonSet(const QByteArray &contents)
    {
        makeFile(QStringLiteral("c/Pictavo/ADDONSET.DAT"), contents);
    }
};

TEST_F(MainModuleAddonSetTest, ReadsTheNameAndVersion)
{
    writeAddonSet(header + separator + "\"Nature Pictures, Volume 1\"\r\n\"2.0\"\r\n");
    LoadAddonSetInfo();
    EXPECT_EQ(AddonSetName, QStringLiteral("Nature Pictures, Volume 1"));
    EXPECT_EQ(AddonSetVersion, QStringLiteral("2.0"));
}

TEST_F(MainModuleAddonSetTest, WithoutTheFileThereIsNoSet)
{
    LoadAddonSetInfo();
    EXPECT_TRUE(AddonSetName.isEmpty());
    EXPECT_TRUE(AddonSetVersion.isEmpty());
}

TEST_F(MainModuleAddonSetTest, AnyOtherHeaderOrSeparatorMeansNoSet)
{
    const QByteArray files[] = {
        "\"PICTAVO ADD-ON SET DATA FILE\"\r\n" + separator + "Name\r\n1.0\r\n",
        header + "\"---------------------------------\"\r\nName\r\n1.0\r\n", // 33 hyphens
        header + separator,                                                  // no fields after
        header + separator + "Name only\r\n",                                // no version
        "",
    };
    for (const QByteArray &contents : files) {
        // The pass before leaves both globals empty, so they are made stale again to prove that
        // this load clears them.
        AddonSetName = QStringLiteral("stale");
        AddonSetVersion = QStringLiteral("stale");
        writeAddonSet(contents);
        LoadAddonSetInfo();
        EXPECT_TRUE(AddonSetName.isEmpty()) << contents.toStdString();
        EXPECT_TRUE(AddonSetVersion.isEmpty()) << contents.toStdString();
    }
}

TEST_F(MainModuleAddonSetTest, AnUnquotedCommaEndsTheName)
{
    // Without quotes the comma splits the line, so "Volume 1" becomes the second field and the 2.0
    // below it is not used.
    writeAddonSet(header + separator + "Nature Pictures, Volume 1\r\n2.0\r\n");
    LoadAddonSetInfo();
    EXPECT_EQ(AddonSetName, QStringLiteral("Nature Pictures"));
    EXPECT_EQ(AddonSetVersion, QStringLiteral("Volume 1"));
}

} // namespace
