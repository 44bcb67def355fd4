#include "KitFixture.h"

#include "Controls.h"
#include "FileListBoxEvents.h"
#include "Help.h"
#include "KeyPreview.h"
#include "Keys.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPushButton>
#include <QTest>

using forms::ListBox;

namespace {

// Counts the key releases an application-wide preview sees.
class ReleaseCounter : public QObject
{
public:
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        releases += watched->isWidgetType() && event->type() == QEvent::KeyRelease;
        return false;
    }
};

void send(QWidget &widget, QEvent::Type type, int key, bool repeat = false, quint64 time = 0)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(&widget, &event);
}

// A key held down as the X server repeats it: the press at `time`, then for each repeat a
// release and a press at the same time, neither marked as a repeat (as Qt mostly leaves them).
void holdAsX11(QWidget &downIn, QWidget &repeatsIn, int key, quint64 time, int repeats)
{
    send(downIn, QEvent::KeyPress, key, false, time);
    for (int repeat = 1; repeat <= repeats; ++repeat) {
        send(repeatsIn, QEvent::KeyRelease, key, false, time + 500 + 30 * repeat);
        send(repeatsIn, QEvent::KeyPress, key, false, time + 500 + 30 * repeat);
    }
}

} // namespace

// Two windows: `opener` where a key goes down, `opened` with a list that answers key releases,
// as a window opened by a key press would stand.
class KeyPreviewTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        list = forms::listBox(opened, "List1", {0, 0, 3000, 2000});
        for (const char *text : {"Alps", "Beach", "City"})
            list->addItem(QString::fromLatin1(text));
        list->setListIndex(0);
    }

    QListWidget &view() { return listbox::viewOf(*list); }

    QWidget opener;
    QWidget opened;
    ListBox *list = nullptr;
};

TEST_F(KeyPreviewTest, AKeyActsOnlyInTheWindowItWentDownIn)
{
    const auto ups = listbox::record(list, &ListBox::KeyUp);
    ReleaseCounter preview;
    forms::installKeyPreview(preview);

    // F4 goes down in one window and comes up in the other: neither the list nor a window's
    // preview hears of it.
    send(opener, QEvent::KeyPress, Qt::Key_F4);
    send(view(), QEvent::KeyRelease, Qt::Key_F4);
    EXPECT_EQ(ups.count(), 0);
    EXPECT_EQ(preview.releases, 0);

    // Held down, the key repeats in the new window: the repeats do not move its list.
    send(opener, QEvent::KeyPress, Qt::Key_Down);
    send(view(), QEvent::KeyPress, Qt::Key_Down, true);
    EXPECT_EQ(list->listIndex(), 0);

    // A key released without ever going down here (held while the program came to the front).
    send(view(), QEvent::KeyRelease, Qt::Key_F5);
    EXPECT_EQ(ups.count(), 0);

    // Pressed and released in the window, the key is its own.
    listbox::key(view(), Qt::Key_F4);
    ASSERT_EQ(ups.count(), 1);
    constexpr int F4 = 115;
    EXPECT_EQ(ups.at(0), std::make_tuple(F4, 0));
    EXPECT_GE(preview.releases, 1);
    qApp->removeEventFilter(&preview);
}

// The server's repeats, unmarked: a press with the time of the release just before it. Such a
// repeat does nothing in a window the key did not go down in; of a key that acts (Enter, Escape,
// F1) it does nothing at all; a key that moves goes on moving. A press of its own acts again.
TEST_F(KeyPreviewTest, AKeyRepeatedByTheServerActsOnceWhereItActs)
{
    QList<int> topics;
    forms::setHelpFile(QStringLiteral("C:\\Pictavo\\PICTAVO.HLP"));
    forms::setHelpHandler([&](const QString &, int topic) { topics << topic; });
    forms::setHelpContextId(opened, 40);

    holdAsX11(opener, view(), Qt::Key_Down, 1000, 3);
    EXPECT_EQ(list->listIndex(), 0) << "repeats in another window";
    holdAsX11(view(), view(), Qt::Key_Down, 3000, 1);
    EXPECT_EQ(list->listIndex(), 2) << "a press and a repeat move";
    send(view(), QEvent::KeyRelease, Qt::Key_Down, false, 3800);

    holdAsX11(view(), view(), Qt::Key_F1, 5000, 4);
    EXPECT_EQ(topics, QList<int>{40});
    send(view(), QEvent::KeyRelease, Qt::Key_F1, false, 5800);
    send(view(), QEvent::KeyPress, Qt::Key_F1, false, 5900);
    EXPECT_EQ(topics, QList<int>({40, 40})) << "pressed again";
}

// Held down, a key comes up once, when it is let go: the release half of each of the server's
// repeats (the key still down on the keyboard), and a release Qt marks as a repeat, reach no
// window, so that a list acting on a key's release acts once.
TEST_F(KeyPreviewTest, AKeyHeldDownComesUpOnceWhenItIsLetGo)
{
    const auto ups = listbox::record(list, &ListBox::KeyUp);
    bool held = true;
    forms::detail::setKeyHeldProbe([&](const QKeyEvent &) { return held; });
    holdAsX11(view(), view(), Qt::Key_F4, 7000, 4);
    send(view(), QEvent::KeyRelease, Qt::Key_F4, true, 7700);
    EXPECT_EQ(ups.count(), 0) << "released while held";
    held = false;
    send(view(), QEvent::KeyRelease, Qt::Key_F4, false, 7800);
    EXPECT_EQ(ups.count(), 1);
    forms::detail::setKeyHeldProbe({});
}

// A window that previews every key and takes every release from its controls (the sound
// editor's table of key commands): Space still presses the button that has the keyboard, as
// it does in every window, once, and leaves it up. Other releases stay the preview's.
TEST_F(KeyPreviewTest, SpacePressesAButtonUnderAPreviewThatTakesEveryRelease)
{
    QPushButton *button = forms::button(opened, "CmdBrowse", QString(), {0, 2100, 1215, 375});
    QCheckBox *check =
        forms::checkBox(opened, "Check1", QStringLiteral("Loop"), {0, 2600, 2000, 300});
    QStringList released;
    new forms::WindowKeyPreview(opened, [&](QWidget &, QKeyEvent &key) {
        if (key.type() != QEvent::KeyRelease)
            return false;
        released << QKeySequence(key.key()).toString();
        return true;
    });
    opened.show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isDown());
    check->setFocus();
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_TRUE(check->isChecked()) << "Space toggles a check box too";
    EXPECT_EQ(released, QStringList({QStringLiteral("Space"), QStringLiteral("Space")}))
        << "the preview still sees the releases";

    // A release the button did not go down for is the preview's alone.
    QTest::keyClick(button, Qt::Key_A);
    EXPECT_EQ(clicks, 1);
}
