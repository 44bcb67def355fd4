#pragma once

// Lookups by a key that names nothing (a misspelt toolbar button or menu entry key) are logged
// by the window kit and fail the running test: the test main turns each such message into a
// test failure. A test that asks for a missing key on purpose holds an ExpectUnknownKeys,
// which takes the messages instead and lets the test check them.

#include <QString>
#include <QStringList>

class ExpectUnknownKeys
{
public:
    ExpectUnknownKeys() : m_outer(s_current) { s_current = this; }
    ~ExpectUnknownKeys() { s_current = m_outer; }
    ExpectUnknownKeys(const ExpectUnknownKeys &) = delete;
    ExpectUnknownKeys &operator=(const ExpectUnknownKeys &) = delete;

    // The reports taken so far, one message each.
    const QStringList &reports() const { return m_reports; }

    // Gives a report to the innermost expectation; false when none is held.
    static bool take(const QString &message)
    {
        if (!s_current)
            return false;
        s_current->m_reports.append(message);
        return true;
    }

private:
    ExpectUnknownKeys *m_outer;
    QStringList m_reports;
    inline static ExpectUnknownKeys *s_current = nullptr;
};
