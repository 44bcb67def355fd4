// What the uninstaller must never do: follow a link out of the folders it cleans, remove a
// folder that holds other files, or leave a refusal unsaid.

#include "RemoverFixture.h"

#include "MsgBox.h"

TEST_F(RemoverTest, LinksOutOfTheProgramFolderAreNeverFollowed)
{
    const QString T = QStringLiteral("C:\\Suite\\");
    const QString t = host(T);
    layOutInstalledSuite(T, "RemoveProgram1=Pictavo\r\n");
    // The user's photographs, reached from the program folder through links.
    const QString photos = hostC() + QStringLiteral("/Photos");
    write(photos + QStringLiteral("/holiday.jpg"), "photo");
    write(photos + QStringLiteral("/family.PXS"), "show");
    write(photos + QStringLiteral("/notes.txt"), "notes");
    ASSERT_TRUE(QFile::link(photos, t + QStringLiteral("/SLIDES")));
    // A program file that is a link to a document of the user's.
    QFile::remove(t + QStringLiteral("/README.TXT"));
    ASSERT_TRUE(
        QFile::link(photos + QStringLiteral("/notes.txt"), t + QStringLiteral("/README.TXT")));

    RemoverModule::TargetFolder = T;
    RemoverModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    RemoverModule::MoveToRecycleBin = false;
    layOutRegistry(T);
    RemoveProgram::RemoveProgram();

    EXPECT_EQ(readFile(photos + QStringLiteral("/holiday.jpg")), "photo");
    EXPECT_EQ(readFile(photos + QStringLiteral("/family.PXS")), "show");
    EXPECT_EQ(readFile(photos + QStringLiteral("/notes.txt")), "notes");
    // The link itself was the suite's file: it goes, what it pointed at stays.
    EXPECT_FALSE(QFileInfo(t + QStringLiteral("/README.TXT")).isSymLink());
    const QStringList lines = logLines();
    EXPECT_TRUE(lines.contains(QStringLiteral("(+) The readme file (README.TXT) was REMOVED.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("(-) ") + T +
                               QStringLiteral("SLIDES\\*.* was not REMOVED, it lies outside the "
                                              "folders that REMOVER may change.")));
}

// A group that holds more than shortcuts keeps its other files and stays, with lines for both.
TEST_F(RemoverTest, ProgramGroupWithOtherFilesKeepsThemAndStays)
{
    const QString group = special(win::CSIDL_PROGRAMS) + QStringLiteral("/Pictavo");
    write(group + QStringLiteral("/Pictavo.lnk"));
    write(group + QStringLiteral("/Pictavo.desktop"));
    write(group + QStringLiteral("/budget.xls"), "mine");
    RemoverModule::StartMenuGroup = QStringLiteral("Pictavo");
    RemoverModule::MoveToRecycleBin = false;
    driver().answer(forms::vbYes);
    bool skipShortcuts = false;
    EXPECT_TRUE(RemoveProgram::RemoveProgramGroup(skipShortcuts));
    EXPECT_FALSE(QFileInfo::exists(group + QStringLiteral("/Pictavo.lnk")));
    EXPECT_FALSE(QFileInfo::exists(group + QStringLiteral("/Pictavo.desktop")));
    EXPECT_EQ(readFile(group + QStringLiteral("/budget.xls")), "mine");
    const QString folder =
        platform::specialfolders::path(win::CSIDL_PROGRAMS) + QStringLiteral("\\Pictavo\\");
    EXPECT_EQ(
        logLines(),
        (QStringList{QStringLiteral("(-) The file ") + folder +
                         QStringLiteral("budget.xls was left in place, it is not a shortcut."),
                     QStringLiteral("(-) The Pictavo Start Menu Programs folder ") + folder +
                         QStringLiteral(" was left in place, it still holds files.")}));
}

// The closing checks remove the program folder only when it is empty.
TEST_F(RemoverTest, ProgramFolderIsOfferedForDeletionOnlyWhenEmpty)
{
    // Covered through the whole round for a folder with a foreign file; here the empty case.
    const QString T = QStringLiteral("C:\\Empty\\");
    QDir().mkpath(host(T));
    RemoverModule::TargetFolder = T;
    EXPECT_TRUE(RemoverModule::removeEmptyFolder(T));
    EXPECT_FALSE(QFileInfo::exists(host(T)));
    write(hostC() + QStringLiteral("/Kept/file.txt"));
    RemoverModule::TargetFolder = QStringLiteral("C:\\Kept\\");
    EXPECT_FALSE(RemoverModule::removeEmptyFolder(QStringLiteral("C:\\Kept\\")));
    EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/Kept/file.txt")));
}
