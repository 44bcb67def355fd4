#include "MainWindowTest.h"

#include "DirListBox.h"
#include "Keys.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "SlideLoadFrm.h"
#include "frmSlideWizard.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace forms;

class MainViewFrmKeysTest : public MainWindowTest
{
protected:
    // Both bars at the middle of a range of 1000, a page of 300 and a step of 90.
    void setBars(bool horizontal, bool vertical)
    {
        MainViewFrm &w = window();
        for (QScrollBar *bar : {w.hsbPict, w.vsbPict}) {
            bar->setRange(0, 1000);
            bar->setPageStep(300);
            bar->setSingleStep(90);
            bar->setValue(500);
        }
        w.hsbPict->setVisible(horizontal);
        w.vsbPict->setVisible(vertical);
    }

    // Runs one key through the table and gives what came back as the key code.
    static int press(int keyCode, int shift = 0)
    {
        window().Form_KeyDown(keyCode, shift);
        return keyCode;
    }
};

TEST_F(MainViewFrmKeysTest, ScrollKeysStepTheVisibleBarsAndStopAtTheirEnds)
{
    struct Row
    {
        int key;
        int shift;
        bool horizontalShown;
        bool verticalShown;
        int horizontal; // the bars' values afterwards, from 500 each
        int vertical;
    };
    const Row rows[] = {
        {VK_HOME, 0, false, false, 0, 0}, // hidden bars go home too
        {VK_END, 0, true, false, 1000, 500},
        {VK_END, 0, false, true, 500, 1000},
        {VK_PRIOR, 0, true, true, 500, 200},
        {VK_NEXT, 0, true, true, 500, 800},
        {VK_NEXT, 0, true, false, 500, 500}, // no vertical bar: nothing, key still taken
        {VK_UP, 0, true, true, 500, 410},
        {VK_UP, vbCtrlMask, true, true, 500, 200},
        {VK_UP, vbAltMask | vbShiftMask, true, true, 500, 410}, // not Alt alone: a small step
        {VK_DOWN, vbShiftMask, true, true, 500, 590},
        {VK_DOWN, vbCtrlMask, true, true, 500, 800},
        {VK_LEFT, 0, true, true, 410, 500},
        {VK_LEFT, vbCtrlMask, true, true, 200, 500},
        {VK_RIGHT, 0, true, true, 590, 500},
        {VK_RIGHT, vbCtrlMask, false, true, 500, 500},
    };
    MainViewFrm &w = window();
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << "key " << row.key << " shift " << row.shift);
        setBars(row.horizontalShown, row.verticalShown);
        EXPECT_EQ(press(row.key, row.shift), 0);
        EXPECT_EQ(w.hsbPict->value(), row.horizontal);
        EXPECT_EQ(w.vsbPict->value(), row.vertical);
    }

    // A step that would pass the end stops exactly there.
    setBars(true, true);
    w.hsbPict->setValue(950);
    press(VK_RIGHT, vbCtrlMask);
    EXPECT_EQ(w.hsbPict->value(), 1000);
    w.ScrollBarStep(*w.hsbPict, 0);
    EXPECT_EQ(w.hsbPict->value(), 1000);
    w.vsbPict->setValue(40);
    press(VK_UP);
    EXPECT_EQ(w.vsbPict->value(), 0);
}

