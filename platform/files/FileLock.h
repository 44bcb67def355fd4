#pragma once

// The lock that every rewrite of a file shared by the suite's programs takes: the settings files
// (PICTAVO.INI, WIN.INI, SYSTEM.INI and the other profile files), the registry files and the
// log-on session file. Each program reads such a file, changes its own keys and writes the file
// back; two doing so at the same moment would each write the file without the other's change.
// Held around the read and the write, the lock makes each rewrite start from what the last one
// left.
//
// One lock per file, the same for every program of the user: an advisory lock (flock) on a small
// file named after the file's real path, in the per-user runtime folder
// ($XDG_RUNTIME_DIR/pictavo/locks, else a folder inside the private temporary folder of the
// system root), so no lock file is left in the program folder beside the settings. The kernel
// lets go of the lock when its holder ends however it ends, so a program killed while it held
// one never blocks the others; the small lock files stay for the next writer.
//
// The lock is not re-entrant: a second lock of the same file waits for the first, on the same
// thread too. No writer takes one while holding another of the same file.

#include <QString>

namespace platform::files {

class FileWriteLock
{
public:
    // How long a writer waits by default for another program that holds the lock.
    static constexpr int DefaultTimeoutMs = 10000;

    // Takes the lock of the file at `hostPath`, waiting for another holder up to `timeoutMs`,
    // or by default the wait set below.
    explicit FileWriteLock(const QString &hostPath, int timeoutMs = -1);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock &) = delete;
    FileWriteLock &operator=(const FileWriteLock &) = delete;

    bool held() const { return m_fd >= 0; }
    // Another live program held the lock for the whole wait: the caller must not write. Where no
    // lock can be made at all (no folder for it), the write goes ahead unlocked: only a lock held
    // by a live writer stops it.
    bool busy() const { return m_busy; }

private:
    int m_fd = -1;
    bool m_busy = false;
};

// The lock file that stands for `hostPath` (for tests, which play the other program).
QString writeLockPath(const QString &hostPath);

// The default wait (for tests, which play a program that never lets go); resetWriteLocks()
// puts back DefaultTimeoutMs.
void setWriteLockTimeout(int milliseconds);
void resetWriteLocks();

} // namespace platform::files
