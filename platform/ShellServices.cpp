#include "ShellServices.h"

namespace platform::shell {

void reset()
{
}

} // namespace platform::shell
