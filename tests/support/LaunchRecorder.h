#pragma once

// Stands in for the launcher while it lives, from any test folder: it records every start
// of the layer instead of starting anything, and lets the test decide how the "started"
// processes behave. When it goes, the launcher before it comes back (the Sandbox's refusing
// one), so no test starts a real program.

#include "Process.h"

#include <QHash>
#include <QList>

class LaunchRecorder : public platform::process::Launcher
{
public:
    LaunchRecorder();
    ~LaunchRecorder() override;
    LaunchRecorder(const LaunchRecorder &) = delete;
    LaunchRecorder &operator=(const LaunchRecorder &) = delete;

    // Every start asked for, in order, and the process ids they were given (from 1000 on).
    const QList<platform::process::LaunchRequest> &starts() const { return m_starts; }
    platform::process::LaunchRequest last() const { return m_starts.value(m_starts.size() - 1); }
    qint64 lastPid() const { return m_nextPid - 1; }

    // Later starts fail with this Windows error (ERROR_SUCCESS: they succeed again).
    void failWith(win::DWORD error) { m_failure = error; }

    // The process ends with this exit code. Until then a wait with a time limit finds it
    // running; a wait without limit ends it with exit code 0, as if it had run to its end.
    void finish(qint64 pid, win::DWORD exitCode) { m_ended.insert(pid, exitCode); }

    // The processes the layer stopped waiting for, and the time limits of its waits.
    const QList<qint64> &released() const { return m_released; }
    const QList<int> &waitTimeouts() const { return m_waitTimeouts; }

    qint64 start(const platform::process::LaunchRequest &request, win::DWORD &error) override;
    platform::process::WaitOutcome wait(qint64 pid, int timeoutMs, win::DWORD &exitCode) override;
    void release(qint64 pid) override;

    // Ending started programs: the processes the layer asked to end, in order.
    const QList<qint64> &terminated() const { return m_terminated; }
    bool terminate(qint64 pid) override;

private:
    QList<platform::process::LaunchRequest> m_starts;
    QHash<qint64, win::DWORD> m_ended;
    QList<qint64> m_released;
    QList<qint64> m_terminated;
    QList<int> m_waitTimeouts;
    win::DWORD m_failure = win::ERROR_SUCCESS;
    qint64 m_nextPid = 1000;
    platform::process::Launcher *m_previous = nullptr;
};
