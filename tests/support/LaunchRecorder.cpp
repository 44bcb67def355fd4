#include "LaunchRecorder.h"

using platform::process::LaunchRequest;
using platform::process::WaitOutcome;

LaunchRecorder::LaunchRecorder() : m_previous(platform::process::launcher())
{
    platform::process::setLauncher(this);
}

LaunchRecorder::~LaunchRecorder()
{
    platform::process::setLauncher(m_previous);
}

qint64 LaunchRecorder::start(const LaunchRequest &request, win::DWORD &error)
{
    if (m_failure != win::ERROR_SUCCESS) {
        error = m_failure;
        return 0;
    }
    m_starts.append(request);
    return m_nextPid++;
}

WaitOutcome LaunchRecorder::wait(qint64 pid, int timeoutMs, win::DWORD &exitCode)
{
    m_waitTimeouts.append(timeoutMs);
    if (pid <= 0 || pid >= m_nextPid || m_released.contains(pid))
        return WaitOutcome::Failed;
    if (!m_ended.contains(pid)) {
        if (timeoutMs >= 0)
            return WaitOutcome::Running;
        m_ended.insert(pid, 0);
    }
    exitCode = m_ended.value(pid);
    return WaitOutcome::Ended;
}

void LaunchRecorder::release(qint64 pid)
{
    m_released.append(pid);
}

bool LaunchRecorder::terminate(qint64 pid)
{
    if (pid <= 0 || pid >= m_nextPid || m_released.contains(pid) || m_ended.contains(pid))
        return false;
    m_terminated.append(pid);
    m_ended.insert(pid, 128 + 15);
    m_released.append(pid);
    return true;
}
