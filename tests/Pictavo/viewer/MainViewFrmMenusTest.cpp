/*
 * Checks the main window's menus and toolbars on the real window: actions are found by object name
 * and compared with the expected captions and shortcuts, or set off by key presses, handler calls
 * and emitted signals. Windows that open on the way are handled by driver(), whose reactions are
 * queued before the step that needs them and whose shown() list keeps them in order of appearance.
 * The settings in MainModule are shared state, so a test that depends on one sets it before it
 * asks for the window.
 */
#include "MainWindowTest.h"

#include "LaunchRecorder.h"
#include "MenuArray.h"
#include "ModuleHelp.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "Toolbar.h"
#include "frmQuickFolders.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace {

// Every item of the menu bar, submenus included, with the menu it hangs in.
void collectItems(const QMenu &menu, QList<QAction *> &items)
{
    // An action that owns a submenu is replaced by the contents of that submenu, in menu order,
    // and is not listed itself. A search in the result therefore finds leaf items and separators,
    // but no submenu by its name.
    for (QAction *action : menu.actions()) {
        if (QMenu *sub = action->menu())
            collectItems(*sub, items);
        else
            items.append(action);
    }
}

QList<QAction *> allItems(const MainViewFrm &window)
{
    QList<QAction *> items;
    // Each entry of the bar has to carry a menu, because its pointer is followed at once.
    for (QAction *top : window.menuBar()->actions())
        collectItems(*top->menu(), items);
    return items;
}

// The tree is walked anew on each call and the first match wins. An unknown name gives nullptr,
// which the caller must test before it uses the result.
QAction *item(const MainViewFrm &window, const QString &name)
{
    for (QAction *found : allItems(window)) {
        if (found->objectName() == name)
            return found;
    }
    return nullptr;
}

} // namespace

using MainViewFrmMenusTest = MainWindowTest;

TEST_F(MainViewFrmMenusTest, ItemsCarryTheirCaptionsAndShortcuts)
{
    // The designed captions: the file browser pane is not shown.
    MainModule::ShowFileBrowser = false;
    struct Row
    {
        const char *name;
        const char *caption;
        const char *shortcut;
    };
    // A key that stands inside the caption, such as [0 Key] for mnuCrop, is plain text. Its row
    // has an empty shortcut, so the test also holds that the key is not bound to the action.
    const Row rows[] = {
        {"mnuNewWindow", "New &Window", "Ctrl+F1"},
        {"mnuOpen", "&Open Image", "F2"},
        {"mnuOpenEditor", "1 - No Editor Selected", "Shift+F6"},
        {"mnuOpenEditor5", "5 - No Editor Selected", ""},
        {"mnuSaveCopy", "C&urrent Image", "Ctrl+U"},
        {"mnuDeleteCurrentImage", "&Current Image", "Shift+Del"},
        {"mnuDelEmptyFolder", "Empty &Folder", "Alt+Backspace"},
        {"mnuWinFolder", "&Windows Folder", "Ctrl+Shift+F8"},
        {"mnuZipStartProgram", "No Zip Program Selected", ""},
        {"mnuClear", "Clear &Screen", "Del"},
        {"mnu90CW", "90° CW          [Alt+Right Arrow]", ""},
        {"mnuCrop", "C&rop          [0 Key]", ""},
        {"mnuFileBrowser", "Show File &Browser          F10", ""},
        {"mnuSlideShowWizard", "Slide Show &Wizard          Ctrl+F10", ""},
        {"mnuMoreRecent", "  &More...          Shift+F10", ""},
        {"mnuArrangeList", "&Arrange List          (Backspace Key)", ""},
        {"mnuExit", "E&xit          [Escape Key]", ""},
        {"mnuPackage", "&Save", "Ctrl+S"},
        {"mnuTopmost", "&Topmost Window", "Ctrl+F12"},
        {"mnuAdvancedSettings", "&Advanced Settings", "Ctrl+Shift+F12"},
        {"mnuHelpContents", "Help &Contents", "F1"},
    };
    const MainViewFrm &w = window();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QAction *found = item(w, QString::fromLatin1(row.name));
        ASSERT_NE(found, nullptr);
        // The captions are read as UTF-8 because of the degree sign in mnu90CW; the names and
        // shortcuts are plain ASCII, for which Latin-1 is enough. An empty string makes an empty
        // QKeySequence, equal to that of an action without a shortcut.
        EXPECT_EQ(found->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(found->shortcut(), QKeySequence(QString::fromLatin1(row.shortcut)));
    }

    // Name and caption are joined into one string per menu, so a single comparison covers both,
    // together with the number and order of the menus.
    QStringList tops;
    for (QAction *top : w.menuBar()->actions())
        tops.append(top->menu()->objectName() + u'=' + top->text());
    EXPECT_EQ(tops, (QStringList{"mnuFile=&File", "mnuEdit=&Edit", "mnuBrowseMenu=&Browse",
                                 "mnuSlideShowMenu=&Slide Show", "mnuFavorites=Fa&vorites",
                                 "mnuOptions=&Options", "mnuHelp=&Help"}));
}

