/*
 * Tests how the editor starts a show and what may follow: starting at a chosen or the last shown
 * slide, closing the editor under a running show, previews, animated GIFs and the media player.
 * Start copies the View List into the ModuleSlides arrays, which the modeless FullViewFrm then
 * plays from while the editor stays loaded. The start-at commands instead leave an index and a
 * code in MainModule and arm TimerPopup. Since these are globals, tests set or clear the ones they
 * depend on first.
 */
#include "SlideEditorCommandsFixture.h"

#include "DesktopPrograms.h"
#include "FullViewFrm.h"
#include "LaunchRecorder.h"
#include "MainModuleDialogState.h"
#include "MainModuleState.h"
#include "RuntimeFiles.h"
#include "ShowWindowState.h"
#include "Timer.h"

#include <QImage>
#include <QPointer>
#include <QPushButton>

#include <functional>

namespace {

class SlideLoadFrmShowTest : public SlideEditorCommandsTest
{
protected:
    // Writes a real 8 by 8 bitmap, because the show window has to load the slide; makeFile creates
    // the file and gives the host path to save to.
    void picture(const QString &relative)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        image.save(makeFile(relative), "BMP");
    }
};

// Start copies the View List into the show, leaves the editor loaded under the modeless show
// window, and the editor is there again when the show ends.
TEST_F(SlideLoadFrmShowTest, StartRunsTheViewListOverTheEditor)
{
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
        picture(QStringLiteral("c/Shows/") + QLatin1String(name));
    // Fills six entries as if a longer show had been played before. After starting three slides,
    // entries 3 to 5 must be empty, or the old slides would follow the new ones.
    for (int i = 0; i < 6; ++i)
        ModuleSlides::SlideFile[size_t(i)] = QStringLiteral("C:\\Old\\%1.bmp").arg(i);
    // Two relative lines and one full path: Start copies the text as it stands and does not
    // resolve it.
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp"),
                                      QStringLiteral("C:\\Shows\\c.bmp")});
    e.show();
    e.CmdOK_Click();
    EXPECT_EQ(ModuleSlides::SlideCount, 3);
    EXPECT_EQ(ModuleSlides::SlideFile[0], QStringLiteral("a.bmp"));
    EXPECT_EQ(ModuleSlides::SlideFile[2], QStringLiteral("C:\\Shows\\c.bmp"));
    EXPECT_TRUE(ModuleSlides::SlideFile[3].isEmpty());
    EXPECT_TRUE(ModuleSlides::SlideFile[5].isEmpty());
    EXPECT_TRUE(MainModule::SlideShowMode);
    EXPECT_FALSE(MainModule::StandaloneShow);
    // Relative slides are found in the show folder.
    EXPECT_EQ(rt::CurDir(), QStringLiteral("C:\\Shows"));
    // Looks the window up without creating it, so a null result means that Start opened no show.
    FullViewFrm *view = forms::Form<FullViewFrm>::find();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->isModal());
    EXPECT_TRUE(e.CmdOK->isEnabled());
    EXPECT_TRUE(e.isVisible());

    forms::Form<FullViewFrm>::unload();
    EXPECT_TRUE(forms::Form<SlideLoadFrm>::isLoaded());
    EXPECT_TRUE(e.isVisible());
}

