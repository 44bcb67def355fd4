#pragma once

// Start-up of the stand-in layer. Every program calls initialise() once, before its first
// window; tests call it again after they have pointed the environment at their own sandbox.

#include <QString>

namespace platform {

// Reads the drive map, the system root and the program folder from the environment, raises
// the picture allocation limit, chooses the media backend, and puts every module of the layer
// back to its start values. `programPath` is the host path of the running executable; empty
// means QCoreApplication's (or /proc/self/exe when there is no application object).
void initialise(const QString &programPath = QString());

} // namespace platform
