/*
 * Drives the full-screen picture window through its timers and its key and mouse handlers, and
 * checks what it then shows, reports or records. Its inputs are globals of MainModule,
 * ModuleSlides and ShowWindow, so a test sets these first, then opens the window as a show or on a
 * single picture, and from there calls handlers or fires timers by hand instead of waiting.
 * Message boxes and dialogs are met by answers queued with the driver before the step that opens
 * them. Whether the window has ended is asked by its form name, not through a reference to it.
 */
#include "FullViewFrm.h"

#include "Forms.h"
#include "JpegReader.h"
#include "KitFixture.h"
#include "MainModuleSaver.h"
#include "MainModuleState.h"
#include "ModuleINI.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "PicturePrefetch.h"
#include "Pointer.h"
#include "ScreenSaverInhibit.h"
#include "ScreenSaverPassword.h"
#include "SystemInfo.h"
#include "Timer.h"
#include "Transitions.h"
#include "WorkerPools.h"
#include "frmPaused.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Takes the place of the desktop's screen saver service and writes down the requests it gets. The
// constructor installs it and the destructor puts the backend without a desktop in its place, so
// it must live as long as the show whose requests it is to record.
class InhibitRecorder : public platform::screensaver::Backend
{
public:
    explicit InhibitRecorder(bool desktop) : m_desktop(desktop)
    {
        platform::screensaver::setBackend(this);
    }
    ~InhibitRecorder() override
    {
        platform::screensaver::setBackend(&platform::screensaver::noDesktop());
    }
    // The request is logged before it is refused, so a test can tell a show that asked in vain
    // from one that did not ask. The cookie 42 comes back in the log of uninhibit(), which shows
    // that the window returns the one it was given.
    std::optional<quint32> inhibit(const QString &application, const QString &) override
    {
        log << QStringLiteral("inhibit ") + application;
        if (!m_desktop)
            return std::nullopt;
        return 42;
    }
    void uninhibit(quint32 cookie) override { log << QStringLiteral("uninhibit %1").arg(cookie); }
    QStringList log;

private:
    bool m_desktop;
};

} // namespace

// Fixture for the window's tests: a screen of known size, helpers that write picture files and
// fill the slide list, and two ways to open the window.
class FullViewFrmTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The facts are copied and put back with one value changed, so the rest of the machine's
        // description stays as it was. The expected layouts below are reckoned from 1024 x 768.
        platform::machine::Facts facts = platform::machine::facts();
        facts.screenSize = QSize(1024, 768);
        platform::machine::setFacts(facts);
        // The show counts as started from the editor; a standalone one ends at Delete, S and D
        // instead of acting on them.
        MainModule::StandaloneShow = false;
    }

    // A picture file C:\Pictures\<name> of that size, written in the format its extension
    // names; its Windows path.
    QString picture(const QString &name, QSize size = QSize(64, 48))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString host = makeFile(QStringLiteral("c/Pictures/") + name);
        EXPECT_TRUE(image.save(host));
        return QStringLiteral("C:\\Pictures\\") + name;
    }

    // A show of these pictures (made when their names hold no folder).
    void slides(const QStringList &names)
    {
        for (int i = 0; i < names.size(); ++i) {
            const QString &name = names[i];
            // A name with a backslash is taken as it stands and no file is made for it, which is
            // how tests get a missing slide or one they write themselves. A file already there is
            // not written again, so a name may occur twice or keep a size given before.
            ModuleSlides::SlideFile[size_t(i)] =
                name.contains(u'\\') ? name
                                     : (QFile::exists(hostC() + QStringLiteral("/Pictures/") + name)
                                            ? QStringLiteral("C:\\Pictures\\") + name
                                            : picture(name));
            // Lets a picture larger than the screen be fitted to it; a test that wants the
            // original size sets this back to 0.
            ModuleSlides::SlideShrink[size_t(i)] = 1;
        }
    }

    // Opens the window in show mode. The first slide is already up on return, so the list and the
    // options have to be set before the call.
    FullViewFrm &startShow()
    {
        MainModule::SlideShowMode = true;
        FullViewFrm &show = forms::Form<FullViewFrm>::get();
        show.show();
        return show;
    }

    // Opens the window on one file outside any show. When the file cannot be shown the window has
    // already ended on return, and the reference must not be used.
    FullViewFrm &viewAlone(const QString &file)
    {
        MainModule::SlideShowMode = false;
        MainModule::FullScreenFile = file;
        FullViewFrm &show = forms::Form<FullViewFrm>::get();
        show.show();
        return show;
    }

    static bool loaded() { return forms::isLoaded(QStringLiteral("FullViewFrm")); }

    // Hands a key code straight to the handler rather than through the event queue, so its effect
    // can be checked on the next line. Letters are passed as their capital's character code.
    static void key(FullViewFrm &show, int code)
    {
        qint16 k = qint16(code);
        show.Form_KeyDown(k, 0);
    }

    QString lastMessage()
    {
        return driver().shown().isEmpty() ? QString() : driver().shown().last().text;
    }
};

