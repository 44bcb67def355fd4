#include "DialogFont.h"

#include "FontSubstitutes.h"

#include <QApplication>

namespace forms {

QFont dialogFont()
{
    QFont font(platform::installedFontFamily(QString::fromLatin1(DialogFontFace)));
    // Points, not pixels: windows scale the font they inherit (a larger title, a bold caption)
    // through its point size, and Qt keeps 96 logical dots per inch under its own scaling.
    font.setPointSizeF(DialogFontPixels * 72.0 / 96.0);
    // Light hinting leaves the advance widths as designed; a desktop's full hinting would
    // round each glyph's width and move every caption's length with the machine's settings.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

void applyDialogFont()
{
    QApplication::setFont(dialogFont());
}

} // namespace forms
