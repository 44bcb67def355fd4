/*
 * Checks the navigation toolbar of a slide show: which buttons, strips and size it takes from the
 * show's options, what its buttons send back, and what closing it leaves behind. A test sets
 * ModuleSlides::Options and the slide files, opens the toolbar, acts on it with synthetic mouse
 * events or static calls and reads its labels. The toolbar answers through the callbacks of
 * frmToolbar::Show, which the fixture turns into counters and a list of keys. Tests that loop over
 * options unload the toolbar at the end of a round, so the next case starts from a fresh one.
 */
#include "frmToolbar.h"

#include "Controls.h"
#include "Forms.h"
#include "KitFixture.h"
#include "MainModule.h"
#include "MainModuleState.h"
#include "ModuleSlides.h"
#include "MsgBox.h"
#include "ShowPlayerSettings.h"
#include "Timer.h"
#include "Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

class frmToolbarTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        slideTimer = std::make_unique<forms::Timer>();
        slideTimer->setInterval(5000);
        timerMouse = std::make_unique<forms::Timer>();
        timerMouse->setInterval(2000);
        ModuleSlides::Options.ShowToolbar = true;
        ModuleSlides::Options.ShowFilenames = true;
        ModuleSlides::Options.ShowDescription = true;
        setSlides(3);
    }
    void TearDown() override
    {
        // The toolbar has callbacks that capture the fixture and pointers to its timers, so it
        // must go before they do.
        frmToolbar::UnloadToolbar();
        KitTest::TearDown();
    }

    // Sends a left-button release with no press before it. sendEvent returns after the handler has
    // run, so a counter can be read on the next line. A point outside the label stands for letting
    // go after dragging off it.
    static void release(QLabel &label, QPoint at)
    {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), label.mapToGlobal(QPointF(at)),
                       Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&label, &up);
    }

    // Empties the entries from count on, so a smaller show keeps no files of a larger one:
    // setSlides(1) after setSlides(3) leaves C:\p0.bmp and clears entries 1 and 2. With counts up
    // to 3 the list ends in an empty entry.
    static void setSlides(int count)
    {
        for (int i = 0; i < 4; ++i)
            ModuleSlides::SlideFile[size_t(i)] =
                i < count ? QStringLiteral("C:\\p%1.bmp").arg(i) : QString();
    }

    // Key and shift are recorded as the x and y of a QPoint, so one list comparison checks values
    // and order together. The timers are lent as raw pointers and stay owned by the fixture.
    frmToolbar::Show show()
    {
        frmToolbar::Show s;
        s.keyDown = [this](qint16 &key, qint16 &shift) { keys << QPoint(key, shift); };
        s.formUnload = [this] { ++unloads; };
        s.setFocus = [this] { ++focus; };
        s.slideTimer = slideTimer.get();
        s.timerMouse = timerMouse.get();
        return s;
    }

    // The reference is good until the toolbar is unloaded; after that, call this again for the new
    // form.
    frmToolbar &shown(const QString &caption = QStringLiteral("p0.bmp"),
                      const QString &description = QString())
    {
        EXPECT_TRUE(frmToolbar::ShowToolbar(show(), caption, description));
        return forms::Form<frmToolbar>::get();
    }

    std::unique_ptr<forms::Timer> slideTimer;
    std::unique_ptr<forms::Timer> timerMouse;
    QList<QPoint> keys;
    int unloads = 0;
    int focus = 0;
};

TEST_F(frmToolbarTest, DescriptionOrTheNotice)
{
    frmToolbar &toolbar = forms::Form<frmToolbar>::get();
    EXPECT_EQ(toolbar.windowTitle(), QStringLiteral("Pictavo - [Navigator]"));
    EXPECT_EQ(toolbar.lblDescription->text(), QStringLiteral(">> No Description Available <<"));
    toolbar.showDescription(QStringLiteral("Harbour at dusk"));
    EXPECT_EQ(toolbar.lblDescription->text(), QStringLiteral("Harbour at dusk"));
    // A null description brings the notice back, so the text of the slide before does not stay on.
    toolbar.showDescription(QString());
    EXPECT_EQ(toolbar.lblDescription->text(), frmToolbar::NoDescription);
}