TEST_F(FullViewFrmTest, TheSlideTimerMovesTheShowOn)
{
    slides({"a.bmp", "b.bmp", "c.bmp"});
    // The option counts seconds and the timer milliseconds, hence 4000 below.
    ModuleSlides::Options.SlideInterval = 4;
    ModuleSlides::Options.LoopSlideShow = true;
    FullViewFrm &show = startShow();
    EXPECT_EQ(show.CurrentSlide, 0);
    EXPECT_TRUE(show.SlideTimer->isRunning());
    EXPECT_EQ(show.SlideTimer->interval(), 4000);

    QStringList shown{show.shownFile()};
    for (int i = 0; i < 3; ++i) {
        // Firing the timer by hand stands for the four seconds running out. Three firings on three
        // slides pass b and c and, with looping on, come back to a.
        show.SlideTimer->fire();
        shown << show.shownFile();
    }
    EXPECT_EQ(shown, QStringList({"C:\\Pictures\\a.bmp", "C:\\Pictures\\b.bmp",
                                  "C:\\Pictures\\c.bmp", "C:\\Pictures\\a.bmp"}));
    EXPECT_TRUE(show.SlideTimer->isRunning());
    EXPECT_FALSE(ShowWindow::ShowBusy);
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(FullViewFrmTest, APlainShowEndsAfterItsLastSlide)
{
    slides({"a.bmp", "b.bmp"});
    ModuleSlides::Options.LoopSlideShow = false;
    FullViewFrm &show = startShow();
    show.SlideTimer->fire();
    EXPECT_TRUE(loaded());
    // The last slide gets its full time too: the show is still loaded after the first firing,
    // which brings it up, and ends at the second. The name kept as last shown is then the first
    // slide's.
    show.SlideTimer->fire();
    EXPECT_FALSE(loaded());
    EXPECT_EQ(ShowWindow::LastShownSlide, QStringLiteral("C:\\Pictures\\a.bmp"));
}

TEST_F(FullViewFrmTest, SlideTimes)
{
    // Expected timer intervals in milliseconds, with 0 for a timer that does not run. With slide
    // times in use, a 0 for a slide does not fall back to the show's interval of 6: the show waits
    // for a key, or in the screen saver takes five seconds. A show interval of 0 in the screen
    // saver is changed in the options themselves, so it reads 5 afterwards.
    struct Case
    {
        const char *name;
        bool perSlide;
        bool saver;
        qint16 interval;
        int first;  // the interval after the first slide
        int second; // ... after the second
        qint16 intervalAfter;
    };
    // Slide times: 3 and 0 seconds.
    const Case cases[] = {
        {"the show's interval", false, false, 6, 6000, 6000, 6},
        {"no interval: the show waits for keys", false, false, 0, 0, 0, 0},
        {"the screen saver makes no interval five seconds", false, true, 0, 5000, 5000, 5},
        {"each slide's own time", true, false, 6, 3000, 0, 6},
        {"a slide without a time in the screen saver", true, true, 6, 3000, 5000, 6},
    };
    for (const Case &c : cases) {
        // Clears what the case before left in the slide list and the options, among them an
        // interval the show itself may have changed.
        ModuleSlides::reset();
        slides({"a.bmp", "b.bmp", "c.bmp"});
        ModuleSlides::SlideTime[0] = 3;
        ModuleSlides::SlideTime[1] = 0;
        ModuleSlides::Options.UseSlideIntervals = c.perSlide;
        ModuleSlides::Options.SlideInterval = c.interval;
        MainModule::ScreenSaverMode = c.saver;
        FullViewFrm &show = startShow();
        EXPECT_EQ(show.SlideTimer->isRunning() ? show.SlideTimer->interval() : 0, c.first)
            << c.name;
        // The handler is called directly because in the case without an interval the timer does
        // not run, and the show must still be moved on to its second slide.
        show.SlideTimer_Timer();
        EXPECT_EQ(show.SlideTimer->isRunning() ? show.SlideTimer->interval() : 0, c.second)
            << c.name;
        EXPECT_EQ(ModuleSlides::Options.SlideInterval, c.intervalAfter) << c.name;
        forms::unload(show);
    }
}

TEST_F(FullViewFrmTest, NavigationKeys)
{
    struct Case
    {
        const char *name;
        qint16 from;
        int key;
        qint16 to;
    };
    // The codes are Windows virtual key codes. Page Up stops at the first slide when fewer than a
    // page lies before it, as from 3 to 0, and goes round to the last only when it starts on the
    // first.
    const Case cases[] = {
        {"Right", 2, 39, 3},
        {"Space", 2, 32, 3},
        {"Down on the last: first", 5, 40, 0},
        {"Left", 2, 37, 1},
        {"Backspace on the first: last", 0, 8, 5},
        {"Home", 3, 36, 0},
        {"End", 1, 35, 5},
        {"Page Down", 0, 34, 5},
        {"Page Up", 5, 33, 0},
        {"Page Up near the start", 3, 33, 0},
        {"Page Up on the first: last", 0, 33, 5},
        {"keypad 6", 1, 102, 2},
        {"keypad 8", 1, 104, 0},
    };
    slides({"s0.bmp", "s1.bmp", "s2.bmp", "s3.bmp", "s4.bmp", "s5.bmp"});
    ModuleSlides::Options.LoopSlideShow = true;
    FullViewFrm &show = startShow();
    for (const Case &c : cases) {
        // This moves just the index, not the picture. The key reckons from the index, and the
        // check of shownFile() then proves that the picture followed.
        show.CurrentSlide = c.from;
        key(show, c.key);
        EXPECT_EQ(show.CurrentSlide, c.to) << c.name;
        EXPECT_EQ(show.shownFile(), ModuleSlides::SlideFile[size_t(c.to)]) << c.name;
    }
    EXPECT_TRUE(loaded());
    key(show, 'X');
    EXPECT_FALSE(loaded());
}

TEST_F(FullViewFrmTest, KeysWhileBusyAreKeptOrCutTheTransitionShort)
{
    slides({"a.bmp", "b.bmp", "c.bmp"});
    ModuleSlides::Options.LoopSlideShow = true;
    FullViewFrm &show = startShow();
    // The flag is raised by hand to look like a slide in the middle of its transition. A key must
    // then leave the current slide alone: End is kept for later, an arrow is not.
    ShowWindow::ShowBusy = true;
    key(show, 39);
    EXPECT_EQ(ShowWindow::PendingShowKey, 0) << "an arrow only cuts the effect short";
    key(show, 35);
    EXPECT_EQ(ShowWindow::PendingShowKey, 35) << "End acts once the slide stands";
    EXPECT_TRUE(Transitions::SkipTransition);
    EXPECT_EQ(show.CurrentSlide, 0);
    // No transition is really running that would lower the flag, so the test does it.
    ShowWindow::ShowBusy = false;
}

TEST_F(FullViewFrmTest, ASingleViewEndsAtAnyKeyOrClick)
{
    const QString file = picture(QStringLiteral("one.bmp"));
    // Two keys and a mouse button that would move on or pause in a show; with a single picture
    // each of them ends the view. The window is opened afresh for each turn because the one before
    // has closed it.
    for (int step = 0; step < 3; ++step) {
        FullViewFrm &show = viewAlone(file);
        EXPECT_EQ(show.shownFile(), file);
        if (step == 0)
            key(show, 39);
        else if (step == 1)
            show.Image1_MouseDown(2, 0, 0, 0);
        else
            key(show, 'P');
        EXPECT_FALSE(loaded()) << step;
    }
}

TEST_F(FullViewFrmTest, APictureThatCannotBeShownIsReportedAndEndsTheView)
{
    struct Case
    {
        const char *name;
        QByteArray bytes; // empty: no file
        QString error;
    };
    // The order matters: the missing case must run while bad.bmp does not exist yet, and the
    // corrupt one then writes it.
    const Case cases[] = {
        {"missing", {}, "File not found"},
        {"corrupt", "BM this is no bitmap", "Invalid picture"},
    };
    picture(QStringLiteral("other.bmp")); // the folder is there
    for (const Case &c : cases) {
        if (!c.bytes.isEmpty())
            makeFile(QStringLiteral("c/Pictures/bad.bmp"), c.bytes);
        // Queued before the window opens, because the message comes up while it is being shown.
        // The window has ended by the time viewAlone() returns, so its result is not taken.
        driver().answer(forms::vbOK);
        viewAlone(QStringLiteral("C:\\Pictures\\bad.bmp"));
        EXPECT_EQ(lastMessage().toStdString(),
                  (QStringLiteral("Unable to view image:\r\n\r\nC:\\Pictures\\bad.bmp\r\n\r\n") +
                   c.error + QStringLiteral("..."))
                      .toStdString())
            << c.name;
        EXPECT_TRUE(driver().shown().last().systemModal) << c.name;
        EXPECT_FALSE(loaded()) << c.name;
    }
}

TEST_F(FullViewFrmTest, ASlideThatCannotBeShown)
{
    // The second name carries its folder, so slides() makes no file for it and the show meets a
    // gap between two good pictures.
    slides({"a.bmp", "C:\\Pictures\\gone.bmp", "c.bmp"});
    ModuleSlides::Options.LoopSlideShow = true;

    // Passed over: the show goes on with the previous picture for that slide.
    ModuleSlides::Options.SlideIgnoreError = true;
    FullViewFrm &show = startShow();
    show.SlideTimer->fire();
    // The index moves on although the picture does not, so the next firing reaches the third slide
    // instead of trying the missing one again.
    EXPECT_EQ(show.CurrentSlide, 1);
    EXPECT_TRUE(loaded());
    show.SlideTimer->fire();
    EXPECT_EQ(show.shownFile(), QStringLiteral("C:\\Pictures\\c.bmp"));
    forms::unload(show);

    // Reported: the show ends.
    ModuleSlides::Options.SlideIgnoreError = false;
    // The first slide is good and opens without a message; the answer is needed only at the firing
    // that reaches the missing one.
    FullViewFrm &again = startShow();
    driver().answer(forms::vbOK);
    again.SlideTimer->fire();
    EXPECT_EQ(lastMessage(), QStringLiteral("Unable to view slide:\r\n\r\nC:\\Pictures\\gone.bmp"
                                            "\r\n\r\nFile not found..."));
    EXPECT_FALSE(loaded());
}

TEST_F(FullViewFrmTest, ALargePhotoIsDecodedOnceAtTheSizeItIsShown)
{
    const QString file = picture(QStringLiteral("photo.jpg"), QSize(2048, 1536));
    // The counter runs on across tests, so only the difference counts. The photo is twice the
    // screen in both directions, and the picture held must be the fitted 1024 x 768, with one
    // decode for reading and fitting together.
    const quint64 before = platform::pictures::decodeCount();
    FullViewFrm &show = viewAlone(file);
    EXPECT_EQ(platform::pictures::decodeCount() - before, 1u);
    EXPECT_EQ(show.Image1->size(), QSize(1024, 768));
    EXPECT_EQ(show.Image1->Picture().size(), QSize(1024, 768));
    EXPECT_EQ(show.Image1->pos(), QPoint(0, 0));
    EXPECT_TRUE(show.Image1->isVisible());
}

TEST_F(FullViewFrmTest, APhotoDecodedAheadIsTakenWhenItIsWhatWouldBeShown)
{
    const QString file = picture(QStringLiteral("photo.jpg"), QSize(2048, 1536));
    const QSize screen = platform::machine::screenSize();
    const struct
    {
        qint16 previewShrink; // 0 the setting (shrink), 1 never
        quint64 decodes;      // in all, the one ahead included
        QSize shown;
    } rows[] = {
        {0, 1, QSize(1024, 768)},
        {1, 2, QSize(2048, 1536)}, // shown whole: the fitted picture ahead does not serve
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.previewShrink);
        MainModule::PreviewShrink = row.previewShrink;
        // Taken before the decode ahead starts, so that one is counted too. A total of 1 means the
        // window used it; 2 means it had to read the file again at full size.
        const quint64 before = platform::pictures::decodeCount();
        // The lower-case path checks that the waiting picture is found whatever the case of its
        // name.
        PicturePrefetch::start(file.toLower(), screen);
        FullViewFrm &show = viewAlone(file);
        EXPECT_EQ(platform::pictures::decodeCount() - before, row.decodes);
        EXPECT_EQ(show.Image1->Picture().size(), row.shown);
        EXPECT_EQ(show.shownFile(), file);
        forms::unload(show);
        // The waiting picture is gone after the view in both rows, also in the second, where it
        // did not fit and was not used.
        EXPECT_FALSE(PicturePrefetch::take(file)) << "taken once";
    }
    // Back to the setting the first row used, as the value is global and the view below opens with
    // it.
    MainModule::PreviewShrink = 0;

    // A picture that cannot be read ahead is read again when shown, and reported as always.
    driver().answer(forms::vbOK);
    PicturePrefetch::start(QStringLiteral("C:\\Pictures\\gone.jpg"), screen);
    viewAlone(QStringLiteral("C:\\Pictures\\gone.jpg"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Unable to view image:\r\n\r\nC:\\Pictures\\gone.jpg\r\n\r\n"
                             "File not found..."));
    EXPECT_FALSE(loaded());
}

