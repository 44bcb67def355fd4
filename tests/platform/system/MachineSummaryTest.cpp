/*
 * Feeds fixed text and byte counts to the functions that describe the machine, so that the parsing
 * of processor and sound card lists and the format of sizes are checked without reading the real
 * system.
 */
#include "MachineSummary.h"

#include <gtest/gtest.h>

using namespace platform::machine;

TEST(MachineSummaryTest, ProcessorFromCpuInfo)
{
    struct Case
    {
        const char *name;
        QString text;
        QString model;
        int count;
    };
    // In the older ARM text "Processor" with a capital gives the model and only the lower-case
    // "processor" line is counted, hence 1 and not 2.
    const QList<Case> cases = {
        {"x86",
         "processor\t: 0\nmodel name\t: Intel(R) Core(TM) i5\nprocessor\t: 1\n"
         "model name\t: Intel(R) Core(TM) i5\n",
         "Intel(R) Core(TM) i5", 2},
        {"older ARM", "Processor\t: ARMv7 Processor rev 4 (v7l)\nprocessor\t: 0\n",
         "ARMv7 Processor rev 4 (v7l)", 1},
        {"MIPS", "processor\t\t: 0\ncpu model\t\t: MIPS 24Kc V7.4\n", "MIPS 24Kc V7.4", 1},
        {"empty", "", "", 0},
        {"no colons", "garbage\nmore garbage", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessorFacts facts = parseCpuInfo(c.text);
        EXPECT_EQ(facts.model, c.model);
        EXPECT_EQ(facts.count, c.count);
    }
}

TEST(MachineSummaryTest, SoundCardNames)
{
    // The name is what follows the " - " on a numbered line; the hyphen inside "HDA-Intel" does
    // not split it, and the indented lines add no card.
    EXPECT_EQ(parseSoundCards(QStringLiteral(
                  " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
                  "                      HDA Intel PCH at 0xf7f10000 irq 32\n"
                  " 1 [Device         ]: USB-Audio - USB Audio Device\n"
                  "                      Generic USB Audio Device at usb-0000:00:14.0-2\n")),
              (QStringList{"HDA Intel PCH", "USB Audio Device"}));
    EXPECT_TRUE(parseSoundCards(QStringLiteral("--- no soundcards ---\n")).isEmpty());
    EXPECT_TRUE(parseSoundCards(QString()).isEmpty());
}

TEST(MachineSummaryTest, ByteSizes)
{
    EXPECT_EQ(byteSizeText(0), QStringLiteral("0 KB"));
    // Kilobytes are cut to whole numbers: 1536 / 1024 is 1.5 and gives 1.
    EXPECT_EQ(byteSizeText(1536), QStringLiteral("1 KB"));
    EXPECT_EQ(byteSizeText(quint64(512) * 1024 * 1024), QStringLiteral("512.0 MB"));
    // The cast makes the whole product 64 bits wide; 3 * 1024 * 1024 * 1024 does not fit in a
    // 32-bit int.
    EXPECT_EQ(byteSizeText(quint64(3) * 1024 * 1024 * 1024 / 2), QStringLiteral("1.5 GB"));
    EXPECT_EQ(byteSizeText(quint64(2) << 40), QStringLiteral("2.0 TB"));
}
