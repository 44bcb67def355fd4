/*
 * Checks that a module reset alone leaves the program folder ending in \Pictavo\, with no window
 * loaded first.
 */
#include "KitFixture.h"

#include "MainModule.h"
#include "ProgramReset.h"

class MainTest : public KitTest
{
protected:
    void resetProgram() override { Pictavo::resetProgram(programPath()); }
};

TEST_F(MainTest, TheProgramFolderIsKnownBeforeAnyWindowOpens)
{
    MainModule::reset();
    EXPECT_TRUE(MainModule::AppPath.endsWith(QStringLiteral("\\Pictavo\\")));
}