// The program waits for a photo decoded ahead without running its events: the program's end,
// asked for meanwhile (a signal), stops the decode, so that the program gets back to its events
// and takes the request, and the picture is not shown.
TEST_F(FullViewFrmTest, APhotoDecodedAheadStopsAtTheProgramsEndRequest)
{
    const QString file = picture(QStringLiteral("photo.jpg"), QSize(2048, 1536));
    // Atomic because the decoder may call the probe on a thread of its own while the test reads
    // the count.
    std::atomic<int> calls = 0;
    // After the request each step of the decoder takes a moment, as a large photo's do.
    platform::pictures::detail::setJpegProgressProbe([&calls] {
        // The fifth call raises the request in the middle of the decode. The short sleeps after it
        // keep the decoder from running through the remaining rows before the request is noticed.
        if (++calls == 5)
            platform::workers::raiseEndRequest();
        else if (calls > 5)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    // Runs also when the assertion below leaves the test early. It is declared after the counter
    // and so goes first, which takes the probe away before the counter it refers to is gone.
    const auto restore = qScopeGuard([] {
        platform::pictures::detail::setJpegProgressProbe({});
        platform::workers::lowerEndRequest();
    });
    PicturePrefetch::start(file, QSize(), platform::pictures::Depth::Compact);
    const std::optional<platform::pictures::Thumbnail> ahead = PicturePrefetch::take(file);
    // A stopped decode still leaves an entry, with a null picture in it; no entry at all would
    // mean that nothing had been started for this file.
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(ahead->picture.isNull());
    // The photo's 1,536 rows each report their progress.
    EXPECT_LT(calls, 500) << "the decode went on after the request";
}

TEST_F(FullViewFrmTest, LayoutOfASlide)
{
    slides({"small.bmp", "big.bmp"});
    // Written over the 64 x 48 files that slides() made, now that the sizes matter: one smaller
    // and one larger than the screen.
    picture(QStringLiteral("small.bmp"), QSize(400, 300));
    picture(QStringLiteral("big.bmp"), QSize(1600, 1200));
    // With shrinking and enlarging off the picture keeps its 400 x 300 pixels, and position 10
    // puts it at the slide's own X and Y. The second slide keeps shrinking on: 1600 x 1200 divided
    // by 1.5625 fills the screen exactly.
    ModuleSlides::SlideShrink[0] = 0;
    ModuleSlides::SlideEnlarge[0] = 0;
    ModuleSlides::SlidePosition[0] = 10;
    ModuleSlides::SlideX[0] = 100;
    ModuleSlides::SlideY[0] = 50;
    // Index 3 stands for a fixed colour, 0x400000, while index 6 on the second slide takes the
    // colour stored with the slide.
    ModuleSlides::SlideColorIndex[0] = 3;
    ModuleSlides::SlidePosition[1] = 8;
    ModuleSlides::SlideColorIndex[1] = 6;
    ModuleSlides::SlideColor[1] = 0x0000FF;
    ModuleSlides::Options.LoopSlideShow = true;
    FullViewFrm &show = startShow();
    EXPECT_EQ(show.Image1->geometry(), QRect(100, 50, 400, 300));
    EXPECT_EQ(show.picBackground->BackColor(), 0x400000);
    // Switched on by hand so that the firing does not depend on the show's interval.
    show.SlideTimer->setEnabled(true);
    show.SlideTimer->fire();
    EXPECT_EQ(show.Image1->geometry(), QRect(0, 0, 1024, 768));
    EXPECT_EQ(show.picBackground->BackColor(), 0x0000FF);
}

TEST_F(FullViewFrmTest, DeleteRemovesOnlyTheSlideOnScreen)
{
    // The same picture twice: only the entry on screen goes, and a random show draws from
    // the slides that are left.
    slides({"a.bmp", "b.bmp", "a.bmp", "c.bmp"});
    ModuleSlides::SlideDescription[1] = QStringLiteral("bee");
    ModuleSlides::SlideDescription[2] = QStringLiteral("second a");
    QStringList list = {"C:\\Pictures\\a.bmp", "C:\\Pictures\\b.bmp", "C:\\Pictures\\a.bmp",
                        "C:\\Pictures\\c.bmp"};
    QString numSlides;
    // The editor's list is played by a local one. The hooks refer to locals of this test, so they
    // hold only while it runs.
    ShowWindow::editor.count = [&list] { return int(list.size()); };
    ShowWindow::editor.remove = [&list](int i) { list.removeAt(i); };
    ShowWindow::editor.setNumSlides = [&numSlides](const QString &text) { numSlides = text; };
    ModuleSlides::Options.LoopSlideShow = true;
    // Random order is on while the show starts, so that it counts the slides it can draw from, and
    // off again before the deletion, so that the slide coming up next is known. The count has to
    // drop from 4 to 3 all the same.
    ModuleSlides::Options.RandomSlides = true;
    FullViewFrm &show = startShow();
    show.CurrentSlide = 0;
    ModuleSlides::Options.RandomSlides = false;

    driver().answer(forms::vbYes);
    key(show, 46);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Remove the picture:\r\n\r\nC:\\Pictures\\"
                                                        "a.bmp\r\n\r\n...from the slide show?")));
    EXPECT_EQ(list,
              QStringList({"C:\\Pictures\\b.bmp", "C:\\Pictures\\a.bmp", "C:\\Pictures\\c.bmp"}));
    // One entry more than the three that are left: the later slides move down by one, and the slot
    // set free at the end must be empty.
    const QStringList files(ModuleSlides::SlideFile.begin(), ModuleSlides::SlideFile.begin() + 4);
    EXPECT_EQ(files, QStringList({"C:\\Pictures\\b.bmp", "C:\\Pictures\\a.bmp",
                                  "C:\\Pictures\\c.bmp", ""}));
    // The descriptions move along with their files. It also tells the two equal pictures apart:
    // the second a.bmp, with its own text, is the one that stays.
    EXPECT_EQ(ModuleSlides::SlideDescription[1], QStringLiteral("second a"));
    EXPECT_EQ(numSlides, QStringLiteral("3 slides (images) total..."));
    EXPECT_EQ(show.RandomSlideCount, 3);
    // The index stays at 0, where b.bmp has moved in, and the window shows it at once.
    EXPECT_EQ(show.CurrentSlide, 0);
    EXPECT_EQ(show.shownFile(), QStringLiteral("C:\\Pictures\\b.bmp"));
    EXPECT_TRUE(ModuleSlides::ShowModified);

    // No keeps everything; the last slide is never removed.
    driver().answer(forms::vbNo);
    key(show, 46);
    EXPECT_EQ(list.size(), 3);
    // Shortening the editor's list alone is enough for the refusal, since the slide arrays still
    // hold three names: the number of slides is asked of the editor. The question comes first and
    // the refusal after it, hence two answers.
    list = {"C:\\Pictures\\b.bmp"};
    driver().answer(forms::vbYes);
    driver().answer(forms::vbOK);
    key(show, 46);
    EXPECT_EQ(lastMessage(),
              QStringLiteral("You may not remove the last picture from the slide show..."));
}

