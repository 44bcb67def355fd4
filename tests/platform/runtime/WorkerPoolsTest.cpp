// The end of the program's worker pools.

#include "WorkerPools.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// Waits (yielding, never sleeping) until `done` holds or a fail-safe far beyond any honest wait
// passes: whether it held.
template <class Done> bool waitFor(Done done)
{
    const Clock::time_point failSafe = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > failSafe)
            return false;
        std::this_thread::yield();
    }
    return true;
}

// A job the end is waiting for makes a pool of its own (as the first ask for a static pool
// does) and hands it work: the end neither waits for ever for its registry, nor forgets the new
// pool's job.
TEST(WorkerPoolsTest, APoolMadeDuringTheEndIsWaitedForWithoutHoldingTheEnd)
{
    platform::workers::reset();
    auto outer = std::make_unique<platform::workers::Pool>(1);
    std::unique_ptr<platform::workers::Pool> inner;
    std::atomic<bool> outerDone{false};
    std::atomic<bool> innerDone{false};
    std::atomic<bool> sawTheEnd{false};
    outer->threads().start([&] {
        sawTheEnd = waitFor([] { return platform::workers::ending(); });
        inner = std::make_unique<platform::workers::Pool>(1);
        inner->threads().start([&] {
            // Still at work when the job that made its pool has ended.
            waitFor([&] { return outerDone.load(); });
            innerDone = true;
        });
        outerDone = true;
    });

    std::promise<void> ended;
    std::future<void> end = ended.get_future();
    std::thread ender([&ended] {
        platform::workers::endAll();
        ended.set_value();
    });
    if (end.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // The end and the job wait for each other: nothing can be taken down in order, so the
        // test ends here, failed, rather than hang.
        ADD_FAILURE() << "the end of the worker pools never came";
        std::fflush(stdout);
        std::_Exit(EXIT_FAILURE);
    }
    ender.join();
    EXPECT_TRUE(sawTheEnd.load());
    EXPECT_TRUE(innerDone.load()) << "the end did not wait for the pool made meanwhile";
    inner.reset();
    outer.reset();
    platform::workers::reset();
}

} // namespace
