#include "FakeWindowManager.h"
#include "KitFixture.h"

#include "Twips.h"
#include "WindowPlace.h"
#include "system/Process.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <optional>
#include <string>
#include <tuple>
#include <utility>

namespace {

// When, in a window's life, the program places it.
enum class PlacedWhen {
    BeforeItHasANativeWindow,
    WithItsNativeWindowHidden, // a window whose handle was asked for before it was placed
    ShownNotYetFramed,
    ShownAndFramed,
};

using WindowPlaceTest = KitTest;

// The tick clock, set by the test for as long as it lives.
struct TestClock
{
    win::DWORD now = 1000;
    TestClock()
    {
        platform::process::setTickSource([this] { return now; });
    }
    ~TestClock() { platform::process::setTickSource({}); }
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;
};

// The whole screen as twips asks for it, less the machine's frame: the size the viewer's start
// asks for first.
constexpr QSize ScreenSizeAskedFirst(1272, 997);

// Gives a window with its native window the whole screen and then its own size, as the
// viewer's start does; returns that size.
QSize sizedAfterTheScreen(QWidget &window)
{
    window.winId();
    forms::moveInTwips(window, 0, 0, 19200, 15360);
    forms::moveInTwips(window, 0, 0, 9510, 7110);
    return window.size();
}

// The window sized as the viewer's start does, shown and framed by the window manager at the
// top left of the screen; returns its size.
QSize shownAndFramedAfterTheScreen(QWidget &window, FakeWindowManager &manager)
{
    const QSize given = sizedAfterTheScreen(window);
    window.show();
    manager.frame(window);
    QCoreApplication::processEvents();
    return given;
}

std::string describe(const QRect &rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " +
           std::to_string(rect.x()) + "," + std::to_string(rect.y());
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

// What the window system reports around a window tells a frame from a window not framed yet.
// Qt on X11 measures a window the window manager has not taken in against itself, and what a
// late answer to a resize left between the size it holds and the window system's shows as
// widths at the right and bottom: no frame, and the window is still waiting for its own. A
// window manager's frame counts whichever sides it has, its title bar at the bottom or a right
// border alone.
TEST(WindowFrameTest, OnlyAWindowManagersFrameCountsAsAFrame)
{
    using Hold = forms::WindowManagerHold;
    const std::tuple<const char *, QMargins, Hold, std::optional<QMargins>> cases[] = {
        {"a title bar and borders", QMargins(1, 20, 1, 5), Hold::Unknown, QMargins(1, 20, 1, 5)},
        {"a title bar alone", QMargins(0, 24, 0, 0), Hold::Unknown, QMargins(0, 24, 0, 0)},
        {"a title bar at the bottom", QMargins(0, 0, 0, 22), Hold::TakenIn, QMargins(0, 0, 0, 22)},
        {"a right and a bottom border alone", QMargins(0, 0, 4, 4), Hold::TakenIn,
         QMargins(0, 0, 4, 4)},
        {"a title bar at the right, the window system silent", QMargins(0, 0, 22, 0), Hold::Unknown,
         QMargins(0, 0, 22, 0)},
        {"nothing all round", QMargins(), Hold::TakenIn, std::nullopt},
        {"not framed, Qt larger than the window system", QMargins(0, 0, -646, -550), Hold::Unknown,
         std::nullopt},
        {"not framed, Qt smaller than the window system", QMargins(0, 0, 646, 550),
         Hold::NotTakenIn, std::nullopt},
        {"less than nothing at a side", QMargins(4, 20, -3, 4), Hold::TakenIn, std::nullopt},
    };
    for (const auto &[name, reported, hold, frame] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(forms::frameOfReportedMargins(reported, hold), frame);
    }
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
        FakeWindowManager::reportSize(window, ScreenSizeAskedFirst);
        window.show();
        manager.frame(window);

        EXPECT_EQ(window.geometry(), QRect(FakeWindowManager::titleBar(), given));
    }
}

// The window manager's answer to a resize asked for earlier can come just after the frame: it
// gives way to the size the window was given, which is also the size a window taking its place
// takes meanwhile. Once the window has settled, the same size reported again is the user's (a
// drag of the border, a tiling key), and stays.
TEST_F(WindowPlaceTest, ASizeAnsweredJustAfterTheFrameGivesWayButTheUsersSizeLaterStays)
{
    TestClock clock;
    FakeWindowManager manager;
    QWidget window;
    const QSize given = shownAndFramedAfterTheScreen(window, manager);
    clock.now += 50;
    FakeWindowManager::reportSize(window, ScreenSizeAskedFirst);
    QWidget over; // the editor opening over the main window at that moment
    forms::takePlaceOf(over, window);
    EXPECT_EQ(over.size(), given);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), QRect(FakeWindowManager::titleBar(), given));

    clock.now += 5000;
    FakeWindowManager::reportSize(window, ScreenSizeAskedFirst);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.geometry(), QRect(FakeWindowManager::titleBar(), ScreenSizeAskedFirst))
        << describe(window.geometry());
}