TEST_F(FullViewFrmTest, DeleteSelectAndDeselectEndAShowNotFromTheEditor)
{
    // Delete, S and D act on the editor's list, which a standalone show does not have. No answer
    // is queued, as the show ends without asking anything.
    for (int code : {46, int('S'), int('D')}) {
        slides({"a.bmp", "b.bmp"});
        MainModule::StandaloneShow = true;
        FullViewFrm &show = startShow();
        key(show, code);
        EXPECT_FALSE(loaded()) << code;
    }
}

TEST_F(FullViewFrmTest, GoToASlideByNumber)
{
    slides({"a.bmp", "b.bmp", "c.bmp"});
    FullViewFrm &show = startShow();
    // One key press goes through all of this, since a bad entry is reported and the number asked
    // for again. 99999 does not fit 16 bits and is called not valid; 0 fits but lies outside 1 to
    // 3, which is a message of its own. The entry 3 leads to index 2.
    driver().input(QStringLiteral("abc"));
    driver().answer(forms::vbOK);
    driver().input(QStringLiteral("99999"));
    driver().answer(forms::vbOK);
    driver().input(QStringLiteral("0"));
    driver().answer(forms::vbOK);
    driver().input(QStringLiteral("3"));
    key(show, 'N');
    QStringList texts;
    // The driver records the input boxes as well, so the messages are picked out by kind. The
    // first window of all is the input box, whose title is checked below.
    for (const forms::ShownWindow &w : driver().shown())
        if (w.kind == forms::ShownWindow::MessageBox)
            texts << w.text;
    EXPECT_EQ(texts,
              QStringList({"You did not enter a numeric value, enter a number and then try "
                           "again...",
                           "The number that was entered is not valid, enter a new number and "
                           "then try again...",
                           "The number that was entered is out of range, please enter a number "
                           "from 1 to 3..."}));
    EXPECT_EQ(driver().shown().first().title, QStringLiteral("Go To Slide - [Enter Number]"));
    EXPECT_EQ(show.CurrentSlide, 2);
}

