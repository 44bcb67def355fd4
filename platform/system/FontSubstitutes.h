#pragma once

// Fonts named by shows and settings written on other desktops. A show names its description
// font by the face it was made with ("MS Sans Serif", "Arial", "Times New Roman" ...), and this
// machine rarely has those faces; the metric-compatible and look-alike faces that it does have
// stand in for them, from one table, so that the description editor and the show pick the same
// face and a notice about a missing font comes only when nothing can stand in.
//
//     const QString face = platform::installedFontFamily(slideFont);
//     if (face.isEmpty())
//         ... tell the user that the font is not installed, use the default ...

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// Whether a font family of that name is installed.
using FontFamilyProbe = std::function<bool(const QString &family)>;

// The faces that stand in for `family`, best first (empty for a face the table does not know).
// Names are compared without regard to case.
QStringList fontSubstitutes(const QString &family);

// The face to draw `family` with: the family itself when it is installed, else the first
// installed face of its substitutes; the suite's own default face "MS Sans Serif" falls back
// to the desktop's general font when none of its substitutes is installed. Empty when nothing
// can stand in. `probe` decides what is installed; unset, the test probe of
// setFontFamilyProbe, else the system's font database.
QString installedFontFamily(const QString &family, const FontFamilyProbe &probe = {});

// Tests decide what is installed; an empty function gives the decision back to the system.
void setFontFamilyProbe(FontFamilyProbe probe);

} // namespace platform
