#pragma once

// Some log categories report programming errors that the program survives (a lookup by an
// unknown key, a required hook called with nothing installed). The test main turns each
// message in such a category into a failure of the running test, so that no test passes over
// one unseen. A test that provokes one on purpose holds an expectation for the category, which
// takes the messages instead and lets the test check them.

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ExpectReports
{
public:
    explicit ExpectReports(const char *category) : m_category(category), m_outer(s_current)
    {
        s_current = this;
    }
    ~ExpectReports() { s_current = m_outer; }
    ExpectReports(const ExpectReports &) = delete;
    ExpectReports &operator=(const ExpectReports &) = delete;

    // The reports taken so far, one message each.
    const QStringList &reports() const { return m_reports; }

    // Gives a report to the innermost expectation for its category; false when none is held.
    static bool take(const char *category, const QString &message)
    {
        for (ExpectReports *expectation = s_current; expectation;
             expectation = expectation->m_outer) {
            if (qstrcmp(expectation->m_category, category) == 0) {
                expectation->m_reports.append(message);
                return true;
            }
        }
        return false;
    }

private:
    const char *m_category;
    ExpectReports *m_outer;
    QStringList m_reports;
    inline static ExpectReports *s_current = nullptr;
};