TEST_F(FullViewFrmTest, GoToASlideByPartOfItsName)
{
    // Full paths, so slides() makes no files and the loop below writes them before the show opens
    // the first.
    slides({"C:\\Photos\\Lakes\\img1.jpg", "C:\\Photos\\Hills\\img2.jpg",
            "C:\\Photos\\Lakes\\img3.jpg"});
    for (const QString &name :
         {QStringLiteral("Photos/Lakes/img1.jpg"), QStringLiteral("Photos/Hills/img2.jpg"),
          QStringLiteral("Photos/Lakes/img3.jpg")}) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(makeFile(QStringLiteral("c/") + name));
    }
    FullViewFrm &show = startShow();
    // Starting on the third slide tells the two possible searches apart: it matches too, but the
    // search begins at the front and finds index 0. The text is compared without regard to case
    // and also against the folder, as "lake" occurs only there.
    show.CurrentSlide = 2;
    driver().input(QStringLiteral("lake"));
    key(show, 'G');
    EXPECT_EQ(show.CurrentSlide, 0) << "the first match, from the start";
    driver().input(QStringLiteral("nowhere"));
    driver().answer(forms::vbOK);
    key(show, 'G');
    EXPECT_EQ(lastMessage(), QStringLiteral("Unable to find a slide with the following characters "
                                            "in the filename: \r\n\r\nNOWHERE"));
}

TEST_F(FullViewFrmTest, OneSlideHasNowhereToGo)
{
    slides({"a.bmp"});
    FullViewFrm &show = startShow();
    // No entry is queued, only answers: with one slide both keys report at once and do not ask
    // where to go.
    driver().answer(forms::vbOK);
    driver().answer(forms::vbOK);
    key(show, 'N');
    key(show, 'G');
    ASSERT_EQ(driver().shown().size(), 2);
    EXPECT_EQ(driver().shown()[0].text, QStringLiteral("There is only one slide in the current "
                                                       "slide show, unable to go to slide "
                                                       "number..."));
    EXPECT_EQ(driver().shown()[1].text, QStringLiteral("There is only one slide in the current "
                                                       "slide show, unable to go to slide..."));
}

