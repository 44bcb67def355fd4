#include "KitFixture.h"

#include "Controls.h"
#include "FileListBoxEvents.h"
#include "KeyPreview.h"
#include "Keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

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

void send(QWidget &widget, QEvent::Type type, int key, bool repeat = false)
{
    QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
    QCoreApplication::sendEvent(&widget, &event);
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
