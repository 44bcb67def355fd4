/*
 * Checks the ways into the full-screen view: the plain, tiled and animated menu commands and the
 * button on the main window. A command sets flags in MainModule, opens FullViewFrm, and clears the
 * flags before it returns, so the values that matter can be read only while the view is up. The
 * fixture therefore queues a callback that copies them into a View, and the test compares that
 * copy after the command. The other tests cover the refusals: no image, the wrong kind of file, a
 * busy pointer and context help.
 */
#include "MainWindowTest.h"

#include "FullViewFrm.h"
#include "LaunchRecorder.h"
#include "MainModuleOpen.h"
#include "MainModuleSettings.h"
#include "MainModuleState.h"
#include "MenuArray.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "Pointer.h"

#include <QPushButton>

#include <functional>

namespace {

// A picture of one pixel in the GIF format of that version ("87a" or "89a").
QByteArray gif(const char *version)
{
    // The bytes after the version are the same for both versions, so a different outcome between
    // the two files can come only from the version text.
    QByteArray bytes = QByteArray("GIF") + version;
    bytes += QByteArray::fromHex("01000100800000000000ffffff"     // screen, two colours
                                 "2c0000000001000100000202440100" // one image
                                 "3b");
    return bytes;
}

const QString notGif89a =
    QStringLiteral("The current file is not in the GIF89a format, unable to animate...");

} // namespace

// Adds to the main window fixture a way to open a file made of given bytes and a way to look at
// the program's state while the full-screen window is open.
class MainViewFrmFullScreenTest : public MainWindowTest
{
protected:
    // Opens a picture file written from these bytes at C:\Pictures\<name>.
    MainViewFrm &openFile(const QString &name, const QByteArray &bytes)
    {
        // makeFile() takes a path in the host's test tree, where c/Pictures stands for the
        // C:\Pictures that the program sees. The check at the end catches a file that was refused,
        // which would otherwise make later expectations misleading.
        MainViewFrm &w = window();
        makeFile(QStringLiteral("c/Pictures/") + name, bytes);
        MainModule::OpenImageFile(QStringLiteral("C:\\Pictures\\") + name);
        EXPECT_EQ(MainModule::CurrentImageFile, QStringLiteral("C:\\Pictures\\") + name);
        return w;
    }

    // What the full-screen window found when it came up; -1 for the flags while it never did.
    struct View
    {
        // The starting values are those a correct view would not report, so a view that never came
        // up fails the checks instead of passing by chance.
        int shown = 0;
        QString file;
        int tiled = -1;
        int animated = -1;
        bool slideShow = true;
        forms::MousePointer pointer = forms::vbHourglass;
        bool mainOnTop = true;
    };
    void expectView(View &view)
    {
        // The callback keeps a reference to the caller's View, so that object has to live until
        // the command has returned. Call this before the command, since the view opens and closes
        // within it.
        driver().work<FullViewFrm>([&view](QWidget &) {
            ++view.shown;
            view.file = MainModule::FullScreenFile;
            view.tiled = MainModule::ViewTiled;
            view.animated = MainModule::ViewAnimatedGif;
            view.slideShow = MainModule::SlideShowMode;
            view.pointer = forms::mousePointer();
            view.mainOnTop = window().windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        });
    }

    QString lastMessage()
    {
        // Gives an empty string both when nothing has been shown and when the last window was the
        // full-screen view, which has no message text.
        return driver().shown().isEmpty() ? QString() : driver().shown().last().text;
    }
};

TEST_F(MainViewFrmFullScreenTest, WithNoImageEachCommandSaysSoAndShowsNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(MainViewFrm &)> command;
        QString message;
    };
    const QString fullScreen =
        QStringLiteral("An image has not been opened yet, unable to view full screen...");
    const Case cases[] = {
        {"full screen", [](MainViewFrm &w) { w.mnuFullScreen_Click(); }, fullScreen},
        {"tile", [](MainViewFrm &w) { w.mnuTileImage_Click(); },
         QStringLiteral("An image has not been opened yet, unable to tile full screen...")},
        {"animated gif", [](MainViewFrm &w) { w.mnuAnimatedGIF_Click(); },
         QStringLiteral("An image has not been opened yet, unable to view animated gif...")},
        // The button calls the plain view while the animated one is switched off.
        {"button", [](MainViewFrm &w) { w.CmdFullScreen->click(); }, fullScreen},
    };
    MainViewFrm &w = window();
    // The animated command is disabled without an image, and triggering a disabled action emits
    // nothing. That is why the table calls the handlers directly and so reaches their own checks.
    ASSERT_FALSE(w.mnuAnimatedGIF->isEnabled());
    for (const Case &c : cases) {
        driver().answer(forms::vbOK);
        c.command(w);
        ASSERT_FALSE(driver().shown().isEmpty()) << c.name;
        const forms::ShownWindow &box = driver().shown().last();
        EXPECT_EQ(box.text, c.message) << c.name;
        EXPECT_EQ(box.title, QStringLiteral("Pictavo")) << c.name;
        EXPECT_EQ(box.icon, forms::vbInformation) << c.name;
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm"))) << c.name;
    }
}