// The editor closed while its show plays (brought to the front, then Escape, or its close box):
// the show plays the slides the editor's unload empties, so it ends with the editor, keeping the
// slide on screen for Start at Last Shown, and leaves no window of its own.
TEST_F(SlideLoadFrmShowTest, ClosingTheEditorEndsItsShow)
{
    // Both ways must lead to the same end state: one goes through the Cancel command, the other
    // unloads the form directly.
    const std::pair<const char *, std::function<void(SlideLoadFrm &)>> ways[] = {
        {"Escape", [](SlideLoadFrm &e) { e.CmdCancel_Click(); }},
        {"the close box", [](SlideLoadFrm &e) { forms::unload(e); }},
    };
    for (const char *name : {"a.bmp", "b.bmp"})
        picture(QStringLiteral("c/Shows/") + QLatin1String(name));
    for (const auto &[name, close] : ways) {
        SCOPED_TRACE(name);
        // Cleared in each pass, so that the value left by the first way cannot satisfy the check
        // for the second.
        ShowWindow::LastShownSlide.clear();
        SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp")});
        e.show();
        e.CmdOK_Click();
        // A guarded pointer, because closing the editor may destroy the window; a plain pointer
        // could not be tested afterwards.
        const QPointer<FullViewFrm> view = forms::Form<FullViewFrm>::find();
        ASSERT_FALSE(view.isNull());
        close(e);
        // Qt carries out deferred deletes from its event queue, which no event loop is running
        // here to empty.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(forms::Form<SlideLoadFrm>::isLoaded());
        EXPECT_FALSE(forms::Form<FullViewFrm>::isLoaded());
        EXPECT_TRUE(view.isNull() || !view->isVisible()) << "the show's window stays up";
        // No slide change has happened, so the first slide is the one on screen when the show is
        // ended.
        EXPECT_EQ(ShowWindow::LastShownSlide, QStringLiteral("a.bmp"));
        // The editor's unload has emptied the arrays that the show was playing from, which is why
        // the show cannot outlive it.
        EXPECT_TRUE(ModuleSlides::SlideFile[0].isEmpty());
    }
}

TEST_F(SlideLoadFrmShowTest, StartWithoutSlidesSaysSo)
{
    driver().answer(forms::vbOK);
    withShow(MainModule::UntitledShow, {}).CmdOK_Click();
    EXPECT_EQ(shownText(), QStringLiteral("There are no slides in the View List to show.\r\n\r\n"
                                          "Add files to the list and then try again..."));
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("FullViewFrm")));
}

TEST_F(SlideLoadFrmShowTest, StartAtTheFirstSelectedSlideGoesThroughTheTimer)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                      QStringLiteral("6"), QStringLiteral("7")});
    // Row 7 is selected before row 4: "first selected" means the lowest row, not the one clicked
    // first.
    e.ListView->item(7)->setSelected(true);
    e.ListView->item(4)->setSelected(true);
    e.mnuStartAtSelected_Click();
    // The command only records where to start and arms the timer; the show itself has not begun
    // when it returns.
    EXPECT_EQ(MainModule::StartSlideIndex, 4);
    EXPECT_EQ(MainModule::PopupCode, SlideLoadFrm::PopupStart);
    EXPECT_TRUE(e.TimerPopup->isEnabled());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(SlideLoadFrmShowTest, StartAtTheLastShownSlide)
{
    SlideLoadFrm &e = withShow(Show, {QStringLiteral("a.jpg"), QStringLiteral("B.JPG")});
    driver().answer(forms::vbOK);
    e.mnuStartLastShown_Click();
    EXPECT_EQ(shownText(0), QStringLiteral("A slide show has not been displayed yet, unable to "
                                           "start at last shown slide..."));

    // Once a slide is known, the message changes: this full path matches neither relative line, so
    // the show counts as changed.
    ShowWindow::LastShownSlide = QStringLiteral("C:\\Shows\\b.jpg");
    driver().answer(forms::vbOK);
    e.mnuStartLastShown_Click();
    EXPECT_EQ(shownText(1), QStringLiteral("The current slide show has changed, unable to start at "
                                           "the last shown slide..."));
    // Neither refusal may arm the timer, or a show would start after the message.
    EXPECT_FALSE(e.TimerPopup->isEnabled());

    // Found without regard to case as "B.JPG" in row 1, which becomes the start index.
    ShowWindow::LastShownSlide = QStringLiteral("b.jpg");
    e.mnuStartLastShown_Click();
    EXPECT_EQ(MainModule::StartSlideIndex, 1);
    EXPECT_TRUE(e.TimerPopup->isEnabled());
}

