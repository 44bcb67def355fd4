#include "KitFixture.h"

#include "Forms.h"
#include "Modal.h"
#include "MsgBox.h"
#include "Pointer.h"
#include "ShellServices.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
