#include "Runtime.h"

namespace platform::runtime {

void reset()
{
}

} // namespace platform::runtime
