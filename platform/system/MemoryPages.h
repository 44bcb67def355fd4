#pragma once

// Memory pages the program holds without needing them.

#include <cstddef>

namespace platform::memory {

// Hands back to the system the memory pages that lie wholly inside the `bytes` bytes at `data`
// and hold nothing but zeros: a large array made at start-up for the most a user could load,
// and still empty, then costs no memory until it is filled. A page handed back reads as zeros
// again when it is next touched, so no value held there changes. Pages holding anything else
// are left alone. The memory must come from the heap (new, malloc, a vector), never from a file.
void releaseZeroPages(void *data, std::size_t bytes);

} // namespace platform::memory
