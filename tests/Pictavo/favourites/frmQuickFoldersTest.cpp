/*
 * Checks the dialog that edits the twelve quick folders, each a name with a path, and the browse
 * dialog it opens for a single slot. Edits stay in the dialog's widgets until OK copies them to
 * MainModule and the settings file; Cancel and Escape drop them. The browse dialog works on those
 * widgets too, so it sees names and paths that are not yet stored. Where dialogs are nested, the
 * handler for the inner one is queued inside the outer handler, just before the click that opens
 * it.
 */
#include "KitFixture.h"

#include "Controls.h"
#include "DirListBox.h"
#include "Forms.h"
#include "Keys.h"
#include "MainModule.h"
#include "MainModuleSettings.h"
#include "MenuArray.h"
#include "ModuleINI.h"
#include "ModuleIOSettings.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "PopupMenu.h"
#include "QuickFolderPopup.h"
#include "TabControl.h"
#include "frmBrowseQuick.h"
#include "frmQuickFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

class frmQuickFoldersTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Cats and Dogs exist on disk, so their paths pass as valid folders, in contrast to the
        // C:\Gone paths used below.
        QDir().mkpath(hostC() + QStringLiteral("/Cats"));
        QDir().mkpath(hostC() + QStringLiteral("/Dogs"));
    }

    // Fills a slot's widgets directly and leaves MainModule untouched, as typing would. Slots are
    // numbered from 1 to 12, and the arrays are indexed with the same number, without subtracting
    // one.
    static void setSlot(frmQuickFolders &dialog, int slot, const QString &name, const QString &path)
    {
        dialog.txtName[std::size_t(slot)]->setText(name);
        dialog.lblPath[std::size_t(slot)]->setText(path);
    }

    // Reads one key back from the settings file and then clears the cache, so a value that was set
    // in memory but not saved is not found.
    QString stored(const QString &key)
    {
        ModuleINI::LoadIniFile(ModuleIO::settingsFilePath());
        const QString value = ModuleINI::GetIniValue(QStringLiteral("Viewer"), key);
        ModuleINI::ClearIniCache();
        return value;
    }
};

TEST_F(frmQuickFoldersTest, OpensOnTheStoredQuickFoldersOnTheFirstPage)
{
    MainModule::QuickFolderName[2] = QString(50, u'n');
    MainModule::QuickFolderPath[2] = QStringLiteral("C:\\Cats\\");
    frmQuickFolders &dialog = forms::Form<frmQuickFolders>::get();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Quick Folders"));
    EXPECT_EQ(dialog.SSTab1->tab(), 0);
    // Names are limited to 40 characters, so the stored name of 50 is cut when the dialog loads
    // it.
    EXPECT_EQ(dialog.txtName[2]->text(), QString(40, u'n'));
    EXPECT_EQ(dialog.lblPath[2]->text(), QStringLiteral("C:\\Cats\\"));
    EXPECT_TRUE(dialog.txtName[1]->text().isEmpty());
    EXPECT_EQ(dialog.CmdBrowse[12]->toolTip(),
              QStringLiteral("Click here to select quick folder 12."));
    EXPECT_TRUE(dialog.CmdOK->isDefault());
}

TEST_F(frmQuickFoldersTest, TypingADoubleQuoteOrAFortyFirstCharacterDoesNothing)
{
    frmQuickFolders &dialog = forms::Form<frmQuickFolders>::get();
    // The dialog must be visible for the name box to take the focus.
    dialog.show();
    QLineEdit &name = *dialog.txtName[1];
    name.setFocus();
    for (const QChar c : QStringLiteral("a\"b")) {
        // Each event carries its character as text, which is what a line edit inserts. The quote
        // is dropped and typing goes on after it, so a, quote, b leaves ab.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&name, &press);
    }
    EXPECT_EQ(name.text(), QStringLiteral("ab"));
    name.setText(QString(40, u'x'));
    // The box already holds 40 characters, so this would be the 41st and is ignored.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"));
    QCoreApplication::sendEvent(&name, &press);
    EXPECT_EQ(name.text(), QString(40, u'x'));
}

