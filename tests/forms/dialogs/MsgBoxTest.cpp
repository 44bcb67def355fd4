/*
 * Tests message boxes and input boxes in two ways: as dialogs built on the stack and sent keys
 * directly, and through the blocking calls MsgBox and InputBox. For the blocking calls a test
 * first queues replies on driver(), one for each box that will open, and afterwards reads
 * driver().shown() to see what the boxes displayed. Replies are used up in the order they were
 * queued, so they must be queued before the call. Two tests turn the driver off and act from
 * inside the real modal loop instead.
 */
#include "KitFixture.h"

#include "Help.h"
#include "Modal.h"
#include "MsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace forms;

namespace {

class MsgBoxTest : public KitTest
{
};

// Delivers the press synchronously, so its effect can be checked on the next line. It goes to the
// given widget whether or not that has the focus, and it carries a key code but no text and no
// release.
void pressKey(QWidget &widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&widget, &press);
}

// Runs `action` on the modal box once the real modal loop has started.
template <class F> void whenModal(F action)
{
    // A zero timer fires only once an event loop runs, so the action waits for the loop of the
    // blocking call that follows. It must therefore be scheduled before that call. Whatever the
    // action captures by reference has to live until the call returns. With no modal widget up,
    // the action is skipped.
    QTimer::singleShot(0, [action] {
        if (QWidget *modal = QApplication::activeModalWidget())
            action(*modal);
    });
}

struct ButtonSetCase
{
    int style;
    // Compared as a list, so the order of the buttons counts as well as their presence.
    QList<int> answers;
    // The answer given by Escape, or 0 where the set offers no way out without choosing:
    // Abort/Retry/Ignore and Yes/No.
    int escape;
    // In these cases it is the last button of the set, except for Abort/Retry/Ignore, where it is
    // the first, Abort.
    int fallback;
};

TEST_F(MsgBoxTest, EachButtonSetHasItsButtonsAndItsEscapeRule)
{
    const ButtonSetCase cases[] = {
        {vbOKOnly, {vbOK}, vbOK, vbOK},
        {vbOKCancel, {vbOK, vbCancel}, vbCancel, vbCancel},
        {vbAbortRetryIgnore, {vbAbort, vbRetry, vbIgnore}, 0, vbAbort},
        {vbYesNoCancel, {vbYes, vbNo, vbCancel}, vbCancel, vbCancel},
        {vbYesNo, {vbYes, vbNo}, 0, vbNo},
        {vbRetryCancel, {vbRetry, vbCancel}, vbCancel, vbCancel},
    };
    for (const ButtonSetCase &c : cases) {
        MessageBoxDialog box(QStringLiteral("Text"), c.style);
        EXPECT_EQ(box.answers(), c.answers) << c.style;
        EXPECT_EQ(box.escapeAnswer(), c.escape) << c.style;
        EXPECT_EQ(box.fallbackAnswer(), c.fallback) << c.style;
    }
}

TEST_F(MsgBoxTest, EscapeAnswersOnlyWhereThereIsCancelOrOnlyOK)
{
    MessageBoxDialog yesNo(QStringLiteral("Delete?"), vbYesNo | vbQuestion);
    yesNo.show();
    // The escape answer of Yes/No is 0, so the key must be swallowed and leave the box up.
    pressKey(yesNo, Qt::Key_Escape);
    EXPECT_TRUE(yesNo.isVisible());
    // QWidget::close() returns false when the widget ignores the close event, so the box has to
    // refuse the event itself.
    EXPECT_FALSE(yesNo.close()) << "a Yes/No box has no working close box";
    EXPECT_TRUE(yesNo.isVisible());

    MessageBoxDialog okCancel(QStringLiteral("Go on?"), vbOKCancel);
    okCancel.show();
    pressKey(okCancel, Qt::Key_Escape);
    EXPECT_FALSE(okCancel.isVisible());
    EXPECT_EQ(okCancel.result(), vbCancel);

    MessageBoxDialog ok(QStringLiteral("Done."), vbOKOnly);
    ok.show();
    // A lone OK button makes closing the window the same as pressing it, so the result is vbOK and
    // not a cancel.
    EXPECT_TRUE(ok.close());
    EXPECT_EQ(ok.result(), vbOK);
}

