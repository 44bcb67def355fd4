/*
 * Checks what ProgramRegistrySettings reads from and writes to the registry at start-up, and which
 * message boxes it raises on the way. Each test stores a starting state, queues the answers a box
 * will need, makes the call and then compares the stored values, the recorded boxes and the
 * globals FirstRun and DialogResult. A result of true means that start-up goes on; false comes
 * from Cancel on the folder question.
 */
#include "KitFixture.h"

#include "MainModule.h"
#include "MainModuleRegistry.h"
#include "MainModuleState.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Registry.h"

#include <QFile>

namespace {

const QString App = QStringLiteral("Pictavo");
const QString Settings = QStringLiteral("Settings");
const QString Runtime = QStringLiteral("Runtime");

QString setting(const QString &section, const QString &key)
{
    // The default marks an absent entry, so a test can tell it from one that is stored as an empty
    // string.
    return rt::GetSetting(App, section, key, QStringLiteral("<missing>"));
}

void store(const QString &section, const QString &key, const QString &value)
{
    rt::SaveSetting(App, section, key, value);
}

} // namespace

class MainModuleRegistryTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        forms::setAppTitle(App);
        ModuleHelp::InitHelp(1);
        // The tests begin as a program that has run before; those about a first start delete or
        // overwrite this entry.
        store(Settings, QStringLiteral("ProgramRun"), QStringLiteral("1"));
    }

    // The running program's own file, which the folder question looks for.
    void installProgramFile()
    {
        const QString path = makeFile(QStringLiteral("c/Pictavo/Pictavo"), "#!/bin/sh\n");
        // The owner's execute bit is added to whatever permissions the new file already has.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
};

TEST_F(MainModuleRegistryTest, AFreshMachineRegistersSilentlyAndALostFolderIsReported)
{
    // The first start on a fresh machine is the installation: nothing is registered yet.
    rt::DeleteSetting(App, Settings);
    EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(setting(Settings, "EXEPath"), MainModule::AppPath);
    // FirstRun describes this start, while the stored ProgramRun is already "1" for the next one.
    EXPECT_TRUE(MainModule::FirstRun);
    EXPECT_EQ(setting(Settings, "ProgramRun"), "1");

    // A program that has run before but lost its folder says so.
    rt::DeleteSetting(App, Settings, QStringLiteral("EXEPath"));
    // The box opens and closes inside the call, so its answer has to be queued beforehand.
    driver().answer(forms::vbOK);
    EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());
    ASSERT_EQ(driver().shown().size(), 1);
    const forms::ShownWindow &box = driver().shown().at(0);
    EXPECT_EQ(box.text, "The path to this program was not found in the system registry, Pictavo "
                        "features may not have worked properly as a result.\r\n\r\nRegistry "
                        "entries have been updated...");
    EXPECT_EQ(box.icon, forms::vbExclamation);
    EXPECT_TRUE(box.helpButton);
    EXPECT_EQ(box.helpContext, 410);
    EXPECT_EQ(box.title, "Pictavo");
    EXPECT_EQ(setting(Settings, "EXEPath"), MainModule::AppPath);
    // Only EXEPath was deleted and ProgramRun is still "1", so a lost folder does not count as a
    // first start.
    EXPECT_FALSE(MainModule::FirstRun);
}

TEST_F(MainModuleRegistryTest, TheRunningFolderInAnotherSpellingRaisesNoQuestion)
{
    installProgramFile();
    QString withoutBackslash = MainModule::AppPath;
    // Takes off the backslash that ends AppPath.
    withoutBackslash.chop(1);
    for (const QString &stored :
         {MainModule::AppPath.toLower(), withoutBackslash, MainModule::AppPath}) {
        SCOPED_TRACE(stored.toStdString());
        store(Settings, QStringLiteral("EXEPath"), stored);
        EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());
        // A folder that differs only in case or in the last backslash counts as the same one, and
        // the stored spelling is left as it was.
        EXPECT_EQ(setting(Settings, "EXEPath"), stored);
    }
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_FALSE(MainModule::FirstRun);
}