TEST_F(MainViewFrmKeysTest, KeysNamedInCaptionsRunTheirItems)
{
    // The designed captions: the file browser pane is not shown.
    MainModule::ShowFileBrowser = false;
    struct Row
    {
        int key;
        int shift;
        const char *item; // the start of the message the key gives; none: nothing is shown
    };
    // Without an image the edit commands that the keys reach do nothing, but Crop, which says
    // how to select.
    const Row rows[] = {
        {VK_UP, vbAltMask, nullptr},
        {VK_DOWN, vbAltMask, nullptr},
        {VK_LEFT, vbAltMask, nullptr},
        {VK_RIGHT, vbAltMask, nullptr},
        {'1', 0, nullptr},
        {'1', vbCtrlMask, nullptr},
        {VK_NUMPAD0 + 1, vbShiftMask, nullptr},
        {VK_NUMPAD0 + 2, 0, nullptr},
        {'3', 0, nullptr},
        {VK_NUMPAD0 + 4, 0, nullptr},
        {'5', 0, nullptr},
        {'0', 0, "Nothing is selected, unable to crop image."},
        {VK_NUMPAD0, 0, "Nothing is selected, unable to crop image."},
        // Ctrl+F10 opens the slide show wizard (modeless, no message); closed below.
        {VK_F10, vbCtrlMask, nullptr},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.key);
        const qsizetype before = driver().shown().size();
        if (row.item)
            driver().answer(vbOK);
        EXPECT_EQ(press(row.key, row.shift), 0);
        if (!row.item) {
            EXPECT_EQ(driver().shown().size(), before);
            continue;
        }
        ASSERT_EQ(driver().shown().size(), before + 1);
        EXPECT_TRUE(driver().shown().last().text.startsWith(QString::fromUtf8(row.item)))
            << driver().shown().last().text.toStdString();
    }

    // The wizard opened by Ctrl+F10 gives the window back as it closes.
    EXPECT_TRUE(isLoaded(QStringLiteral("frmSlideWizard")));
    forms::unload(*forms::loadedForm(QStringLiteral("frmSlideWizard")));

    // F10 shows the file browser pane and hides it again.
    MainViewFrm &shownIn = window();
    EXPECT_EQ(press(VK_F10), 0);
    EXPECT_TRUE(MainModule::ShowFileBrowser);
    EXPECT_TRUE(isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_EQ(shownIn.mnuFileBrowser->text(), QStringLiteral("Hide File &Browser          F10"));
    EXPECT_EQ(press(VK_F10), 0);
    EXPECT_FALSE(MainModule::ShowFileBrowser);
    EXPECT_FALSE(isLoaded(QStringLiteral("frmFileBrowser")));
    EXPECT_EQ(shownIn.mnuFileBrowser->text(), QStringLiteral("Show File &Browser          F10"));

    // The longer recent list is only there while its item is shown.
    MainViewFrm &w = window();
    ASSERT_FALSE(w.mnuMoreRecent->isVisible());
    const qsizetype before = driver().shown().size();
    EXPECT_EQ(press(VK_F10, vbShiftMask), 0);
    EXPECT_EQ(driver().shown().size(), before);
}

TEST_F(MainViewFrmKeysTest, LettersChooseTheQuickFolderAction)
{
    struct Row
    {
        int key;
        int shift;
        int action; // -1: the list keeps its choice
        bool taken;
    };
    const Row rows[] = {
        {'B', 0, 0, true},
        {'C', 0, 1, true},
        {'D', vbAltMask, 2, true},
        {'E', 0, 3, true},
        {'M', 0, 4, true},
        {'O', 0, 5, true},
        {'R', vbShiftMask, 6, true},
        {VK_OEM_COMMA, vbShiftMask, 7, true},
        {VK_OEM_COMMA, vbCtrlMask | vbShiftMask, 7, true},
        {VK_OEM_COMMA, 0, -1, true},
        {'A', 0, -1, false},
        {VK_F1 + 8, 0, -1, false},
    };
    QComboBox &actions = *window().ComboFAction;
    if (actions.count() == 0)
        actions.addItems(
            {"Browse", "Copy", "Delete", "Explore", "Move", "Open", "Rename", "<Define>"});
    for (const Row &row : rows) {
        SCOPED_TRACE(::testing::Message() << "key " << row.key << " shift " << row.shift);
        actions.setCurrentIndex(3);
        EXPECT_EQ(press(row.key, row.shift), row.taken ? 0 : row.key);
        EXPECT_EQ(actions.currentIndex(), row.action < 0 ? 3 : row.action);
    }
}