TEST_F(frmQuickFoldersTest, OkReportsTheFirstNameWithoutAFolderThenSavesWithDefaultNames)
{
    // 3 + 46 + 1 = 50 characters, longer than the 40 allowed for a name, so the default name taken
    // from this path has to be cut.
    const QString longPath = QStringLiteral("C:\\") + QString(46, u'p') + u'\\';
    driver().work<frmQuickFolders>([&](frmQuickFolders &dialog) {
        setSlot(dialog, 3, QStringLiteral("Three"), QString());
        // Two spaces count as a name, so slot 7 is reported as well. The first OK stops at slot 3,
        // and slot 7 has its turn once slot 3 has a folder.
        setSlot(dialog, 7, QStringLiteral("  "), QString());
        driver().answer(forms::vbOK);
        dialog.CmdOK->click();
        setSlot(dialog, 3, QStringLiteral("Three"), QStringLiteral("C:\\Cats\\"));
        driver().answer(forms::vbOK);
        dialog.CmdOK->click();
        // Clearing slot 7 removes its blank name, so nothing is left to hold OK back.
        dialog.CmdClear_Click(7);
        // A path without a name is accepted: OK uses the first 40 characters of the path as the
        // name.
        setSlot(dialog, 9, QString(), longPath);
        dialog.CmdOK->click();
    });
    forms::Form<frmQuickFolders>::showModal();

    // The dialog and two reports; the third OK closes the dialog without a message.
    ASSERT_EQ(driver().shown().size(), 3);
    EXPECT_EQ(driver().shown().at(1).text,
              QStringLiteral("A shortcut name for \"Quick Folder 3\" was entered but a directory "
                             "was not selected.\r\n\r\nPress the Browse button to select a "
                             "folder and then try again..."));
    EXPECT_TRUE(driver().shown().at(2).text.contains(u"\"Quick Folder 7\""));
    EXPECT_EQ(MainModule::QuickFolderName[3], QStringLiteral("Three"));
    EXPECT_EQ(MainModule::QuickFolderPath[3], QStringLiteral("C:\\Cats\\"));
    EXPECT_EQ(MainModule::QuickFolderName[9], longPath.left(40));
    EXPECT_EQ(MainModule::QuickFolderPath[9], longPath);
    EXPECT_EQ(stored(QStringLiteral("QuickFolder3")), QStringLiteral("Three"));
    // The limit applies to the name alone; the path is saved with all its 50 characters.
    EXPECT_EQ(stored(QStringLiteral("QuickFolderPath9")), longPath);
    EXPECT_FALSE(forms::Form<frmQuickFolders>::isLoaded());
}

TEST_F(frmQuickFoldersTest, EscapeCancelsAndKeepsEverything)
{
    MainModule::QuickFolderName[1] = QStringLiteral("Cats");
    MainModule::QuickFolderPath[1] = QStringLiteral("C:\\Cats\\");
    driver().work<frmQuickFolders>([](frmQuickFolders &dialog) {
        // Empties the widgets, not MainModule, so Escape can still drop the change.
        dialog.CmdClearAll->click();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&dialog, &escape);
    });
    forms::Form<frmQuickFolders>::showModal();
    // Just the dialog itself was shown, so neither Clear All nor Escape asked anything.
    EXPECT_EQ(driver().shown().size(), 1); // no Verify All message
    EXPECT_FALSE(forms::Form<frmQuickFolders>::isLoaded());
    EXPECT_EQ(MainModule::QuickFolderName[1], QStringLiteral("Cats"));
    // The names were set in memory only, so an empty key shows that nothing was saved.
    EXPECT_TRUE(stored(QStringLiteral("QuickFolder1")).isEmpty());
}

TEST_F(frmQuickFoldersTest, VerifyAllEmptiesMissingFoldersButKeepsAnEmptyRemovableDrive)
{
    // The message has a form of its own for none, one, several and all twelve paths missing.
    const struct
    {
        int missing;
        const char *message;
    } rows[] = {
        {0, "All of the specified paths still exist, no problems were found..."},
        {1, "One path was specified that no longer exists, it has been removed from your Quick "
            "Folders list..."},
        {3, "3 paths were specified that no longer exist, they have been removed from your "
            "Quick Folders list..."},
        {12, "All 12 paths that were specified no longer exist, your Quick Folders list has "
             "been cleared..."},
    };
    // No disk in the removable drive A:.
    QDir(hostA()).removeRecursively();
    for (const auto &row : rows) {
        frmQuickFolders &dialog = forms::Form<frmQuickFolders>::get();
        for (int slot = 1; slot <= 12; ++slot) {
            const bool gone = slot <= row.missing;
            setSlot(dialog, slot, QStringLiteral("n%1").arg(slot),
                    gone ? QStringLiteral("C:\\Gone%1\\").arg(slot) : QStringLiteral("C:\\Cats\\"));
        }
        if (row.missing < 12) // A: is removable and holds no disk
            setSlot(dialog, 12, QStringLiteral("Floppy"), QStringLiteral("A:\\Photos\\"));
        driver().answer(forms::vbOK);
        dialog.CmdVerify->click();
        EXPECT_EQ(driver().shown().last().text, QString::fromLatin1(row.message));
        for (int slot = 1; slot <= 12; ++slot)
            EXPECT_EQ(dialog.lblPath[std::size_t(slot)]->text().isEmpty(), slot <= row.missing)
                << row.missing << " " << slot;
        // The name goes together with its path; a name left alone would make OK refuse.
        EXPECT_TRUE(dialog.txtName[1]->text().isEmpty() == (row.missing > 0));
        // Unloading gives the next row a new dialog. Its slots start out empty, because OK was not
        // clicked and nothing reached MainModule.
        forms::Form<frmQuickFolders>::unload();
    }

    frmQuickFolders &empty = forms::Form<frmQuickFolders>::get();
    // A name without a path does not count as something to verify.
    setSlot(empty, 4, QStringLiteral("name only"), QString());
    driver().answer(forms::vbOK);
    empty.CmdVerify->click();
    EXPECT_EQ(driver().shown().last().text,
              QStringLiteral("There is nothing to verify, no Quick Folders have been "
                             "specified..."));
}

