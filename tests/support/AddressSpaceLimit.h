#pragma once

// Lets the process's address space grow by only so many bytes beyond what it holds now, for
// the life of the object, so that a large allocation fails the way it fails on a machine short
// of memory (or under `ulimit -v`).

#include <QFile>

#include <sys/resource.h>
#include <unistd.h>

// AddressSanitizer reserves terabytes of shadow memory up front: an address-space limit
// cannot be set under it, and the tests that need one skip there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSpaceLimitWorks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSpaceLimitWorks = false;
#else
inline constexpr bool addressSpaceLimitWorks = true;
#endif
#else
inline constexpr bool addressSpaceLimitWorks = true;
#endif

class AddressSpaceLimit
{
public:
    explicit AddressSpaceLimit(rlim_t headroom)
    {
        ::getrlimit(RLIMIT_AS, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = currentSize() + headroom;
        if (m_old.rlim_max != RLIM_INFINITY && limit.rlim_cur > m_old.rlim_max)
            limit.rlim_cur = m_old.rlim_max;
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ~AddressSpaceLimit() { ::setrlimit(RLIMIT_AS, &m_old); }
    AddressSpaceLimit(const AddressSpaceLimit &) = delete;
    AddressSpaceLimit &operator=(const AddressSpaceLimit &) = delete;

private:
    // The address space the process holds now, from the first field of /proc/self/statm.
    static rlim_t currentSize()
    {
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const QByteArray pages = statm.readAll().split(' ').value(0);
        return rlim_t(pages.toULongLong()) * rlim_t(::sysconf(_SC_PAGESIZE));
    }

    rlimit m_old{};
};