TEST_F(FullViewFrmTest, PauseAndResume)
{
    slides({"a.bmp", "b.bmp"});
    // Without an interval there is no timer to stop, so the key brings a message instead of the
    // overlay.
    ModuleSlides::Options.SlideInterval = 0;
    FullViewFrm &show = startShow();
    driver().answer(forms::vbOK);
    key(show, 'P');
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Pause key has been disabled.")));
    forms::unload(show);

    ModuleSlides::Options.SlideInterval = 5;
    FullViewFrm &timed = startShow();
    // Each press shows the pause overlay for a moment; it goes by its own timer.
    const auto overlayGoes = [this] {
        driver().work<frmPaused>([](frmPaused &overlay) { overlay.TimerPause->fire(); });
    };
    overlayGoes();
    key(timed, 'P');
    EXPECT_FALSE(timed.SlideTimer->isEnabled());
    // A paused show stays paused through the keys.
    key(timed, 39);
    EXPECT_EQ(timed.CurrentSlide, 1);
    EXPECT_FALSE(timed.SlideTimer->isEnabled());
    overlayGoes();
    key(timed, 19);
    EXPECT_TRUE(timed.SlideTimer->isRunning());
}

TEST_F(FullViewFrmTest, MouseButtons)
{
    struct Case
    {
        const char *name;
        bool lPrev;
        bool rNext;
        int button;
        int to; // -1 the show ends
    };
    // The shows start on the first of three slides, so going back wraps to index 2. Buttons are
    // numbered 1 left, 2 right and 4 middle, and a button without its option ends the show instead
    // of being ignored.
    const Case cases[] = {
        {"left goes back: first to last", true, true, 1, 2},
        {"right goes on", true, true, 2, 1},
        {"left without its option ends", false, true, 1, -1},
        {"right without its option ends", true, false, 2, -1},
        {"the middle button ends", true, true, 4, -1},
    };
    for (const Case &c : cases) {
        ModuleSlides::reset();
        slides({"a.bmp", "b.bmp", "c.bmp"});
        ModuleSlides::Options.LMousePrev = c.lPrev;
        ModuleSlides::Options.RMouseNext = c.rNext;
        FullViewFrm &show = startShow();
        show.Image1_MouseDown(c.button, 0, 0, 0);
        if (c.to < 0) {
            EXPECT_FALSE(loaded()) << c.name;
        } else {
            EXPECT_EQ(show.CurrentSlide, c.to) << c.name;
            forms::unload(show);
        }
    }
}

TEST_F(FullViewFrmTest, MouseMovesEndTheScreenSaverShow)
{
    slides({"a.bmp", "b.bmp"});
    MainModule::ScreenSaverMode = true;
    ShowWindow::settings.MouseSensitivity = 2;
    FullViewFrm &show = startShow();
    show.Form_MouseMove(0, 0, 0, 0); // the move of the opening window is not counted
    // At this sensitivity three moves of 10 pixels are still put up with; the next one, to 50,
    // ends the show.
    for (int i = 1; i <= 3; ++i) {
        show.Form_MouseMove(0, 0, 10.0 * i, 0);
        EXPECT_TRUE(loaded()) << i;
    }
    show.Form_MouseMove(0, 0, 50, 0);
    EXPECT_FALSE(loaded());
}

TEST_F(FullViewFrmTest, TheScreenSaverAsksForItsPassword)
{
    ASSERT_TRUE(platform::machine::setScreenSaverPassword(QStringLiteral("secret")));
    MainModule::SaverUsePassword = true;
    MainModule::ScreenSaverMode = true;
    slides({"a.bmp", "b.bmp"});
    struct Case
    {
        qint16 delay;
        bool asks;
        int interval;
    };
    // A delay of 0 asks from the start and leaves the timer off. The delay counts in steps of ten
    // seconds, so 3 gives 30000 milliseconds, and leaving before they are over needs no password.
    for (const Case &c : {Case{0, true, 0}, Case{3, false, 30000}}) {
        ShowWindow::settings.PasswordDelay = c.delay;
        FullViewFrm &show = startShow();
        EXPECT_EQ(show.TimerPass->interval(), c.interval);
        EXPECT_EQ(show.TimerPass->isEnabled(), c.delay != 0);
        if (!c.asks) {
            key(show, 'Q');
            EXPECT_FALSE(loaded()) << "within the delay no password is asked";
            continue;
        }
        // Makes the work for one dialog. The password is copied into it because it runs later,
        // when the dialog opens; each attempt to leave needs one of its own.
        auto type = [](const QString &password) {
            return [password](forms::ScreenSaverPasswordDlg &dialog) {
                dialog.txtPassword->setText(password);
                dialog.CmdOK->click();
            };
        };
        driver().work<forms::ScreenSaverPasswordDlg>(type(QStringLiteral("wrong")));
        key(show, 'Q');
        EXPECT_TRUE(loaded()) << "a wrong password keeps the show";
        // The slides must go on after a refused attempt, not stand still from the time the dialog
        // was open.
        EXPECT_TRUE(show.SlideTimer->isEnabled());
        // Closed from outside (the window manager): the same question.
        driver().work<forms::ScreenSaverPasswordDlg>(type(QStringLiteral("guess")));
        show.close();
        EXPECT_TRUE(loaded());
        driver().work<forms::ScreenSaverPasswordDlg>(type(QStringLiteral("secret")));
        key(show, 'Q');
        EXPECT_FALSE(loaded());
    }
}

TEST_F(FullViewFrmTest, TheDesktopScreenSaverWaitsWhileAShowRuns)
{
    struct Case
    {
        const char *name;
        bool desktop;
        bool option;
        QStringList log;
    };
    // Without a desktop the show asks once and gets no cookie, so it has nothing to give back at
    // the end. With the option off it does not ask at all.
    const Case cases[] = {
        {"held and given back", true, true, {"inhibit Pictavo", "uninhibit 42"}},
        {"no desktop to ask: the show runs all the same", false, true, {"inhibit Pictavo"}},
        {"the option off", true, false, {}},
    };
    for (const Case &c : cases) {
        // Set up before the show opens, to catch its request, and still there when Q ends it, to
        // catch the release. Each case has a new one and so an empty log.
        InhibitRecorder recorder(c.desktop);
        ModuleSlides::reset();
        slides({"a.bmp", "b.bmp"});
        ShowWindow::settings.DisableScreenSaver = c.option;
        FullViewFrm &show = startShow();
        EXPECT_EQ(show.CurrentSlide, 0) << c.name;
        key(show, 'Q');
        EXPECT_FALSE(loaded()) << c.name;
        EXPECT_EQ(recorder.log, c.log) << c.name;
    }
}

