#include "WorkerPools.h"

#include <QMutex>

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform::workers {

namespace {

std::atomic<bool> endingFlag{false};
// Stored to from a signal handler.
std::atomic<bool> endRequestFlag{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The pools that stand, for endAll(). Pools are made and destroyed on any thread (a static one
// on the first thread that asks for it).
struct Registry
{
    QMutex lock;
    std::vector<std::shared_ptr<QThreadPool>> pools;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

Pool::Pool(int maxThreads) : m_threads(std::make_shared<QThreadPool>())
{
    if (maxThreads > 0)
        m_threads->setMaxThreadCount(maxThreads);
    Registry &r = registry();
    const QMutexLocker guard(&r.lock);
    r.pools.push_back(m_threads);
}

Pool::~Pool()
{
    Registry &r = registry();
    {
        const QMutexLocker guard(&r.lock);
        r.pools.erase(std::remove(r.pools.begin(), r.pools.end(), m_threads), r.pools.end());
    }
    m_threads->waitForDone();
}

void endAll()
{
    endingFlag = true;
    Registry &r = registry();
    // The pools are waited for without the lock: a job being waited for that makes a pool of
    // its own (the first ask for a static one) takes the lock, and would wait for it for ever.
    // A pool made meanwhile is waited for in the next round; a round that finds no pool it has
    // not waited for ends the wait.
    std::vector<std::shared_ptr<QThreadPool>> waited;
    for (;;) {
        std::vector<std::shared_ptr<QThreadPool>> pools;
        {
            const QMutexLocker guard(&r.lock);
            pools = r.pools;
        }
        bool fresh = false;
        for (const std::shared_ptr<QThreadPool> &pool : pools) {
            pool->waitForDone();
            if (std::find(waited.begin(), waited.end(), pool) == waited.end()) {
                waited.push_back(pool);
                fresh = true;
            }
        }
        if (!fresh)
            return;
    }
}

bool ending()
{
    return endingFlag.load(std::memory_order_relaxed);
}

void raiseEndRequest() noexcept
{
    endRequestFlag.store(true);
}

void lowerEndRequest()
{
    endRequestFlag.store(false);
}

const std::atomic<bool> *endRequest()
{
    return &endRequestFlag;
}

void reset()
{
    endingFlag = false;
    endRequestFlag = false;
}

} // namespace platform::workers
