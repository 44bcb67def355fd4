/*
 * Checks when F1 asks for a help topic and which number it asks for. The fixture sets a help file
 * and a handler that appends each request to a list, so a test sends F1 straight to a widget and
 * then reads that list. Numbers belong to widgets: a control without one takes its window's, and
 * the search goes no further than that window.
 */
#include "KitFixture.h"

#include "Help.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

using namespace forms;

namespace {

class HelpTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        setHelpFile(QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
        setHelpHandler([this](const QString &file, int id) { topics.append({file, id}); });
    }

    // Presses F1 on the widget; true when the kit took the key.
    static bool pressF1(QWidget &widget, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // sendEvent delivers before it returns, so the event can live on the stack and its
        // accepted flag can be read at once.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, modifiers);
        QCoreApplication::sendEvent(&widget, &press);
        return press.isAccepted();
    }

    QList<QPair<QString, int>> topics;
};

TEST_F(HelpTest, F1OpensTheWindowsTopicFromAnyOfItsControls)
{
    QWidget window;
    auto *text = new QLineEdit(&window);
    setHelpContextId(window, 1050);
    pressF1(*text);
    ASSERT_EQ(topics.size(), 1);
    EXPECT_EQ(topics[0].first, QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
    EXPECT_EQ(topics[0].second, 1050);

    // A control's own number comes first.
    setHelpContextId(*text, 1660);
    pressF1(*text);
    ASSERT_EQ(topics.size(), 2);
    EXPECT_EQ(topics[1].second, 1660);
    EXPECT_EQ(currentHelpContext(text), 1660);
}

TEST_F(HelpTest, F1DoesNothingWithoutANumberOrAHelpFile)
{
    QWidget window;
    auto *text = new QLineEdit(&window);
    pressF1(*text);
    EXPECT_TRUE(topics.isEmpty());

    // The window now has a number, so only the missing help file can stop the request.
    setHelpContextId(window, 220);
    setHelpFile(QString());
    pressF1(window);
    EXPECT_TRUE(topics.isEmpty()) << "a program without a help file ignores F1";
}

TEST_F(HelpTest, OnlyThePlainF1KeyAsksForHelp)
{
    QWidget window;
    setHelpContextId(window, 220);
    pressF1(window, Qt::ShiftModifier);
    pressF1(window, Qt::ControlModifier);
    EXPECT_TRUE(topics.isEmpty());
    pressF1(window, Qt::KeypadModifier);
    EXPECT_EQ(topics.size(), 1);
}

TEST_F(HelpTest, NumberOfAnotherWindowDoesNotLeakIn)
{
    QWidget owner;
    setHelpContextId(owner, 10);
    // The dialog is a child of the owner but a window itself, so the answer is 0, not the owner's
    // 10.
    QWidget dialog(&owner, Qt::Dialog);
    EXPECT_EQ(currentHelpContext(&dialog), 0);
}

TEST_F(HelpTest, HandlerThatThrowsLeavesTheProgramAsItWas)
{
    setHelpHandler([](const QString &, int) { throw std::runtime_error("no help engine"); });
    EXPECT_TRUE(showHelp(QString(), 10));
}

} // namespace
