#pragma once

// Waiting in a window's handler for work running on another thread, with the window live: its
// events run meanwhile, so a Stop or Cancel button is answered at once, and the wait sleeps
// between them, so a decode of many seconds costs this thread nothing.
//
//     if (!forms::waitForJob(future, [this] { return !CmdStop->isEnabled(); }))
//         return; // given up: the job runs on by itself and its result is never taken

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>

#include <functional>

namespace forms {

// Lets events run until `future` has finished (true), or until `givenUp`, asked before each
// batch of events, says the caller no longer wants its result (false); a job already finished
// gives true whatever `givenUp` says. Without an application object there are no events to
// run: it waits for the job.
template <class T> bool waitForJob(QFuture<T> future, const std::function<bool()> &givenUp)
{
    if (!QCoreApplication::instance()) {
        future.waitForFinished();
        return true;
    }
    // The watcher posts an event to this thread when the job ends, which wakes the wait; a job
    // that ended before it was set up is reported to it all the same.
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    while (!future.isFinished()) {
        if (givenUp && givenUp())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

} // namespace forms
