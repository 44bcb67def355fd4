#include "SpecialFolders.h"

namespace platform::specialfolders {

void reset()
{
}

} // namespace platform::specialfolders
