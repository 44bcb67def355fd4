#pragma once

// The font the windows are drawn in. Every window of the suite is laid out in twips for the
// Windows dialog font, MS Sans Serif at 8 points; drawn in a wider desktop font its captions
// run out of their controls. So the programs draw in the face that stands in for MS Sans Serif
// (platform::installedFontFamily: Liberation Sans, which has Arial's widths, where installed),
// at the size whose caption widths match the dialog font's, measured over the windows' own
// captions. A control whose design names another font keeps it; text the user chose a font
// for (descriptions, album pages) sets that font itself.
//
//     forms::applyDialogFont();          // once, with the QApplication (forms::initialise)
//     QFont bold = widget.font();        // windows derive their bold and larger captions
//     bold.setBold(true);

#include <QFont>
#include <QString>

namespace forms {

// The design's face, as the layouts name it.
inline constexpr char DialogFontFace[] = "MS Sans Serif";

// The size in pixels at which the stand-in face's captions are as wide as the design's.
inline constexpr int DialogFontPixels = 11;

// The dialog font on this machine: the stand-in face at DialogFontPixels (as points at the
// 96 dots per inch that the twips layouts assume, so that windows can derive sizes from it),
// hinted the same way on every machine so that caption widths do not follow a desktop setting.
QFont dialogFont();

// Makes the dialog font the application's font. Harmless to call again.
void applyDialogFont();

} // namespace forms
