#include "WorkerPools.h"

#include <QMutex>

#include <algorithm>
#include <atomic>
#include <vector>

namespace platform::workers {

namespace {

std::atomic<bool> endingFlag{false};

// The pools that stand, for endAll(). Pools are made and destroyed on any thread (a static one
// on the first thread that asks for it).
struct Registry
{
    QMutex lock;
    std::vector<QThreadPool *> pools;
};

Registry &registry()
{
    static Registry r;
    return r;
}

} // namespace

Pool::Pool(int maxThreads)
{
    if (maxThreads > 0)
        m_threads.setMaxThreadCount(maxThreads);
    Registry &r = registry();
    const QMutexLocker guard(&r.lock);
    r.pools.push_back(&m_threads);
}

Pool::~Pool()
{
    Registry &r = registry();
    {
        const QMutexLocker guard(&r.lock);
        r.pools.erase(std::remove(r.pools.begin(), r.pools.end(), &m_threads), r.pools.end());
    }
    m_threads.waitForDone();
}

void endAll()
{
    endingFlag = true;
    Registry &r = registry();
    const QMutexLocker guard(&r.lock);
    for (QThreadPool *pool : r.pools)
        pool->waitForDone();
}

bool ending()
{
    return endingFlag.load(std::memory_order_relaxed);
}

void reset()
{
    endingFlag = false;
}

} // namespace platform::workers
