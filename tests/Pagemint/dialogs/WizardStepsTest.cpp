/*
 * Leads the web page wizard through its steps beside the live editor window, first by clicking its
 * buttons and then by keyboard alone. The wizard shows its place in lblStepMsg and
 * EditorState::WizardStep, while the page name and the images go into the editor's own controls,
 * so the tests check both windows after a move. Questions and pickers come up during a Next, so
 * their answers and work must be queued before the click or key press. The keyboard tests send
 * keys to whichever widget has the focus at that moment, which also proves where the wizard put
 * it.
 */
#include "EditorFixture.h"

#include "DirListBox.h"
#include "FakeWindowManager.h"
#include "FileListBox.h"
#include "LaunchRecorder.h"
#include "Pointer.h"
#include "TabControl.h"
#include "Toolbar.h"
#include "frmBrowse.h"
#include "frmWebWizard.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Looks the form up afresh on every call and dereferences it unchecked, so it may be called only
// while the wizard is loaded. Once it may have closed, the tests ask isLoaded() instead.
frmWebWizard &wizard()
{
    return *forms::Form<frmWebWizard>::find();
}

TEST_F(EditorTest, WizardClosesWhenTheResetIsRefused)
{
    frmMain &w = start();
    w.txtPageName->setText(QStringLiteral("Kept"));
    w.mnuWebPageWizard->trigger();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Create a new HTML template."));
    EXPECT_FALSE(wizard().CmdBack->isVisible());
    // Refusing the reset must end the wizard without touching the name typed earlier, and leave
    // the editor's toolbar usable.
    driver().answer(forms::vbNo);
    wizard().CmdNext->click();
    EXPECT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("Kept"));
    EXPECT_TRUE(w.Toolbar1->isEnabled());
}

TEST_F(EditorTest, WizardLeadsThroughTheStepsAndChecksNameAndImages)
{
    picture(QStringLiteral("Holiday\\a.jpg"));
    frmMain &w = start();
    w.mnuWebPageWizard->trigger();
    driver().answer(forms::vbYes);
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Give your web page a name."));
    EXPECT_TRUE(EditorState::ResetConfirmed);

    // Blanks alone count as no name. The refusal is a page of its own with Next switched off, so
    // Back is the way out, and it must switch Next on again.
    w.txtPageName->setText(QStringLiteral("   "));
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("You did not enter a name!"));
    EXPECT_FALSE(wizard().CmdNext->isEnabled());
    wizard().CmdBack->click(); // no second reset question
    EXPECT_TRUE(wizard().CmdNext->isEnabled());

    w.txtPageName->setText(QStringLiteral("Holiday"));
    wizard().CmdNext->click();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ImagesTab);
    // A cancelled picker leaves the image list empty, which leads to the refusal page of this
    // step, built like the one for the name.
    driver().work<frmBrowse>([](frmBrowse &picker) { picker.CmdCancel->click(); });
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("No files were selected!"));
    EXPECT_FALSE(wizard().CmdNext->isEnabled());

    wizard().CmdBack->click();
    driver().work<frmBrowse>([](frmBrowse &picker) {
        picker.Dir1->setPath(QStringLiteral("C:\\Holiday"));
        picker.CmdAll->click();
        picker.CmdOK->click();
    });
    wizard().CmdNext->click();
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Are you done selecting files?"));
    wizard().CmdNext->click();
    EXPECT_EQ(w.SSTab1->tab(), frmMain::ThumbnailsTab);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Number of thumbnails on a page?"));
    // This goes on from step 3 to step 4. The two Backs then pass step 3 and land on the opening
    // text of step 2, not on its closing question about being done.
    wizard().CmdNext->click();
    wizard().CmdBack->click();
    wizard().CmdBack->click(); // from step 4 back to step 2
    EXPECT_EQ(EditorState::WizardStep, 2);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Select your image files."));
    wizard().CmdCancel->click();
    EXPECT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    // Cancelling the wizard keeps what was already put into the editor: the one image stays
    // listed.
    EXPECT_EQ(w.ListImages->count(), 1);
}

} // namespace

