// Keys held down on a real X server, which repeats them as a keyboard does: a key that acts does
// its work once, however long it is held, in its own window and in the window behind once its
// press has closed its own; a key that types or moves goes on repeating.

#include "X11Display.h"

#include "Controls.h"
#include "FileListBoxEvents.h"
#include "Forms.h"
#include "Help.h"
#include "KitFixture.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

bool xdotool(const QString &action, const QString &keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {action, keys}) == 0;
}

// Counts the key presses that reach the program, by their time: the first one and each repeat
// of the server's. It sees them before any filter of the program can take them, and ends
// `loop` at the `enough`th.
class KeyPresses : public QObject
{
public:
    KeyPresses(QEventLoop &loop, int enough) : m_loop(loop), m_enough(enough)
    {
        qApp->installEventFilter(this);
    }
    ~KeyPresses() override { qApp->removeEventFilter(this); }
    KeyPresses(const KeyPresses &) = delete;
    KeyPresses &operator=(const KeyPresses &) = delete;

    bool enough() const { return m_times.size() >= m_enough; }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // A press that a shortcut takes comes only as the shortcut's test.
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            m_times.insert(static_cast<QKeyEvent *>(event)->timestamp());
            if (enough())
                m_loop.quit();
        }
        return false;
    }

private:
    QEventLoop &m_loop;
    qsizetype m_enough;
    QSet<quint64> m_times;
};

// Waits until `window` has the X server's keyboard focus and the program has seen it take it;
// keys held before then would go to the window that had it. The focus can be given to a window
// only once it is on the screen, which comes a moment after show() and is not what Qt's active
// state says: a dialog counts as active as soon as the window it was shown for is, before it is
// even mapped.
bool activeWithTheKeyboard(QWidget &window)
{
    return QTest::qWaitForWindowExposed(&window) &&
           QProcess::execute(QStringLiteral("xdotool"),
                             {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                              QString::number(window.winId())}) == 0 &&
           QTest::qWaitFor(
               [&window] { return QGuiApplication::focusWindow() == window.windowHandle(); });
}

// Holds `keys` (X key names: "Return", "alt+o") down in the window that has the keyboard until
// the server has repeated them a few times, then lets them go; returns once the program has had
// the release. The program waits in its event loop as it does for a user, taking each event as
// it comes (a wait that sleeps in between lets the repeats pile up, and Qt then sees more of
// them for what they are).
void hold(const QString &keys)
{
    QEventLoop loop;
    KeyPresses presses(loop, 10);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    ASSERT_TRUE(xdotool(QStringLiteral("keydown"), keys)) << "xdotool (package xdotool)";
    loop.exec();
    ASSERT_TRUE(xdotool(QStringLiteral("keyup"), keys));
    // The release went out before the answer to this round trip.
    QGuiApplication::sync();
    EXPECT_TRUE(presses.enough()) << keys.toStdString() << " was not repeated";
}

// A window of the program with its default and cancel buttons, each counting its presses.
struct Form
{
    explicit Form(const char *ok)
    {
        window.setObjectName(QStringLiteral("Form1"));
        okButton = forms::button(window, "CmdOK", QString::fromLatin1(ok), {120, 120, 1200, 400});
        okButton->setDefault(true);
        cancelButton =
            forms::button(window, "CmdCancel", QStringLiteral("&Cancel"), {1440, 120, 1200, 400});
        forms::dialogKeys(window, *cancelButton);
        QObject::connect(okButton, &QPushButton::clicked, [this] { ++oks; });
        QObject::connect(cancelButton, &QPushButton::clicked, [this] { ++cancels; });
        window.resize(300, 120);
    }

    QWidget window;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;
    int oks = 0;
    int cancels = 0;
};

} // namespace

class HeldKeysTest : public KitTest
{
protected:
    void SetUp() override
    {
        if (!x11::missing().empty())
            GTEST_SKIP() << "no X server: " << x11::missing();
        KitTest::SetUp();
    }

    // `front` shown as a dialog over `behind`, the one with the keyboard.
    void showOver(Form &behind, Form &front)
    {
        behind.window.show();
        ASSERT_TRUE(activeWithTheKeyboard(behind.window));
        front.window.setParent(&behind.window, Qt::Dialog);
        front.window.setWindowModality(Qt::ApplicationModal);
        front.window.show();
        ASSERT_TRUE(activeWithTheKeyboard(front.window));
    }
};