TEST_F(frmQuickFoldersTest, AFailedSaveIsReported)
{
    // A folder with the name of the settings file makes the save fail.
    ASSERT_TRUE(QDir().mkpath(hostApp() + QStringLiteral("/PICTAVO.INI")));
    driver().work<frmQuickFolders>([](frmQuickFolders &dialog) {
        setSlot(dialog, 1, QStringLiteral("Cats"), QStringLiteral("C:\\Cats\\"));
        dialog.CmdOK->click();
    });
    // Queued outside the handler, but still before showModal(), which returns after the report has
    // been answered.
    driver().answer(forms::vbOK);
    forms::Form<frmQuickFolders>::showModal();
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_TRUE(driver().shown().at(1).text.startsWith(
        QStringLiteral("Unable to save your Quick Folders in the settings file:")));
    // MainModule is updated even though the save failed, so the new folder remains in use while
    // the program runs.
    EXPECT_EQ(MainModule::QuickFolderName[1], QStringLiteral("Cats"));
}

TEST_F(frmQuickFoldersTest, BrowseWritesTheFolderIntoTheSlotOnlyOnOk)
{
    MainModule::QuickFolderName[5] = QStringLiteral("Cats");
    MainModule::QuickFolderPath[5] = QStringLiteral("C:\\Cats\\");
    driver().work<frmQuickFolders>([this](frmQuickFolders &dialog) {
        // This handler must be queued before Browse is clicked, because the click returns only
        // after the browse dialog has closed.
        driver().work<frmBrowseQuick>([](frmBrowseQuick &browse) {
            EXPECT_EQ(browse.windowTitle(), QStringLiteral("Select Quick Folder 2"));
            browse.Dir1->setPath(QStringLiteral("c:\\dogs"));
            browse.CmdCancel->click();
        });
        dialog.CmdBrowse[2]->click();
        EXPECT_TRUE(dialog.lblPath[2]->text().isEmpty());

        driver().work<frmBrowseQuick>([](frmBrowseQuick &browse) {
            // The slot's folder as the dialog shows it.
            EXPECT_EQ(browse.Dir1->path(), QStringLiteral("C:\\Cats"));
            browse.Dir1->setPath(QStringLiteral("c:\\Dogs"));
            browse.CmdOK->click();
        });
        dialog.CmdBrowse[5]->click();
        // The drive letter becomes a capital and a closing backslash is added: c:\Dogs turns into
        // C:\Dogs\.
        EXPECT_EQ(dialog.lblPath[5]->text(), QStringLiteral("C:\\Dogs\\"));
        // Browsing replaces the path but keeps a name that is already there. Slot 8 below has no
        // name, so it gets the path as its name.
        EXPECT_EQ(dialog.txtName[5]->text(), QStringLiteral("Cats"));

        driver().work<frmBrowseQuick>([](frmBrowseQuick &browse) {
            browse.Dir1->setPath(QStringLiteral("c:\\Dogs"));
            browse.CmdOK->click();
        });
        dialog.CmdBrowse[8]->click();
        EXPECT_EQ(dialog.txtName[8]->text(), QStringLiteral("C:\\Dogs\\"));
        dialog.CmdCancel->click();
    });
    forms::Form<frmQuickFolders>::showModal();
    // The new path was written to the widgets alone, so Cancel in the outer dialog leaves the
    // stored folder as it was.
    EXPECT_EQ(MainModule::QuickFolderPath[5], QStringLiteral("C:\\Cats\\"));
}

TEST_F(frmQuickFoldersTest, TheBrowsePopupListsTheNamesBeingTyped)
{
    driver().work<frmQuickFolders>([this](frmQuickFolders &dialog) {
        // The name Typed exists only in the text box, so finding it in the popup shows that the
        // menu is filled from the dialog and not from MainModule.
        setSlot(dialog, 5, QStringLiteral("Typed"), QStringLiteral("C:\\Gone\\"));
        driver().work<frmBrowseQuick>([this](frmBrowseQuick &browse) {
            // Third level of nesting: the menu opens from the browse dialog, which opens from the
            // quick folders dialog, and each handler is queued before its window appears.
            driver().work<QMenu>([&browse](QMenu &menu) {
                EXPECT_EQ(browse.QuickFolderPopup->mnuFolder[5]->caption(),
                          QStringLiteral("Typed"));
                EXPECT_TRUE(forms::choose(menu, QStringLiteral("mnuFolder5")));
            });
            driver().answer(forms::vbOK);
            browse.QuickFolderPopup->MouseDown(forms::vbRightButton);
            browse.CmdCancel->click();
        });
        dialog.CmdBrowse[1]->click();
        dialog.CmdCancel->click();
    });
    forms::Form<frmQuickFolders>::showModal();
    // The message is looked for among all the recorded windows, so the check does not depend on
    // how many dialogs and menus came before it.
    bool reported = false;
    for (const forms::ShownWindow &shown : driver().shown())
        reported = reported || shown.text.startsWith(
                                   QStringLiteral("Unable to change directory to Quick Path 5."));
    EXPECT_TRUE(reported);
}
