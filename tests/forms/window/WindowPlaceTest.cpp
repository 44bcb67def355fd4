#include "FakeWindowManager.h"
#include "KitFixture.h"

#include "Twips.h"
#include "WindowPlace.h"
#include "system/Process.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// When, in a window's life, the program places it.
enum class PlacedWhen {
    BeforeItHasANativeWindow,
    WithItsNativeWindowHidden, // a window whose handle was asked for before it was placed
    ShownNotYetFramed,
    ShownAndFramed,
};

using WindowPlaceTest = KitTest;

// Gives a window with its native window the whole screen and then its own size, as the
// viewer's start does; returns that size.
QSize sizedAfterTheScreen(QWidget &window)
{
    window.winId();
    forms::moveInTwips(window, 0, 0, 19200, 15360);
    forms::moveInTwips(window, 0, 0, 9510, 7110);
    return window.size();
}

TEST_F(WindowPlaceTest, AWindowIsPlacedByItsFrameWhenTheWindowManagerFramesIt)
{
    const std::pair<PlacedWhen, const char *> cases[] = {
        {PlacedWhen::BeforeItHasANativeWindow, "before it has a native window"},
        {PlacedWhen::WithItsNativeWindowHidden, "with its native window, hidden"},
        {PlacedWhen::ShownNotYetFramed, "shown, not yet framed"},
        {PlacedWhen::ShownAndFramed, "shown and framed"},
    };
    for (const auto &[when, name] : cases) {
        SCOPED_TRACE(name);
        FakeWindowManager manager;
        QWidget window;
        window.resize(300, 200);
        if (when == PlacedWhen::WithItsNativeWindowHidden)
            window.winId();
        if (when == PlacedWhen::ShownNotYetFramed || when == PlacedWhen::ShownAndFramed)
            window.show();
        if (when == PlacedWhen::ShownAndFramed)
            manager.frame(window);

        // The whole window, title bar included, 100 pixels in and 50 down.
        forms::moveInTwips(window, 1500, 750, 9000, 6000);
        window.show();
        manager.frame(window);

        EXPECT_EQ(window.geometry().topLeft(), QPoint(100, 50) + FakeWindowManager::titleBar());
        EXPECT_EQ(forms::twipsGeometry(window).size(), QSize(9000, 6000));
    }
}

TEST_F(WindowPlaceTest, AWindowWithoutAFrameIsPlacedByItsClientArea)
{
    FakeWindowManager manager;
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.resize(300, 200);
    forms::placeWindow(window, QPoint(100, 50));
    window.show();
    manager.frame(window);
    EXPECT_EQ(window.geometry().topLeft(), QPoint(100, 50));
}

TEST_F(WindowPlaceTest, AWindowFramedWhileMaximisedStaysMaximised)
{
    FakeWindowManager manager;
    QWidget window;
    window.resize(300, 200);
    forms::placeWindow(window, QPoint(100, 50));
    window.showMaximized();
    const QRect maximised = window.geometry();
    manager.frame(window);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.geometry(), maximised);
}

// The window manager may answer a resize the program asked for earlier (the whole screen, say)
// after the later ones; until the frame comes that size is not the program's.
TEST_F(WindowPlaceTest, ASizeAnsweredLateGivesWayToTheSizeTheWindowWasGiven)
{
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown ? "answered after showing" : "answered while hidden");
        FakeWindowManager manager;
        QWidget window;
        const QSize given = sizedAfterTheScreen(window);
        if (shown)
            window.show();
        FakeWindowManager::reportSize(window, QSize(1272, 997));
        window.show();
        manager.frame(window);

        EXPECT_EQ(window.geometry(), QRect(FakeWindowManager::titleBar(), given));
    }
}

// The window manager's answer to a resize asked for earlier can come just after the frame: it
// gives way to the size the window was given, which is also the size a window taking its place
// takes meanwhile. A size the window system reports once the window has settled is the user's,
// and stays.
TEST_F(WindowPlaceTest, ASizeAnsweredJustAfterTheFrameGivesWayButTheUsersSizeLaterStays)
{
    win::DWORD now = 1000;
    platform::process::setTickSource([&now] { return now; });
    FakeWindowManager manager;
    QWidget window;
    const QSize given = sizedAfterTheScreen(window);
    window.show();
    manager.frame(window);
    now += 50;
    FakeWindowManager::reportSize(window, QSize(1272, 997));
    QWidget over; // the editor opening over the main window at that moment
    forms::takePlaceOf(over, window);
    EXPECT_EQ(over.size(), given);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), QRect(FakeWindowManager::titleBar(), given));

    now += 5000;
    FakeWindowManager::reportSize(window, QSize(700, 500));
    QCoreApplication::processEvents();
    EXPECT_EQ(window.size(), QSize(700, 500));
    platform::process::setTickSource({});
}

TEST_F(WindowPlaceTest, AResizeByTheProgramBeforeTheFrameComesIsKept)
{
    FakeWindowManager manager;
    QWidget window;
    window.winId();
    forms::placeWindow(window, QPoint(40, 30));
    window.show();
    window.resize(350, 250);
    manager.frame(window);
    EXPECT_EQ(window.geometry(), QRect(QPoint(40, 30) + FakeWindowManager::titleBar(), QSize(350, 250)));
}

// A window taking the place of one the window manager has not framed yet takes the place and
// size that one was given, not the size the window manager answered it with meanwhile: the
// editor opening over the main window at a first start.
TEST_F(WindowPlaceTest, AWindowTakingThePlaceOfOneNotFramedYetTakesThePlaceItWasGiven)
{
    FakeWindowManager manager;
    QWidget main;
    main.winId();
    main.resize(626, 447);
    forms::placeWindow(main, QPoint(0, 0));
    main.show();
    FakeWindowManager::reportSize(main, QSize(1272, 997));
    QWidget editor;
    editor.winId();
    forms::takePlaceOf(editor, main);
    editor.show();
    manager.frame(editor);
    EXPECT_EQ(editor.geometry(), QRect(FakeWindowManager::titleBar(), QSize(626, 447)));
}

// Centred over a window smaller than itself in a corner of the screen, a window is kept inside
// the screen, title bar and frame included, though the window manager frames it only once it
// shows.
TEST_F(WindowPlaceTest, AWindowCentredOverASmallerOneStaysOnTheScreen)
{
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize ownerSize(200, 100);
    const std::pair<QPoint, const char *> corners[] = {
        {room.topLeft(), "over a window at the top left"},
        {room.bottomRight() - QPoint(ownerSize.width() + 10, ownerSize.height() + 30),
         "over a window at the bottom right"},
    };
    for (const auto &[ownerAt, name] : corners) {
        SCOPED_TRACE(name);
        FakeWindowManager manager(FakeWindowManager::Framing::AfterShow);
        QWidget owner;
        owner.resize(ownerSize);
        forms::placeWindow(owner, ownerAt);
        owner.show();
        QCoreApplication::processEvents();
        QWidget window;
        window.resize(500, 400);
        forms::centreOver(window, owner);
        window.show();
        QCoreApplication::processEvents();

        const QRect frame = forms::frameRect(window);
        EXPECT_TRUE(room.contains(frame))
            << "frame " << frame.x() << "," << frame.y() << " " << frame.width() << "x"
            << frame.height();
    }
}

} // namespace
