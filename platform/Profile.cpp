#include "Profile.h"

namespace platform::profile {

void reset()
{
}

} // namespace platform::profile
