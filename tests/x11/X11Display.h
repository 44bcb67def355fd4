#pragma once

// The display of the tests that need a real X server: each test process starts a private one
// (Xvfb, on a display number it picks itself, so that test processes run side by side) with a
// window manager (openbox), and its windows run there through Qt's xcb platform. The server
// and the manager end with the test process, also when it dies. Where they cannot be started
// the windows run off screen, and each test skips, naming what is missing.

#include <string>

namespace x11 {

// Before the application object: starts the display and chooses the platform.
void startDisplay();

// Why there is no display; empty when there is one.
const std::string &missing();

} // namespace x11
