/*
 * Drives the main window's menu items and key handler and checks which message box or dialog each
 * one brings up. Answers and window closings are queued on driver() before a command runs, because
 * the box or dialog opens and ends inside that call; afterwards driver().shown() lists what
 * appeared, oldest first. The program's state lives in MainModule, in the current folder and in
 * the global mouse pointer, so the tests set these before a command and check them after it. The
 * pointer must be normal again before the next command, since a busy one turns a command away.
 */
#include "MainWindowTest.h"

#include "Keys.h"
#include "MainModuleDialogState.h"
#include "MainModuleOpen.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "RuntimeFiles.h"
#include "Timer.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>

using namespace forms;

using MainViewFrmDialogsTest = MainWindowTest;

namespace {

// Searches the top-level menus in turn and returns the first match, or nullptr when no menu has
// the name or the match is not a forms::MenuItem. Each entry of the menu bar must own a menu, as
// it is dereferenced without a check.
forms::MenuItem *menuItem(const MainViewFrm &window, const char *name)
{
    for (QAction *top : window.menuBar()->actions()) {
        if (QAction *found = forms::findMenuItem(*top->menu(), QString::fromLatin1(name)))
            return qobject_cast<forms::MenuItem *>(found);
    }
    return nullptr;
}

} // namespace

TEST_F(MainViewFrmDialogsTest, DescriptionOptionsWorkInTheImagesFolderOrSayWhyNot)
{
    MainViewFrm &w = window();
    // No image: the dialog opens on the current folder, which stays.
    ASSERT_FALSE(rt::ChDir(QStringLiteral("C:\\Pictavo")).failed());
    driver().closeWindow();
    w.mnuDescOptions_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("frmAdvDescription"));
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictavo"));

    MainModule::CurrentImageFile = picture(QStringLiteral("beach.bmp"));
    // Starts from a value other than 0, so the 0 expected below proves that the command resets it.
    MainModule::FileInfoCaller = 2;
    driver().closeWindow();
    w.mnuDescOptions_Click();
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Pictures"));
    EXPECT_EQ(MainModule::FileTitleTemp, QStringLiteral("beach.bmp"));
    EXPECT_EQ(MainModule::FileInfoCaller, 0);

    // The image's folder has gone: the message, and the dialog all the same.
    MainModule::CurrentImageFile = QStringLiteral("C:\\Gone\\beach.bmp");
    // Two windows come up inside one click, so two replies are queued in the order they are
    // needed: OK for the message, then the close for the dialog.
    driver().answer(vbOK);
    driver().closeWindow();
    w.mnuDescOptions_Click();
    // Two windows from the earlier clicks plus two from this one: the message is at index 2 and
    // the dialog at index 3.
    ASSERT_EQ(driver().shown().size(), 4);
    EXPECT_TRUE(driver().shown().at(2).text.startsWith(
        QStringLiteral("Unable to edit descriptions in the current image directory.\r\n\r\n")));
    EXPECT_EQ(driver().shown().at(2).icon, vbExclamation);
    EXPECT_EQ(driver().shown().at(3).name, QStringLiteral("frmAdvDescription"));
    EXPECT_EQ(mousePointer(), vbDefault);

    // With a busy pointer the command returns without opening anything, so no reply is queued and
    // the count stays at 4.
    setMousePointer(vbHourglass);
    w.mnuDescOptions_Click();
    EXPECT_EQ(driver().shown().size(), 4);
}

