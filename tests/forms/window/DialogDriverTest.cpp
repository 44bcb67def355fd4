/*
 * Checks the scripted driver that stands in for the user at modal windows: a test queues steps,
 * each window shown takes the next one, and whatever does not match is recorded instead of leaving
 * the test waiting. Tests that provoke a problem on purpose build an inner DialogDriver, which
 * takes over from the fixture's and keeps the record to itself. The others queue their steps on
 * the fixture's driver().
 */
#include "KitFixture.h"

#include "DialogDriver.h"
#include "Forms.h"
#include "MsgBox.h"

#include <QCloseEvent>
#include <QDialog>

using namespace forms;

namespace {

class DialogDriverTest : public KitTest
{
};

class OptionsDlg : public QDialog
{
    Q_OBJECT

public:
    // Static, so the count can still be read after showModal() has unloaded the form; tests set it
    // to 0 first.
    static inline int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        QDialog::closeEvent(event);
    }
};

TEST_F(DialogDriverTest, UnexpectedBoxIsRecordedAndPutAwayAsEscapeWould)
{
    struct Case
    {
        int style;
        int answer;
    };
    // Cancel is the answer wherever it is offered; without it the box gets No, Abort or its lone
    // OK.
    const Case cases[] = {
        {vbOKOnly, vbOK},          {vbOKCancel, vbCancel}, {vbAbortRetryIgnore, vbAbort},
        {vbYesNoCancel, vbCancel}, {vbYesNo, vbNo},        {vbRetryCancel, vbCancel},
    };
    DialogDriver inner;
    for (const Case &c : cases)
        EXPECT_EQ(MsgBox(QStringLiteral("Unasked"), c.style), c.answer) << c.style;
    ASSERT_EQ(inner.unexpected().size(), 6);
    EXPECT_TRUE(inner.unexpected()[0].contains(QStringLiteral("Unasked")));
    EXPECT_FALSE(inner.shown()[0].expected);
    EXPECT_TRUE(driver().shown().isEmpty()) << "the inner driver was in charge";
}

TEST_F(DialogDriverTest, AnswerThatTheBoxDoesNotOfferIsAProblem)
{
    DialogDriver inner;
    inner.answer(vbYes);
    EXPECT_EQ(MsgBox(QStringLiteral("Done."), vbOKOnly), vbOK);
    ASSERT_EQ(inner.unexpected().size(), 1);
    EXPECT_TRUE(inner.unexpected()[0].contains(QStringLiteral("no Yes button")));
}

TEST_F(DialogDriverTest, QueuedStepsThatNothingUsedAreReported)
{
    DialogDriver inner;
    inner.answer(vbNo);
    inner.input(QStringLiteral("name"));
    inner.closeWindow();
    EXPECT_TRUE(inner.unexpected().isEmpty());
    // No window came up, so nothing was unexpected, yet problems() still reports the three
    // leftover steps.
    EXPECT_EQ(inner.unused().size(), 3);
    EXPECT_EQ(inner.problems().size(), 3);
}

TEST_F(DialogDriverTest, WorkForAnotherWindowTypeIsAProblemAndTheWindowIsClosed)
{
    OptionsDlg::closes = 0;
    DialogDriver inner;
    bool worked = false;
    // The step is typed for a message box, so the OptionsDlg that comes up must not run it.
    inner.work<MessageBoxDialog>([&](MessageBoxDialog &) { worked = true; });
    Form<OptionsDlg>::showModal();
    EXPECT_FALSE(worked);
    EXPECT_EQ(OptionsDlg::closes, 1);
    EXPECT_FALSE(Form<OptionsDlg>::isLoaded());
    ASSERT_EQ(inner.unexpected().size(), 1);
    EXPECT_TRUE(inner.unexpected()[0].contains(QStringLiteral("OptionsDlg")));
}

TEST_F(DialogDriverTest, UnexpectedModalWindowIsClosedSoNothingWaits)
{
    OptionsDlg::closes = 0;
    DialogDriver inner;
    Form<OptionsDlg>::showModal();
    EXPECT_EQ(OptionsDlg::closes, 1);
    EXPECT_EQ(inner.unexpected().size(), 1);
}

TEST_F(DialogDriverTest, BoxLeftOpenByTheWorkerIsAnsweredAsEscapeWould)
{
    driver().work([](QWidget &) {});
    EXPECT_EQ(MsgBox(QStringLiteral("Keep?"), vbYesNo), vbNo);
    driver().work([](QWidget &) {});
    // Escape yields an empty string, not the default "x".
    EXPECT_EQ(InputBox(QStringLiteral("Name:"), QString(), QStringLiteral("x")), QString());
}

TEST_F(DialogDriverTest, BoxesOpenedFromAWorkedWindowTakeTheNextSteps)
{
    driver().work<OptionsDlg>([](OptionsDlg &dialog) {
        if (MsgBox(QStringLiteral("Apply?"), vbYesNo | vbQuestion) == vbYes)
            dialog.accept();
    });
    // Queued before showModal(), because the box opens inside the work step and takes this answer
    // while the dialog is still up.
    driver().answer(vbYes);
    EXPECT_EQ(Form<OptionsDlg>::showModal(), QDialog::Accepted);

    ASSERT_EQ(driver().shown().size(), 2);
    // Entries follow the order of opening: the dialog comes first although its box was answered
    // before it closed.
    EXPECT_EQ(driver().shown()[0].kind, ShownWindow::Window);
    EXPECT_EQ(driver().shown()[1].kind, ShownWindow::MessageBox);
    EXPECT_EQ(driver().shown()[1].answer, vbYes);
}

} // namespace

#include "DialogDriverTest.moc"