TEST_F(MainViewFrmKeysTest, EscapeLeavesUnlessACommandRuns)
{
    MainViewFrm &w = window();
    w.show();
    setMousePointer(vbHourglass);
    EXPECT_EQ(press(VK_ESCAPE), 0);
    EXPECT_TRUE(w.isVisible());
    setMousePointer(vbArrowQuestion);
    press(VK_ESCAPE);
    EXPECT_TRUE(w.isVisible());

    setMousePointer(vbDefault);
    press(VK_ESCAPE);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(MainViewFrmKeysTest, TheWindowSeesKeysBeforeItsControls)
{
    MainViewFrm &w = window();
    w.show();
    setBars(true, true);
    QComboBox &actions = *w.ComboFAction;
    if (actions.count() == 0)
        actions.addItems(
            {"Browse", "Copy", "Delete", "Explore", "Move", "Open", "Rename", "<Define>"});
    actions.setCurrentIndex(0);

    // The action list has the focus, yet the arrow scrolls the picture and the letter picks
    // the action the window's table gives.
    QTest::keyClick(&actions, Qt::Key_Right);
    EXPECT_EQ(w.hsbPict->value(), 590);
    EXPECT_EQ(actions.currentIndex(), 0);
    QTest::keyClick(&actions, Qt::Key_R);
    EXPECT_EQ(actions.currentIndex(), 6);
}

// F4 opens the slide show editor as it goes down; the key comes up in the editor, whose own F4
// (Clear Descriptions, with its "nothing to clear" message) must not answer it.
TEST_F(MainViewFrmKeysTest, TheKeyThatOpensTheEditorDoesNothingInIt)
{
    MainViewFrm &w = window();
    w.show();
    QApplication::setActiveWindow(&w);
    QTest::keyPress(w.focusWidget() ? w.focusWidget() : &w, Qt::Key_F4);
    SlideLoadFrm *editor = forms::Form<SlideLoadFrm>::find();
    ASSERT_NE(editor, nullptr);
    QTest::keyRelease(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_F4);
    EXPECT_TRUE(driver().shown().isEmpty());
    forms::Form<SlideLoadFrm>::unload();
}

// Ctrl+F10 pressed in the main window: the wizard comes up with the keyboard, the caret in the
// name box with the proposed name selected, so that typing replaces it and Enter goes on.
TEST_F(MainViewFrmKeysTest, TheSlideShowWizardOpensWithTheKeyboardInItsNameBox)
{
    MainViewFrm &main = window();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QWidget *inMain = QApplication::focusWidget() ? QApplication::focusWidget() : &main;
    QTest::keyClick(inMain, Qt::Key_F10, Qt::ControlModifier);
    frmSlideWizard *w = forms::Form<frmSlideWizard>::find();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QWidget *keyboard = QApplication::focusWidget();
    ASSERT_EQ(keyboard, w->txtName);
    QTest::keyClicks(keyboard, QStringLiteral("Beach"));
    EXPECT_EQ(w->txtName->text(), QStringLiteral("Beach"));
    QTest::keyClick(keyboard, Qt::Key_Return);
    EXPECT_EQ(w->CurrentStep, 2);
    forms::Form<frmSlideWizard>::unload();
}

// Return after Alt+N in the Slide Show Wizard: Alt+N presses Next without taking the keyboard,
// and the step that held it is hidden. The keyboard goes into the new step, so that Return
// never lands on Cancel and throws the user's choices away.
TEST_F(MainViewFrmKeysTest, ReturnAfterAltNInTheSlideShowWizardKeepsItOpen)
{
    MainModule::CurrentImageFile = picture(QStringLiteral("one.bmp"));
    picture(QStringLiteral("two.bmp"));
    MainViewFrm &main = window();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &main, Qt::Key_F10,
                    Qt::ControlModifier);
    frmSlideWizard *w = forms::Form<frmSlideWizard>::find();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }));
    QTest::keyClicks(w->txtName, QStringLiteral("Beach"));
    QTest::keyClick(w->txtName, Qt::Key_Return);
    ASSERT_EQ(w->CurrentStep, 2);

    const auto keyboard = [w] { return w->focusWidget() ? w->focusWidget() : w; };
    const auto nextByAltN = [&](int step) {
        QTest::keyClick(keyboard(), Qt::Key_N, Qt::AltModifier);
        return QTest::qWaitFor([w, step] { return w->CurrentStep == step; });
    };
    // Step 2: a folder chosen in the folder list, then Alt+N.
    w->Dir1->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(nextByAltN(3));
    QPointer<frmSlideWizard> alive(w);
    EXPECT_NE(keyboard(), w->CmdCancel);
    EXPECT_TRUE(w->FrameStep[2]->isAncestorOf(keyboard())) << "the keyboard left the step";
    QTest::keyClick(keyboard(), Qt::Key_Return);
    ASSERT_TRUE(alive && alive->isVisible()) << "Return after Alt+N closed the wizard";
    EXPECT_EQ(w->CurrentStep, 3);

    // Step 3: the interval chosen with Alt+I, then Alt+N.
    QTest::keyClick(keyboard(), Qt::Key_I, Qt::AltModifier);
    ASSERT_EQ(keyboard(), w->ComboInterval);
    ASSERT_TRUE(nextByAltN(4));
    EXPECT_NE(keyboard(), w->CmdCancel);
    QTest::keyClick(keyboard(), Qt::Key_Return);
    ASSERT_TRUE(alive && alive->isVisible()) << "Return after Alt+N closed the wizard";
    EXPECT_EQ(w->CurrentStep, 4);
    forms::Form<frmSlideWizard>::unload();
}
