/*
 * Tests the commands that open their dialog a moment later instead of at once. A command checks
 * what it needs, stores a code in MainModule::PopupCode, shows the hourglass and enables
 * TimerPopup; when the timer fires, the code picks the dialog and the pointer is put back. The
 * tests raise the timer themselves through tick(), so whatever the dialog is to do must be queued
 * on driver() before that call. Further tests cover the floppy checks made before the timer starts
 * and the move carried out after its dialog closes.
 */
#include "MainWindowTest.h"

#include "Drives.h"
#include "Files.h"
#include "LaunchRecorder.h"
#include "MainModuleDialogState.h"
#include "MainModuleOpen.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "NoPermissionOverride.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "Timer.h"
#include "frmMoveCurrentImg.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <functional>

#include <sys/stat.h>

using namespace forms;
using Command = void (MainViewFrm::*)();

class MainViewFrmDeferredTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        MainModule::KeepRecent = true;
        MainModule::DefaultFloppy = QStringLiteral("A:\\");
        // No command in these tests uses -1, so a command that fails to store its code is noticed,
        // even the one whose code is 0.
        MainModule::PopupCode = -1;
        // The window's loading empties CurrentImageFile: it comes first.
        window();
    }

    void TearDown() override
    {
        // Two tests leave this switched on and count on the reset here, so that it does not carry
        // over into the next test.
        platform::files::setCopyEveryMove(false);
        MainWindowTest::TearDown();
    }

    // The timer as the clock would raise it, once the command has returned.
    void tick()
    {
        // A command that was refused has not started the timer, and firing it anyway would hide
        // that. The ASSERT leaves only tick(), not the test that called it.
        ASSERT_TRUE(window().TimerPopup->isEnabled());
        window().TimerPopup->fire();
        // The timer must stop itself, or the same dialog would come up again at its next interval.
        EXPECT_FALSE(window().TimerPopup->isEnabled());
    }

    // The move dialog hands back a folder as its Move button does (or nothing: Cancel).
    void chooseFolder(const QString &folder)
    {
        // The dialog opens later, inside tick(), so the folder is captured by value: the parameter
        // is gone by then. DialogReturn is set before the dialog closes, because the command reads
        // it once the dialog has returned.
        driver().work<frmMoveCurrentImg>([folder](frmMoveCurrentImg &dialog) {
            MainModule::DialogReturn = folder;
            dialog.close();
        });
    }
};

TEST_F(MainViewFrmDeferredTest, EachCommandOpensItsDialogOnlyWhenTheTimerFires)
{
    // Saving a copy and moving the current image both need an image, so one is named before the
    // rows run.
    MainModule::CurrentImageFile = picture(QStringLiteral("beach.bmp"));
    const struct
    {
        Command command;
        qint16 code;
        const char *dialog;
    } rows[] = {
        {&MainViewFrm::mnuSaveCopy_Click, 0, "SaveCopyFrm"},
        {&MainViewFrm::mnuFileCopyImages_Click, 1, "frmCopyImages"},
        {&MainViewFrm::mnuDeleteImages_Click, 5, "DeleteImgFrm"},
        {&MainViewFrm::mnuDelEmptyFolder_Click, 7, "DeleteFolderFrm"},
        {&MainViewFrm::mnuMoveCurrentImg_Click, 8, "frmMoveCurrentImg"},
        {&MainViewFrm::mnuMoveImages_Click, 9, "frmMoveImages"},
        {&MainViewFrm::mnuRenameImg_Click, 10, "RenameImgFrm"},
        {&MainViewFrm::mnuCopyFromFloppy_Click, 2, "frmCopyFloppy"},
        {&MainViewFrm::mnuCopyImgToFloppy_Click, 3, "frmPutOnFloppy"},
        {&MainViewFrm::mnuDiskcopyFloppy_Click, 4, "frmDiskcopy"},
        {&MainViewFrm::mnuDelImgOnFloppy_Click, 6, "frmDeleteFloppy"},
        {&MainViewFrm::mnuZipFolder_Click, 11, "frmZipFolder"},
    };
    // The floppy commands want a file on the disk.
    makeFile(QStringLiteral("a/old.jpg"));
    MainViewFrm &w = window();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.dialog);
        const qsizetype before = driver().shown().size();
        (w.*row.command)();
        // Up to here only the code, the pointer and the timer may have changed; a window shown now
        // would mean that the command did not wait.
        EXPECT_EQ(driver().shown().size(), before);
        EXPECT_EQ(MainModule::PopupCode, row.code);
        EXPECT_EQ(mousePointer(), vbHourglass);

        // Queued before the timer is raised, since the dialog is opened and closed within tick().
        driver().closeWindow();
        tick();
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_EQ(driver().shown().at(before).name, QString::fromLatin1(row.dialog));
        EXPECT_EQ(mousePointer(), vbDefault);
        // The dialog must be unloaded after it closes, not just hidden, so that the next use
        // starts with a fresh one.
        EXPECT_FALSE(isLoaded(QString::fromLatin1(row.dialog)));
    }
    // Closing the dialogs without a choice, the move dialog among them, must leave the current
    // image as it was.
    EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\beach.bmp"));
}