TEST_F(SlideLoadFrmShowTest, OnlyAGif89aFileIsAnimated)
{
    // The two files fail for opposite reasons: the first has the right extension but the older
    // signature, the second has the right signature but a name that does not end in .gif.
    makeFile(QStringLiteral("c/Shows/old.gif"), QByteArray("GIF87a......"));
    makeFile(QStringLiteral("c/Shows/x.gif.bak"), QByteArray("GIF89a......"));
    SlideLoadFrm &e = withShow(
        Show, {QStringLiteral("C:\\Shows\\old.gif"), QStringLiteral("C:\\Shows\\x.gif.bak")});
    e.ListView->setCurrentRow(0);
    driver().answer(forms::vbOK);
    e.mnuViewAnimatedGIF2_Click();
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(shownText(0), QStringLiteral("The selected file is not in the GIF89a format, unable "
                                           "to animate..."));
    EXPECT_TRUE(driver().shown().at(0).helpButton);
    EXPECT_EQ(driver().shown().at(0).helpContext, 1330);

    e.ListView->setCurrentRow(1);
    driver().answer(forms::vbOK);
    e.mnuViewAnimatedGIF2_Click();
    EXPECT_EQ(shownText(1), QStringLiteral("The selected image is not a .GIF file, unable to "
                                           "animate..."));
    // Both refusals must leave the viewer's animation switch off.
    EXPECT_FALSE(MainModule::ViewAnimatedGif);
}

// The preview shows the line with the caret, resolved against the folder of the last show.
TEST_F(SlideLoadFrmShowTest, PreviewShowsTheCurrentLine)
{
    picture(QStringLiteral("c/Shows/b.bmp"));
    // The relative line "b.bmp" is joined to the folder of this path, which gives C:\Shows\b.bmp.
    MainModule::LastSlideShow = Show;
    SlideLoadFrm &e =
        withShow(Show, {QStringLiteral("a.bmp"), QStringLiteral("b.bmp"), QStringLiteral("c.bmp")});
    e.ListView->item(0)->setSelected(true);
    // NoUpdate moves the caret to row 1 and leaves the selection on row 0, so the test can tell
    // which of the two the preview follows.
    e.ListView->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    QString shown;
    // The file name is copied while the preview window is open, because the command returns only
    // after it has closed.
    driver().work<FullViewFrm>([&](FullViewFrm &) { shown = MainModule::FullScreenFile; });
    e.mnuViewImage2_Click();
    EXPECT_EQ(shown, QStringLiteral("C:\\Shows\\b.bmp"));
    EXPECT_FALSE(MainModule::SlideShowMode);
}

// The media player gets the selected movie, or starts without a file for a picture.
TEST_F(SlideLoadFrmShowTest, TheMediaPlayerGetsTheSelectedMovie)
{
    // Records the programs that would be started, so the test can read their arguments.
    LaunchRecorder launches;
    // Pretends that vlc is the only player installed, so the outcome does not depend on the
    // machine running the test.
    platform::desktop::setProgramFinder([](const QString &name) {
        return name == QLatin1String("vlc") ? QStringLiteral("/usr/bin/vlc") : QString();
    });
    makeFile(QStringLiteral("c/Movies/clip.MPEG"), QByteArray("movie"));
    SlideLoadFrm &e =
        withShow(Show, {QStringLiteral("C:\\Movies\\clip.MPEG"), QStringLiteral("photo.jpg")});
    e.ListView->item(0)->setSelected(true);
    e.mnuMediaPlayer2_Click();
    ASSERT_EQ(launches.starts().size(), 1);
    EXPECT_EQ(launches.last().arguments.size(), 1);
    // Only the end is compared, since the player gets a host path and not the C: path from the
    // list; the capital .MPEG must still count as a movie.
    EXPECT_TRUE(launches.last().arguments.value(0).endsWith(QStringLiteral("Movies/clip.MPEG")));

    // A picture is no movie: the player starts without a file.
    e.ListView->item(0)->setSelected(false);
    e.ListView->item(1)->setSelected(true);
    e.mnuMediaPlayer2_Click();
    ASSERT_EQ(launches.starts().size(), 2);
    EXPECT_TRUE(launches.last().arguments.isEmpty());
}

} // namespace
