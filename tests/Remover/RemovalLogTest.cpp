// The removal's steps as its log tells them: order, questions, failures, cancel and verdict.

#include "RemoverFixture.h"

#include "RemoveDoneFrm.h"

#include "Controls.h"
#include "MsgBox.h"

#include "Clock.h"
#include "Profile.h"

using namespace RemoverModule;

namespace {

const QString T = QStringLiteral("C:\\Suite\\");

} // namespace

class RemovalTest : public RemoverTest
{
protected:
    void SetUp() override
    {
        RemoverTest::SetUp();
        TargetFolder = T;
        AppPath = QStringLiteral("C:\\Pictavo\\");
        MoveToRecycleBin = false;
        QDir().mkpath(host(T));
    }
    QString t() const { return host(T); }
};

// With every file there and nothing to ask, the log is its header, one line per item in the
// order of the steps, and its closing lines.
TEST_F(RemovalTest, CompleteRunWritesHeaderItemsAndClosingLines)
{
    layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
    layOutRegistry(T);
    RemoveProgram::RemoveProgram();
    const QStringList lines = logLines();
    ASSERT_GT(lines.size(), 10);
    EXPECT_EQ(lines.at(0), QString());
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral(">>  Pictavo REMOVER  (Date/Time: ")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(")  <<")));
    EXPECT_EQ(lines.at(2), QString());
    EXPECT_EQ(lines.at(3), QStringLiteral("(+) Main Pictavo progam (PICTAVO.EXE) was REMOVED."));
    EXPECT_EQ(lines.at(4),
              QStringLiteral("(+) Pictavo Launcher progam (Traydock.EXE) was REMOVED."));
    // Optional files that are missing leave no line; present ones a "(*)" line.
    EXPECT_EQ(lines.at(6), QStringLiteral("(+) Pictavo Utility Module (Fixkit.EXE) was REMOVED."));
    EXPECT_EQ(
        lines.at(7),
        QStringLiteral("(*) Pictavo Utility Module temporary file (Fixkit.tmp) was REMOVED."));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("(*) MSVBVM60.DLL can't be removed from your C:\\WINDOWS\\SYSTEM\\ "
                       "directory, it is a shared "
                       "file that may be in use by other applications on your system.")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("(+) The Screen Saver Handler (Pictavo Screen Saver.SCR) was REMOVED.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("(-) Pictavo Start Menu shortcuts were not removed, "
                                              "unable to determine the folder name that was "
                                              "used...")));
    EXPECT_EQ(lines.at(lines.size() - 4),
              QStringLiteral("(+) The preferences file (PICTAVO.INI) was REMOVED."));
    EXPECT_EQ(lines.at(lines.size() - 3), QString());
    EXPECT_TRUE(
        lines.at(lines.size() - 2)
            .startsWith(QStringLiteral(">>  Finished removing Pictavo files...  (Date/Time: ")));
    EXPECT_EQ(lines.last(), QString());
    EXPECT_FALSE(RemoveProblems);
}

