#include "WindowFinder.h"

namespace platform::windowfinder {

void reset()
{
}

} // namespace platform::windowfinder