TEST_F(MainViewFrmDeferredTest, BusyCommandsWaitExceptDeleteOnFloppyAndMoveCurrentImage)
{
    // With a file on the disk, the floppy commands cannot stop for lack of one, so only the busy
    // pointer can hold them back.
    makeFile(QStringLiteral("a/old.jpg"));
    MainModule::CurrentImageFile = picture(QStringLiteral("beach.bmp"));
    const struct
    {
        Command command;
        bool runsWhileBusy;
    } rows[] = {
        {&MainViewFrm::mnuSaveCopy_Click, false},
        {&MainViewFrm::mnuFileCopyImages_Click, false},
        {&MainViewFrm::mnuCopyFromFloppy_Click, false},
        {&MainViewFrm::mnuCopyImgToFloppy_Click, false},
        {&MainViewFrm::mnuDiskcopyFloppy_Click, false},
        {&MainViewFrm::mnuDeleteImages_Click, false},
        {&MainViewFrm::mnuDelImgOnFloppy_Click, true},
        {&MainViewFrm::mnuDelEmptyFolder_Click, false},
        {&MainViewFrm::mnuMoveCurrentImg_Click, true},
        {&MainViewFrm::mnuMoveImages_Click, false},
        {&MainViewFrm::mnuRenameImg_Click, false},
        {&MainViewFrm::mnuZipFolder_Click, false},
    };
    MainViewFrm &w = window();
    int row = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(row++);
        // The hourglass is what the commands take as the sign of being busy. It is set again in
        // each row because a command may change it.
        setMousePointer(vbHourglass);
        (w.*r.command)();
        // An enabled timer is the sign that the command went ahead; the timer is never fired here,
        // so no dialog opens.
        EXPECT_EQ(w.TimerPopup->isEnabled(), r.runsWhileBusy);
        // Stopped by hand, or the next row would find the timer still enabled from this one.
        w.TimerPopup->setEnabled(false);
    }
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainViewFrmDeferredTest, SaveCopyWithoutAnImageSaysSoAndStartsNothing)
{
    // The fixture leaves CurrentImageFile empty, so the command stops at its first check and the
    // timer stays off.
    driver().answer(vbOK);
    window().mnuSaveCopy_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).text,
              QStringLiteral("An image has not been opened yet, nothing to copy..."));
    EXPECT_FALSE(window().TimerPopup->isEnabled());
}