// A missing required file gives its "(-)" line; only a file this build installs brings the
// note on problems (a file of the Windows suite is not missed). The SLIDES and group lines
// alone do not.
TEST_F(RemovalTest, VerdictFollowsMissingFilesThisBuildInstalls)
{
    struct Case
    {
        const char *missing; // nullptr: none
        const char *line;
        bool problems;
    };
    const Case cases[] = {
        {nullptr, nullptr, false},
        {"README.TXT", "(-) The readme file (README.TXT) could not be found.", true},
        {"PICTAVO.HLP", "(-) The help file (PICTAVO.HLP) could not be found.", false},
        {"README.HTM", "(-) The HTML readme file (README.HTM) could not be found.", true},
        {"Fixkit.EXE", "(-) Pictavo Utility Module (Fixkit.EXE) could not be found.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.missing ? c.missing : "none");
        layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
        layOutRegistry(T);
        if (c.missing)
            QFile::remove(t() + u'/' + QLatin1String(c.missing));
        write(t() + QStringLiteral("/SLIDES/notes.txt"));
        RemoveProgram::RemoveProgram();
        if (c.line) {
            EXPECT_TRUE(logLines().contains(QLatin1String(c.line)));
        }
        EXPECT_TRUE(logLines().contains(QStringLiteral(
            "(-) \\SLIDES directory is not empty, unable to remove from the program path.")));
        RemoveDoneFrm done;
        EXPECT_EQ(done.lblMsg->text(),
                  c.problems
                      ? QStringLiteral("NOTE: Some problems occurred while removing the software.")
                      : QStringLiteral("Software has been successfully removed from your system."));
    }
}

// What this build installs goes whole, folders too; the uninstaller itself and the user's own
// files stay.
TEST_F(RemovalTest, EverythingThisBuildInstallsIsRemoved)
{
    const QStringList built{"Pictavo",
                            "Pagemint",
                            "Traydock",
                            "Fixkit",
                            "setup",
                            "Shortcutter.so",
                            "libpictavo_media.so",
                            "pagemint-logo.svg",
                            "README.HTM",
                            "README.TXT",
                            "TIPOFDAY.DAT",
                            "help/PICTAVO/index.html",
                            "help/Fixkit/10.html",
                            "icons/pictavo-open.svg"};
    for (const QString &name : built) {
        write(t() + u'/' + name);
        if (!name.contains(u'.')) // the programs
            QFile::setPermissions(t() + u'/' + name,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    write(t() + QStringLiteral("/Remover"));
    write(t() + QStringLiteral("/PICTAVO.INI"), "[Remove]\r\n");
    write(t() + QStringLiteral("/mine.txt"));
    RemoveProgram::RemoveProgram();
    for (const QString &name : built)
        EXPECT_FALSE(QFileInfo::exists(t() + u'/' + name)) << name.toStdString();
    for (const char *folder : {"help", "icons"})
        EXPECT_FALSE(QFileInfo::exists(t() + u'/' + QLatin1String(folder))) << folder;
    EXPECT_TRUE(
        logLines().contains(QStringLiteral("(+) help\\ was REMOVED from the program directory.")));
    EXPECT_TRUE(QFileInfo::exists(t() + QStringLiteral("/Remover")));
    EXPECT_TRUE(QFileInfo::exists(t() + QStringLiteral("/mine.txt")));
    EXPECT_FALSE(RemoveProblems); // the Windows suite's files are not missed
}

// A file that cannot be deleted asks whether to go on: Yes writes "(!)" and the item's own
// line, No ends the log with the cancelled line.
TEST_F(RemovalTest, FailedDeleteAsksToContinue)
{
    for (const int answer : {forms::vbYes, forms::vbNo}) {
        SCOPED_TRACE(answer);
        layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
        layOutRegistry(T);
        const QString locked = t() + QStringLiteral("/Traydock.EXE");
        QFile::setPermissions(locked, QFile::ReadOwner);
        driver().answer(answer);
        RemoveProgram::RemoveProgram();
        QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(driver().shown().last().text,
                  QStringLiteral("An error occurred while removing files:\r\n\r\nPermission "
                                 "denied...\r\n\r\nDo you want to continue anyway?"));
        const QStringList lines = logLines();
        const qsizetype at = lines.indexOf(QStringLiteral(
            "(!) An unexpected error occurred, the REMOVER of Pictavo was continued anyway."));
        if (answer == forms::vbYes) {
            ASSERT_GE(at, 0);
            EXPECT_EQ(lines.at(at + 1),
                      QStringLiteral("(+) Pictavo Launcher progam (Traydock.EXE) was REMOVED."));
            EXPECT_TRUE(lines.at(lines.size() - 2).startsWith(QStringLiteral(">>  Finished")));
        } else {
            EXPECT_EQ(at, -1);
            EXPECT_EQ(
                lines.mid(lines.size() - 2),
                (QStringList{QString(),
                             QStringLiteral(">>  The REMOVER of Pictavo was canceled.  <<")}));
        }
        EXPECT_TRUE(RemoveProblems);
    }
}

// Cancel while a list of files is deleted stops after the current file; the count line of
// that list is not written.
TEST_F(RemovalTest, CancelDuringAFileListStopsAfterTheCurrentFile)
{
    layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        write(t() + QStringLiteral("/SLIDES/") + QString::fromLatin1(name));
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        RemoveCancelled = true; // the wait window's Cancel, clicked while the question was up
        box.done(forms::vbYes);
    });
    RemoveProgram::RemoveProgram();
    EXPECT_FALSE(QFileInfo::exists(t() + QStringLiteral("/SLIDES/a.jpg")));
    EXPECT_TRUE(QFileInfo::exists(t() + QStringLiteral("/SLIDES/b.jpg")));
    EXPECT_FALSE(
        logLines().last().contains(QStringLiteral("image and/or movie file(s) were REMOVED")));
    EXPECT_FALSE(logLines().last().startsWith(QStringLiteral(">>")));
}

// The wallpaper question names the bitmap, with the note exactly when WIN.INI shows it; No
// keeps it and writes nothing.
TEST_F(RemovalTest, WallpaperQuestionNotesTheCurrentWallpaper)
{
    for (const bool current : {false, true}) {
        SCOPED_TRACE(current);
        write(windowsHost() + QStringLiteral("/Pictavo Wallpaper.BMP"));
        win::WriteProfileString(QStringLiteral("Desktop"), QStringLiteral("Wallpaper"),
                                current ? QStringLiteral("c:\\windows\\Pictavo Wallpaper.BMP")
                                        : QStringLiteral("(None)"));
        layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
        layOutRegistry(T);
        driver().answer(forms::vbNo);
        RemoveProgram::RemoveProgram();
        const forms::ShownWindow &box = driver().shown().last();
        const QString expected =
            QStringLiteral(
                "Delete the following Pictavo Wallpaper file?\r\n\r\nC:\\WINDOWS\\Pictavo "
                "Wallpaper.BMP") +
            (current ? QStringLiteral("\r\n\r\nNOTE:\r\nThis is your current desktop wallpaper "
                                      "file...")
                     : QString());
        EXPECT_EQ(box.text, expected);
        EXPECT_TRUE(QFileInfo::exists(windowsHost() + QStringLiteral("/Pictavo Wallpaper.BMP")));
        EXPECT_FALSE(RemoveLog.contains(QStringLiteral("Pictavo Wallpaper file")));
    }
}

// The registry step: a key that is not there has nothing to remove, so a suite that never
// wrote its settings is no error; the class keys that are there still go.
TEST_F(RemovalTest, RegistryStepWithNothingToRemoveIsNoError)
{
    const QStringList removed{
        QStringLiteral("(+) Pictavo settings in the system registry have been removed."),
        QStringLiteral("(+) Pictavo Slide Show files (.PXS) are no longer associated to Pictavo.")};
    for (const bool classKeys : {true, false}) {
        SCOPED_TRACE(classKeys);
        RemoveLog.clear();
        if (classKeys)
            layOutRegistry(T);
        rt::DeleteSetting(QStringLiteral("Pictavo"), QStringLiteral("Settings"));
        EXPECT_TRUE(RemoveProgram::RemoveRegistryEntries());
        EXPECT_TRUE(driver().shown().isEmpty());
        EXPECT_EQ(logLines(), removed);
        EXPECT_FALSE(keyExists(QStringLiteral("SOFTWARE\\Classes\\Pictavo\\DefaultIcon")));
    }
}

// The program group step: a name in another letter case is not the group, a system folder is
// refused, and with no name recorded nothing is looked for.
TEST_F(RemovalTest, ProgramGroupEdgeCases)
{
    struct Case
    {
        QString group;
        QString box; // empty: none
        QString line;
    };
    QDir().mkpath(special(win::CSIDL_PROGRAMS) + QStringLiteral("/Pictavo"));
    QDir().mkpath(special(win::CSIDL_PROGRAMS) + QStringLiteral("/StartUp"));
    const QList<Case> cases{
        {QString(), QString(),
         QStringLiteral(
             "(-) Pictavo Start Menu shortcuts were not removed, unable to determine the "
             "folder name that was used...")},
        {QStringLiteral("PICTAVO"),
         QStringLiteral(
             "Pictavo Start Menu shortcuts could not be found, they may have already been "
             "deleted or moved since setup was run."),
         QStringLiteral(
             "(-) Pictavo Start Menu shortcuts could not be found, they may have already "
             "been deleted.")},
        {QStringLiteral("StartUp"),
         QStringLiteral("StartUp is a system folder and may not be removed by REMOVER, Start Menu "
                        "shortcuts for this application will not be deleted as a result..."),
         QStringLiteral("(-) Pictavo Start Menu shortcuts could not be deleted, unable to remove "
                        "system folder: StartUp")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.group.toStdString());
        RemoveLog.clear();
        StartMenuGroup = c.group;
        const qsizetype before = driver().shown().size();
        if (!c.box.isEmpty())
            driver().answer(forms::vbOK);
        bool skip = false;
        EXPECT_TRUE(RemoveProgram::RemoveProgramGroup(skip));
        EXPECT_EQ(logLines(), QStringList{c.line});
        EXPECT_EQ(driver().shown().size(), before + (c.box.isEmpty() ? 0 : 1));
        if (!c.box.isEmpty()) {
            EXPECT_EQ(driver().shown().last().text, c.box);
        }
    }
    EXPECT_TRUE(QFileInfo::exists(special(win::CSIDL_PROGRAMS) + QStringLiteral("/StartUp")));
}