// Held in a dialog, Return presses its OK and Escape its Cancel, once; the dialog closes, and
// the repeats that then reach the window behind press none of its buttons.
TEST_F(HeldKeysTest, AKeyThatClosesADialogDoesNothingInTheWindowBehind)
{
    struct Case
    {
        const char *key;
        int Form::*pressed;
    };
    for (const Case &c : {Case{"Return", &Form::oks}, Case{"Escape", &Form::cancels}}) {
        SCOPED_TRACE(c.key);
        Form behind("&Start");
        Form front("&OK");
        for (QPushButton *button : {front.okButton, front.cancelButton})
            QObject::connect(button, &QPushButton::clicked, &front.window, &QWidget::close);
        ASSERT_NO_FATAL_FAILURE(showOver(behind, front));
        hold(QString::fromLatin1(c.key));
        EXPECT_EQ(front.*c.pressed, 1);
        EXPECT_FALSE(front.window.isVisible());
        EXPECT_EQ(behind.oks, 0);
        EXPECT_EQ(behind.cancels, 0);
    }
}

// An access key held down presses its button once: the repeats do not press the button of the
// same letter in the dialog that the first press opened.
TEST_F(HeldKeysTest, AnAccessKeyHeldDownDoesNothingInTheDialogItOpened)
{
    Form behind("&Options...");
    Form front("&OK");
    QObject::connect(behind.okButton, &QPushButton::clicked, [&] {
        front.window.setParent(&behind.window, Qt::Dialog);
        front.window.setWindowModality(Qt::ApplicationModal);
        front.window.show();
    });
    behind.window.show();
    ASSERT_TRUE(activeWithTheKeyboard(behind.window));
    hold(QStringLiteral("alt+o"));
    EXPECT_EQ(behind.oks, 1);
    EXPECT_TRUE(front.window.isVisible());
    EXPECT_EQ(front.oks, 0);
}

// F1 held down asks for its help page once.
TEST_F(HeldKeysTest, F1HeldOpensOneHelpPage)
{
    QList<int> topics;
    forms::setHelpFile(QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
    forms::setHelpHandler([&](const QString &, int topic) { topics << topic; });
    Form form("&OK");
    forms::setHelpContextId(form.window, 370);
    form.window.show();
    ASSERT_TRUE(activeWithTheKeyboard(form.window));
    hold(QStringLiteral("F1"));
    EXPECT_EQ(topics, QList<int>{370});
    EXPECT_EQ(form.oks + form.cancels, 0);
}

// Held down, a letter goes on typing, an arrow goes on moving and Enter goes on breaking lines
// in a text box that has no default button to press.
TEST_F(HeldKeysTest, KeysThatTypeOrMoveGoOnRepeating)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *line = new QLineEdit(&window);
    auto *text = new QPlainTextEdit(&window);
    auto *list = new QListWidget(&window);
    for (int i = 0; i < 40; ++i)
        list->addItem(QString::number(i));
    list->setCurrentRow(0);
    for (QWidget *control :
         {static_cast<QWidget *>(line), static_cast<QWidget *>(text), static_cast<QWidget *>(list)})
        layout->addWidget(control);
    window.show();
    ASSERT_TRUE(activeWithTheKeyboard(window));

    line->setFocus();
    hold(QStringLiteral("a"));
    EXPECT_GT(line->text().size(), 2) << line->text().toStdString();
    text->setFocus();
    hold(QStringLiteral("Return"));
    EXPECT_GT(text->blockCount(), 3);
    list->setFocus();
    hold(QStringLiteral("Down"));
    EXPECT_GT(list->currentRow(), 2);
}

// Held down, a key comes up once, when it is let go, as the list's release handlers expect: the
// release half of the server's repeats does not reach them.
TEST_F(HeldKeysTest, AKeyHeldDownComesUpOnce)
{
    QWidget window;
    forms::ListBox *list = forms::listBox(window, "List1", {0, 0, 3000, 2000});
    for (const char *text : {"Alps", "Beach", "City"})
        list->addItem(QString::fromLatin1(text));
    const auto ups = listbox::record(list, &forms::ListBox::KeyUp);
    window.resize(300, 200);
    window.show();
    ASSERT_TRUE(activeWithTheKeyboard(window));
    listbox::viewOf(*list).setFocus();
    hold(QStringLiteral("minus"));
    QTest::qWait(0);
    EXPECT_EQ(ups.count(), 1);
}