TEST_F(MsgBoxTest, DefaultButtonFlagsPickTheButtonAndFallBackToTheFirst)
{
    // Without a flag the first button is the default. The flags count along the buttons of the
    // set: in Yes/No/Cancel the second is No and the third is Cancel.
    EXPECT_EQ(MessageBoxDialog(QString(), vbYesNoCancel).defaultAnswer(), vbYes);
    EXPECT_EQ(MessageBoxDialog(QString(), vbYesNoCancel | vbDefaultButton2).defaultAnswer(), vbNo);
    EXPECT_EQ(MessageBoxDialog(QString(), vbYesNoCancel | vbDefaultButton3).defaultAnswer(),
              vbCancel);
    // Yes/No has no third button, so the choice goes back to the first one, Yes, and not to the
    // nearest, No.
    EXPECT_EQ(MessageBoxDialog(QString(), vbYesNo | vbDefaultButton3).defaultAnswer(), vbYes);
    // The Help button never becomes the default: it answers nothing.
    EXPECT_EQ(MessageBoxDialog(QString(), vbOKOnly | vbMsgBoxHelpButton | vbDefaultButton2)
                  .defaultAnswer(),
              vbOK);

    // Here the push buttons themselves are looked at, since defaultAnswer() alone would not show
    // that Enter has the right target.
    MessageBoxDialog box(QString(), vbYesNo | vbDefaultButton2);
    EXPECT_TRUE(box.button(vbNo)->isDefault());
    EXPECT_FALSE(box.button(vbYes)->isDefault());
}

TEST_F(MsgBoxTest, UnderlinedLetterAnswersWithoutAlt)
{
    MessageBoxDialog box(QStringLiteral("Replace?"), vbYesNo);
    box.show();
    // No modifier is passed and the key goes to the box rather than to a button, so the box must
    // match the letter to a caption by itself.
    pressKey(box, Qt::Key_N);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), vbNo);
}

TEST_F(MsgBoxTest, HelpButtonOpensTheTopicAndKeepsTheBoxUp)
{
    QList<QPair<QString, int>> requests;
    setHelpHandler([&](const QString &file, int id) { requests.append({file, id}); });
    // This is the program-wide help file. The first box below passes an empty file name and falls
    // back to it, while still using its own context, 410.
    setHelpFile(QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));

    // Queued before MsgBox because that call blocks until the box is answered. The function runs
    // while the box is open and must end by pressing a button that answers, or the call could not
    // return. The visibility check sits between the two clicks to show that Help did not close the
    // box.
    driver().work<MessageBoxDialog>([](MessageBoxDialog &box) {
        box.helpButton()->click();
        EXPECT_TRUE(box.isVisible());
        box.button(vbOK)->click();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Path missing."), vbExclamation | vbMsgBoxHelpButton, QString(),
                     QString(), 410),
              vbOK);
    // Stops the test when the count is wrong, as the indexing below would otherwise read past the
    // end of the list.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].first, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
    EXPECT_EQ(requests[0].second, 410);

    // A box that names its own help file uses that one, also for F1.
    driver().work<MessageBoxDialog>([](MessageBoxDialog &box) {
        // The key goes to the OK button and not to the box, so F1 has to work from a child widget
        // as well.
        pressKey(*box.button(vbOK), Qt::Key_F1);
        box.button(vbOK)->click();
    });
    MsgBox(QStringLiteral("Colours"), vbInformation | vbMsgBoxHelpButton, QString(),
           QStringLiteral("C:\\Other\\OTHER.HLP"), 1320);
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[1].first, QStringLiteral("C:\\Other\\OTHER.HLP"));
    EXPECT_EQ(requests[1].second, 1320);
}

TEST_F(MsgBoxTest, BoxBearsTheProgramTitleUnlessItNamesOne)
{
    setAppTitle(QStringLiteral("Pictavo"));
    // Two boxes follow, so two answers are queued. The first call passes no title and takes the
    // program's; the second keeps its own.
    driver().answer(vbOK);
    driver().answer(vbOK);
    MsgBox(QStringLiteral("Notice"), vbInformation);
    MsgBox(QStringLiteral("Notice"), vbInformation, QStringLiteral("Pictavo - [Load Slide Show]"));
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown()[0].title, QStringLiteral("Pictavo"));
    EXPECT_EQ(driver().shown()[1].title, QStringLiteral("Pictavo - [Load Slide Show]"));

    // An empty title does not leave boxes without one: appTitle() goes back to the application
    // name that Qt holds.
    setAppTitle(QString());
    EXPECT_EQ(appTitle(), QCoreApplication::applicationName());
}

