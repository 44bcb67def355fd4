#include "KitFixture.h"

#include "Controls.h"
#include "Forms.h"
#include "Modal.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShellServices.h"
#include "TitleButtons.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>

using namespace forms;

namespace {

class FormsTest : public KitTest
{
};

class WaitFrm : public QWidget
{
    Q_OBJECT

public:
    WaitFrm() { ++loads; }
    static inline int loads = 0;
};

// A window whose close handler refuses while `refuse` is set (the runtime's QueryUnload cancel).
class StubbornFrm : public QWidget
{
    Q_OBJECT

public:
    static inline bool refuse = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// A window that the user cannot close but the program can, told apart as a progress window
// tells them: the user's close (the window manager's) comes as a spontaneous event.
class ProgressFrm : public QWidget
{
    Q_OBJECT

public:
    static inline QList<bool> spontaneous;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        spontaneous << event->spontaneous();
        event->setAccepted(!event->spontaneous());
    }
};

// A dialog whose close handler lets events run and then works on itself, as the pickers' do.
class BusyCloseDlg : public QDialog
{
    Q_OBJECT

public:
    static inline int handled = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        forms::DoEvents();
        hide();
        ++handled;
        event->accept();
    }
};

// A dialog built as the programs build theirs: OK and Cancel unload it, Escape and Qt's close
// run Cancel (reject), and its close handler may refuse.
class OkCancelFrm : public QDialog
{
    Q_OBJECT

public:
    OkCancelFrm()
    {
        CmdOK = button(*this, "CmdOK", QStringLiteral("OK"), {120, 120, 1215, 375});
        CmdOK->setDefault(true);
        CmdCancel = button(*this, "CmdCancel", QStringLiteral("Cancel"), {120, 600, 1215, 375});
        txtName = new QLineEdit(this);
        txtName->move(0, 80);
        connect(CmdOK, &QPushButton::clicked, this, [this] { unload(*this); });
        connect(CmdCancel, &QPushButton::clicked, this, &OkCancelFrm::CmdCancel_Click);
    }

    void CmdCancel_Click()
    {
        ++cancelRuns;
        unload(*this);
    }
    void reject() override { CmdCancel_Click(); }

    QPushButton *CmdOK = nullptr;
    QPushButton *CmdCancel = nullptr;
    QLineEdit *txtName = nullptr;
    static inline int cancelRuns = 0;
    static inline int unloads = 0;
    static inline bool refuse = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse) {
            event->ignore();
            return;
        }
        ++unloads;
        QDialog::closeEvent(event);
    }
};

void deleteUnloaded()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace show {

class FullViewFrm : public QWidget
{
    Q_OBJECT
};

} // namespace show

