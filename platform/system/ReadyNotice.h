#pragma once

// Tells whoever started the program that it is up, by the service manager's readiness
// protocol: when NOTIFY_SOCKET names a datagram socket (a path, or an abstract name after '@'),
// one datagram "READY=1" with the program's process id goes there. A supervisor (a user
// service of type notify, a test that starts the programs) learns so that the program's start
// is done and that an end request sent from now on goes through its close. The variable is
// then cleared, so programs this one starts do not speak for it.

namespace platform::process {

// Sends the notice once; does nothing without NOTIFY_SOCKET, or when it cannot be sent.
void notifyReady();

} // namespace platform::process
