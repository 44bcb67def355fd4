/*
 * Sends made-up drag and drop events to plain widgets and checks what FileDrop reports through its
 * OLEDragDrop signal. Each test installs a helper on a widget, records the signal, fills a
 * QMimeData and sends it through the fixture's two steps: an entry that has to be accepted, then
 * the drop itself. The recorded arguments are then compared as Windows paths, Visual Basic style
 * constants and positions in twips.
 */
#include "KitFixture.h"

#include "FileDrop.h"
#include "FileListBoxEvents.h"
#include "Keys.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

using forms::DataObject;
using forms::FileDrop;

class FileDropTest : public KitTest
{
protected:
    // Drops data on a widget as the window system does (a drop follows an accepted entry),
    // then lets the queued event through.
    static void drop(QWidget &on, const QMimeData &data, QPoint at,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // A failed assertion here leaves only this helper, not the calling test, so callers check
        // the number of recorded drops before they read one.
        ASSERT_TRUE(entered(on, data));
        QDropEvent event(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&on, &event);
        EXPECT_TRUE(event.isAccepted());
        QCoreApplication::processEvents();
    }

    static bool entered(QWidget &on, const QMimeData &data)
    {
        QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The flag starts cleared, so a true result can only come from a handler that accepted the
        // entry.
        event.ignore();
        QCoreApplication::sendEvent(&on, &event);
        return event.isAccepted();
    }
};

TEST_F(FileDropTest, HandsOverTheFilesAsWindowsPathsInTheirOrder)
{
    QWidget window;
    const auto drops = listbox::record(FileDrop::install(window), &FileDrop::OLEDragDrop);
    QMimeData data;
    // Of the five URLs three come through: the file outside the drives and the web address drop
    // out, and the rest keep the order given here (C:, A:, C:) rather than being sorted.
    data.setUrls({QUrl::fromLocalFile(makeFile(QStringLiteral("c/Pictures/Beach.JPG"))),
                  // Outside every drive: no Windows path reaches it.
                  QUrl::fromLocalFile(makeFile(QStringLiteral("outside/secret.jpg"))),
                  QUrl(QStringLiteral("https://example.com/a.jpg")),
                  QUrl::fromLocalFile(makeFile(QStringLiteral("a/show.pxs"))),
                  QUrl::fromLocalFile(hostC() + QStringLiteral("/Pictures"))});
    drop(window, data, QPoint(10, 20), Qt::ShiftModifier | Qt::ControlModifier);

    ASSERT_EQ(drops.count(), 1);
    const auto &[object, effect, button, shift, x, y] = drops.at(0);
    EXPECT_EQ(object.files(),
              QStringList({QStringLiteral("C:\\Pictures\\Beach.JPG"),
                           QStringLiteral("A:\\show.pxs"), QStringLiteral("C:\\Pictures")}));
    EXPECT_TRUE(object.getFormat(forms::vbCFFiles));
    // The drop offers both copy and move; copy is what gets reported.
    EXPECT_EQ(effect, forms::vbDropEffectCopy);
    EXPECT_EQ(button, forms::vbLeftButton);
    EXPECT_EQ(shift, forms::vbShiftMask | forms::vbCtrlMask);
    // Positions arrive in twips, 15 to the pixel: 10 * 15 = 150 across and 20 * 15 = 300 down.
    EXPECT_DOUBLE_EQ(x, 150.0);
    EXPECT_DOUBLE_EQ(y, 300.0);
}

TEST_F(FileDropTest, ADropWithoutFilesStillArrives)
{
    QWidget window;
    const auto drops = listbox::record(FileDrop::install(window), &FileDrop::OLEDragDrop);
    QMimeData data;
    data.setText(QStringLiteral("some words"));
    drop(window, data, QPoint(0, 0));
    ASSERT_EQ(drops.count(), 1);
    const DataObject &object = std::get<0>(drops.at(0));
    EXPECT_FALSE(object.getFormat(forms::vbCFFiles));
    EXPECT_TRUE(object.files().isEmpty());
    EXPECT_TRUE(object.getFormat(forms::vbCFText));
    EXPECT_EQ(object.text(), QStringLiteral("some words"));

    // Data with neither files nor text is already refused at the entry, so no drop would follow.
    QMimeData other;
    other.setData(QStringLiteral("application/x-colour"), "red");
    EXPECT_FALSE(entered(window, other));
}

TEST_F(FileDropTest, AListTakesDropsOnItsVisibleArea)
{
    QListWidget list;
    list.resize(200, 200);
    list.show();
    FileDrop *helper = FileDrop::install(list);
    // Installing again on the same widget hands back the existing helper.
    EXPECT_EQ(FileDrop::install(list), helper);
    EXPECT_EQ(helper->target(), &list);
    const auto drops = listbox::record(helper, &FileDrop::OLEDragDrop);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(makeFile(QStringLiteral("c/a.gif")))});
    // The viewport receives the event, as the child widget that covers the list's visible area.
    drop(*list.viewport(), data, QPoint(5, 6));
    ASSERT_EQ(drops.count(), 1);
    // The reported position counts from the list's own corner, not the viewport's. With a frame 1
    // pixel wide, (5, 6) would become (6, 7), that is 90 and 105 twips.
    const QPoint inList = list.viewport()->mapTo(&list, QPoint(5, 6));
    EXPECT_EQ(std::get<0>(drops.at(0)).files(), QStringList(QStringLiteral("C:\\a.gif")));
    EXPECT_DOUBLE_EQ(std::get<4>(drops.at(0)), inList.x() * 15.0);
    EXPECT_DOUBLE_EQ(std::get<5>(drops.at(0)), inList.y() * 15.0);
}