TEST_F(MainViewFrmFullScreenTest, EachCommandShowsTheImageItsWayAndPutsTheFlagsBack)
{
    struct Case
    {
        const char *name;
        std::function<void(MainViewFrm &)> command;
        bool tiled;
        bool animated;
    };
    // The image is an animated GIF, so the button, which gave the plain view's message when no
    // image was open, now gives the animated view.
    const Case cases[] = {
        {"full screen", [](MainViewFrm &w) { w.mnuFullScreen->trigger(); }, false, false},
        {"tile", [](MainViewFrm &w) { w.mnuTileImage->trigger(); }, true, false},
        {"animated gif", [](MainViewFrm &w) { w.mnuAnimatedGIF->trigger(); }, false, true},
        {"button", [](MainViewFrm &w) { w.CmdFullScreen->click(); }, false, true},
    };
    MainModule::TopMostWindow = true;
    MainViewFrm &w = openFile(QStringLiteral("moving.gif"), gif("89a"));
    // Puts the on-top setting into effect on the window, so the checks below can see it taken off
    // for the view and put back afterwards.
    w.SetTopmost();
    for (const Case &c : cases) {
        // A flag left on elsewhere does not leak into another kind of view.
        MainModule::ViewTiled = !c.tiled;
        // Both flags start opposite to what the row expects. For the tiled row tiled starts false
        // and animated true, so the command has to set the one and clear the other.
        MainModule::ViewAnimatedGif = !c.animated;
        View view;
        expectView(view);
        c.command(w);

        EXPECT_EQ(view.shown, 1) << c.name;
        EXPECT_EQ(view.file, MainModule::CurrentImageFile) << c.name;
        EXPECT_EQ(view.tiled, int(c.tiled)) << c.name;
        EXPECT_EQ(view.animated, int(c.animated)) << c.name;
        EXPECT_FALSE(view.slideShow) << c.name;
        // The view must be able to close: keys and clicks end it only while nothing is busy.
        EXPECT_EQ(view.pointer, forms::vbDefault) << c.name;
        // A main window that stayed on top would cover the full-screen view.
        EXPECT_FALSE(view.mainOnTop) << c.name;

        EXPECT_FALSE(MainModule::ViewTiled) << c.name;
        EXPECT_FALSE(MainModule::ViewAnimatedGif) << c.name;
        EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << c.name;
        EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm"))) << c.name;
    }
    // One window for each of the four commands: the views came up and no message box did.
    EXPECT_EQ(driver().shown().size(), 4);
}

TEST_F(MainViewFrmFullScreenTest, AnOlderGifIsRefusedByTheMenuAndAnimatedFromTheButton)
{
    // The upper-case extension shows that the name is matched without regard to case: the animated
    // command is enabled for this file too.
    MainViewFrm &w = openFile(QStringLiteral("old.GIF"), gif("87a"));
    ASSERT_TRUE(w.mnuAnimatedGIF->isEnabled());

    // Looks at the box while it is open: the pointer must already be normal there, as the user has
    // to answer, and Help must lead to the topic for this refusal.
    driver().work<forms::MessageBoxDialog>([](forms::MessageBoxDialog &box) {
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
        EXPECT_TRUE(box.hasHelpButton());
        EXPECT_EQ(box.helpContext(), 1330);
    });
    w.mnuAnimatedGIF->trigger();
    EXPECT_EQ(lastMessage(), notGif89a);
    EXPECT_EQ(driver().shown().last().icon, forms::vbInformation);
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);

    View view;
    expectView(view);
    // The button takes the same 87a file that the menu has just refused and animates it without
    // asking.
    w.CmdFullScreen->click();
    EXPECT_EQ(view.shown, 1);
    EXPECT_EQ(view.animated, 1);
    EXPECT_EQ(lastMessage(), QString()); // the view, not a box
    EXPECT_FALSE(MainModule::ViewAnimatedGif);

    // The button's pass does not outlast it.
    driver().answer(forms::vbOK);
    // The same command as before the button was used is refused again, so the button leaves
    // nothing behind that skips the version check.
    w.mnuAnimatedGIF->trigger();
    EXPECT_EQ(lastMessage(), notGif89a);
}

