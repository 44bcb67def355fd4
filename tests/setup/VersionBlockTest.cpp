#include "VersionInstall.h"

#include <gtest/gtest.h>

#include <QFile>

// A later package's setup compares its bootstrap with this one by the version the program
// carries, as a Windows program carries it in its version resource.
TEST(SetupProgram, CarriesItsVersionBlock)
{
    QFile program(QStringLiteral(PICTAVO_SETUP_PROGRAM));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const std::optional<win::VS_FIXEDFILEINFO> info =
        platform::versioninstall::findFixedInfo(program.readAll());
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->dwFileVersionMS, 0x00030001u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00000034u);
}

// The signature and structure version also turn up as a constant in the machine code of any
// program that looks for a block; the reader passes over such a match to the block itself.
TEST(SetupProgram, AChanceMatchOfTheSignatureIsNotTheBlock)
{
    namespace vi = platform::versioninstall;
    // 0xFEEF04BD and 1.0, then what follows a 64-bit constant load in machine code.
    const QByteArray decoy = QByteArray::fromHex("bd04effe00000100"
                                                 "48894424f0488b7c24e8c3cccc9090ff"
                                                 "ffffffff00000000ffffffffffffffffffffffff"
                                                 "0000000000000000");
    const QByteArray block = vi::fixedInfoBytes(vi::fixedInfo(3, 1, 0, 52));
    const std::optional<win::VS_FIXEDFILEINFO> info =
        vi::findFixedInfo(QByteArray("code") + decoy + QByteArray(16, '\0') + block);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->dwFileVersionMS, 0x00030001u);
    EXPECT_EQ(info->dwFileVersionLS, 0x00000034u);
    EXPECT_FALSE(vi::findFixedInfo(decoy).has_value());
}