TEST_F(FullViewFrmTest, TheResumedScreenSaverRecordsOnlyItsPosition)
{
    const QString settingsFile = QStringLiteral("C:\\Pictavo\\PICTAVO.INI");
    makeFile(QStringLiteral("c/Pictavo/PICTAVO.INI"),
             "[Viewer]\r\nImageLastDisplayed=1\r\nSlideInterval=5\r\n");
    slides({"a.bmp", "b.bmp", "c.bmp"});
    MainModule::ScreenSaverMode = true;
    ShowWindow::settings.ResumeLastDisplayed = true;
    // The stored position is an index from 0, so the show opens on its second slide.
    ShowWindow::settings.ImageLastDisplayed = 1;
    ShowWindow::settings.SettingsFile = settingsFile;
    FullViewFrm &show = startShow();
    EXPECT_EQ(show.CurrentSlide, 1);

    // Another copy of the program changes a setting while the show runs.
    ModuleINI::LoadIniFile(settingsFile);
    ModuleINI::SetIniValue(QStringLiteral("Viewer"), QStringLiteral("SlideInterval"),
                           QStringLiteral("9"));
    ModuleINI::SaveIniFile(settingsFile);

    show.SlideTimer->fire();
    EXPECT_EQ(show.CurrentSlide, 2);
    forms::unload(show);
    // Read again from the file, so that the values checked are those on disk.
    ModuleINI::LoadIniFile(settingsFile);
    EXPECT_EQ(
        ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("ImageLastDisplayed")),
        QStringLiteral("2"));
    EXPECT_EQ(ModuleINI::GetIniValue(QStringLiteral("Viewer"), QStringLiteral("SlideInterval")),
              QStringLiteral("9"));
    // Drops the file's contents from the cache that later tests share.
    ModuleINI::ClearIniCache();
}

TEST_F(FullViewFrmTest, DescriptionOverThePicture)
{
    slides({"a.bmp", "b.bmp"});
    ModuleSlides::SlideDescription[0] = QStringLiteral("Lake at dawn");
    ModuleSlides::SlideDescOptions[0] = QStringLiteral("bottom");
    ModuleSlides::Options.ShowDescription = true;
    ModuleSlides::Options.LoopSlideShow = true;
    // Turns the slide's option text into a style. An empty text gives the default style, and any
    // other the one set up here: the text at the bottom centre with back box, plain border and
    // shadow.
    ShowWindow::settings.descriptionStyle = [](const QString &options) {
        ShowWindow::DescriptionStyle style;
        if (options.isEmpty())
            return style;
        style.mode = 1;
        style.location = 5;
        style.useBack = 1;
        style.border = 1;
        style.shadow = 1;
        style.shadowDistance = 2;
        style.shadowDirection = 3;
        return style;
    };
    FullViewFrm &show = startShow();
    QLabel &text = *show.lblDescription;
    EXPECT_TRUE(text.isVisibleTo(&show));
    // The text is shown with a blank on either side, which also widens the boxes that take over
    // its geometry.
    EXPECT_EQ(text.text(), QStringLiteral(" Lake at dawn "));
    EXPECT_EQ(text.x(), (1024 - text.width()) / 2);
    // The text ends three pixels above the lower edge of the screen. The shadow lies its distance
    // plus one away, so distance 2 is 3 pixels to the right and down.
    EXPECT_EQ(text.y() + text.height(), 768 - 3);
    EXPECT_EQ(show.lblDropShadow->pos(), text.pos() + QPoint(3, 3));
    EXPECT_EQ(show.lblDescBack->geometry(), text.geometry());
    EXPECT_EQ(show.lblDescBorder->geometry(), text.geometry());
    EXPECT_FALSE(show.lblDesc3D->isVisibleTo(&show));
    // A text at a fixed place needs no movement, so its timer stays off.
    EXPECT_FALSE(show.TimerDesc->isEnabled());

    // A slide without a description hides every label.
    key(show, 39);
    for (QLabel *label : {show.lblDescription, show.lblDropShadow, show.lblDescBack,
                          show.lblDescBorder, show.lblDesc3D})
        EXPECT_FALSE(label->isVisibleTo(&show)) << label->objectName().toStdString();
    EXPECT_TRUE(show.LastDescOptions.isEmpty());
}

TEST_F(FullViewFrmTest, AMissingDescriptionFontFallsBackToTheDefault)
{
    slides({"a.bmp", "b.bmp"});
    ModuleSlides::SlideDescription[0] = QStringLiteral("Hills");
    ModuleSlides::SlideDescOptions[0] = QStringLiteral("x");
    ModuleSlides::Options.ShowDescription = true;
    ShowWindow::settings.descriptionStyle = [](const QString &) {
        ShowWindow::DescriptionStyle style;
        style.mode = 1;
        style.font = QStringLiteral("Fancy Face");
        return style;
    };
    for (bool installed : {true, false}) {
        ShowWindow::settings.fontInstalled = [installed](const QString &) { return installed; };
        // An answer is queued just for the turn that brings the notice. The description is shown
        // in both turns, in the second with the default font.
        if (!installed)
            driver().answer(forms::vbOK);
        FullViewFrm &show = startShow();
        EXPECT_EQ(show.lblDescription->text(), QStringLiteral(" Hills "));
        if (installed)
            EXPECT_EQ(show.lblDescription->font().family(), QStringLiteral("Fancy Face"));
        else
            EXPECT_EQ(lastMessage(),
                      QStringLiteral("Unable to locate the font that was specified for the "
                                     "following slide, will use the default instead...\r\n\r\n"
                                     "Not Installed: Fancy Face"));
        forms::unload(show);
    }
}