TEST_F(MainViewFrmFullScreenTest, AGifThatCannotBeReadIsAnimatedAfterANotice)
{
    struct Case
    {
        const char *name;
        QString file;
        QByteArray bytes; // none: the file is missing
        QString reason;
    };
    const Case cases[] = {
        {"missing", QStringLiteral("gone.gif"), QByteArray(), QStringLiteral("File not found")},
        {"shorter than its header", QStringLiteral("short.gif"), QByteArray("GIF"),
         QStringLiteral("Input past end of file")},
    };
    MainViewFrm &w = window();
    makeFile(QStringLiteral("c/Pictures/other.bmp")); // the folder is there, the file is not
    for (const Case &c : cases) {
        // Tells a null array from an empty one: only the default QByteArray() of the first row is
        // null and leaves the file unwritten.
        if (!c.bytes.isNull())
            makeFile(QStringLiteral("c/Pictures/") + c.file, c.bytes);
        // The name is set directly instead of through OpenImageFile, so the test does not depend
        // on how opening treats a missing or cut-off file.
        MainModule::CurrentImageFile = QStringLiteral("C:\\Pictures\\") + c.file;
        driver().answer(forms::vbOK);
        View view;
        expectView(view);
        w.mnuAnimatedGIF_Click();

        ASSERT_GE(driver().shown().size(), 2) << c.name;
        // The notice comes before the view, so it is the last entry but one; the size check above
        // keeps this index from going negative.
        const forms::ShownWindow &box = driver().shown().at(driver().shown().size() - 2);
        EXPECT_EQ(box.text.toStdString(),
                  (QStringLiteral("Unable to determine format of this GIF file, will attempt to "
                                  "animate anyway.\r\n\r\n") +
                   c.reason + QStringLiteral("..."))
                      .toStdString())
            << c.name;
        EXPECT_EQ(box.icon, forms::vbInformation) << c.name;
        EXPECT_EQ(view.shown, 1) << c.name;
        EXPECT_EQ(view.animated, 1) << c.name;
        EXPECT_FALSE(MainModule::ViewAnimatedGif) << c.name;
    }
}

TEST_F(MainViewFrmFullScreenTest, AnImageNotNamedGifIsNotAnimated)
{
    MainViewFrm &w = window();
    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp")));
    driver().answer(forms::vbOK);
    // Calls the handler directly, so its own check of the name is tested whatever the state of the
    // menu item.
    w.mnuAnimatedGIF_Click();
    EXPECT_EQ(lastMessage(),
              QStringLiteral("The current image is not a .GIF file, unable to animate..."));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
}

TEST_F(MainViewFrmFullScreenTest, TheSelectionComesOffThePictureBeforeTheView)
{
    MainViewFrm &w = window();
    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp"), 20, 10));
    // Point() measures in twips, 15 to a pixel, so this reads pixel (2, 2) before any outline is
    // drawn over it.
    const long before = w.MainImage->Point(2 * 15, 2 * 15);
    // The drag runs from pixel (2, 2) to pixel (8, 6), which puts a corner of the outline on the
    // pixel that was just read.
    Q_EMIT w.MainImage->MouseDown(1, 1, 30, 30);
    Q_EMIT w.MainImage->MouseMove(1, 1, 120, 90);
    Q_EMIT w.MainImage->MouseUp(1, 1, 120, 90);
    ASSERT_TRUE(w.selection().SelectionShown);
    // Makes sure the outline really changed this pixel; without that, finding the old colour later
    // would prove nothing.
    ASSERT_NE(w.MainImage->Point(30, 30), before);

    // Both start at values that fail the checks below if the view never opens.
    bool shownDuringView = true;
    long duringView = -1;
    driver().work<FullViewFrm>([&](QWidget &) {
        shownDuringView = w.selection().SelectionShown;
        duringView = w.MainImage->Point(30, 30);
    });
    w.mnuFullScreen_Click();
    EXPECT_FALSE(shownDuringView);
    EXPECT_EQ(duringView, before);
}

TEST_F(MainViewFrmFullScreenTest, WhileACommandIsBusyNoCommandActs)
{
    MainViewFrm &w = window();
    // The hourglass marks a command in progress. No reply is queued, as none of the four calls may
    // open a window.
    forms::setMousePointer(forms::vbHourglass);
    w.mnuFullScreen_Click();
    w.mnuTileImage_Click();
    w.mnuAnimatedGIF_Click();
    w.CmdFullScreen_Click();
    EXPECT_TRUE(driver().shown().isEmpty());
}

TEST_F(MainViewFrmFullScreenTest, InContextHelpTheButtonShowsItsTopicOnly)
{
    makeFile(QStringLiteral("c/Pictavo/help/PICTAVO/290.html"), "<html></html>");
    LaunchRecorder recorder;
    MainViewFrm &w = window();
    MainModule::OpenImageFile(picture(QStringLiteral("a.bmp")));
    // This pointer stands for context-help mode, in which the next click asks about a control
    // instead of using it.
    forms::setMousePointer(forms::vbArrowQuestion);

    w.CmdFullScreen->click();

    ASSERT_EQ(recorder.starts().size(), 1);
    // The help page is passed as a host path, made from the program's folder and the topic number
    // of the button.
    EXPECT_EQ(recorder.last().arguments,
              QStringList{hostApp() + QStringLiteral("/help/PICTAVO/290.html")});
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    EXPECT_TRUE(driver().shown().isEmpty());
}