namespace {

TEST_F(FormsTest, FormIsLoadedOnFirstUseAndOnlyOnce)
{
    WaitFrm::loads = 0;
    EXPECT_FALSE(isLoaded(QStringLiteral("WaitFrm")));
    EXPECT_EQ(Form<WaitFrm>::find(), nullptr);

    WaitFrm &first = Form<WaitFrm>::get();
    WaitFrm &again = Form<WaitFrm>::get();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(WaitFrm::loads, 1);
    EXPECT_TRUE(isLoaded(QStringLiteral("WaitFrm")));
    EXPECT_EQ(first.objectName(), QStringLiteral("WaitFrm"));
    EXPECT_FALSE(first.isVisible()) << "loading does not show";
}

TEST_F(FormsTest, UnloadDestroysTheFormAndTheNextUseLoadsAFreshOne)
{
    WaitFrm::loads = 0;
    QPointer<WaitFrm> first = &Form<WaitFrm>::get();
    first->show();
    EXPECT_TRUE(Form<WaitFrm>::unload());
    EXPECT_FALSE(Form<WaitFrm>::isLoaded());
    deleteUnloaded();
    EXPECT_TRUE(first.isNull());

    Form<WaitFrm>::get();
    EXPECT_EQ(WaitFrm::loads, 2);
}

TEST_F(FormsTest, ClosingUnloadsAndHidingKeepsLoaded)
{
    WaitFrm &form = Form<WaitFrm>::get();
    form.show();
    form.hide();
    EXPECT_TRUE(Form<WaitFrm>::isLoaded());
    form.show();
    form.close();
    EXPECT_FALSE(Form<WaitFrm>::isLoaded());

    // A form that was loaded but never shown unloads too.
    Form<WaitFrm>::get();
    EXPECT_TRUE(Form<WaitFrm>::unload());
    EXPECT_FALSE(Form<WaitFrm>::isLoaded());
}

TEST_F(FormsTest, RefusedCloseKeepsTheFormLoaded)
{
    StubbornFrm::refuse = true;
    StubbornFrm &form = Form<StubbornFrm>::get();
    form.show();
    EXPECT_FALSE(Form<StubbornFrm>::unload());
    EXPECT_TRUE(Form<StubbornFrm>::isLoaded());
    EXPECT_TRUE(form.isVisible());

    StubbornFrm::refuse = false;
    EXPECT_TRUE(Form<StubbornFrm>::unload());
    EXPECT_FALSE(Form<StubbornFrm>::isLoaded());
}

// Esc in a dialog (reject) hides it and posts its deletion without running its close handler;
// unloading it afterwards runs the handler before the window goes.
TEST_F(FormsTest, UnloadAfterEscRunsTheCloseHandlerBeforeTheWindowGoes)
{
    BusyCloseDlg::handled = 0;
    BusyCloseDlg &dialog = Form<BusyCloseDlg>::get();
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    dialog.show();
    // Esc while the dialog's modal loop runs.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        dialog.reject();
        loop.quit();
    });
    loop.exec();
    QPointer<BusyCloseDlg> alive(&dialog);
    EXPECT_TRUE(Form<BusyCloseDlg>::unload());
    EXPECT_EQ(BusyCloseDlg::handled, 1);
    deleteUnloaded();
    EXPECT_TRUE(alive.isNull());
}

// Qt closes a dialog through accept() by hiding it and posting its deletion; unloading it then
// holds that deletion back while the close handler runs. The window still goes afterwards, also
// when other events wait for it by then (a change of its controls asks for a new layout).
TEST_F(FormsTest, ADialogClosedByQtAndThenUnloadedGoesWithEventsWaitingForIt)
{
    OkCancelFrm::refuse = false;
    OkCancelFrm::unloads = 0;
    OkCancelFrm &dialog = Form<OkCancelFrm>::get();
    dialog.show();
    dialog.accept();
    QCoreApplication::postEvent(&dialog, new QEvent(QEvent::LayoutRequest));
    const QPointer<OkCancelFrm> alive(&dialog);
    EXPECT_TRUE(Form<OkCancelFrm>::unload());
    EXPECT_EQ(OkCancelFrm::unloads, 1);
    deleteUnloaded();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(FormsTest, FormNameLeavesOutTheNamespace)
{
    EXPECT_EQ(Form<show::FullViewFrm>::name(), QStringLiteral("FullViewFrm"));
    Form<show::FullViewFrm>::get();
    EXPECT_EQ(loadedForms(), QStringList({"FullViewFrm"}));
}

TEST_F(FormsTest, ResetUnloadsEveryFormEvenOneThatRefuses)
{
    StubbornFrm::refuse = true;
    QPointer<StubbornFrm> stubborn = &Form<StubbornFrm>::get();
    QPointer<WaitFrm> wait = &Form<WaitFrm>::get();
    setMousePointer(vbHourglass);

    reset();
    EXPECT_TRUE(loadedForms().isEmpty());
    EXPECT_TRUE(stubborn.isNull());
    EXPECT_TRUE(wait.isNull());
    EXPECT_FALSE(isBusy());
}

TEST_F(FormsTest, ADialogClosesByItsButtonsItsKeysAndItsCloseBoxAndRunsCancelOnlyForCancel)
{
    const struct
    {
        const char *way;
        std::function<void(OkCancelFrm &)> close;
        int cancelRuns;
    } cases[] = {
        {"OK", [](OkCancelFrm &d) { QTest::mouseClick(d.CmdOK, Qt::LeftButton); }, 0},
        {"Enter", [](OkCancelFrm &d) { QTest::keyClick(d.txtName, Qt::Key_Return); }, 0},
        {"Enter on Cancel", [](OkCancelFrm &d) { QTest::keyClick(d.CmdCancel, Qt::Key_Enter); }, 1},
        {"Cancel", [](OkCancelFrm &d) { QTest::mouseClick(d.CmdCancel, Qt::LeftButton); }, 1},
        {"Escape", [](OkCancelFrm &d) { QTest::keyClick(d.CmdOK, Qt::Key_Escape); }, 1},
        {"the program's close()", [](OkCancelFrm &d) { d.close(); }, 1},
        {"close box", [](OkCancelFrm &d) { closeByTheCloseBox(d); }, 0},
    };
    OkCancelFrm::refuse = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        OkCancelFrm::cancelRuns = 0;
        OkCancelFrm::unloads = 0;
        QPointer<OkCancelFrm> dialog = &Form<OkCancelFrm>::get();
        dialog->show();
        c.close(*dialog);
        EXPECT_FALSE(Form<OkCancelFrm>::isLoaded());
        EXPECT_TRUE(!dialog || !dialog->isVisible());
        EXPECT_EQ(OkCancelFrm::cancelRuns, c.cancelRuns);
        EXPECT_EQ(OkCancelFrm::unloads, 1);
        deleteUnloaded();
        EXPECT_TRUE(dialog.isNull());
    }
}