TEST_F(MainViewFrmDeferredTest, FloppyCommandsWantADiskAndMostWantAFileOnIt)
{
    MainViewFrm &w = window();
    // No disk: the question comes again while it is missing; Cancel ends the command.
    ASSERT_TRUE(QDir(hostA()).removeRecursively());
    // OK makes the command look for the disk again. It is still missing, so the same question
    // returns and takes the second answer, Cancel.
    driver().answer(vbOK);
    driver().answer(vbCancel);
    w.mnuCopyFromFloppy_Click();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(
        driver().shown().at(0).text,
        QStringLiteral(
            "Insert a disk into floppy drive A:\\ and then press the OK button to continue."));
    EXPECT_EQ(driver().shown().at(1).text, driver().shown().at(0).text);
    EXPECT_FALSE(w.TimerPopup->isEnabled());
    EXPECT_EQ(mousePointer(), vbDefault);

    // An empty disk.
    ASSERT_TRUE(QDir().mkpath(hostA()));
    // Copying to the floppy is the one command here that writes to the disk it asks for, so an
    // empty disk suits it; the others read or delete what is on it.
    const struct
    {
        Command command;
        const char *refusal; // empty: the empty disk is taken
    } rows[] = {
        {&MainViewFrm::mnuCopyFromFloppy_Click, "There are no files on the floppy disk to copy."},
        {&MainViewFrm::mnuDiskcopyFloppy_Click, "There are no files on the floppy disk to copy."},
        {&MainViewFrm::mnuDelImgOnFloppy_Click, "There are no files on the floppy disk to delete."},
        {&MainViewFrm::mnuCopyImgToFloppy_Click, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.refusal);
        const qsizetype before = driver().shown().size();
        // Only a refusal opens a message box during the command itself, so an answer is queued for
        // those rows alone.
        if (*row.refusal)
            driver().answer(vbOK);
        (w.*row.command)();
        if (*row.refusal) {
            ASSERT_EQ(driver().shown().size(), before + 1);
            EXPECT_EQ(driver().shown().at(before).text,
                      QString::fromLatin1(row.refusal) +
                          QStringLiteral("\r\n\r\nInsert another disk and then try again..."));
            EXPECT_FALSE(w.TimerPopup->isEnabled());
        } else {
            EXPECT_EQ(MainModule::PopupCode, MainViewFrm::PopupCopyToFloppy);
            driver().closeWindow();
            tick();
            ASSERT_EQ(driver().shown().size(), before + 1);
            EXPECT_EQ(driver().shown().at(before).name, QStringLiteral("frmPutOnFloppy"));
        }
        EXPECT_EQ(mousePointer(), vbDefault);
    }
}

TEST_F(MainViewFrmDeferredTest, WithoutTheFloppyDriveInTheMapEachFloppyCommandSaysHowToAddIt)
{
    LaunchRecorder recorder;
    MainViewFrm &w = window();
    // The commands are reached by their shortcuts, and Qt delivers these only to a shown, active
    // window.
    w.show();
    QApplication::setActiveWindow(&w);
    using Press = std::function<void()>;
    // Returns the key press as a function to be called later. The key and modifiers are captured
    // by value because they are parameters of this lambda and end with it, while the window
    // outlives the whole table.
    const auto key = [&w](Qt::Key k, Qt::KeyboardModifiers m = Qt::ControlModifier) -> Press {
        return [&w, k, m] { QTest::keyClick(&w, k, m); };
    };
    const struct
    {
        const char *command;
        Press press;
    } commands[] = {
        {"Images From Floppy", key(Qt::Key_F)},
        {"Images To Floppy", key(Qt::Key_T)},
        {"From Floppy To Floppy", key(Qt::Key_O)},
        {"Images On Floppy", key(Qt::Key_Insert)},
        {"Floppy Disk", key(Qt::Key_F8)},
    };
    // The drive the commands use is missing from the map: C: and D: alone, as by default, or
    // A: alone while they are set to use B:.
    const struct
    {
        QString map;
        QString floppy;
    } machines[] = {
        {QStringLiteral("C=%1:fixed;D=%2:fixed").arg(hostC(), base()), QStringLiteral("A:\\")},
        {QStringLiteral("A=%1:removable;C=%2:fixed").arg(hostA(), hostC()), QStringLiteral("B:\\")},
    };
    for (const auto &machine : machines) {
        // The variable is set before reinitialise(), which makes the program read its drive map
        // again; in the other order the former map would still hold.
        qputenv("PICTAVO_DRIVES", machine.map.toLocal8Bit());
        reinitialise();
        MainModule::DefaultFloppy = machine.floppy;
        // Cuts "A:\" down to "A:", the form in which the message names the drive.
        const QString drive = machine.floppy.left(2);
        for (const auto &command : commands) {
            SCOPED_TRACE(std::string(command.command) + " on " + machine.floppy.toStdString());
            const qsizetype before = driver().shown().size();
            driver().answer(vbOK);
            command.press();
            ASSERT_EQ(driver().shown().size(), before + 1);
            const forms::ShownWindow &box = driver().shown().last();
            // Takes the part before the first blank line, which is the reason; the advice that
            // follows is examined separately below.
            EXPECT_EQ(box.text.section(QStringLiteral("\r\n\r\n"), 0, 0),
                      QStringLiteral("There is no floppy drive ") + drive +
                          QStringLiteral(" on this computer: the drive map has no such drive."));
            EXPECT_EQ(box.icon, vbInformation);
            EXPECT_EQ(box.title, QStringLiteral("Pictavo"));
            // The map it offers is today's with the floppy drive added as a removable drive.
            const qsizetype from = box.text.indexOf(QStringLiteral("PICTAVO_DRIVES='"));
            // indexOf gives -1 when the setting is not in the message, and the positions worked
            // out from it would then be meaningless.
            ASSERT_GE(from, 0);
            // Steps over the 16 characters of the name, the equals sign and the opening quote, so
            // the text from here to the next quote is the bare map.
            const qsizetype start = from + qsizetype(qstrlen("PICTAVO_DRIVES='"));
            // Reading the offered map with the program's own parser shows that a user could put it
            // to use as it stands.
            const QList<platform::Drive> offered = platform::drives::parse(
                box.text.mid(start, box.text.indexOf(u'\'', start) - start));
            const QList<platform::Drive> now = platform::drives::parse(machine.map);
            // Exactly one drive more: from C: and D: the offer becomes three drives, with A: as
            // the new one.
            ASSERT_EQ(offered.size(), now.size() + 1);
            const platform::Drive *added = nullptr;
            for (const platform::Drive &d : offered) {
                if (d.letter == drive.at(0))
                    added = &d;
            }
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->type, win::DRIVE_REMOVABLE);
            // The drives already there must come through with the same letter, folder and type;
            // for the second machine A: stays as it is and B: joins it.
            for (const platform::Drive &d : now)
                EXPECT_TRUE(std::any_of(offered.begin(), offered.end(), [&d](const auto &o) {
                    return o.letter == d.letter && o.hostRoot == d.hostRoot && o.type == d.type;
                }));
            // Nothing asks for a disk, opens or starts.
            EXPECT_FALSE(w.TimerPopup->isEnabled());
            EXPECT_TRUE(recorder.starts().isEmpty());
            EXPECT_EQ(mousePointer(), vbDefault);
        }
    }
}

