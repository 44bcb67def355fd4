#pragma once

// Pictures of toolbar buttons and menu entries: the desktop's icon theme by a freedesktop icon
// name, else the suite's own picture of the same role (an SVG file in the icons folder beside
// the programs), else a plain tile with the caption's first letter, so that no button is ever
// blank, whatever the machine has installed.
//
//     Toolbar1Images->add(forms::themeIcon("document-new", "pictavo-new", u"New"), "New");

#include <QIcon>
#include <QString>
#include <QStringView>

namespace forms {

// The suite's own icons folder, as a host path: "icons" in the program folder.
QString ownIconsFolder();

// `themeName` from the theme (may be empty: the suite's picture only), else `ownName`.svg from
// ownIconsFolder(), else a lettered tile of `caption`.
QIcon themeIcon(const char *themeName, const char *ownName, QStringView caption);

// The picture of a picture button by the theme's name of its role: the theme's icon, else the
// suite's own picture for that role (a table of the roles the windows use), else a lettered
// tile of `caption`. Never null.
QIcon buttonPicture(const char *themeName, QStringView caption);

} // namespace forms