TEST_F(MsgBoxTest, DriverReadsBackWhatTheBoxShowed)
{
    driver().answer(vbNo);
    // The style packs several choices into one number. With the usual Visual Basic values it is 4
    // + 32 + 256 + 4096 = 4388, and the record below must split it again into the button set 4,
    // the icon 32, the second button as default and the system modal flag.
    const int answer = MsgBox(QStringLiteral("Delete the file?"),
                              vbYesNo | vbQuestion | vbDefaultButton2 | vbSystemModal);
    EXPECT_EQ(answer, vbNo);
    ASSERT_EQ(driver().shown().size(), 1);
    const ShownWindow &box = driver().shown()[0];
    EXPECT_EQ(box.kind, ShownWindow::MessageBox);
    EXPECT_EQ(box.text, QStringLiteral("Delete the file?"));
    EXPECT_EQ(box.icon, vbQuestion);
    EXPECT_EQ(box.buttons, vbYesNo);
    EXPECT_EQ(box.defaultAnswer, vbNo);
    EXPECT_TRUE(box.systemModal);
    EXPECT_FALSE(box.helpButton);
    EXPECT_EQ(box.answer, vbNo);
}

TEST_F(MsgBoxTest, SystemModalBoxStaysOnTop)
{
    // The box is never shown, so the flag must already be set when the constructor returns.
    EXPECT_TRUE(MessageBoxDialog(QString(), vbSystemModal).windowFlags() &
                Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(MessageBoxDialog(QString(), vbOKOnly).windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MsgBoxTest, PromptIsShownAsPlainText)
{
    // A label left to guess its text format could take this name for rich text and swallow the
    // tags, showing a path that does not exist. The format therefore has to be set explicitly.
    const QString name = QStringLiteral("C:\\Pictures\\<b>bold</b>.jpg");
    MessageBoxDialog box(name, vbInformation);
    auto *prompt = box.findChild<QLabel *>(QStringLiteral("Prompt"));
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->textFormat(), Qt::PlainText);
    EXPECT_EQ(prompt->text(), name);

    // The label gets each carriage return and line feed pair as a single newline, so the four
    // characters between the two sentences become two. prompt() keeps all four.
    MessageBoxDialog lines(QStringLiteral("Unable to open the file.\r\n\r\nAccess denied..."),
                           vbCritical);
    EXPECT_EQ(lines.findChild<QLabel *>(QStringLiteral("Prompt"))->text(),
              QStringLiteral("Unable to open the file.\n\nAccess denied..."));
    EXPECT_EQ(lines.prompt(), QStringLiteral("Unable to open the file.\r\n\r\nAccess denied..."))
        << "the driver reads the text as the program gave it";
}

TEST_F(MsgBoxTest, UnknownButtonSetShowsNothingAndFails)
{
    // The button sets are numbered 0 to 5, so 6 is the first value past them. The result 0 belongs
    // to no button, which lets a caller tell this failure from an answer. No reply is queued,
    // since no box may open.
    EXPECT_EQ(MsgBox(QStringLiteral("?"), 6), 0);
    EXPECT_EQ(MsgBox(QStringLiteral("?"), -1), 0);
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MsgBoxTest, RealBoxReturnsTheButtonPressedAndLiftsTopmostAroundIt)
{
    QStringList order;
    // The first function runs before the box appears and the second after it has closed; the order
    // list shows that the box lies between them.
    setTopmostHandler(
        {[&] { order << QStringLiteral("lift"); }, [&] { order << QStringLiteral("restore"); }});
    // Without the driver nobody answers the box, so the click has to come from inside its modal
    // loop. whenModal() is called before MsgBox for that reason.
    withoutDriver();
    whenModal([&](QWidget &modal) {
        order << QStringLiteral("shown");
        auto *box = qobject_cast<MessageBoxDialog *>(&modal);
        ASSERT_NE(box, nullptr);
        box->button(vbRetry)->click();
    });
    EXPECT_EQ(MsgBox(QStringLiteral("Disk not ready."), vbRetryCancel | vbCritical), vbRetry);
    EXPECT_EQ(order, QStringList({"lift", "shown", "restore"}));
}

TEST_F(MsgBoxTest, InputBoxGivesTheTextOrEmptyOnCancel)
{
    // Four replies for the four calls below, in this order. The text replaces the proposal, OK
    // alone accepts the proposal, Cancel gives an empty string, and the work function types into a
    // box that had no proposal.
    driver().input(QStringLiteral("New Folder"));
    driver().answer(vbOK);
    driver().answer(vbCancel);
    driver().work<InputBoxDialog>([](InputBoxDialog &box) {
        box.textBox()->setText(QStringLiteral("typed"));
        box.okButton()->click();
    });

    EXPECT_EQ(InputBox(QStringLiteral("Enter the name of the folder to create:"),
                       QStringLiteral("Pictavo"), QStringLiteral("proposed")),
              QStringLiteral("New Folder"));
    EXPECT_EQ(InputBox(QStringLiteral("Name:"), QString(), QStringLiteral("proposed")),
              QStringLiteral("proposed"));
    EXPECT_EQ(InputBox(QStringLiteral("Name:"), QString(), QStringLiteral("proposed")), QString());
    EXPECT_EQ(InputBox(QStringLiteral("Name:")), QStringLiteral("typed"));

    ASSERT_EQ(driver().shown().size(), 4);
    const ShownWindow &first = driver().shown()[0];
    EXPECT_EQ(first.kind, ShownWindow::InputBox);
    EXPECT_EQ(first.title, QStringLiteral("Pictavo"));
    EXPECT_EQ(first.text, QStringLiteral("Enter the name of the folder to create:"));
    EXPECT_EQ(first.defaultText, QStringLiteral("proposed"));
    // The caller saw just an empty string for this box; the recorded answer shows that it was
    // cancelled.
    EXPECT_EQ(driver().shown()[2].answer, vbCancel);
}

// An input box given a help context has a Help button, and F1 in its text line opens the same
// topic; both leave the box up. Without a context there is neither.
TEST_F(MsgBoxTest, InputBoxWithAHelpContextOpensItsTopic)
{
    QList<QPair<QString, int>> requests;
    setHelpHandler([&](const QString &file, int id) { requests.append({file, id}); });
    setHelpFile(QStringLiteral("C:\\Pictavo\\Fixkit.HLP"));

    driver().work<InputBoxDialog>([](InputBoxDialog &box) {
        ASSERT_NE(box.helpButton(), nullptr);
        // F1 and the Help button each make one request, so two equal entries with context 450 are
        // expected below. No file is passed, so both name the program-wide one.
        pressKey(*box.textBox(), Qt::Key_F1);
        box.helpButton()->click();
        EXPECT_TRUE(box.isVisible());
        box.okButton()->click();
    });
    EXPECT_EQ(InputBox(QStringLiteral("Enter a new path or modify the existing one:"),
                       QStringLiteral("Modify Selected Path"), QStringLiteral("C:\\Pics\\"),
                       QString(), 450),
              QStringLiteral("C:\\Pics\\"));
    EXPECT_EQ(requests,
              (QList<QPair<QString, int>>{{QStringLiteral("C:\\Pictavo\\Fixkit.HLP"), 450},
                                          {QStringLiteral("C:\\Pictavo\\Fixkit.HLP"), 450}}));
    EXPECT_TRUE(driver().shown().last().helpButton);
    EXPECT_EQ(driver().shown().last().helpContext, 450);

    // Without a context helpButton() is null, and F1 must do nothing: the number of requests stays
    // at 2.
    driver().work<InputBoxDialog>([](InputBoxDialog &box) {
        EXPECT_EQ(box.helpButton(), nullptr);
        pressKey(*box.textBox(), Qt::Key_F1);
        box.okButton()->click();
    });
    InputBox(QStringLiteral("Name:"));
    EXPECT_EQ(requests.size(), 2);
}

TEST_F(MsgBoxTest, RealInputBoxEscapeCancels)
{
    withoutDriver();
    whenModal([](QWidget &modal) {
        auto *box = qobject_cast<InputBoxDialog *>(&modal);
        ASSERT_NE(box, nullptr);
        // The proposed text comes up selected, so that typing replaces it.
        EXPECT_EQ(box->textBox()->selectedText(), QStringLiteral("old.jpg"));
        // The text is changed before Escape so that neither the typed name nor the proposed one
        // can pass for a cancel; the call must return an empty string.
        box->textBox()->setText(QStringLiteral("new.jpg"));
        pressKey(*box->textBox(), Qt::Key_Escape);
    });
    EXPECT_EQ(InputBox(QStringLiteral("Enter a new name for the file:"), QString(),
                       QStringLiteral("old.jpg")),
              QString());
}

} // namespace
