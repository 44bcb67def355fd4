#include "KitFixture.h"

#include "Application.h"
#include "Forms.h"
#include "Modal.h"
#include "MsgBox.h"
#include "Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace forms;

namespace {

class ModalTest : public KitTest
{
};

// A dialog in the runtime's manner: OK hides it (the caller reads it), Cancel unloads it.
class PickDlg : public QDialog
{
    Q_OBJECT

public:
    PickDlg()
    {
        setWindowTitle(QStringLiteral("Pictavo - [Pick]"));
        CmdOK = new QPushButton(QStringLiteral("OK"), this);
        CmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
        connect(CmdOK, &QPushButton::clicked, this, &QDialog::accept);
        connect(CmdCancel, &QPushButton::clicked, this, [this] { close(); });
    }

    static inline int unloads = 0;
    QPushButton *CmdOK;
    QPushButton *CmdCancel;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++unloads;
        QDialog::closeEvent(event);
    }
};

TEST_F(ModalTest, ModalWindowIsShownModallyWhileTheTestWorksIt)
{
    driver().work<PickDlg>([](PickDlg &dialog) {
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.windowModality(), Qt::ApplicationModal);
        dialog.CmdOK->click();
    });
    PickDlg &dialog = Form<PickDlg>::get();
    EXPECT_EQ(Form<PickDlg>::showModal(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Form<PickDlg>::isLoaded()) << "OK only hides the dialog";

    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_EQ(driver().shown()[0].kind, ShownWindow::Window);
    EXPECT_EQ(driver().shown()[0].name, QStringLiteral("PickDlg"));
    EXPECT_EQ(driver().shown()[0].title, QStringLiteral("Pictavo - [Pick]"));
}

TEST_F(ModalTest, UnloadOnEveryWayOut)
{
    PickDlg::unloads = 0;
    // OK hides; the runner unloads what is left.
    driver().work<PickDlg>([](PickDlg &dialog) { dialog.CmdOK->click(); });
    Form<PickDlg>::showModal(AfterModal::Unload);
    EXPECT_FALSE(Form<PickDlg>::isLoaded());
    EXPECT_EQ(PickDlg::unloads, 1);

    // Cancel unloads by itself; the runner does not unload it a second time.
    driver().work<PickDlg>([](PickDlg &dialog) { dialog.CmdCancel->click(); });
    Form<PickDlg>::showModal(AfterModal::Unload);
    EXPECT_FALSE(Form<PickDlg>::isLoaded());
    EXPECT_EQ(PickDlg::unloads, 2);

    // So does the close box.
    driver().closeWindow();
    Form<PickDlg>::showModal(AfterModal::Unload);
    EXPECT_FALSE(Form<PickDlg>::isLoaded());
    EXPECT_EQ(PickDlg::unloads, 3);
}

TEST_F(ModalTest, TopmostIsLiftedOnceAroundNestedBoxesAndDialogs)
{
    QStringList calls;
    setTopmostHandler(
        {[&] { calls << QStringLiteral("lift"); }, [&] { calls << QStringLiteral("restore"); }});
    driver().work<PickDlg>([&](PickDlg &dialog) {
        calls << QStringLiteral("dialog");
        MsgBox(QStringLiteral("Sure?"), vbYesNo);
        calls << QStringLiteral("box answered");
        dialog.CmdOK->click();
    });
    driver().answer(vbYes);
    Form<PickDlg>::showModal();
    EXPECT_EQ(calls, QStringList({"lift", "dialog", "box answered", "restore"}));
}

TEST_F(ModalTest, RealModalLoopEndsWhenTheWindowIsHiddenOrDestroyed)
{
    withoutDriver();
    QDialog dialog;
    QTimer::singleShot(0, &dialog, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        dialog.done(7);
    });
    EXPECT_EQ(showModal(dialog), 7);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.windowModality(), Qt::NonModal) << "the window's own modality comes back";

    Form<PickDlg>::get();
    QTimer::singleShot(0, [] { Form<PickDlg>::unload(); });
    Form<PickDlg>::showModal();
    EXPECT_FALSE(Form<PickDlg>::isLoaded());
}