TEST_F(MainViewFrmMenusTest, ShortcutsReachTheirItemsWithTheMenuClosedButNotWhenDisabled)
{
    MainViewFrm &w = window();
    // Qt matches a window's shortcuts only while that window is active, so it must be shown and
    // activated before the first key.
    w.show();
    QApplication::setActiveWindow(&w);

    // The reaction is queued first, since the tip window opens while the key press is still being
    // handled.
    driver().closeWindow();
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier); // Help > Tip of the Day
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("frmTip"));

    // Full Screen View is disabled while no picture is open.
    ASSERT_FALSE(w.mnuFullScreen->isEnabled());
    // Run without a picture, the command would put up a message. The count staying at one
    // therefore shows that the disabled item swallowed the key.
    QTest::keyClick(&w, Qt::Key_F5);
    EXPECT_EQ(driver().shown().size(), 1);

    ASSERT_FALSE(w.topmost());
    QTest::keyClick(&w, Qt::Key_F12, Qt::ControlModifier);
    // The window, the menu's check mark and the stored option are three separate states that must
    // change together.
    EXPECT_TRUE(w.topmost());
    EXPECT_TRUE(w.mnuTopmost->checked());
    EXPECT_TRUE(MainModule::TopMostWindow);
}

TEST_F(MainViewFrmMenusTest, TopmostTogglesBackAndTheWindowStaysShown)
{
    MainViewFrm &w = window();
    w.show();
    w.mnuTopmost_Click();
    EXPECT_TRUE(w.topmost());
    // In Qt a change of window flags hides a widget that is on screen, so visibility is tested
    // after switching on and again after switching off.
    EXPECT_TRUE(w.isVisible());
    // A message box lifts the state around itself while the option is on.
    w.SetNoTopmost();
    EXPECT_FALSE(w.topmost());
    w.SetTopmost();
    EXPECT_TRUE(w.topmost());

    w.mnuTopmost_Click();
    EXPECT_FALSE(w.topmost());
    EXPECT_FALSE(w.mnuTopmost->checked());
    EXPECT_FALSE(MainModule::TopMostWindow);
    EXPECT_TRUE(w.isVisible());
    // With the option off the pair leaves the window alone.
    w.SetTopmost();
    EXPECT_FALSE(w.topmost());
}

TEST_F(MainViewFrmMenusTest, TopMenusShowTheirHelpTopicInHelpMode)
{
    makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/index.html"), "<html></html>");
    makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/550.html"), "<html></html>");
    LaunchRecorder recorder;
    MainViewFrm &w = window();

    // With the ordinary pointer, opening a menu starts nothing. The same signal is sent again
    // below in help mode, so the pointer alone makes the difference.
    Q_EMIT w.mnuFavorites->aboutToShow();
    EXPECT_TRUE(recorder.starts().isEmpty());

    forms::setMousePointer(forms::vbArrowQuestion);
    Q_EMIT w.mnuFavorites->aboutToShow();
    ASSERT_EQ(recorder.starts().size(), 1);
    EXPECT_TRUE(recorder.last().arguments.value(0).endsWith(u"/550.html"));
    // Showing the topic ends help mode, which is why one start is all that follows.
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(MainViewFrmMenusTest, ToolbarButtonsEitherWorkOrSayWhatTheyWaitFor)
{
    MainModule::ShowFileBrowser = false;
    MainViewFrm &w = window();

    // The quick folders dialog, which at once browses for the slot's folder.
    driver().work<frmQuickFolders>([](frmQuickFolders &dialog) {
        // Button F3 leaves its slot number for the dialog to find. The dialog acts on it during
        // DoEvents and sets it back to 0, so a later opening does not browse again.
        EXPECT_EQ(MainModule::QuickFolderSlot, 3);
        forms::DoEvents();
        EXPECT_EQ(MainModule::QuickFolderSlot, 0);
        dialog.CmdCancel->click();
    });
    // This second reaction closes the folder browser that opens inside the DoEvents call above. It
    // has to follow the dialog's own reaction in the queue, as the windows appear in that order.
    driver().closeWindow();
    Q_EMIT w.Toolbar2->ButtonClick(&w.Toolbar2->button("F3"));
    // The pane's button shows the pane, and says so in its tool tip.
    Q_EMIT w.Toolbar2->ButtonClick(&w.Toolbar2->button("tBrowser"));
    EXPECT_TRUE(MainModule::ShowFileBrowser);
    EXPECT_TRUE(forms::isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_EQ(w.Toolbar2->button("tBrowser").toolTipText(),
              QStringLiteral("Hide File Browser  (F10)"));
    driver().answer(forms::vbOK);
    Q_EMIT w.Toolbar1->ButtonClick(&w.Toolbar1->button("Print"));
    // Full screen without a picture: the command's own message.
    driver().answer(forms::vbOK);
    Q_EMIT w.Toolbar1->ButtonClick(&w.Toolbar1->button("Fullscreen"));

    // F3 accounts for two windows, Print and Fullscreen for one each. The browser button adds
    // none, since its pane is not recorded as a dialog.
    ASSERT_EQ(driver().shown().size(), 4);
    // An undefined quick folder opens the quick folders dialog, the button its menu item.
    EXPECT_EQ(driver().shown().at(0).name, QStringLiteral("frmQuickFolders"));
    EXPECT_EQ(driver().shown().at(1).title, QStringLiteral("Select Quick Folder 3"));
    EXPECT_EQ(driver().shown().at(2).text,
              QStringLiteral("An image has not been opened yet, nothing to print..."));
    EXPECT_EQ(driver().shown().at(3).text,
              QStringLiteral("An image has not been opened yet, unable to view full screen..."));
}
