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