TEST_F(frmToolbarTest, ClickRunsTheInstalledEditor)
{
    frmToolbar &toolbar = forms::Form<frmToolbar>::get();
    // With no editor behind the show the click does nothing.
    release(*toolbar.lblDescription, QPoint(2, 2));

    int edits = 0;
    // The hook stays installed as long as the HookInstallation lives. Holding it in an optional
    // lets the test withdraw it midway with reset(), after which a click leaves edits at 1.
    std::optional<platform::HookInstallation> editor(
        frmToolbar::descriptionEditor.install([&edits] { ++edits; }));
    release(*toolbar.lblDescription, QPoint(2, 2));
    EXPECT_EQ(edits, 1);
    // Let go outside the label: no click.
    release(*toolbar.lblDescription, QPoint(-5, -5));
    EXPECT_EQ(edits, 1);
    editor.reset();
    release(*toolbar.lblDescription, QPoint(2, 2));
    EXPECT_EQ(edits, 1);
}

TEST_F(frmToolbarTest, StandaloneShowHasNothingToEdit)
{
    // An editor is installed here so that the count of 0 comes from StandaloneShow and not from an
    // empty hook.
    int edits = 0;
    const platform::HookInstallation editor =
        frmToolbar::descriptionEditor.install([&edits] { ++edits; });
    MainModule::StandaloneShow = true;
    frmToolbar &toolbar = forms::Form<frmToolbar>::get();
    release(*toolbar.lblDescription, QPoint(2, 2));
    EXPECT_EQ(edits, 0);
    EXPECT_TRUE(toolbar.lblDescription->toolTip().isEmpty());
    EXPECT_EQ(toolbar.lblDescription->cursor().shape(), Qt::ArrowCursor);
}

// Random order hides start, end and previous, a single picture hides next as well, and both show
// lblMsg. The pause button needs a slide time, from SlideInterval above 0 or from
// UseSlideIntervals. Without it the toolbar is narrower by 3735 - 3195 = 540 twips, which is 36
// pixels at 15 twips each.
TEST_F(frmToolbarTest, ButtonsByTheShapeOfTheShow)
{
    const struct
    {
        const char *name;
        int slides;
        bool random;
        qint16 interval;
        bool useSlideTimes;
        // start, end, previous, next, stop, pause, lblMsg
        QList<bool> visible;
        // An ordered show carries the random text too, but its lblMsg is hidden; the text differs
        // only for a single picture.
        const char *tip;
        int widthTwips;
    } cases[] = {
        {"ordered show",
         3,
         false,
         5,
         false,
         {true, true, true, true, true, true, false},
         "Showing slides in random order...",
         3735},
        {"random show",
         3,
         true,
         5,
         false,
         {false, false, false, true, true, true, true},
         "Showing slides in random order...",
         3735},
        {"one picture",
         1,
         false,
         5,
         false,
         {false, false, false, false, true, true, true},
         "There is only one image in this slide show...",
         3735},
        {"one picture, no timer",
         1,
         false,
         0,
         false,
         {false, false, false, false, true, false, true},
         "There is only one image in this slide show...",
         3195},
        {"no timer",
         3,
         false,
         0,
         false,
         {true, true, true, true, true, false, false},
         "Showing slides in random order...",
         3195},
        {"slide times",
         3,
         false,
         0,
         true,
         {true, true, true, true, true, true, false},
         "Showing slides in random order...",
         3735},
    };
    for (const auto &c : cases) {
        setSlides(c.slides);
        ModuleSlides::Options.RandomSlides = c.random;
        ModuleSlides::Options.SlideInterval = c.interval;
        ModuleSlides::Options.UseSlideIntervals = c.useSlideTimes;
        frmToolbar &toolbar = shown();
        // isHidden() reads the widget's own flag, so the result does not depend on the toolbar
        // being on screen. The order here must match the one noted in the table.
        const QList<bool> visible = {
            !toolbar.ImageStart->isHidden(),    !toolbar.ImageEnd->isHidden(),
            !toolbar.ImagePrevious->isHidden(), !toolbar.ImageNext->isHidden(),
            !toolbar.ImageStop->isHidden(),     !toolbar.ImagePause->isHidden(),
            !toolbar.lblMsg->isHidden()};
        EXPECT_EQ(visible, c.visible) << c.name;
        EXPECT_EQ(toolbar.lblMsg->toolTip(), QString::fromLatin1(c.tip)) << c.name;
        EXPECT_EQ(toolbar.width(), forms::pixelsFromTwips(c.widthTwips)) << c.name;
        frmToolbar::UnloadToolbar();
    }
}

