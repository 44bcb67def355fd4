#include "Process.h"

namespace platform::process {

void reset(const QString &programPath)
{
    Q_UNUSED(programPath);
}

} // namespace platform::process
