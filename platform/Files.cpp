#include "Files.h"

namespace platform::files {

void reset()
{
}

} // namespace platform::files
