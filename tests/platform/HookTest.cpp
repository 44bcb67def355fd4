#include "Hook.h"
#include "HookReports.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>

namespace {

using platform::Hook;
using platform::HookInstallation;
using NameHook = Hook<QString(int)>;

QString answer(const QString &tag, int n)
{
    return tag + QString::number(n);
}

TEST(HookTest, AnInstallationLastsAsLongAsItsGuard)
{
    NameHook hook(NameHook::Required, "NameHook");
    EXPECT_FALSE(hook);
    {
        const HookInstallation installed = hook.install([](int n) { return answer("a", n); });
        ASSERT_TRUE(hook);
        EXPECT_EQ(hook(1), QStringLiteral("a1"));
    }
    EXPECT_FALSE(hook);
}

TEST(HookTest, AnInnerInstallationHidesTheOuterUntilItEnds)
{
    NameHook hook(NameHook::Required, "NameHook");
    const HookInstallation program = hook.install([](int n) { return answer("program", n); });
    {
        const HookInstallation test = hook.install([](int n) { return answer("test", n); });
        EXPECT_EQ(hook(2), QStringLiteral("test2"));
    }
    EXPECT_EQ(hook(3), QStringLiteral("program3"));
}

TEST(HookTest, InstallationsEndingOutOfOrderLeaveTheNewestStillHeld)
{
    NameHook hook(NameHook::Required, "NameHook");
    std::optional<HookInstallation> first(
        hook.install([](int) { return QStringLiteral("first"); }));
    std::optional<HookInstallation> second(
        hook.install([](int) { return QStringLiteral("second"); }));
    const HookInstallation third = hook.install([](int) { return QStringLiteral("third"); });
    first.reset();
    EXPECT_EQ(hook(0), QStringLiteral("third"));
    second.reset();
    EXPECT_EQ(hook(0), QStringLiteral("third"));
}

TEST(HookTest, AMovedInstallationRemovesItsRoutineOnce)
{
    NameHook hook(NameHook::Required, "NameHook");
    const HookInstallation outer = hook.install([](int) { return QStringLiteral("outer"); });
    HookInstallation moved;
    {
        HookInstallation inner = hook.install([](int) { return QStringLiteral("inner"); });
        moved = std::move(inner);
    }
    EXPECT_EQ(hook(0), QStringLiteral("inner")) << "the moved-from guard removed nothing";
    moved.release();
    EXPECT_EQ(hook(0), QStringLiteral("outer"));
    moved.release();
    EXPECT_EQ(hook(0), QStringLiteral("outer"));
}

TEST(HookTest, AnInstallationMayOutliveItsHook)
{
    HookInstallation installed;
    {
        Hook<void()> hook(Hook<void()>::Optional, "Short-lived");
        installed = hook.install([] {});
    }
    installed.release(); // must not touch the hook that is gone
}

TEST(HookTest, ARoutineMayEndItsOwnInstallationWhileItRuns)
{
    Hook<int()> hook(Hook<int()>::Optional, "SelfRemoving");
    std::optional<HookInstallation> installed;
    int token = 7;
    installed.emplace(hook.install([&installed, token] {
        installed.reset();
        return token;
    }));
    EXPECT_EQ(hook(), 7);
    EXPECT_FALSE(hook);
}

TEST(HookTest, AnOptionalHookCalledUninstalledDoesNothingSilently)
{
    NameHook hook(NameHook::Optional, "Optional");
    const ExpectHookReports reports;
    EXPECT_EQ(hook(5), QString());
    Hook<void(int &)> sink(Hook<void(int &)>::Optional, "Sink");
    int value = 1;
    sink(value);
    EXPECT_EQ(value, 1);
    EXPECT_TRUE(reports.reports().isEmpty());
}

TEST(HookTest, ARequiredHookIsReportedOnlyWhenCalledUninstalled)
{
    const ExpectHookReports reports;
    NameHook hook(NameHook::Required, "MainModule::NameHook");
    {
        const HookInstallation installed = hook.install([](int n) { return answer("x", n); });
        EXPECT_EQ(hook(1), QStringLiteral("x1"));
    }
    EXPECT_TRUE(reports.reports().isEmpty()) << "installed, or never called: nothing to report";
    EXPECT_EQ(hook(2), QString()) << "a default value, never a crash";
    ASSERT_EQ(reports.reports().size(), 1);
    EXPECT_TRUE(reports.reports().front().contains(QStringLiteral("MainModule::NameHook")));
}

TEST(HookTest, AnEmptyRoutineCountsAsNoneInstalled)
{
    const ExpectHookReports reports;
    Hook<void()> hook(Hook<void()>::Required, "Emptied");
    int calls = 0;
    const HookInstallation program = hook.install([&calls] { ++calls; });
    {
        const HookInstallation none = hook.install(nullptr);
        EXPECT_FALSE(hook);
        hook();
        EXPECT_EQ(reports.reports().size(), 1);
    }
    hook();
    EXPECT_EQ(calls, 1);
}

} // namespace
