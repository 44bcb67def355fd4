#pragma once

// Holds the decode of one picture as a decode of many seconds would hold it, for the tests of
// whatever waits on it: the job stops at the decoder's first read of the picture's bytes (once
// its reader is chosen, so other pictures decode meanwhile) until the test lets it go. When the
// hold begins, `whileHeld` runs on the test's thread, from its event loop: what the user does
// meanwhile (press Stop, Cancel). Other pictures decode at the same time, so the window may
// still be busy with one of them: `whileHeld` says false when it is not yet time to act, and is
// asked again from the event loop until it acts.
//
//     HeldDecode held(readFile(slowPicture), [&] { return onSlowPicture() && press Stop; });
//     window.loadPage();        // returns while the decode is still held
//     EXPECT_TRUE(held.holding());
//     held.releaseAndWaitForEnd();

#include "PictureLoader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

class HeldDecode
{
public:
    HeldDecode(QByteArray picture, std::function<bool()> whileHeld)
        : m_picture(std::move(picture)), m_whileHeld(std::move(whileHeld))
    {
        platform::pictures::detail::setDecodeReadProbe([this](const QByteArray &bytes) {
            if (bytes != m_picture)
                return;
            std::unique_lock<std::mutex> lock(m_lock);
            if (!m_holding) {
                m_holding = true;
                actWhenDue();
            }
            // A window that waits for the decode would never let the test go on to release it:
            // past the deadline the hold ends by itself, and the test sees it is no longer held.
            if (!m_changed.wait_for(lock, holdDeadline, [this] { return m_released; }))
                m_released = true;
        });
    }

    // Decodes that begin from now on are not held; those that took the hold end first.
    ~HeldDecode()
    {
        platform::pictures::detail::setDecodeReadProbe({});
        releaseAndWaitForEnd();
    }

    HeldDecode(const HeldDecode &) = delete;
    HeldDecode &operator=(const HeldDecode &) = delete;

    // The decode began and is held now.
    bool holding() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_holding && !m_released;
    }

    // Lets the decode go and waits until every decode has ended: until the whole decoding
    // budget can be taken, which each job holds while it decodes.
    void releaseAndWaitForEnd()
    {
        {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_released = true;
        }
        m_changed.notify_all();
        const platform::pictures::DecodeReservation all(
            platform::pictures::allocationLimitBytes());
    }

private:
    static constexpr std::chrono::seconds holdDeadline{20};

    void actWhenDue()
    {
        // Through an object of the hold's own, so that nothing is left to run once it has gone.
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                if (!m_whileHeld())
                    actWhenDue();
            },
            Qt::QueuedConnection);
    }

    const QByteArray m_picture;
    const std::function<bool()> m_whileHeld;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_released = false;
    QObject m_context;
};
