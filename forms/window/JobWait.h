#pragma once

// Waiting in a window's handler for work running on another thread, with the window live: its
// events run meanwhile, so a Stop or Cancel button is answered at once, and the wait sleeps
// between them, so a decode of many seconds costs this thread nothing.
//
//     if (!forms::waitForJob(*this, future, [this] { return !CmdStop->isEnabled(); }))
//         return; // given up: the job runs on by itself and its result is never taken
//
// The events that run meanwhile may close or unload the window, or end the program. The wait
// then ends by itself, whatever the caller's own test says, and the window is not deleted
// before it has returned; the caller asks its own Stop or Cancel only.

#include "Application.h"
#include "Forms.h"

#include <QCoreApplication>
#include <QFuture>
#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace forms {

// Lets events run until `future` has finished (true), or gives the wait up (false): when
// `window`, the window whose handler waits, is gone (unloaded, closed as a form, or deleted),
// when the program is ending, or when `stopped`, asked before each batch of events while the
// window stands, says the caller no longer wants the result. A job that has finished gives true
// whatever `stopped` says, but not in a window that is gone: there is nobody to take it then.
// Without an application object there are no events to run: it waits for the job.
template <class T>
bool waitForJob(QWidget &window, QFuture<T> future, const std::function<bool()> &stopped = {})
{
    if (!QCoreApplication::instance()) {
        future.waitForFinished();
        return true;
    }
    const QPointer<QWidget> waiting(&window);
    // A form unloaded by the events let through here is deleted only after the wait.
    const HandlerScope handler(window);
    const auto gone = [&waiting] { return !waiting || !stands(*waiting) || programEnded(); };
    // The watcher posts an event to this thread when the job ends, which wakes the wait; a job
    // that ended before it was set up is reported to it all the same.
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    while (!future.isFinished()) {
        if (gone() || (stopped && stopped()))
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return !gone();
}

} // namespace forms