namespace {

// The window that has the keyboard, and the control in it that takes a key.
QWidget *keyboard()
{
    // Focus and activation changes may still be waiting as events, so they are handled before the
    // focus is read. With no focus widget the active window takes the key; the result is null when
    // there is neither.
    QCoreApplication::processEvents();
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus : QApplication::activeWindow();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = keyboard();
    // A failed ASSERT leaves only this function, so the calling test goes on without the key
    // having been sent.
    ASSERT_TRUE(target) << "no window has the keyboard";
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::processEvents();
}

// An access key clicks its button once the press has been shown.
void pressAccessKey(Qt::Key key, const std::function<bool()> &done)
{
    press(key, Qt::AltModifier);
    // Handles events until the condition holds or the wait runs out. A condition that is true from
    // the start returns at once.
    EXPECT_TRUE(QTest::qWaitFor(done));
}

} // namespace

// A user without a mouse: Ctrl+F4 in the editor, then the wizard's keys from step to step,
// the page name typed where step 1 sends the keyboard, the picker worked in between.
// At the name step the wizard stands below the name box it points at, title bar included.
TEST_F(EditorTest, TheWizardsTitleBarLeavesTheNameBoxInSight)
{
    FakeWindowManager manager;
    frmMain &w = activeEditor(start());
    press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(forms::Form<frmWebWizard>::isLoaded());
    // The frame is put on before Return leads to the name step, so that the wizard is placed there
    // with its title bar counted.
    manager.frame(wizard());
    driver().answer(forms::vbYes);
    press(Qt::Key_Return);
    ASSERT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Give your web page a name."));
    // geometry() leaves out the window frame, so the margins are added to get the outer edge.
    const QRect frame = wizard().geometry().marginsAdded(FakeWindowManager::frameMargins());
    // This is the first row below the box: for a box at 100 that is 20 high it is 120, and a frame
    // starting at 120 just clears it.
    const int boxBottom = w.txtPageName->mapToGlobal(QPoint(0, w.txtPageName->height())).y();
    EXPECT_GE(frame.top(), boxBottom);
}