// A dialog that steps aside stays in its modal run until it comes back and is closed, or until
// its helper goes while it is still hidden.
TEST_F(ModalTest, ADialogSteppingAsideKeepsItsModalRun)
{
    withoutDriver();
    QDialog dialog;
    bool hiddenWhileAside = false;
    bool modalAgain = false;
    QTimer::singleShot(0, &dialog, [&] {
        {
            StepAside aside(dialog);
            hiddenWhileAside = !dialog.isVisible();
            QCoreApplication::processEvents();
            aside.showAgain();
        }
        QTimer::singleShot(0, &dialog, [&] {
            modalAgain = QApplication::activeModalWidget() == &dialog;
            dialog.done(3);
        });
    });
    EXPECT_EQ(showModal(dialog), 3);
    EXPECT_TRUE(hiddenWhileAside);
    EXPECT_TRUE(modalAgain);

    QTimer::singleShot(0, &dialog, [&] { StepAside aside(dialog); });
    showModal(dialog);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(ModalTest, ModelessWindowIsShownAgainAsModal)
{
    QWidget window;
    window.show();
    driver().work([](QWidget &shown) { EXPECT_EQ(shown.windowModality(), Qt::ApplicationModal); });
    EXPECT_EQ(showModal(window), 0);
    EXPECT_FALSE(window.isVisible());
}

// A sizable dialog at load: its design size, then the remembered one.
// A modal window and a box open centred on the window they belong to (the main form here,
// away from the middle of the screen), and a box from a modal window on that window. A window
// that placed itself stays where it put itself.
TEST_F(ModalTest, ModalWindowsAndBoxesOpenCentredOnTheirOwner)
{
    QWidget main;
    main.setGeometry(133, 133, 600, 400);
    main.show();
    setMainForm(main);
    const auto centreOf = [](const QWidget &window) { return window.frameGeometry().center(); };
    // Within a frame's width: the platform adds the frame once the window shows.
    const auto near = [](QPoint a, QPoint b) {
        return std::abs(a.x() - b.x()) <= 4 && std::abs(a.y() - b.y()) <= 4;
    };

    QPoint dialogCentre;
    QPoint boxCentre;
    driver().work<PickDlg>([&](PickDlg &dialog) {
        dialogCentre = centreOf(dialog);
        driver().work<MessageBoxDialog>([&](MessageBoxDialog &box) {
            boxCentre = centreOf(box);
            box.button(vbOK)->click();
        });
        MsgBox(QStringLiteral("Path missing."));
        dialog.CmdOK->click();
    });
    PickDlg &dialog = Form<PickDlg>::get();
    dialog.resize(300, 200);
    Form<PickDlg>::showModal();
    EXPECT_TRUE(near(dialogCentre, centreOf(main)))
        << dialogCentre.x() << "," << dialogCentre.y() << " " << centreOf(main).x() << ","
        << centreOf(main).y();
    EXPECT_TRUE(near(boxCentre, dialogCentre)) << boxCentre.x() << "," << boxCentre.y();

    // Shown again, it opens where it was; a window that placed itself keeps its place.
    dialog.move(10, 20);
    driver().work<PickDlg>([](PickDlg &shown) { shown.CmdOK->click(); });
    Form<PickDlg>::showModal();
    EXPECT_EQ(dialog.pos(), QPoint(10, 20));
    Form<PickDlg>::unload();
}

// On a display without a window manager nothing has the keyboard once the window that had it
// closes: the window beneath takes it back, so that keys work without a click, whether the
// closed window was hidden or unloaded.
TEST_F(ModalTest, TheWindowBeneathTakesTheKeyboardBackWhenTheWindowThatHadItCloses)
{
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    main.show();
    setMainForm(main);
    const auto showActive = [](QWidget &window) {
        window.show();
        window.activateWindow();
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
    };
    const auto mainTakesIt = [&] {
        return QTest::qWaitFor([&] { return QApplication::activeWindow() == &main; }, 2000);
    };

    PickDlg &dialog = Form<PickDlg>::get();
    ASSERT_TRUE(showActive(dialog));
    dialog.hide();
    EXPECT_TRUE(mainTakesIt()) << "after a hide";

    ASSERT_TRUE(showActive(Form<PickDlg>::get()));
    Form<PickDlg>::unload();
    EXPECT_TRUE(mainTakesIt()) << "after an unload";
}

// A window that shows takes the keyboard when nothing else of the program has it shortly
// after, as a window manager would give it: without one, a program's first window would get
// no keys until clicked. The probe answers as such a display does; this platform gives the
// keyboard to every window it shows, so another window takes it here first.
TEST_F(ModalTest, AWindowThatShowsTakesTheKeyboardWhereNothingGivesItToIt)
{
    struct BareDisplay
    {
        BareDisplay()
        {
            detail::setKeyboardProbe([] { return nullptr; });
        }
        ~BareDisplay() { detail::setKeyboardProbe(nullptr); }
    } bare;
    QWidget other;
    other.setGeometry(50, 50, 200, 100);
    other.show();
    QWidget shown;
    shown.setGeometry(100, 100, 400, 300);
    shown.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &shown; }, 2000));
}

