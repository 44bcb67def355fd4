/*
 * Drives the transition chooser by clicks and key presses and checks what it leaves in the shared
 * ModuleSlides and MainModule state. A test hands editTransitions the slides, their transition
 * numbers and a lambda; the helper fills the show, queues the lambda with the driver and opens the
 * chooser from the editor's menu. The lambda runs while the dialog is up and has to bring it to a
 * close, after which control returns to the test for the checks on stored values. Boxes that the
 * dialog raises take answers queued beforehand, and the driver records the dialog and the boxes in
 * the order shown. A stepping frame clock replaces the real one during each test, so effects
 * finish without waiting for real time.
 */
#include "SlideEditorCommandsFixture.h"

#include "Controls.h"
#include "ListBoxBase.h"
#include "PictureBox.h"
#include "Transitions.h"
#include "frmTransition.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

namespace {

// Advances one frame at each wait, so that an effect runs to its end without the display.
class StepFrames : public Transitions::FrameClock
{
public:
    // Starting again from zero lets one clock serve several effects in a row, each measuring from
    // its own beginning.
    void start(QWidget &) override { m_now = 0; }
    qint64 elapsedNanoseconds() const override { return m_now; }
    void waitForFrame() override
    {
        // One frame at 60 per second, in nanoseconds: after 60 waits the clock reads
        // 1,000,000,020, just over a second. Time moves nowhere else, so code that polls the
        // elapsed time without waiting would see it stand still.
        m_now += 16'666'667;
        // Queued events are delivered between frames, so input and repaints can reach the dialog
        // while an effect is running.
        QCoreApplication::processEvents();
    }

private:
    qint64 m_now = 0;
};

class frmTransitionTest : public SlideEditorCommandsTest
{
protected:
    void SetUp() override
    {
        SlideEditorCommandsTest::SetUp();
        // The clock is handed over by unique_ptr, so the fixture keeps no pointer to it.
        Transitions::setFrameClock(std::make_unique<StepFrames>());
    }

    void TearDown() override
    {
        // Takes the stepping clock out before the base class tears down, the reverse of the order
        // in SetUp.
        Transitions::setFrameClock({});
        SlideEditorCommandsTest::TearDown();
    }

    // A picture of one colour in the show folder.
    void makePicture(const QString &name, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // The format is named outright, so it does not depend on the suffix of the name. BMP
        // stores these pixels without loss, which the exact comparison with red relies on. A
        // failed ASSERT here leaves this helper only; the calling test carries on.
        ASSERT_TRUE(picture.save(hostC() + QStringLiteral("/Shows/") + name, "BMP"));
    }

    // Opens the chooser from the editor with these slides and transitions; `work` drives it.
    template <class F>
    void editTransitions(const QStringList &slides, const QList<qint16> &numbers, F work,
                         int selected = 0, const QString &show = Show)
    {
        // The show has to be in the editor before the numbers are written, as entry i of
        // SlideTransition belongs to row i of the list. A shorter list of numbers leaves the
        // remaining entries as they are.
        SlideLoadFrm &e = withShow(show, slides);
        for (int i = 0; i < numbers.size(); ++i)
            ModuleSlides::SlideTransition[size_t(i)] = numbers[i];
        e.ListView->setCurrentRow(selected);
        // Queued before the menu click, because that click opens the dialog and comes back when it
        // has closed.
        driver().work<frmTransition>(std::move(work));
        e.mnuEditTransitions_Click();
    }

