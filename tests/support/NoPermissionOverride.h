#pragma once

// Takes away, for the life of the object, the superuser's power to read and write files
// regardless of their permissions (the capabilities CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH,
// dropped from the calling thread's effective set and restored afterwards), so that a test run
// as root still meets a file it may not read. For an ordinary user it changes nothing.
// active() is false when the capabilities could not be dropped; such a test then skips.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

class NoPermissionOverride
{
public:
    NoPermissionOverride()
    {
        if (::geteuid() != 0) {
            m_active = true;
            return;
        }
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, lowered) == 0;
        m_active = m_dropped;
    }
    ~NoPermissionOverride()
    {
        if (m_dropped)
            ::syscall(SYS_capset, &m_header, m_saved);
    }
    NoPermissionOverride(const NoPermissionOverride &) = delete;
    NoPermissionOverride &operator=(const NoPermissionOverride &) = delete;

    bool active() const { return m_active; }

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
    bool m_active = false;
};
