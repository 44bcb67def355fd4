/*
 * Checks that after MainModule::reset the AppPath is the program folder, ending in a backslash.
 */
#include "Sandbox.h"

#include "MainModule.h"

class MainModuleTest : public Sandbox
{
};

TEST_F(MainModuleTest, AppPathIsTheProgramFolderWithABackslash)
{
    MainModule::reset();
    EXPECT_EQ(MainModule::AppPath, QStringLiteral("C:\\Pictavo\\"));
}
