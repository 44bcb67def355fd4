#include "Process.h"
#include "Sandbox.h"

#include <gtest/gtest.h>

namespace {

// Real programs, started through the machine's own launcher for as long as a test runs: the
// sandbox refuses every start otherwise. The program is part of every Debian system.
class ProcessTerminateTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        m_refusing = platform::process::launcher();
        platform::process::setLauncher(nullptr);
    }
    void TearDown() override
    {
        platform::process::setLauncher(m_refusing);
        Sandbox::TearDown();
    }

    static qint64 start(const QString &program, const QStringList &arguments)
    {
        platform::process::LaunchRequest request;
        request.program = program;
        request.arguments = arguments;
        win::DWORD error = 0;
        return platform::process::launch(request, error);
    }

private:
    platform::process::Launcher *m_refusing = nullptr;
};

TEST_F(ProcessTerminateTest, EndsTheProgramAndCollectsIt)
{
    const qint64 pid = start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_GT(pid, 0);
    win::DWORD code = 0;
    ASSERT_EQ(platform::process::wait(pid, 0, code), platform::process::WaitOutcome::Running);
    EXPECT_TRUE(platform::process::terminate(pid));
    // Gone and collected: no process of ours is left to wait for or to end again.
    EXPECT_EQ(platform::process::wait(pid, 0, code), platform::process::WaitOutcome::Failed);
    EXPECT_FALSE(platform::process::terminate(pid));
}

} // namespace
