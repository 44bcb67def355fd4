#include "CancelFlag.h"

#include "Application.h"

#include <QAbstractButton>

namespace forms {

CancelFlag::CancelFlag(bool &cancelled) : m_cancelled(&cancelled) {}

CancelFlag::CancelFlag(QAbstractButton &stop) : m_stop(&stop) {}

bool CancelFlag::isRaised() const
{
    if (m_cancelled)
        return *m_cancelled;
    // A button gone with its window leaves nothing to go on for.
    return !m_stop || !m_stop->isEnabled();
}

bool CancelFlag::takeEndRequest()
{
    if (isRaised() || !endRequested())
        return false;
    if (m_cancelled)
        *m_cancelled = true;
    else
        m_stop->setEnabled(false);
    return true;
}

bool CancelFlag::raised()
{
    takeEndRequest();
    return isRaised();
}

} // namespace forms
