#include "Sandbox.h"

#include "CommonReset.h"
#include "MainModule.h"

class MainModuleTest : public Sandbox
{
protected:
    void resetProgram() override { common::resetProgram(programPath()); }
};

TEST_F(MainModuleTest, AppPathIsTheProgramFolderWithABackslash)
{
    MainModule::reset();
    EXPECT_EQ(MainModule::AppPath, QStringLiteral("C:\\Pictavo\\"));
}
