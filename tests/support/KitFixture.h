#pragma once

// A window test: the sandbox, a fresh window kit and a dialog driver. A message box or modal
// window that the test did not queue an answer for, or a queued answer nothing asked for,
// fails the test.

#include "DialogDriver.h"
#include "Forms.h"
#include "Sandbox.h"

#include <optional>

class KitTest : public Sandbox
{
protected:
    void SetUp() override
    {
        Sandbox::SetUp();
        forms::installApplicationHandlers();
        m_driver.emplace();
    }

    void TearDown() override
    {
        if (m_driver) {
            const QStringList problems = m_driver->problems();
            EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
        }
        m_driver.reset();
        Sandbox::TearDown();
    }

    forms::DialogDriver &driver() { return *m_driver; }

    // For the tests of the real modal loops: from here on nothing drives the windows, so the
    // test must answer them itself (from a zero-time timer).
    void withoutDriver() { m_driver.reset(); }

private:
    std::optional<forms::DialogDriver> m_driver;
};