// Description fonts: a face this machine lacks is drawn with what stands in for it.
TEST_F(FullViewFrmTest, ADescriptionFontWithAStandInNeedsNoNotice)
{
    slides({"a.bmp", "b.bmp"});
    ModuleSlides::SlideDescription[0] = QStringLiteral("Hills");
    ModuleSlides::SlideDescOptions[0] = QStringLiteral("x");
    ModuleSlides::Options.ShowDescription = true;
    ShowWindow::settings.descriptionStyle = [](const QString &) {
        ShowWindow::DescriptionStyle style;
        style.mode = 1;
        style.font = QStringLiteral("Arial");
        return style;
    };
    ShowWindow::settings.fontInstalled = [](const QString &family) {
        return family == QStringLiteral("Liberation Sans");
    };
    FullViewFrm &show = startShow();
    EXPECT_EQ(show.lblDescription->font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(driver().shown().isEmpty());
    forms::unload(show);
}

TEST_F(FullViewFrmTest, FileNamesMessage)
{
    slides({"C:\\Shows\\pics\\a.bmp", "C:\\Shows\\pics\\b.bmp"});
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(makeFile(QStringLiteral("c/Shows/pics/a.bmp")));
    ModuleSlides::SlideTexture[0] = QStringLiteral("C:\\Shows\\wood.bmp");
    image.save(makeFile(QStringLiteral("c/Shows/wood.bmp")));
    // In this sound mode the slide's sound is taken as the number of a CD track, and the list of
    // names below says just "CD Audio" for it.
    ModuleSlides::Options.SoundMode = 3;
    ModuleSlides::SlideSound[0] = QStringLiteral("7");
    ModuleSlides::Environment.lastSlideShow = [] { return QStringLiteral("C:\\Shows\\Trip.pxs"); };
    // No CD plays here: the slide's track is reported and the show goes on.
    driver().answer(forms::vbOK);
    FullViewFrm &show = startShow();
    // The second answer is for the list of names; the first went to the notice about the track
    // while the show opened. The texture is listed without its folder, the slide and the show file
    // with theirs.
    driver().answer(forms::vbOK);
    key(show, 'F');
    EXPECT_EQ(driver().shown().last().title, QStringLiteral("Pictavo - [Slide Filenames]"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Slide 1 of 2 slides (images) total...\r\n\r\n"
                                            "* Slide show file = C:\\Shows\\Trip.pxs\r\n"
                                            "* Current slide = C:\\Shows\\pics\\a.bmp\r\n"
                                            "* Background texture = wood.bmp\r\n"
                                            "* Sound = CD Audio"));
}

TEST_F(FullViewFrmTest, ATextureSharedByConsecutiveSlidesIsTiledOnce)
{
    slides({"a.bmp", "b.bmp", "c.bmp"});
    picture(QStringLiteral("wood.bmp"), QSize(16, 16));
    ModuleSlides::SlideTexture[0] = QStringLiteral("C:\\Pictures\\wood.bmp");
    // The same file written in another case must count as the same texture; the window keeps its
    // name in capitals for that comparison.
    ModuleSlides::SlideTexture[1] = QStringLiteral("c:\\pictures\\WOOD.BMP");
    ModuleSlides::Options.LoopSlideShow = true;
    FullViewFrm &show = startShow();
    // The pictures are dark cyan, the background black: a corner shows the texture or not.
    auto textured = [&show] {
        return show.picBackground->Image().pixelColor(2, 2) == QColor(Qt::darkCyan);
    };
    EXPECT_EQ(show.CurrentTexture, QStringLiteral("C:\\PICTURES\\WOOD.BMP"));
    EXPECT_TRUE(textured());
    // The next slide decodes its own picture only.
    quint64 before = platform::pictures::decodeCount();
    show.SlideTimer->fire();
    EXPECT_EQ(platform::pictures::decodeCount() - before, 1u);
    EXPECT_TRUE(textured());
    // A slide without a texture shows the plain colour again.
    show.SlideTimer->fire();
    EXPECT_TRUE(show.CurrentTexture.isEmpty());
    EXPECT_FALSE(textured());
}

TEST_F(FullViewFrmTest, TheSlideNameInTheToolTip)
{
    struct Case
    {
        const char *name;
        bool extension;
        bool folder;
        QString path;
        QString tip;
    };
    // The name is cut at the last dot first and the folder taken off afterwards, so
    // "C:\My.Pics\photo" becomes "C:\My" and then "My".
    const Case cases[] = {
        {"name only", false, false, "C:\\Pictures\\tree.bmp", "tree"},
        {"with the extension", true, false, "C:\\Pictures\\tree.bmp", "tree.bmp"},
        {"with the folder", false, true, "C:\\Pictures\\tree.bmp", "C:\\Pictures\\tree"},
        // The last dot anywhere in the path cuts, also one in a folder's name.
        {"a dot in the folder", false, true, "C:\\My.Pics\\photo", "C:\\My"},
        {"a dot in the folder, name only", false, false, "C:\\My.Pics\\photo", "My"},
    };
    for (const Case &c : cases) {
        ModuleSlides::reset();
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // Turns the Windows path into the host's by dropping the drive and its backslash and
        // changing the separators. makeFile() wants it relative to the base folder, so that part
        // is cut off again.
        const QString host = hostC() + u'/' + c.path.mid(3).replace(u'\\', u'/');
        // The format is named because the file "photo" has no extension from which Qt could choose
        // one.
        image.save(makeFile(host.mid(base().size() + 1)), "BMP");
        slides({c.path, "b.bmp"});
        ModuleSlides::Options.ShowFilenames = true;
        ShowWindow::settings.SlideShowFileExt = c.extension;
        ShowWindow::settings.SlideShowFilePath = c.folder;
        FullViewFrm &show = startShow();
        EXPECT_EQ(show.Image1->toolTip(), c.tip) << c.name;
        forms::unload(show);
    }
}
