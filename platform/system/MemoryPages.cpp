/*
 * Scans the whole pages of a buffer and gives runs of zero ones back through madvise(). No other
 * thread may write to the buffer meanwhile, since a value stored between check and release would
 * be lost.
 */
#include "MemoryPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

namespace platform::memory {

namespace {

bool allZero(const unsigned char *from, std::size_t bytes)
{
    return std::all_of(from, from + bytes, [](unsigned char b) { return b == 0; });
}

} // namespace

void releaseZeroPages(void *data, std::size_t bytes)
{
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!data || pageSize <= 0)
        return;
    const auto page = std::uintptr_t(pageSize);
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Rounds the start up and the end down: with 4096-byte pages, 10000 bytes at 5000 leave only
    // 8192 to 12288.
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    // Runs of zero pages are handed back together.
    std::uintptr_t run = first;
    for (std::uintptr_t at = first; at < end; at += page) {
        if (allZero(reinterpret_cast<const unsigned char *>(at), page))
            continue;
        if (at > run)
            madvise(reinterpret_cast<void *>(run), at - run, MADV_DONTNEED);
        run = at + page;
    }
    // Releases a run reaching the end, which no later non-zero page closes.
    if (end > run)
        madvise(reinterpret_cast<void *>(run), end - run, MADV_DONTNEED);
}

} // namespace platform::memory
