#pragma once

// The start-up state every program of the suite keeps: where it runs from, and the line breaks
// its messages are built with.

#include <QString>

namespace MainModule {

// The program folder, with a trailing backslash.
extern QString AppPath;

// One and two line breaks, as messages join their parts.
inline const QString CrLf = QStringLiteral("\r\n");
inline const QString CrLf2 = QStringLiteral("\r\n\r\n");

// Sets AppPath from the running program's folder.
void initialiseAppPath();

// Puts the state back to its start values.
void reset();

} // namespace MainModule