// Only the late answer to a size or place the program asked for before its last one is undone.
// A move or resize of the window manager's or the user's stays, at any moment after the window
// appears: a drag of its border or title bar, a tiling key, a pager, a script.
TEST_F(WindowPlaceTest, AMoveOrResizeOfTheWindowSystemsOwnStaysFromTheMomentTheWindowAppears)
{
    struct Change
    {
        const char *name;
        QPoint clientAt; // where the window system puts the client area
        QSize size;
    };
    const QPoint given = FakeWindowManager::titleBar();
    const Change changes[] = {
        {"moved", QPoint(202, 170), {}},
        {"resized", given, QSize(500, 350)},
        {"moved and resized", QPoint(102, 120), QSize(700, 520)},
    };
    for (const win::DWORD after : {0u, 100u, 120u, 250u, 300u}) {
        for (const Change &change : changes) {
            SCOPED_TRACE(std::string(change.name) + " " + std::to_string(after) +
                         " ms after the frame");
            TestClock clock;
            FakeWindowManager manager;
            QWidget window;
            const QSize size = shownAndFramedAfterTheScreen(window, manager);
            clock.now += after;
            const QRect wanted(change.clientAt, change.size.isValid() ? change.size : size);
            FakeWindowManager::reportGeometry(window, wanted);
            QCoreApplication::processEvents();

            EXPECT_EQ(window.geometry(), wanted) << describe(window.geometry());
        }
    }
}

// A late answer to a size the program asked for before its last one still gives way once the
// user has moved the window, and the user's place stays.
TEST_F(WindowPlaceTest, AStaleSizeAfterTheUsersMoveGivesWayAndTheMoveStays)
{
    TestClock clock;
    FakeWindowManager manager;
    QWidget window;
    const QSize given = shownAndFramedAfterTheScreen(window, manager);
    clock.now += 20;
    FakeWindowManager::reportGeometry(window, QRect(QPoint(302, 220), given));
    clock.now += 30;
    FakeWindowManager::reportSize(window, ScreenSizeAskedFirst);
    QCoreApplication::processEvents();

    EXPECT_EQ(window.geometry(), QRect(QPoint(302, 220), given)) << describe(window.geometry());
}

// When the window manager frames a window, the place the program asked for before its last one,
// or the last one taken for the client area's, gives way to where the frame was asked to go; a
// place the window manager chooses itself stays.
TEST_F(WindowPlaceTest, AtTheFrameOnlyAnAnswerToTheProgramsOwnPlacesGivesWay)
{
    const QPoint first(300, 240);
    const QPoint last(100, 50);
    const std::tuple<const char *, QPoint, QPoint> cases[] = {
        {"the earlier place", first + FakeWindowManager::titleBar(),
         last + FakeWindowManager::titleBar()},
        {"the place taken for the client area's", last, last + FakeWindowManager::titleBar()},
        {"a place of the window manager's", QPoint(402, 320), QPoint(402, 320)},
    };
    for (const auto &[name, answered, expected] : cases) {
        SCOPED_TRACE(name);
        FakeWindowManager manager;
        QWidget window;
        window.resize(300, 200);
        window.winId();
        forms::placeWindow(window, first);
        forms::placeWindow(window, last);
        window.show();
        FakeWindowManager::reportGeometry(window, QRect(answered, window.size()));
        manager.frame(window);
        QCoreApplication::processEvents();

        EXPECT_EQ(window.geometry().topLeft(), expected) << describe(window.geometry());
    }
}

// The window system may report a passing place of its own just as the window manager frames a
// window, and then the place the program asked for last: the window ends up where it was asked
// to go, not put back to the passing place.
TEST_F(WindowPlaceTest, TheAnswerToTheLastPlaceAskedStaysAfterAPassingPlace)
{
    const QPoint asked(300, 200);
    for (const QPoint passing : {QPoint(0, 0), QPoint(402, 320)}) {
        SCOPED_TRACE(describe(QRect(passing, QSize())));
        TestClock clock;
        FakeWindowManager manager;
        QWidget window;
        window.resize(300, 200);
        forms::placeWindow(window, asked);
        window.show();
        manager.frame(window);
        QCoreApplication::processEvents();
        const QRect answer(asked + FakeWindowManager::titleBar(), window.size());
        FakeWindowManager::reportGeometry(window, QRect(passing, window.size()));
        clock.now += 2;
        FakeWindowManager::reportGeometry(window, answer);
        QCoreApplication::processEvents();

        EXPECT_EQ(window.geometry(), answer) << describe(window.geometry());
    }
}

