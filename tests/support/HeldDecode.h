#pragma once

// Holds the decode of one picture as a decode of many seconds would hold it, for the tests of
// whatever waits on it: the job stops at the decoder's first read of the picture's bytes until
// the test lets it go. When the hold begins, `whileHeld` runs on the test's thread, from its
// event loop: what the user does meanwhile (press Stop, Cancel).
//
//     HeldDecode held(readFile(slowPicture), [] { press Stop });
//     window.loadPage();                       // returns while the decode is still held
//     EXPECT_TRUE(held.holding());
//     EXPECT_TRUE(held.releaseAndWaitForEnd()); // its memory stayed taken until it ended

#include "PictureLoader.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class HeldDecode
{
public:
    HeldDecode(QByteArray picture, std::function<void()> whileHeld)
        : m_picture(std::move(picture)), m_whileHeld(std::move(whileHeld))
    {
        platform::pictures::detail::setDecodeReadProbe([this](const QByteArray &bytes) {
            if (bytes != m_picture)
                return;
            std::unique_lock<std::mutex> lock(m_lock);
            if (!m_holding) {
                m_holding = true;
                QMetaObject::invokeMethod(qApp, m_whileHeld, Qt::QueuedConnection);
            }
            m_changed.wait(lock, [this] { return m_released; });
        });
    }

    ~HeldDecode()
    {
        if (!m_ended)
            releaseAndWaitForEnd();
        platform::pictures::detail::setDecodeReadProbe({});
    }

    HeldDecode(const HeldDecode &) = delete;
    HeldDecode &operator=(const HeldDecode &) = delete;

    // The decode began and is held now.
    bool holding() const
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        return m_holding && !m_released;
    }

    // Lets the decode go and waits until its job has ended: until the whole decoding budget can
    // be taken, which the job holds until then. True when the budget had to wait for it, that
    // is, the held job still held its memory.
    bool releaseAndWaitForEnd()
    {
        namespace pictures = platform::pictures;
        bool waited = false;
        bool reserved = false;
        pictures::detail::setDecodeWaitProbe([&] {
            const std::lock_guard<std::mutex> lock(m_lock);
            waited = true;
            m_changed.notify_all();
        });
        std::thread whole([&] {
            const pictures::DecodeReservation all(pictures::allocationLimitBytes());
            const std::lock_guard<std::mutex> lock(m_lock);
            reserved = true;
            m_changed.notify_all();
        });
        bool heldMemory = false;
        {
            std::unique_lock<std::mutex> lock(m_lock);
            // The deadline only keeps a job that never began from hanging the test.
            m_changed.wait_for(lock, std::chrono::seconds(30), [&] { return waited || reserved; });
            heldMemory = waited && !reserved;
            m_released = true;
        }
        m_changed.notify_all();
        whole.join();
        pictures::detail::setDecodeWaitProbe({});
        m_ended = true;
        return heldMemory;
    }

private:
    const QByteArray m_picture;
    const std::function<void()> m_whileHeld;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_holding = false;
    bool m_released = false;
    bool m_ended = false;
};