// The kit learns the outcome of every close of a form by delivering it itself; the close handler
// still sees whether the user closed the window (the window manager's close box or Alt+F4, which
// reach the window as the platform's own event) or the program did.
TEST_F(FormsTest, ACloseHandlerTellsTheUsersCloseFromTheProgramsOwn)
{
    const struct
    {
        const char *way;
        std::function<void(QWidget &)> close;
        bool users;
    } cases[] = {
        {"the window manager's close",
         [](QWidget &w) {
             QCloseEvent close;
             QCoreApplication::sendEvent(w.windowHandle(), &close);
         },
         true},
        {"close()", [](QWidget &w) { w.close(); }, false},
        {"unload", [](QWidget &w) { unload(w); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.way);
        ProgressFrm::spontaneous.clear();
        ProgressFrm &window = Form<ProgressFrm>::get();
        window.show();
        ASSERT_NE(window.windowHandle(), nullptr);
        c.close(window);
        EXPECT_EQ(ProgressFrm::spontaneous, QList<bool>{c.users});
        EXPECT_EQ(Form<ProgressFrm>::isLoaded(), c.users);
        EXPECT_EQ(window.isVisible(), c.users);
        // The program's own unload takes the window the user could not close.
        EXPECT_TRUE(Form<ProgressFrm>::unload());
        deleteUnloaded();
    }
}

TEST_F(FormsTest, ADialogWhoseCloseHandlerRefusesStaysOnScreen)
{
    OkCancelFrm::refuse = true;
    OkCancelFrm &dialog = Form<OkCancelFrm>::get();
    dialog.show();
    QTest::mouseClick(dialog.CmdOK, Qt::LeftButton);
    QTest::keyClick(dialog.CmdOK, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Form<OkCancelFrm>::isLoaded());

    OkCancelFrm::refuse = false;
    QTest::keyClick(dialog.CmdOK, Qt::Key_Escape);
    EXPECT_FALSE(Form<OkCancelFrm>::isLoaded());
}

// A dialog whose Escape is given to a button that works inside it: Defaults, which resets the
// choices and leaves the window up. Its close handler may refuse.
class DefaultsOnEscapeDlg : public QDialog
{
    Q_OBJECT

public:
    DefaultsOnEscapeDlg()
    {
        CheckOption = new QCheckBox(QStringLiteral("Option"), this);
        CheckOption->setChecked(true);
    }

    void reject() override { CheckOption->setChecked(true); }

    QCheckBox *CheckOption = nullptr;
    static inline bool refuse = false;
    static inline int closes = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        if (refuse)
            event->ignore();
        else
            QDialog::closeEvent(event);
    }
};

