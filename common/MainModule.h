#pragma once

// The start-up state every program of the suite keeps: where it runs from, the line breaks
// its messages are built with, and the program-wide values its shared routines leave behind.

#include "RuntimeText.h"

#include <QString>

namespace MainModule {

// The program folder, with a trailing backslash.
extern QString AppPath;

// One and two line breaks, as messages join their parts.
inline const QString &CrLf = rt::vbCrLf;
inline const QString &CrLf2 = rt::vbCrLf2;

// The result of the last system call whose result a routine keeps but does not act on (a
// help call, a shell open).
extern qint32 ApiResult;

// Set by the Cancel button of the copy progress window, cleared when that window loads; every
// long copy tests it after each file.
extern bool CopyCancelled;

// Sets AppPath from the running program's folder.
void initialiseAppPath();

// Puts the state back to its start values.
void reset();

} // namespace MainModule
