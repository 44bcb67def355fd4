/*
 * Checks how the main window's menus, toolbar buttons and status bar follow whether an image is
 * open. The tests change the state through MainModule::SetImageOpenState or SetNoImageState and
 * then read the widgets of the one window that the form registry hands out. The open state is
 * worked out from MainModule::CurrentImageFile, so the file has to be assigned before the call, as
 * openState does.
 */
#include "KitFixture.h"

#include "Forms.h"
#include "MainModule.h"
#include "MainModuleCommandStates.h"
#include "MainModuleRecent.h"
#include "MainModuleSettings.h"
#include "MainViewFrm.h"
#include "MenuArray.h"
#include "StatusBar.h"
#include "Toolbar.h"

#include <QMenu>
#include <QPushButton>

class MainModuleCommandStatesTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        MainModule::AppPath = QStringLiteral("C:\\Pictavo\\");
    }

    static MainViewFrm &window() { return forms::Form<MainViewFrm>::get(); }

    static void openState(const QString &file)
    {
        MainModule::CurrentImageFile = file;
        MainModule::SetImageOpenState();
    }
};

TEST_F(MainModuleCommandStatesTest, NoImageHidesTheEditMenuAndDisablesTheRest)
{
    MainViewFrm &w = window();
    // An image is opened first because the window already loads in the no-image state; without
    // this step the checks below would pass even if SetNoImageState did nothing.
    openState(QStringLiteral("C:\\a.bmp"));
    MainModule::SetNoImageState();

    EXPECT_FALSE(w.mnuEdit->menuAction()->isVisible());
    EXPECT_TRUE(w.CmdFullScreen->isHidden());
    for (QAction *item :
         {static_cast<QAction *>(w.mnuSaveCopy), static_cast<QAction *>(w.mnuFullScreen),
          static_cast<QAction *>(w.mnuBrowseLast), static_cast<QAction *>(w.mnuPrintImage),
          static_cast<QAction *>(w.mnuZipCurImage)}) {
        SCOPED_TRACE(item->objectName().toStdString());
        // These entries stay on show but greyed, unlike the Edit menu, which goes away as a whole.
        EXPECT_TRUE(item->isVisible());
        EXPECT_FALSE(item->isEnabled());
    }
    EXPECT_FALSE(w.Toolbar1->button("Paste").enabled());
    EXPECT_FALSE(w.Toolbar1->button("Description").buttonMenu("bmImgInfo").enabled());
    EXPECT_FALSE(w.Toolbar2->button("tFirst").enabled());
    EXPECT_EQ(w.StatusBar1->panel(3).text(), QStringLiteral("Version 3.1"));
    EXPECT_EQ(w.StatusBar1->panel(3).toolTipText(), QStringLiteral("Version 3.1"));
    EXPECT_EQ(w.StatusBar1->panel(4).text(), QStringLiteral("(No File)"));
}

TEST_F(MainModuleCommandStatesTest, TheWindowLoadsWithoutAnImage)
{
    MainViewFrm &w = window();
    EXPECT_FALSE(w.mnuEdit->menuAction()->isVisible());
    EXPECT_FALSE(w.mnuExportJPG->isEnabled());
    EXPECT_EQ(w.StatusBar1->panel(4).text(), QStringLiteral("(No File)"));
}

TEST_F(MainModuleCommandStatesTest, OpenStateEnablesTheImageCommandsAndResetsUndo)
{
    MainViewFrm &w = window();
    // Undo starts enabled and with a caption of its own, so the checks below pass only if opening
    // an image resets both.
    w.mnuUndo->setEnabled(true);
    w.mnuUndo->setCaption(QStringLiteral("&Undo Rotate"));
    openState(QStringLiteral("C:\\a.bmp"));

    EXPECT_TRUE(w.mnuEdit->menuAction()->isVisible());
    EXPECT_FALSE(w.CmdFullScreen->isHidden());
    EXPECT_FALSE(w.mnuUndo->isEnabled());
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("Can't Undo"));
    EXPECT_TRUE(w.mnuDeleteCurrentImage->isEnabled());
    EXPECT_TRUE(w.mnuBrowseFirst->isEnabled());
    EXPECT_TRUE(w.Toolbar1->button("Paste").enabled());
    EXPECT_TRUE(w.Toolbar2->button("COP").enabled());
    EXPECT_TRUE(w.Toolbar1->button("Description").buttonMenu("bmImgInfo").enabled());
}

TEST_F(MainModuleCommandStatesTest, NoImageLeavesUndoAsItWas)
{
    MainViewFrm &w = window();
    w.mnuUndo->setEnabled(true);
    w.mnuUndo->setCaption(QStringLiteral("&Undo Rotate"));
    MainModule::SetNoImageState();
    EXPECT_TRUE(w.mnuUndo->isEnabled());
    EXPECT_EQ(w.mnuUndo->caption(), QStringLiteral("&Undo Rotate"));
}

TEST_F(MainModuleCommandStatesTest, OnlyAGifFileEnablesTheAnimatedGifEntries)
{
    MainViewFrm &w = window();
    // The extension must match whole and in any case: "A.GiF" counts, while "a.gifx" does not
    // although it starts with ".gif".
    const struct
    {
        const char *file;
        bool gif;
    } cases[] = {{"C:\\a.gif", true},
                 {"C:\\A.GiF", true},
                 {"C:\\a.gifx", false},
                 {"C:\\noextension", false},
                 {"C:\\a.jpg", false}};
    // The GIF rows run first, so the later rows also show the entries being switched off again.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        openState(QString::fromUtf8(c.file));
        EXPECT_EQ(w.mnuAnimatedGIF->isEnabled(), c.gif);
        EXPECT_EQ(w.Toolbar1->button("Fullscreen").buttonMenu("bmViewGif").enabled(), c.gif);
    }
}

TEST_F(MainModuleCommandStatesTest, ZipEntriesFollowTheZipProgramEntry)
{
    MainViewFrm &w = window();
    w.mnuZipStartProgram->setEnabled(false);
    openState(QStringLiteral("C:\\a.bmp"));
    EXPECT_FALSE(w.mnuZipCurImage->isEnabled());
    EXPECT_FALSE(w.mnuZipImgFolder->isEnabled());

    // Changing this entry does not by itself update the other two here; the state is set again so
    // that they take over the new value.
    w.mnuZipStartProgram->setEnabled(true);
    openState(QStringLiteral("C:\\a.bmp"));
    EXPECT_TRUE(w.mnuZipCurImage->isEnabled());
    EXPECT_TRUE(w.mnuZipImgFolder->isEnabled());
}
