#pragma once

// A program-wide hook: a routine that one part of the program (its owner, usually a window)
// lends to code that cannot reach it directly. The owner installs its routine and keeps the
// returned HookInstallation; when that goes, its routine goes with it and whatever was
// installed before comes back, so a test can install over the program's own routine and leave
// the program's in place afterwards. Installations may end in any order: the newest of those
// still held is the one called.
//
// Each hook says at its declaration what a call with nothing installed means:
// - Optional: the program legitimately runs without the owner; the call does nothing and
//   returns a default value. The declaration says why the owner may be absent.
// - Required: every caller runs while the owner is there, so a call without it is a
//   programming error. It is reported in the log category hookCategoryName (the test main
//   fails the running test on it) and returns a default value, so the program never crashes.
//
// Hooks belong to the GUI thread, like the windows that install them.

#include <QLoggingCategory>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

inline constexpr char hookCategoryName[] = "pictavo.hook";

inline const QLoggingCategory &hookCategory()
{
    static const QLoggingCategory category(hookCategoryName);
    return category;
}

enum class HookPolicy { Optional, Required };

// Keeps one routine installed in a hook; move-only. Destroying it (or release()) takes the
// routine out again. A default-constructed installation holds nothing.
class [[nodiscard]] HookInstallation
{
public:
    HookInstallation() = default;
    explicit HookInstallation(std::function<void()> remove) : m_remove(std::move(remove)) {}
    HookInstallation(HookInstallation &&other) noexcept
        : m_remove(std::exchange(other.m_remove, nullptr))
    {}
    HookInstallation &operator=(HookInstallation &&other) noexcept
    {
        if (this != &other) {
            release();
            m_remove = std::exchange(other.m_remove, nullptr);
        }
        return *this;
    }
    HookInstallation(const HookInstallation &) = delete;
    HookInstallation &operator=(const HookInstallation &) = delete;
    ~HookInstallation() { release(); }

    void release()
    {
        if (auto remove = std::exchange(m_remove, nullptr))
            remove();
    }

private:
    std::function<void()> m_remove;
};

template <typename Signature> class Hook;

template <typename R, typename... Args> class Hook<R(Args...)>
{
public:
    using Function = std::function<R(Args...)>;
    static constexpr HookPolicy Optional = HookPolicy::Optional;
    static constexpr HookPolicy Required = HookPolicy::Required;

    // `name` identifies the hook in the report of a Required hook called uninstalled.
    Hook(HookPolicy policy, const char *name)
        : m_policy(policy), m_name(name), m_state(std::make_shared<State>())
    {}
    Hook(const Hook &) = delete;
    Hook &operator=(const Hook &) = delete;

    [[nodiscard]] HookInstallation install(Function function)
    {
        const std::uint64_t id = ++m_state->lastId;
        m_state->installed.push_back({id, std::move(function)});
        // The hook may be a global that is destroyed before an installation held by another
        // global: then there is nothing left to take the routine out of.
        return HookInstallation([weak = std::weak_ptr<State>(m_state), id] {
            if (const auto state = weak.lock())
                std::erase_if(state->installed,
                              [id](const Entry &entry) { return entry.id == id; });
        });
    }

    explicit operator bool() const
    {
        return !m_state->installed.empty() && bool(m_state->installed.back().function);
    }

    R operator()(Args... args) const
    {
        // A copy: the routine may end its owner, and with it the installation, while it runs.
        const Function function =
            m_state->installed.empty() ? Function() : m_state->installed.back().function;
        if (!function) {
            if (m_policy == HookPolicy::Required)
                qCCritical(hookCategory(), "%s was called with no routine installed", m_name);
            return R();
        }
        return function(std::forward<Args>(args)...);
    }

    HookPolicy policy() const { return m_policy; }

private:
    struct Entry
    {
        std::uint64_t id;
        Function function;
    };
    struct State
    {
        std::vector<Entry> installed;
        std::uint64_t lastId = 0;
    };

    HookPolicy m_policy;
    const char *m_name;
    std::shared_ptr<State> m_state;
};

} // namespace platform
