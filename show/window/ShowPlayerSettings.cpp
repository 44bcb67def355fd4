/*
 * Holds the one shared settings object; resetting overwrites it with fresh defaults.
 */
#include "ShowPlayerSettings.h"

namespace ShowPlayer {

Settings settings;

void reset()
{
    settings = Settings{};
}

} // namespace ShowPlayer
