#pragma once

// The in-process server around the class: its count of live objects and locks, which tells
// DllCanUnloadNow whether the library is still in use, and the attachment of the library's own
// copy of the stand-in layer to the machine of the program that loaded it.

namespace Shortcutter::server {

void objectCreated();
void objectDestroyed();

// The library carries its own copy of the layer. It reads the drive map, the system root and
// the registry from the same environment and files as the program, so both see one machine;
// every entry point calls this first, so that a change the program made since (a test's new
// sandbox) is seen too.
void attachLayer();

} // namespace Shortcutter::server