// The close box of a dialog (the platform's close: the window manager's, Alt+F4, the program's
// end putting it away) unloads it with its cancel result, and never runs its Escape: the choices
// stay as the user left them. Its own close handler runs and may refuse: the dialog then stays on
// screen and loaded, as the user left it, and Escape still presses its button.
TEST_F(FormsTest, ADialogsCloseBoxUnloadsItWithoutItsEscape)
{
    DefaultsOnEscapeDlg::refuse = false;
    DefaultsOnEscapeDlg::closes = 0;
    bool reset = false;
    driver().work<DefaultsOnEscapeDlg>([&reset](DefaultsOnEscapeDlg &dialog) {
        dialog.CheckOption->setChecked(false);
        dialog.setResult(QDialog::Accepted);
        closeByTheCloseBox(dialog);
        reset = dialog.CheckOption->isChecked();
    });
    EXPECT_EQ(Form<DefaultsOnEscapeDlg>::showModal(AfterModal::Keep), QDialog::Rejected);
    EXPECT_FALSE(reset) << "the close box ran the dialog's Escape";
    EXPECT_EQ(DefaultsOnEscapeDlg::closes, 1);
    EXPECT_FALSE(Form<DefaultsOnEscapeDlg>::isLoaded());
    deleteUnloaded();

    DefaultsOnEscapeDlg::refuse = true;
    DefaultsOnEscapeDlg::closes = 0;
    DefaultsOnEscapeDlg &dialog = Form<DefaultsOnEscapeDlg>::get();
    dialog.show();
    dialog.CheckOption->setChecked(false);
    closeByTheCloseBox(dialog);
    EXPECT_EQ(DefaultsOnEscapeDlg::closes, 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(Form<DefaultsOnEscapeDlg>::isLoaded());
    EXPECT_FALSE(dialog.CheckOption->isChecked());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.CheckOption->isChecked()) << "Escape no longer presses its button";
    EXPECT_TRUE(dialog.isVisible());
    DefaultsOnEscapeDlg::refuse = false;
}

TEST_F(FormsTest, OkEndsTheModalRunOfADialog)
{
    OkCancelFrm::refuse = false;
    OkCancelFrm::cancelRuns = 0;
    driver().work<OkCancelFrm>(
        [](OkCancelFrm &dialog) { QTest::mouseClick(dialog.CmdOK, Qt::LeftButton); });
    Form<OkCancelFrm>::showModal();
    EXPECT_FALSE(Form<OkCancelFrm>::isLoaded());
    EXPECT_EQ(OkCancelFrm::cancelRuns, 0);
}

} // namespace

TEST_F(FormsTest, TheShellAsksBeforeItDeletesAndNoKeepsTheFile)
{
    const QString host = makeFile(QStringLiteral("c/Pics/a.jpg"), "picture");
    win::SHFILEOPSTRUCT operation;
    operation.wFunc = win::FO_DELETE;
    operation.pFrom = {QStringLiteral("C:\\Pics\\a.jpg")};

    driver().answer(vbNo);
    EXPECT_NE(win::SHFileOperation(operation), 0);
    EXPECT_TRUE(operation.fAnyOperationsAborted);
    EXPECT_TRUE(QFileInfo::exists(host));
    ASSERT_EQ(driver().shown().size(), 1);
    EXPECT_TRUE(driver().shown().at(0).text.contains(QStringLiteral("a.jpg")));

    driver().answer(vbYes);
    EXPECT_EQ(win::SHFileOperation(operation), 0);
    EXPECT_FALSE(QFileInfo::exists(host));
}

#include "FormsTest.moc"