TEST_F(MainModuleRegistryTest, AMovedProgramAsksWhichFolderToKeep)
{
    installProgramFile();
    struct Case
    {
        int answer;
        bool goesOn;
        QString storedAfter;
    };
    const QString old = QStringLiteral("C:\\Old Place\\");
    // Yes stores the running folder. No and Cancel both keep the old one and differ only in the
    // result: No goes on, Cancel stops the start.
    const QList<Case> cases = {{forms::vbYes, true, MainModule::AppPath},
                               {forms::vbNo, true, old},
                               {forms::vbCancel, false, old}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // The Yes case overwrites the entry, so the old folder is stored again before each pass.
        store(Settings, QStringLiteral("EXEPath"), old);
        // A driver adds up the boxes it has seen. One driver per case keeps the count at one and
        // leaves no answer over for the next case.
        forms::DialogDriver answers;
        answers.answer(c.answer);

        EXPECT_EQ(MainModuleRegistry::ProgramRegistrySettings(), c.goesOn);

        ASSERT_EQ(answers.shown().size(), 1);
        const forms::ShownWindow &box = answers.shown().at(0);
        EXPECT_EQ(box.text, "The path to this program is not the same as the path found in the "
                            "system registry, Pictavo may have been re-installed and/or "
                            "moved.\r\n\r\n" +
                                MainModule::AppPath +
                                "PICTAVO.EXE\r\n\r\nDo you want to make this your default one?");
        EXPECT_EQ(box.buttons, forms::vbYesNoCancel);
        EXPECT_EQ(box.icon, forms::vbQuestion);
        EXPECT_EQ(box.helpContext, 410);
        EXPECT_EQ(MainModule::DialogResult, c.answer);
        EXPECT_EQ(setting(Settings, "EXEPath"), c.storedAfter);
    }
}

TEST_F(MainModuleRegistryTest, WithoutItsOwnFileTheProgramAsksNothing)
{
    // The folder differs just as in the test above, but installProgramFile was not called, so
    // there is no question and the old entry stays.
    store(Settings, QStringLiteral("EXEPath"), QStringLiteral("C:\\Old Place\\"));
    EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(setting(Settings, "EXEPath"), "C:\\Old Place\\");
}

TEST_F(MainModuleRegistryTest, APlayerPackageHandsItsScreenSaverShowOver)
{
    store(Settings, QStringLiteral("EXEPath"), MainModule::AppPath);
    // The handover needs both Runtime entries: the player's folder and its current show.
    store(Runtime, QStringLiteral("EXEPath"), QStringLiteral("C:\\Player\\"));
    store(Runtime, QStringLiteral("CurrentSaver"), QStringLiteral("C:\\Player\\SLIDES\\a.pxs"));

    EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());

    EXPECT_EQ(setting(Settings, "CurrentSaver"), "C:\\Player\\SLIDES\\a.pxs");
    // The Runtime entries are emptied, not deleted, or the "<missing>" default would come back
    // here.
    EXPECT_EQ(setting(Runtime, "CurrentSaver"), "");
    EXPECT_EQ(setting(Runtime, "EXEPath"), "");
}

TEST_F(MainModuleRegistryTest, ARuntimeShowWithoutAPlayerFolderStays)
{
    store(Settings, QStringLiteral("EXEPath"), MainModule::AppPath);
    store(Runtime, QStringLiteral("CurrentSaver"), QStringLiteral("C:\\Player\\SLIDES\\a.pxs"));

    EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());

    EXPECT_EQ(setting(Runtime, "CurrentSaver"), "C:\\Player\\SLIDES\\a.pxs");
    // Without Runtime's EXEPath nothing is moved, so Settings has no CurrentSaver at all.
    EXPECT_EQ(setting(Settings, "CurrentSaver"), "<missing>");
}

TEST_F(MainModuleRegistryTest, AnythingButOneInProgramRunIsAFirstStart)
{
    store(Settings, QStringLiteral("EXEPath"), MainModule::AppPath);
    for (const QString &stored : {QStringLiteral("0"), QStringLiteral("yes"), QStringLiteral("")}) {
        SCOPED_TRACE(stored.toStdString());
        store(Settings, QStringLiteral("ProgramRun"), stored);
        EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());
        EXPECT_TRUE(MainModule::FirstRun);
        EXPECT_EQ(setting(Settings, "ProgramRun"), "1");
    }
    // Nothing is stored before this call: it reads the "1" that the last pass of the loop wrote.
    EXPECT_TRUE(MainModuleRegistry::ProgramRegistrySettings());
    EXPECT_FALSE(MainModule::FirstRun);
}
