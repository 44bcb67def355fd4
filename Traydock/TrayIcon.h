#pragma once

// Whether the desktop has a notification area the launcher's icon can live in. The desktop
// decides (Qt's system tray test); tests set the answer both ways. An empty function puts the
// desktop's answer back.

#include <functional>

namespace TrayIcon {

bool available();
void setAvailability(std::function<bool()> answer);

// The tray messages the launcher acts on: the left button's double click and the right
// button's release; every other message is ignored.
inline constexpr int LeftDoubleClick = 515;
inline constexpr int RightButtonUp = 517;

} // namespace TrayIcon
