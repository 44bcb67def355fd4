#pragma once

// The library's two text routines.

#include <QString>

namespace mShellLink {

// The text after the last backslash; the whole text when it holds none.
QString StripPath(const QString &path);

// The title of a link file: its name without folder, less its last four characters (the
// extension with its dot, for a three-letter extension), less one more when the rest then ends
// in a dot (a four-letter extension). A name of fewer than four characters is kept whole.
QString GetLinkTitle(const QString &linkFile);

} // namespace mShellLink
