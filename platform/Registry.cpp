#include "Registry.h"

namespace platform::registry {

void reset()
{
}

} // namespace platform::registry