TEST_F(MainViewFrmDeferredTest, AnUnknownCodeOpensNothingAndPutsTheWindowBack)
{
    MainViewFrm &w = window();
    setMousePointer(vbHourglass);
    // One above 11, the highest code that a command stores, so no dialog belongs to it. The
    // hourglass and the timer are set by hand, as a command would leave them.
    MainModule::PopupCode = 12;
    w.TimerPopup->setEnabled(true);
    tick();
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(mousePointer(), vbDefault);
}

TEST_F(MainViewFrmDeferredTest, MoveRefusesItsOwnFolderAndAnExistingFile)
{
    const QString path = picture(QStringLiteral("beach.bmp"));
    makeFile(QStringLiteral("c/Other/beach.bmp"), "other");
    MainModule::CurrentImageFile = path;
    MainViewFrm &w = window();
    // The second row differs from the image's own folder only in case, so the folders must be
    // compared without regard to it. In the third a file of that name is already in place.
    const struct
    {
        const char *folder;
        const char *message; // empty: cancelled, nothing said
    } rows[] = {
        {"", ""},
        {"c:\\PICTURES\\", "The new file location is the same as the current one, unable to move "
                           "file..."},
        {"C:\\Other\\", "The path and filename that was specified already exists, unable to move "
                        "file..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.folder);
        const qsizetype before = driver().shown().size();
        w.mnuMoveCurrentImg_Click();
        // Queued after the command and before tick(), when the move dialog is due to open.
        chooseFolder(QString::fromLatin1(row.folder));
        if (*row.message)
            driver().answer(vbOK);
        tick();
        if (*row.message) {
            // Two windows are expected: the move dialog at index before, and the message right
            // after it.
            ASSERT_EQ(driver().shown().size(), before + 2);
            EXPECT_EQ(driver().shown().at(before + 1).text, QString::fromLatin1(row.message));
            EXPECT_EQ(driver().shown().at(before + 1).title,
                      QStringLiteral("Pictavo - [Move Current Image]"));
        }
        EXPECT_EQ(MainModule::CurrentImageFile, path);
        // The existing file holds the text "other", so a move that wrote over it would show here.
        EXPECT_EQ(readFile(hostC() + QStringLiteral("/Other/beach.bmp")), "other");
        EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/Pictures/beach.bmp")));
    }
}

TEST_F(MainViewFrmDeferredTest, MoveTakesTheImageAndItsPlaceInTheLists)
{
    // The first pass moves the file directly; the second forces the move to copy and then delete,
    // as between two file systems. The outcome must be the same.
    for (const bool acrossFileSystems : {false, true}) {
        SCOPED_TRACE(acrossFileSystems);
        platform::files::setCopyEveryMove(acrossFileSystems);
        // The first pass leaves beach.bmp in this folder, and the second would be refused because
        // of it if the folder were not emptied.
        QDir(hostC() + QStringLiteral("/Other")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Other")));
        const QString path = picture(QStringLiteral("beach.bmp"));
        const QString newPath = QStringLiteral("C:\\Other\\beach.bmp");
        MainModule::OpenChosenImageFile(path);
        MainModule::FavoriteFiles.fill(QString());
        // The path in small letters comes first and is the entry that must change; the exact one
        // in slot 5 must stay, as only the first match is replaced.
        MainModule::FavoriteFiles[3] = path.toLower();
        MainModule::FavoriteFiles[5] = path;

        MainViewFrm &w = window();
        w.mnuMoveCurrentImg_Click();
        chooseFolder(QStringLiteral("C:\\Other\\"));
        tick();

        EXPECT_FALSE(QFileInfo::exists(hostC() + QStringLiteral("/Pictures/beach.bmp")));
        EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/Other/beach.bmp")));
        EXPECT_EQ(MainModule::CurrentImageFile, newPath);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Pictavo - [C:\\Other\\beach.bmp]"));
        EXPECT_EQ(panel(2), QStringLiteral("beach.bmp"));
        EXPECT_EQ(MainModule::RecentFiles[1], newPath);
        EXPECT_TRUE(MainModule::RecentFiles[2].isEmpty());
        EXPECT_EQ(MainModule::FavoriteFiles[3], newPath);
        EXPECT_EQ(MainModule::FavoriteFiles[5], path);
        EXPECT_EQ(mousePointer(), vbDefault);
        // Otherwise the new path from the first pass would still be listed in the second, and
        // RecentFiles[2] would no longer be empty.
        MainModule::RecentFiles.fill(QString());
    }
}

TEST_F(MainViewFrmDeferredTest, AMoveWhoseSourceCannotBeDeletedSaysSoAndLeavesOneCopy)
{
    // Forces the move to copy first and delete afterwards, so that the delete can fail once the
    // copy has been made.
    platform::files::setCopyEveryMove(true);
    const QString path = picture(QStringLiteral("beach.bmp"));
    ASSERT_TRUE(QDir().mkpath(hostC() + QStringLiteral("/Other")));
    MainModule::CurrentImageFile = path;
    const QByteArray pictures = QFile::encodeName(hostC() + QStringLiteral("/Pictures"));
    // Deleting a file needs write permission on its folder. Mode 0555 takes that away but still
    // lets the picture be read and copied.
    ASSERT_EQ(::chmod(pictures.constData(), 0555), 0);
    // The superuser is not held back by permission bits, so this ability has to be dropped or the
    // delete would succeed.
    NoPermissionOverride noOverride;
    if (!noOverride.active()) {
        ::chmod(pictures.constData(), 0755);
        // The folder is made writable again before skipping, so that the files in it can still be
        // cleaned up.
        GTEST_SKIP() << "the superuser's permission override cannot be dropped here";
    }

    window().mnuMoveCurrentImg_Click();
    chooseFolder(QStringLiteral("C:\\Other\\"));
    driver().answer(vbOK);
    tick();
    ::chmod(pictures.constData(), 0755);

    // The folder's mode has been put back before this first ASSERT, which could leave the test
    // early and the folder read-only.
    ASSERT_EQ(driver().shown().size(), 2);
    const ShownWindow &box = driver().shown().at(1);
    EXPECT_TRUE(box.text.startsWith(
        QStringLiteral("Unable to move current file to:\r\n\r\nC:\\Other\\beach.bmp\r\n\r\nThe "
                       "image could not be deleted from its folder")))
        << box.text.toStdString();
    EXPECT_EQ(box.icon, vbCritical);
    EXPECT_TRUE(QFileInfo::exists(hostC() + QStringLiteral("/Pictures/beach.bmp")));
    // The copy already made must be taken back when the source cannot be deleted, so that the
    // picture exists once, at the path that is still the current one.
    EXPECT_TRUE(QDir(hostC() + QStringLiteral("/Other")).isEmpty());
    EXPECT_EQ(MainModule::CurrentImageFile, path);
}
