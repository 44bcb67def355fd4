/*
 * Checks that a reset alone leaves AppPath set, with its closing backslash.
 */
#include "KitFixture.h"

#include "MainModule.h"

class MainTest : public KitTest
{
};

TEST_F(MainTest, TheProgramFolderIsKnownBeforeAnyWindowOpens)
{
    MainModule::reset();
    EXPECT_TRUE(MainModule::AppPath.endsWith(QStringLiteral("\\Pictavo\\")));
}