TEST_F(EditorTest, WizardIsFinishedByKeyboardAlone)
{
    LaunchRecorder launches;
    picture(QStringLiteral("Holiday\\a.jpg"));
    folder(QStringLiteral("Album"));
    frmMain &w = activeEditor(start());
    press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(forms::Form<frmWebWizard>::isLoaded());
    EXPECT_EQ(QApplication::activeWindow(), &wizard());
    EXPECT_EQ(keyboard(), wizard().CmdNext);

    driver().answer(forms::vbYes);
    press(Qt::Key_Return);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Give your web page a name."));
    // The focus is now in the editor's window, yet Return, Alt+N and Alt+B pressed there must
    // still work the wizard.
    EXPECT_EQ(keyboard(), w.txtPageName);

    // No name yet: Next is refused, and its key types nothing into the name.
    pressAccessKey(Qt::Key_N, [] { return wizard().lblStepMsg->text().contains("did not"); });
    // Next is switched off by now, so this press changes nothing that could be waited for; the
    // checks below show that no letter got into the box.
    pressAccessKey(Qt::Key_N, [] { return true; });
    EXPECT_EQ(w.txtPageName->text(), QString());
    EXPECT_EQ(keyboard(), w.txtPageName);
    QTest::keyClicks(keyboard(), QStringLiteral("Holiday"));
    // The full stop tells the two pages apart: the step's heading ends in "name." and the refusal
    // in "name!".
    pressAccessKey(Qt::Key_B, [] { return wizard().lblStepMsg->text().contains("name."); });
    press(Qt::Key_Return);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Select your image files."));
    EXPECT_EQ(w.txtPageName->text(), QStringLiteral("Holiday"));
    EXPECT_EQ(keyboard(), wizard().CmdNext);

    driver().work<frmBrowse>([](frmBrowse &picker) {
        picker.Dir1->setPath(QStringLiteral("C:\\Holiday"));
        picker.CmdAll->click();
        picker.CmdOK->click();
    });
    press(Qt::Key_Return);
    EXPECT_EQ(wizard().lblStepMsg->text(), QStringLiteral("Are you done selecting files?"));
    EXPECT_EQ(keyboard(), wizard().CmdNext);
    // Key_Enter is the keypad's key, while the presses above used Key_Return; both must work Next.
    // The first press leaves the question about being done, and each later one leaves the heading
    // before it.
    for (const char *heading : {"Number of thumbnails on a page?", "Select a thumbnail size.",
                                "Ready to create web page!!!"}) {
        press(Qt::Key_Enter);
        EXPECT_EQ(wizard().lblStepMsg->text(), QString::fromUtf8(heading));
        EXPECT_EQ(keyboard(), wizard().CmdNext);
    }

    // The last Next opens the picker for the target folder, so this work and the answer below are
    // queued before Alt+N.
    driver().work<frmBrowse>([](frmBrowse &picker) {
        picker.Dir1->setPath(QStringLiteral("C:\\Album"));
        picker.CmdOK->click();
    });
    driver().answer(forms::vbNo);
    // Finishing closes the wizard, so its unloading is the condition to wait for.
    pressAccessKey(Qt::Key_N, [] { return !forms::Form<frmWebWizard>::isLoaded(); });
    // The test sets a page name but no file name, and the page is written as index.html.
    EXPECT_TRUE(QFile::exists(hostC() + QStringLiteral("/Album/index.html")));
    EXPECT_TRUE(w.Toolbar1->isEnabled());
}

// F1 wherever the wizard has the keyboard opens the wizard's page: in its own window, and in
// the editor's page name box, which takes the wizard's keys while it runs. Elsewhere in the
// editor, and once the wizard is gone, F1 is the editor's contents key again.
TEST_F(EditorTest, F1OpensTheWizardsPageWhereTheWizardHasTheKeyboard)
{
    for (const char *page : {"480.html", "index.html"})
        makeFile(QStringLiteral("c/Pictavo/help/Pagemint/") + QLatin1String(page));
    LaunchRecorder launches;
    const auto pageOfF1 = [&launches] {
        // Counting the starts beforehand leaves just those made by this press. No start gives an
        // empty text and two give both names, so either fails the comparison.
        const qsizetype before = launches.starts().size();
        press(Qt::Key_F1);
        QStringList pages;
        for (qsizetype i = before; i < launches.starts().size(); ++i)
            pages << QFileInfo(launches.starts().at(i).arguments.value(0)).fileName();
        return pages.join(u' ');
    };
    frmMain &w = activeEditor(start());
    press(Qt::Key_F4, Qt::ControlModifier);
    ASSERT_TRUE(forms::Form<frmWebWizard>::isLoaded());
    ASSERT_EQ(keyboard(), wizard().CmdNext);
    EXPECT_EQ(pageOfF1(), QStringLiteral("480.html")) << "in the wizard's window";

    driver().answer(forms::vbYes);
    press(Qt::Key_Return);
    ASSERT_EQ(keyboard(), w.txtPageName);
    EXPECT_EQ(pageOfF1(), QStringLiteral("480.html")) << "in the page name box of step 1";

    wizard().CmdCancel->click();
    ASSERT_FALSE(forms::Form<frmWebWizard>::isLoaded());
    // The focus goes back to the same box, so the wizard's absence is what makes the difference to
    // F1.
    w.txtPageName->setFocus();
    EXPECT_EQ(pageOfF1(), QStringLiteral("index.html")) << "in the box without the wizard";
}