// A window that no window manager frames (there is none, or it draws no frame) is watched no
// longer once a window manager would have framed it: a window that takes its place takes the
// one the window system has given it since, not the first one it was given. Shown again, it
// stays where the window system put it, and so does a window moved before it shows again.
TEST_F(WindowPlaceTest, AWindowThatGetsNoFrameStaysWhereTheWindowSystemPutsIt)
{
    for (const bool waited : {true, false}) {
        SCOPED_TRACE(waited ? "after the frame's time" : "moved, then shown again at once");
        TestClock clock;
        FakeWindowManager manager;
        QWidget window;
        window.resize(300, 200);
        window.winId();
        forms::placeWindow(window, QPoint(100, 50));
        window.show();
        QCoreApplication::processEvents();
        if (waited)
            clock.now += 5000;
        const QRect moved(QPoint(400, 300), window.size());
        FakeWindowManager::reportGeometry(window, moved);
        window.hide();
        window.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(window.geometry(), moved) << describe(window.geometry());

        if (waited) {
            QWidget other;
            forms::takePlaceOf(other, window);
            EXPECT_EQ(other.geometry(), moved) << describe(other.geometry());
        }
    }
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
    EXPECT_EQ(window.geometry(),
              QRect(QPoint(40, 30) + FakeWindowManager::titleBar(), QSize(350, 250)));
}

// A window taking the place of one the window manager has not framed yet takes the place and
// size that one was given, not the size the window manager answered it with meanwhile: the
// editor opening over the main window at a first start.
TEST_F(WindowPlaceTest, AWindowTakingThePlaceOfOneNotFramedYetTakesThePlaceItWasGiven)
{
    FakeWindowManager manager;
    QWidget main;
    const QSize given = sizedAfterTheScreen(main);
    main.show();
    FakeWindowManager::reportSize(main, ScreenSizeAskedFirst);
    QWidget editor;
    editor.winId();
    forms::takePlaceOf(editor, main);
    editor.show();
    manager.frame(editor);
    EXPECT_EQ(editor.geometry(), QRect(FakeWindowManager::titleBar(), given));
}

// A window that takes the place of a hidden one (the main window the wizard or the packager
// replaces) stands frame over frame on it, wherever the user had moved it and whatever the
// window manager did with the client area when it took the frame away; a window filling the
// screen is replaced by one that fills it too, whole on it.
TEST_F(WindowPlaceTest, AWindowTakesThePlaceOfAHiddenOneFrameOverFrame)
{
    using Withdrawal = FakeWindowManager::Withdrawal;
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QMargins frame = FakeWindowManager::frameMargins();
    const std::pair<QRect, const char *> places[] = {
        {QRect(QPoint(102, 120), QSize(626, 447)), "moved to 100,100"},
        {room.marginsRemoved(frame), "filling the screen"},
    };
    for (const Withdrawal withdrawal :
         {Withdrawal::ClientStays, Withdrawal::ClientToTheFramesPlace}) {
        for (const auto &[client, name] : places) {
            SCOPED_TRACE(std::string(name) + (withdrawal == Withdrawal::ClientStays
                                                  ? ", client left in place"
                                                  : ", client put where the frame was"));
            TestClock clock;
            FakeWindowManager manager(FakeWindowManager::Framing::AfterShow);
            manager.setWithdrawal(withdrawal);
            QWidget main;
            main.resize(626, 447);
            forms::placeWindow(main, QPoint(0, 0));
            main.show();
            QCoreApplication::processEvents();
            clock.now += 5000;
            FakeWindowManager::reportGeometry(main, client);
            const QRect mainFrame = forms::frameRect(main);
            main.hide();
            QCoreApplication::processEvents();

            QWidget wizard;
            forms::takePlaceOf(wizard, main);
            wizard.show();
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();

            EXPECT_EQ(forms::frameRect(wizard), mainFrame)
                << describe(forms::frameRect(wizard)) << " over " << describe(mainFrame);
            EXPECT_TRUE(room.contains(forms::frameRect(wizard)));
        }
    }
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
        EXPECT_TRUE(room.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                          << frame.width() << "x" << frame.height();
    }
}

} // namespace
