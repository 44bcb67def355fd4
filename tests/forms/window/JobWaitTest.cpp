#include "KitFixture.h"

#include "Application.h"
#include "Forms.h"
#include "JobWait.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace {

class JobWaitTest : public KitTest
{
};

// The window whose handler waits.
class SlideFrm : public QWidget
{
    Q_OBJECT
};

// A job that ends when the test says so.
struct Job
{
    Job() { promise.start(); }
    ~Job() { end(); }
    Job(const Job &) = delete;
    Job &operator=(const Job &) = delete;

    void end()
    {
        if (promise.future().isFinished())
            return;
        promise.addResult(7);
        promise.finish();
    }

    QPromise<int> promise;
};

// What happens while the window waits, and whether the wait takes the job's result.
TEST_F(JobWaitTest, TheWaitEndsWithTheJobTheCallersStopTheWindowOrTheProgram)
{
    const struct
    {
        const char *meanwhile;
        std::function<void(QWidget &window, Job &job, bool &stop)> act;
        bool taken;
    } cases[] = {
        {"the job ends", [](QWidget &, Job &job, bool &) { job.end(); }, true},
        {"the caller's Stop", [](QWidget &, Job &, bool &stop) { stop = true; }, false},
        {"the window is unloaded", [](QWidget &w, Job &, bool &) { forms::unload(w); }, false},
        {"the window manager closes the window",
         [](QWidget &w, Job &, bool &) {
             QCloseEvent close;
             QCoreApplication::sendEvent(w.windowHandle(), &close);
         },
         false},
        {"the window is deleted", [](QWidget &w, Job &, bool &) { delete &w; }, false},
        {"the program ends", [](QWidget &, Job &, bool &) { forms::endProgram(0); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        forms::reset();
        QPointer<SlideFrm> window = &forms::Form<SlideFrm>::get();
        window->show();
        Job job;
        bool stop = false;
        bool askedWithoutTheWindow = false;
        QTimer::singleShot(0, window, [&] { c.act(*window, job, stop); });
        // Were the wait not given up, the job's end would end it after all: the test fails
        // rather than waits for ever. Only the job's own row may end it.
        bool failSafeFired = false;
        QTimer failSafe;
        failSafe.setSingleShot(true);
        QObject::connect(&failSafe, &QTimer::timeout, [&job, &failSafeFired] {
            failSafeFired = true;
            job.end();
        });
        failSafe.start(10'000);
        const bool taken = forms::waitForJob(*window, job.promise.future(), [&] {
            askedWithoutTheWindow |= !window || !forms::stands(*window);
            return stop;
        });
        EXPECT_EQ(taken, c.taken);
        EXPECT_FALSE(failSafeFired) << "the wait went on until the fail-safe ended the job";
        EXPECT_FALSE(askedWithoutTheWindow) << "the caller's test is asked only of a window";
        // A form unloaded during the wait was kept until it returned; it goes afterwards.
        if (window && !forms::stands(*window)) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window.isNull());
        }
    }
    forms::reset();
}

// A job that has ended is taken whatever the caller's test says, but not by a window that is
// gone, nor once the program is ending.
TEST_F(JobWaitTest, AJobThatHasEndedIsTakenByAWindowThatStands)
{
    SlideFrm &window = forms::Form<SlideFrm>::get();
    Job job;
    job.end();
    EXPECT_TRUE(forms::waitForJob(window, job.promise.future(), [] { return true; }));
    EXPECT_TRUE(forms::waitForJob(window, job.promise.future()));

    forms::endProgram(0);
    EXPECT_FALSE(forms::waitForJob(window, job.promise.future()));
    forms::reset();

    SlideFrm &unloaded = forms::Form<SlideFrm>::get();
    {
        // Unloaded while one of its handlers runs: the window is still there.
        const forms::HandlerScope handler(unloaded);
        forms::unload(unloaded);
        EXPECT_FALSE(forms::waitForJob(unloaded, job.promise.future()));
    }
}

} // namespace

#include "JobWaitTest.moc"