class SizableDlg : public QDialog
{
    Q_OBJECT

public:
    static inline QSize stored;

    SizableDlg()
    {
        resizeInTwips(*this, 7935, 6525);
        rememberSize(
            *this, [] { return stored; }, [](QSize size) { stored = size; });
    }
};

TEST_F(ModalTest, SizableDialogRestoresWithinDesignAndScreen)
{
    const QSize screen(Screen::Width(), Screen::Height());
    struct Case
    {
        QSize stored;
        QSize expected;
    };
    const Case cases[] = {
        {QSize(0, 0), QSize(7935, 6525)},       // never stored: the design size
        {QSize(9000, 7005), QSize(9000, 7005)}, // a remembered larger size
        {QSize(9000, 100), QSize(9000, 6525)},  // never smaller than the design
        // never larger than the screen
        {QSize(999999, 7005), QSize(screen.width(), 7005)},
        {QSize(9000, 999999), QSize(9000, screen.height())},
        // The whole screen both ways was left by a dialog closed maximised: the design size.
        {screen, QSize(7935, 6525)},
        {QSize(999999, 999999), QSize(7935, 6525)},
        {screen - QSize(15, 15), screen - QSize(15, 15)}, // dragged nearly as large: kept
    };
    for (const Case &c : cases) {
        SizableDlg::stored = c.stored;
        SizableDlg &dialog = Form<SizableDlg>::get();
        EXPECT_EQ(SizableDlg::stored, c.expected) << "the clamped size is stored back";
        EXPECT_EQ(twipsGeometry(dialog).size(), c.expected);
        Form<SizableDlg>::unload();
    }
}

TEST_F(ModalTest, SizableDialogStoresItsSizeWhenItClosesAndComesBackTheSame)
{
    SizableDlg::stored = QSize();
    resizeInTwips(Form<SizableDlg>::get(), 9015, 7020);
    ASSERT_TRUE(Form<SizableDlg>::unload());
    EXPECT_EQ(SizableDlg::stored, QSize(9015, 7020));

    // Opening and closing again changes nothing: the size does not creep.
    Form<SizableDlg>::get();
    Form<SizableDlg>::unload();
    EXPECT_EQ(SizableDlg::stored, QSize(9015, 7020));
}

// Maximised by the window manager's button, or put full screen, and closed so: the dialog
// keeps the size it had before, and opens at it again.
TEST_F(ModalTest, SizableDialogClosedMaximisedKeepsItsNormalSize)
{
    for (const Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowFullScreen}) {
        SCOPED_TRACE(state == Qt::WindowMaximized ? "maximised" : "full screen");
        SizableDlg::stored = QSize();
        SizableDlg &dialog = Form<SizableDlg>::get();
        resizeInTwips(dialog, 9015, 7020);
        dialog.show();
        dialog.setWindowState(state);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return dialog.windowState() & state &&
                   twipsGeometry(dialog).size() != QSize(9015, 7020);
        })) << "the window system did not make the dialog larger";
        ASSERT_TRUE(Form<SizableDlg>::unload());
        EXPECT_EQ(SizableDlg::stored, QSize(9015, 7020));

        EXPECT_EQ(twipsGeometry(Form<SizableDlg>::get()).size(), QSize(9015, 7020));
        Form<SizableDlg>::unload();
    }
}

} // namespace

#include "ModalTest.moc"