    // Copies the first `count` entries, so that a comparison covers the slides of the show and not
    // the rest of the array. `count` must not exceed the array's size.
    std::vector<qint16> transitions(int count) const
    {
        return {ModuleSlides::SlideTransition.begin(),
                ModuleSlides::SlideTransition.begin() + count};
    }
};

TEST_F(frmTransitionTest, OpensOnTheSelectedSlideAndOkKeepsTheWalk)
{
    // Starts as false so that the true found after OK must come from the dialog.
    MainModule::EnableTransitions = false;
    editTransitions(
        {QStringLiteral("a.jpg"), QStringLiteral("C:\\Pics\\b.jpg"), QStringLiteral("c.jpg")},
        {0, 5, 57},
        [](frmTransition &d) {
            // The entries run from 0 to 57 and the list index is the stored number itself, so the
            // 57 of the third slide is the last entry.
            EXPECT_EQ(d.ListTrans->listCount(), 58);
            EXPECT_EQ(d.ListTrans->list(3), "Drop Paint - Small Strips - 2 Pass");
            // Row 1 was selected in the editor. Slides count from 0 in code and from 1 in the
            // title, hence "slide 2" below.
            EXPECT_EQ(d.currentSlide(), 1);
            EXPECT_EQ(d.ListTrans->listIndex(), 5);
            EXPECT_EQ(d.FrameFilename->title(), "Editing transition for slide 2:");
            EXPECT_EQ(d.lblFilename->text(), "C:\\Pics\\b.jpg");
            d.ListTrans->setListIndex(7);
            d.CmdNext->click();
            // The slide was given as plain c.jpg and is shown with the show's folder, while b.jpg
            // above already had a full path and appears unchanged.
            EXPECT_EQ(d.lblFilename->text(), "C:\\Shows\\c.jpg");
            EXPECT_EQ(d.ListTrans->listIndex(), 57);
            // Next on the last slide shows the first, Previous on the first the last.
            d.CmdNext->click();
            EXPECT_EQ(d.currentSlide(), 0);
            d.ListTrans->setListIndex(1);
            d.CmdPrevious->click();
            EXPECT_EQ(d.currentSlide(), 2);
            d.CheckPreview->setChecked(false);
            d.CmdOK->click();
        },
        1);
    // The start was 0, 5, 57. The second slide was set to 7 before Next, the first to 1 before
    // Previous, and the third was visited without a change.
    EXPECT_EQ(transitions(3), (std::vector<qint16>{1, 7, 57}));
    EXPECT_TRUE(ModuleSlides::ShowModified);
    EXPECT_TRUE(MainModule::EnableTransitions);
    EXPECT_FALSE(MainModule::TransitionPreview);
    EXPECT_FALSE(forms::Form<frmTransition>::isLoaded());
    EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
}

TEST_F(frmTransitionTest, EveryWayButOkPutsTheTransitionsBack)
{
    using Leave = void (*)(frmTransition &);
    // The names go into the failure messages, as the three ways share one body.
    const std::pair<const char *, Leave> ways[] = {
        {"Cancel", [](frmTransition &d) { d.CmdCancel->click(); }},
        {"Escape", [](frmTransition &d) { d.reject(); }},
        {"close box", [](frmTransition &d) { d.close(); }},
    };
    for (const auto &[what, leaveWay] : ways) {
        // Clang before 16 cannot capture a structured binding in a lambda.
        const Leave leave = leaveWay;
        // Both flags are reset for each pass, so that one way of leaving cannot affect the result
        // of the next.
        MainModule::EnableTransitions = false;
        ModuleSlides::ShowModified = false;
        editTransitions({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}, {3, 1},
                        [this, leave](frmTransition &d) {
                            d.ListTrans->setListIndex(9);
                            d.CmdNext->click();
                            // The answer has to be waiting before the click, since the click does
                            // not return until the question is answered.
                            driver().answer(forms::vbYes);
                            d.CmdClearAll->click();
                            // Clear All writes to the shared array while the dialog is still open.
                            // Leaving without OK therefore has to restore the old numbers, not
                            // merely drop a pending choice.
                            EXPECT_EQ(ModuleSlides::SlideTransition[0], 0);
                            leave(d);
                        });
        // The first slide went from 3 to 9 to 0 and the second from 1 to 0; both must be back at
        // their starting values.
        EXPECT_EQ(transitions(2), (std::vector<qint16>{3, 1})) << what;
        EXPECT_FALSE(MainModule::EnableTransitions) << what;
        EXPECT_FALSE(ModuleSlides::ShowModified) << what;
    }
}

TEST_F(frmTransitionTest, WholeShowCommandsAskAndTell)
{
    editTransitions({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")},
                    {0, 0, 0}, [this](frmTransition &d) {
                        // Nothing to clear, and entry 0 is already No Transition.
                        driver().answer(forms::vbOK);
                        d.CmdClearAll->click();
                        driver().answer(forms::vbOK);
                        d.CmdNoTrans->click();
                        // Set All with entry 0 is Clear All.
                        driver().answer(forms::vbOK);
                        d.CmdSetAll->click();
                        // With an entry other than 0, Set All asks first, and Yes writes 22 to all
                        // three slides at once.
                        d.ListTrans->setListIndex(22);
                        driver().answer(forms::vbYes);
                        d.CmdSetAll->click();
                        EXPECT_EQ(transitions(3), (std::vector<qint16>{22, 22, 22}));
                        d.ListTrans->setListIndex(1);
                        // No answer is queued here: with entry 1 chosen the button simply moves
                        // the list to 0, without a box.
                        d.CmdNoTrans->click();
                        EXPECT_EQ(d.ListTrans->listIndex(), 0);
                        driver().answer(forms::vbYes);
                        d.CmdRandomize->click();
                        // The outcome is random, so the range is what can be checked. It begins at
                        // 1 because 0 is "No Transition", which a random choice must not give.
                        for (qint16 t : transitions(3)) {
                            EXPECT_GE(t, 1);
                            EXPECT_LE(t, 57);
                        }
                        // Changes the choice for the current slide alone and asks nothing.
                        d.CmdRandomSelect->click();
                        EXPECT_GE(d.ListTrans->listIndex(), 1);
                        d.CmdOK->click();
                    });
    const auto &shown = driver().shown();
    // The dialog itself is entry 0, followed by the five boxes answered above. The exact count
    // also shows that CmdNoTrans on entry 1 and CmdRandomSelect raised no box. It is an ASSERT
    // because the checks below index into the list.
    ASSERT_EQ(shown.size(), 6);
    EXPECT_EQ(shown[1].text, "All slides are already set to \"No Transition\"...");
    EXPECT_EQ(shown[2].text, "This slide is already set to \"No Transition\"...");
    EXPECT_EQ(shown[3].text, "All slides are already set to \"No Transition\"...");
    EXPECT_EQ(shown[4].text, "Set all of the images in your slide show to the \"Slide Down "
                             "Diagonally - Right\" transition?");
    EXPECT_EQ(shown[5].text, "Choose a random transition for all the images in your slide show?");
}

TEST_F(frmTransitionTest, AShowOfOneSlideHasNoWalkOrWholeShowChoices)
{
    editTransitions({QStringLiteral("a.jpg")}, {4}, [](frmTransition &d) {
        EXPECT_FALSE(d.CmdNext->isEnabled());
        EXPECT_FALSE(d.CmdPrevious->isEnabled());
        EXPECT_FALSE(d.CmdClearAll->isEnabled());
        EXPECT_FALSE(d.CmdRandomize->isEnabled());
        // Unlike Clear All and Randomize, Set All stays available with a single slide.
        EXPECT_TRUE(d.CmdSetAll->isEnabled());
        d.CmdOK->click();
    });
    EXPECT_EQ(ModuleSlides::SlideTransition[0], 4);
}

TEST_F(frmTransitionTest, TheFileLabelResolvesRelativeSlidesInTheShowFolder)
{
    // A full path is shown as it is, a relative one is joined to the show's folder even when it
    // has a subfolder of its own, and a show name without a folder adds nothing to the slide's
    // name.
    const struct
    {
        const char *show;
        const char *slide;
        const char *label;
    } cases[] = {
        {"C:\\Shows\\Trip.pxs", "C:\\Pictures\\a.jpg", "C:\\Pictures\\a.jpg"},
        {"C:\\Shows\\Trip.pxs", "sub\\a.jpg", "C:\\Shows\\sub\\a.jpg"},
        {"Untitled.PXS", "a.jpg", "a.jpg"},
    };
    for (const auto &c : cases) {
        QString label;
        editTransitions(
            {QString::fromUtf8(c.slide)}, {0},
            [&label](frmTransition &d) {
                // Copied out while the dialog is up, so that the comparison can be made after it
                // has closed.
                label = d.lblFilename->text();
                d.CmdCancel->click();
            },
            0, QString::fromUtf8(c.show));
        EXPECT_EQ(label, QString::fromUtf8(c.label)) << c.slide;
    }
}

// The preview fits the picture into 160 by 120 pixels, centred in the box, and the effect
// leaves the fitted picture as the box's picture.
TEST_F(frmTransitionTest, ThePreviewFitsAndCentresThePicture)
{
    // 640 by 480 shrinks by 4 to fill the box. 480 by 640 is limited by its height: 120 / 640
    // gives a width of 90, and (160 - 90) / 2 leaves 35 on the left. 100 by 50 already fits and is
    // not enlarged, so it sits at (160 - 100) / 2 = 30 and (120 - 50) / 2 = 35.
    const struct
    {
        QSize picture;
        QRect shown;
        qint16 transition;
    } cases[] = {
        {{640, 480}, {0, 0, 160, 120}, 34},
        {{480, 640}, {35, 0, 90, 120}, 0},
        {{100, 50}, {30, 35, 100, 50}, 1},
    };
    for (const auto &c : cases) {
        makePicture(QStringLiteral("p.bmp"), c.picture);
        editTransitions({QStringLiteral("p.bmp")}, {c.transition}, [&c](frmTransition &d) {
            d.CmdPreview->click();
            EXPECT_FALSE(d.lblPreviewMsg->isVisible());
            EXPECT_TRUE(d.picPreview->isVisible());
            // The child's geometry is measured from the outer edge of the holding box, so the
            // expected rectangle moves in by the frame on both axes.
            const int border = d.picHoldPreview->frameWidth();
            EXPECT_EQ(d.picPreview->geometry(), c.shown.translated(border, border))
                << c.picture.width();
            EXPECT_EQ(d.picPreview->toolTip(), "C:\\Shows\\p.bmp");
            const QImage shown = d.picHoldPreview->Picture();
            ASSERT_FALSE(shown.isNull());
            // The box's picture begins inside the frame, so the rectangle is used here without the
            // shift. The centre lies well away from the edges, where scaling could blend colours.
            EXPECT_EQ(QColor(shown.pixel(c.shown.center())), QColor(Qt::red));
            d.CmdOK->click();
        });
        EXPECT_EQ(forms::mousePointer(), forms::vbDefault);
    }
}

// A movie has no preview: its notice shows, and the slide keeps the transition it has when the
// walk goes on (it was set to 0 before).
TEST_F(frmTransitionTest, PreviewingAMovieLeavesItsTransitionAlone)
{
    // The suffix is in capitals, so recognising a movie must not depend on lower case.
    editTransitions({QStringLiteral("clip.MPEG"), QStringLiteral("b.jpg")}, {12, 3},
                    [](frmTransition &d) {
                        d.CmdPreview->click();
                        // While the movie is the current slide, neither the list nor Set All can
                        // alter its number; moving on to the picture releases the list again.
                        EXPECT_FALSE(d.ListTrans->isEnabled());
                        EXPECT_FALSE(d.CmdSetAll->isEnabled());
                        EXPECT_EQ(d.ListTrans->listIndex(), 12);
                        d.CmdNext->click();
                        EXPECT_TRUE(d.ListTrans->isEnabled());
                        d.CmdOK->click();
                    });
    EXPECT_EQ(transitions(2), (std::vector<qint16>{12, 3}));
}

TEST_F(frmTransitionTest, APictureThatCannotBeReadSaysSo)
{
    // The file exists but holds no image data, so the failure comes from reading it and not from a
    // missing file.
    makeFile(QStringLiteral("c/Shows/broken.jpg"), QByteArray("not a picture"));
    editTransitions({QStringLiteral("broken.jpg")}, {6}, [this](frmTransition &d) {
        driver().answer(forms::vbOK);
        d.CmdPreview->click();
        EXPECT_EQ(d.lblPreviewMsg->text(), "Unable to show preview...");
        EXPECT_FALSE(d.picPreview->isVisible());
        d.CmdOK->click();
    });
    // Entry 0 is the dialog, so the box about the picture is entry 1.
    EXPECT_TRUE(shownText(1).startsWith("Unable to open the selected file to show preview."));
    EXPECT_EQ(ModuleSlides::SlideTransition[0], 6);
}

// Escape pressed as the preview starts closes the dialog, and the preview stops there: no
// word about the picture comes after the dialog has gone.
TEST_F(frmTransitionTest, ClosingTheDialogWhileThePreviewStartsStopsThePreview)
{
    makeFile(QStringLiteral("c/Shows/broken.jpg"), QByteArray("not a picture"));
    editTransitions({QStringLiteral("broken.jpg")}, {6}, [](frmTransition &d) {
        // Overwrites the entry behind the dialog's back, so that the 6 found at the end proves
        // that Escape restored the value held at opening.
        ModuleSlides::SlideTransition[0] = 9;
        // Posted, not sent: the key waits in the queue until events are next processed, which here
        // falls within the handling of the click. Qt owns the event once it is posted and deletes
        // it.
        QCoreApplication::postEvent(
            &d, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QTest::mouseClick(d.CmdPreview, Qt::LeftButton);
    });
    EXPECT_FALSE(forms::isLoaded(QStringLiteral("frmTransition")));
    EXPECT_EQ(ModuleSlides::SlideTransition[0], 6);
    // The picture is unreadable on purpose: had the preview gone on, it would have raised this
    // box.
    for (int i = 0; i < driver().shown().size(); ++i)
        EXPECT_FALSE(shownText(i).startsWith("Unable to open")) << shownText(i).toStdString();
}

// The keyboard's way through the dialog: the focus starts on Cancel, so that four Tabs (past
// OK, Previous and Next) or Alt+S reach the list; Down chooses an effect, and then Enter (or
// the keypad's) presses OK, the default button, whether the preview follows the choice or
// not. The Enter asks for no preview.
TEST_F(frmTransitionTest, EnterAfterMovingInTheListPressesOk)
{
    makePicture(QStringLiteral("p.bmp"), {80, 60});
    struct Route
    {
        const char *name;
        QList<QKeyCombination> keys;
    };
    // Each route is a list of keys pressed in turn; the second holds four copies of Tab.
    const Route routes[] = {
        {"Alt+S", {QKeyCombination(Qt::AltModifier, Qt::Key_S)}},
        {"four Tabs", QList<QKeyCombination>(4, QKeyCombination(Qt::Key_Tab))},
    };
    for (const Route &route : routes) {
        for (const bool preview : {false, true}) {
            // Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter. With two
            // routes and two preview settings this makes eight passes.
            for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter}) {
                // Names the combination in any failure below, including one raised inside the
                // lambda.
                SCOPED_TRACE(std::string(route.name) + (preview ? ", preview shown" : ", no preview") +
                             (enter == Qt::Key_Return ? ", Return" : ", keypad Enter"));
                MainModule::TransitionPreview = preview;
                int previews = 0;
                bool leftByOk = false;
                editTransitions({QStringLiteral("p.bmp"), QStringLiteral("p.bmp")}, {4, 9},
                                [&](frmTransition &d) {
                                    QApplication::setActiveWindow(&d);
                                    // The routes count from Cancel, so a different starting focus
                                    // would make the rest meaningless.
                                    ASSERT_EQ(QApplication::focusWidget(), d.CmdCancel);
                                    for (const QKeyCombination key : route.keys) {
                                        // The focus widget is looked up anew for every key,
                                        // because each Tab moves it.
                                        QTest::keyClick(QApplication::focusWidget(), key.key(),
                                                        key.keyboardModifiers());
                                    }
                                    // The focus sits on a widget inside the list control and not
                                    // on the control itself, hence the ancestor test.
                                    ASSERT_TRUE(
                                        d.ListTrans->isAncestorOf(QApplication::focusWidget()));
                                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                                    ASSERT_EQ(d.ListTrans->listIndex(), 5);
                                    QObject::connect(d.CmdOK, &QPushButton::clicked,
                                                     [&leftByOk] { leftByOk = true; });
                                    // Counts the ways an Enter in the list could ask for a
                                    // preview: either button, or the list's double-click signal.
                                    // The connections are made after the Down key, so nothing
                                    // before the Enter is counted.
                                    for (QPushButton *shows : {d.CmdPreview, d.CmdView}) {
                                        QObject::connect(shows, &QPushButton::clicked,
                                                         [&previews] { ++previews; });
                                    }
                                    QObject::connect(d.ListTrans, &forms::ListBox::DblClick,
                                                     [&previews] { ++previews; });
                                    // A real keypad Enter carries the keypad modifier, so it is
                                    // sent with one.
                                    QTest::keyClick(QApplication::focusWidget(), enter,
                                                    enter == Qt::Key_Enter ? Qt::KeypadModifier
                                                                           : Qt::NoModifier);
                                });
                EXPECT_TRUE(leftByOk);
                EXPECT_EQ(previews, 0);
                EXPECT_FALSE(forms::Form<frmTransition>::isLoaded());
                // Down moved the first slide from 4 to 5, and OK kept it; the second slide was not
                // visited.
                EXPECT_EQ(transitions(2), (std::vector<qint16>{5, 9}));
            }
        }
    }
}

// The stored setting ticks the box at the first showing, which plays the preview at once.
TEST_F(frmTransitionTest, AStoredPreviewSettingPlaysAtOnce)
{
    MainModule::TransitionPreview = true;
    makePicture(QStringLiteral("p.bmp"), {80, 60});
    editTransitions({QStringLiteral("p.bmp")}, {1}, [](frmTransition &d) {
        EXPECT_TRUE(d.CheckPreview->isChecked());
        // Nothing in the lambda clicks Preview, so the picture must come from the dialog's
        // opening.
        EXPECT_FALSE(d.picHoldPreview->Picture().isNull());
        d.CmdOK->click();
    });
    EXPECT_TRUE(MainModule::TransitionPreview);
}

} // namespace
