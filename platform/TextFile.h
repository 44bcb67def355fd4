#pragma once

// Text files of the suite: settings files, slide show files, description files, lists.
//
// They are written in Windows-1252 when every character fits it, and in UTF-8 otherwise (a
// Linux file name can hold any character, and none may be lost). They are read as UTF-8 when
// the bytes are valid UTF-8, and as Windows-1252 otherwise, so files from the Windows suite
// load unchanged. Lines end in CR LF; reading also accepts a bare LF.
//
// Paths here are host paths; the programs convert their Windows paths with platform::toHost.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::textfile {

QString decode(const QByteArray &bytes);
QByteArray encode(const QString &text);

// Splits decoded text into lines at CR LF or LF. A final line break ends the last line
// instead of starting an empty one.
QStringList splitLines(const QString &text);

// Reads a whole file; false when it cannot be opened or read (the lines are then empty).
bool readLines(const QString &hostPath, QStringList &lines);
bool readText(const QString &hostPath, QString &text);

// Writes the lines, each followed by CR LF, through writeAtomically.
bool writeLines(const QString &hostPath, const QStringList &lines);

// The one way a file is rewritten: the bytes go to a temporary file beside the target, which
// is then renamed over it, so a full disk or a crash never leaves half a file behind. The
// target keeps its permissions. False when nothing was replaced.
bool writeAtomically(const QString &hostPath, const QByteArray &bytes);

} // namespace platform::textfile