TEST_F(MainViewFrmDialogsTest, MenuItemsReachTheirCommands)
{
    // With no image, no favourites and no shows each command gives its own first message.
    const struct
    {
        const char *item;
        // The start of the expected text; an empty string means that the command shows nothing at
        // all.
        const char *message;
    } rows[] = {
        {"mnuClear", ""},
        {"mnuReloadImage", ""},
        {"mnuDeleteCurrentImage", "A file has not been opened, nothing to delete..."},
        {"mnuSaveCopy", "An image has not been opened yet, nothing to copy..."},
        {"mnuFavoritesAdd", ""},
        {"mnuFavoritesRemove", "There are no Favorite Files to remove from the list..."},
        {"mnuArrangeList", "There are no favorite files in the list, nothing to arrange..."},
        {"mnuFavoritesClear", "Remove all of the images from your favorite files list?"},
        {"mnuLoadFavoriteShow", "There are no favorite slide shows to load..."},
        {"mnuLoadRecentShow", "There are no recent slide shows to load..."},
        {"mnuViewFavorites", "You don't have any files in your favorites list."},
        {"mnuSaveFavoritesAsShow", "You don't have any files in your favorites list."},
        {"mnuDemo", "Unable to show Pictavo Demo:"},
    };
    MainViewFrm &w = window();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.item);
        forms::MenuItem *item = menuItem(w, row.item);
        ASSERT_NE(item, nullptr);
        // The list grows over the whole test, so each row is measured against the count just
        // before its own click.
        const qsizetype before = driver().shown().size();
        // A reply is queued only where a box is expected. Clearing the favourites is a question,
        // and No leaves the list as it is; the string_view makes this a comparison of text and not
        // of pointers.
        if (*row.message)
            driver().answer(row.item == std::string_view("mnuFavoritesClear") ? vbNo : vbOK);
        Q_EMIT item->Click();
        if (*row.message) {
            ASSERT_EQ(driver().shown().size(), before + 1);
            EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.message)))
                << driver().shown().last().text.toStdString();
        } else {
            EXPECT_EQ(driver().shown().size(), before);
        }
        EXPECT_EQ(mousePointer(), vbDefault);
    }

    // The show management dialogs open, between the normal pointers.
    for (const auto &[item, form] : {std::pair{"mnuFindSlideShow", "FindSlideFrm"},
                                     std::pair{"mnuRenameShow", "frmRenameShow"},
                                     std::pair{"mnuDeleteSlideShow", "DeleteSlideFrm"}}) {
        SCOPED_TRACE(item);
        driver().closeWindow();
        Q_EMIT menuItem(w, item)->Click();
        EXPECT_EQ(driver().shown().last().name, QString::fromLatin1(form));
        EXPECT_EQ(mousePointer(), vbDefault);
    }

    // The folder dialogs open, between the normal pointers.
    MainModule::FavoriteFolder = MainModule::AppPath;
    const std::pair<const char *, const char *> folderDialogs[] = {
        {"mnuFavoriteFolder", "frmFavFolder"},
        {"mnuQuickFolders", "frmQuickFolders"},
        {"mnuDescOptions", "frmAdvDescription"}};
    for (const auto &[item, dialog] : folderDialogs) {
        SCOPED_TRACE(item);
        driver().closeWindow();
        Q_EMIT menuItem(w, item)->Click();
        // The kind tells a real dialog from a message box, which would also be the last entry in
        // the list.
        EXPECT_EQ(driver().shown().last().kind, forms::ShownWindow::Window);
        EXPECT_EQ(driver().shown().last().name, QString::fromLatin1(dialog));
        EXPECT_EQ(mousePointer(), vbDefault);
    }

    // The File Utilities commands start the timer with their code.
    const struct
    {
        const char *item;
        qint16 code;
    } deferred[] = {
        {"mnuFileCopyImages", 1}, {"mnuDeleteImages", 5}, {"mnuDelEmptyFolder", 7},
        {"mnuMoveCurrentImg", 8}, {"mnuMoveImages", 9},   {"mnuRenameImg", 10},
        {"mnuZipFolder", 11},
    };
    for (const auto &row : deferred) {
        SCOPED_TRACE(row.item);
        Q_EMIT menuItem(w, row.item)->Click();
        EXPECT_TRUE(w.TimerPopup->isEnabled());
        EXPECT_EQ(MainModule::PopupCode, row.code);
        // Stopping the timer keeps the deferred command from running and makes the next row's
        // isEnabled() check mean something. The pointer is reset for the same reason: a busy one
        // could turn the next click away.
        w.TimerPopup->setEnabled(false);
        setMousePointer(vbDefault);
    }
}

TEST_F(MainViewFrmDialogsTest, TheFavouriteKeysRunTheirCommands)
{
    const struct
    {
        // Virtual key codes of the digit keys equal their characters, so '1' stands for the key
        // itself, with Shift given apart.
        int key;
        int shift;
        const char *message;
    } rows[] = {
        {'1', vbShiftMask,
         "You don't have any files in your favorites list.\r\n\r\nNothing to view"},
        {'2', vbShiftMask,
         "You don't have any files in your favorites list.\r\n\r\nNothing to save"},
        {VK_BACK, 0, "There are no favorite files in the list, nothing to arrange..."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.message);
        driver().answer(vbOK);
        // The handler takes both values by reference and sets the key to 0 once it has used it, so
        // it gets copies and the table stays constant.
        int key = row.key;
        int shift = row.shift;
        window().Form_KeyDown(key, shift);
        EXPECT_EQ(key, 0);
        // Stops here when no box came up, because last() must not be called on an empty list.
        ASSERT_FALSE(driver().shown().isEmpty());
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromLatin1(row.message)));
    }
}