TEST_F(frmToolbarTest, PicturesAreNeverBlank)
{
    // With the desktop's theme or without it (a fresh machine has none), every button has a
    // picture of its own role.
    for (const bool theme : {false, true}) {
        for (const int resource : {116, 117, 118, 119, 120, 140, 141}) {
            const QIcon icon = frmToolbar::buttonPicture(resource, theme);
            // The pixmap of an empty QIcon is null, so a number without a picture is caught with
            // and without the theme.
            EXPECT_FALSE(icon.pixmap(32, 32).isNull()) << resource << " theme " << theme;
        }
    }
    // The program's own pictures differ from one another.
    EXPECT_NE(frmToolbar::buttonPicture(116, false).pixmap(32, 32).toImage(),
              frmToolbar::buttonPicture(117, false).pixmap(32, 32).toImage());
    EXPECT_NE(frmToolbar::buttonPicture(140, false).pixmap(32, 32).toImage(),
              frmToolbar::buttonPicture(141, false).pixmap(32, 32).toImage());
    frmToolbar &toolbar = shown();
    for (const forms::Label *picture : {toolbar.ImageStart, toolbar.ImageEnd, toolbar.ImagePrevious,
                                        toolbar.ImageNext, toolbar.ImageStop, toolbar.ImagePause}) {
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();
        EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(frmToolbarTest, ButtonsHandTheirKeysToTheShow)
{
    frmToolbar &toolbar = shown();
    for (forms::Label *picture : {toolbar.ImageStart, toolbar.ImageEnd, toolbar.ImagePrevious,
                                  toolbar.ImageNext, toolbar.ImagePause})
        release(*picture, QPoint(3, 3));
    // One entry for each click, in click order and with shift 0: ImageStart sends 36, ImageEnd 35,
    // ImagePrevious 37, ImageNext 39 and ImagePause 80. ImageStop calls formUnload instead.
    EXPECT_EQ(keys, QList<QPoint>({{36, 0}, {35, 0}, {37, 0}, {39, 0}, {80, 0}}));
    release(*toolbar.ImageStop, QPoint(3, 3));
    EXPECT_EQ(unloads, 1);

    // A key that reaches the toolbar goes to the show unchanged.
    qint16 key = 34;
    qint16 shift = 1;
    toolbar.Form_KeyDown(key, shift);
    EXPECT_EQ(keys.last(), QPoint(34, 1));
}

// Each strip adds its own height to the bare 735 twips, 270 for the file name and 990 for the
// description, so both together give 1995. Shown without the file name, the description moves up
// by those 270 twips, from 1020 to 750. With both off it keeps its place at 1020.
TEST_F(frmToolbarTest, SizedAndFilledByTheShowOptions)
{
    const struct
    {
        bool names;
        bool descriptions;
        int heightTwips;
        int descriptionTop;
    } cases[] = {
        {true, true, 1995, 1020},
        {true, false, 1005, 1020},
        {false, true, 1725, 750},
        {false, false, 735, 1020},
    };
    // This path has 49 characters. The strip keeps the last 30 and puts three dots in front, which
    // cuts inside "Holidays".
    const QString longName = QStringLiteral("C:\\Pictures\\Holidays 2024\\the harbour at dusk.jpg");
    for (const auto &c : cases) {
        ModuleSlides::Options.ShowFilenames = c.names;
        ModuleSlides::Options.ShowDescription = c.descriptions;
        frmToolbar &toolbar = shown(longName, QStringLiteral("Boats"));
        EXPECT_EQ(toolbar.height(), forms::pixelsFromTwips(c.heightTwips)) << c.heightTwips;
        EXPECT_EQ(toolbar.lblDescription->y(), forms::pixelsFromTwips(c.descriptionTop));
        EXPECT_EQ(toolbar.lblStatus->text(),
                  c.names ? QStringLiteral("...s 2024\\the harbour at dusk.jpg")
                          : QStringLiteral("Unable to show path..."));
        EXPECT_EQ(toolbar.lblDescription->text(),
                  c.descriptions ? QStringLiteral("Boats") : frmToolbar::NoDescription);
        frmToolbar::UnloadToolbar();
    }
    EXPECT_EQ(frmToolbar::statusText(QStringLiteral("short.bmp")), QStringLiteral("short.bmp"));
    // Exactly 30 characters still show whole, without dots.
    EXPECT_EQ(frmToolbar::statusText(QString(30, u'x')), QString(30, u'x'));
}

TEST_F(frmToolbarTest, StripsFollowTheSlides)
{
    shown();
    frmToolbar::ShowLoading();
    frmToolbar &toolbar = forms::Form<frmToolbar>::get();
    EXPECT_EQ(toolbar.lblStatus->text(), frmToolbar::LoadingNextSlide);
    // Empty, not the notice: the notice appears when ShowSlide arrives without a description.
    EXPECT_EQ(toolbar.lblDescription->text(), QString());
    frmToolbar::ShowSlide(QStringLiteral("p1.bmp"), QString());
    EXPECT_EQ(toolbar.lblStatus->text(), QStringLiteral("p1.bmp"));
    EXPECT_EQ(toolbar.lblDescription->text(), frmToolbar::NoDescription);

    frmToolbar::SetPaused(true);
    EXPECT_EQ(toolbar.ImagePause->toolTip(), QStringLiteral("RESUME slide show.  (P Key)"));
    // Kept as a QImage because SetPaused changes the label's pixmap, and images can be compared by
    // content.
    const QImage resume = toolbar.ImagePause->pixmap().toImage();
    frmToolbar::SetPaused(false);
    EXPECT_EQ(toolbar.ImagePause->toolTip(), QStringLiteral("PAUSE slide show.  (P Key)"));
    EXPECT_NE(toolbar.ImagePause->pixmap().toImage(), resume);
}

TEST_F(frmToolbarTest, HoverFrameOfOnePicture)
{
    frmToolbar &toolbar = shown();
    toolbar.hoverFrame(toolbar.lblNext);
    EXPECT_FALSE(toolbar.lblNext->isHidden());
    // A second frame replaces the first with no clearing call in between; nullptr clears without
    // showing another.
    toolbar.hoverFrame(toolbar.lblStop);
    EXPECT_TRUE(toolbar.lblNext->isHidden());
    EXPECT_FALSE(toolbar.lblStop->isHidden());
    toolbar.hoverFrame(nullptr);
    for (const QLabel *frame : {toolbar.lblStart, toolbar.lblEnd, toolbar.lblPrevious,
                                toolbar.lblNext, toolbar.lblStop, toolbar.lblPause})
        EXPECT_TRUE(frame->isHidden());
    // The show window's mouse move takes them away too.
    toolbar.hoverFrame(toolbar.lblPause);
    frmToolbar::HideHoverFrames();
    for (const QLabel *frame : {toolbar.lblStart, toolbar.lblEnd, toolbar.lblPrevious,
                                toolbar.lblNext, toolbar.lblStop, toolbar.lblPause})
        EXPECT_TRUE(frame->isHidden());
}

// Cancel keeps the toolbar, No closes it and leaves the option on, and Yes also turns
// Options.ShowToolbar off and marks the show as modified. Whatever the answer, the slide timer
// must end in the state it had before, the mouse timer must be enabled and the show must get the
// focus once.
TEST_F(frmToolbarTest, CloseQuestion)
{
    const struct
    {
        const char *name;
        int answer;
        bool paused;
        bool closed;
        bool toolbarOption;
        bool modified;
    } cases[] = {
        {"cancel keeps it", forms::vbCancel, false, false, true, false},
        {"no closes it for this show", forms::vbNo, false, true, true, false},
        {"yes closes it for good", forms::vbYes, false, true, false, true},
        {"a paused show stays paused", forms::vbNo, true, true, true, false},
    };
    for (const auto &c : cases) {
        // The Yes case changes both of these, so they are set again in each round.
        ModuleSlides::Options.ShowToolbar = true;
        ModuleSlides::ShowModified = false;
        frmToolbar &toolbar = shown();
        slideTimer->setEnabled(!c.paused);
        timerMouse->setEnabled(true);
        focus = 0;
        // Queued first, because close() asks its question before it returns.
        driver().answer(c.answer);
        toolbar.close();
        // From here on the checks use the form's static state, since the toolbar reference may
        // belong to a closed form.
        EXPECT_EQ(forms::Form<frmToolbar>::isLoaded(), !c.closed) << c.name;
        EXPECT_EQ(frmToolbar::ToolbarClosed, c.closed) << c.name;
        EXPECT_EQ(ModuleSlides::Options.ShowToolbar, c.toolbarOption) << c.name;
        EXPECT_EQ(ModuleSlides::ShowModified, c.modified) << c.name;
        EXPECT_EQ(slideTimer->isEnabled(), !c.paused) << c.name;
        EXPECT_TRUE(timerMouse->isEnabled()) << c.name;
        EXPECT_EQ(focus, 1) << c.name;
        // The list of shown boxes grows over the rounds, so the last one is this round's question.
        const forms::ShownWindow &box = driver().shown().last();
        EXPECT_EQ(box.text, QStringLiteral("You are about to close the Navigation Toolbar.\r\n\r\n"
                                           "Stop showing the Navigation Toolbar whenever this "
                                           "slide show is displayed?"));
        EXPECT_EQ(box.buttons, forms::vbYesNoCancel);
        EXPECT_EQ(box.icon, forms::vbQuestion);
        // After Cancel the toolbar is still loaded and would carry over into the next case.
        frmToolbar::UnloadToolbar();
    }
}

TEST_F(frmToolbarTest, ShowUnloadsItWithoutAskingAndKeepsItsPlace)
{
    // Settings hold twips and the window pixels, at 15 twips to the pixel: 1500 and 3000 open it
    // at 100, 200, and the move to 40, 60 is stored as 600 and 900.
    ShowPlayer::settings.ToolbarX = 1500;
    ShowPlayer::settings.ToolbarY = 3000;
    frmToolbar &toolbar = shown();
    EXPECT_EQ(toolbar.pos(), QPoint(100, 200));
    toolbar.move(40, 60);
    frmToolbar::UnloadToolbar();
    EXPECT_FALSE(forms::Form<frmToolbar>::isLoaded());
    // No message box came up: UnloadToolbar does not ask the question that close() asks.
    EXPECT_TRUE(driver().shown().isEmpty());
    EXPECT_EQ(ShowPlayer::settings.ToolbarX, 600);
    EXPECT_EQ(ShowPlayer::settings.ToolbarY, 900);
    // The next show finds it where it was left.
    EXPECT_EQ(shown().pos(), QPoint(40, 60));
}

} // namespace
