#pragma once

// Windows found by caption across the user's processes, and single-instance programs.
//
// A window that another program must find by its caption (the full-screen show running as the
// screen saver, the screen saver settings dialog, ...) is registered here: one small file per
// caption in a per-user folder ($XDG_RUNTIME_DIR/pictavo/windows, else a folder inside the
// private temporary folder of the system root), named after a hash of the caption, holding the
// caption itself and locked (flock) by the owning process for as long as the window lives.
// The kernel drops the lock when the process ends, however it ends, so an entry left behind
// by a crashed program is recognised as stale, ignored and removed by the next search.

#include "WinTypes.h"

#include <QString>

namespace platform::windowfinder {

// Puts the module's state back to its start values: the folder is read again from the
// environment and the single-instance claims of this process are let go.
void reset();

// The host folder that holds the registrations (created, mode 0700, when needed).
QString registryFolder();

// Keeps a caption findable by every program of the user while the object lives.
class CaptionRegistration
{
public:
    CaptionRegistration() = default;
    explicit CaptionRegistration(const QString &caption);
    ~CaptionRegistration();

    CaptionRegistration(CaptionRegistration &&other) noexcept;
    CaptionRegistration &operator=(CaptionRegistration &&other) noexcept;
    CaptionRegistration(const CaptionRegistration &) = delete;
    CaptionRegistration &operator=(const CaptionRegistration &) = delete;

    // False when the entry could not be written (no usable folder); the window then is found
    // only inside this process.
    bool isRegistered() const { return m_fd >= 0; }
    QString caption() const { return m_caption; }

    // The window's caption changed (SetWindowText): the new caption is findable before the
    // old one disappears, so a searcher never sees neither.
    bool setCaption(const QString &caption);

    // Withdraws the caption now.
    void release();

private:
    int m_fd = -1;
    QString m_path;
    QString m_caption;
};

[[nodiscard]] CaptionRegistration registerCaption(const QString &caption);

// Claims the single-instance lock of a program for the life of this process. True when no
// other running copy holds it (or when the lock cannot be taken at all, so that a broken
// runtime folder never keeps a program from starting); false when another copy runs. The
// program name is compared without regard to case, as Windows compares module names.
bool claimSingleInstance(const QString &programName);

} // namespace platform::windowfinder

namespace win {

// The top-level window with this caption, compared exactly, among the registered captions of
// all the user's programs and the windows of this process. The class name is not compared
// (the callers search by caption only). A null caption matches any window. Returns a non-zero
// identity of the window, or 0 when none exists.
HWND FindWindow(const QString &className, const QString &windowName);

} // namespace win
