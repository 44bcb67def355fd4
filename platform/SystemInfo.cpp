#include "SystemInfo.h"

namespace platform::machine {

void reset()
{
}

} // namespace platform::machine
