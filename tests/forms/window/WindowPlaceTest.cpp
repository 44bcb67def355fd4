#include "FakeWindowManager.h"
#include "KitFixture.h"

#include "Twips.h"
#include "WindowPlace.h"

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

} // namespace
