#pragma once

// The look the uninstaller's three windows share: grey windows centred on the screen, framed
// panels, coloured and bold captions, the program icon.

#include <QColor>
#include <QRect>

class QWidget;

namespace forms {
class Label;
}

namespace RemoverLook {

inline const QColor WindowGrey{0xC0, 0xC0, 0xC0};
inline const QColor TextGrey{0x40, 0x40, 0x40};
inline const QColor DarkRed{0x40, 0x00, 0x00};
inline const QColor DarkBlue{0x00, 0x00, 0x40};

// A fixed-size window of the given size in twips, grey, with the program icon, centred on
// the screen.
void setUpWindow(QWidget &window, int widthTwips, int heightTwips, bool grey = true);
// Text colour, weight and (when above 0) point size.
void setLook(QWidget &widget, const QColor &text, bool bold, double points = 0);
// A label with a plain border, filled with `back`.
forms::Label *panel(QWidget &parent, const QRect &twips, const QColor &back);
// The etched separator line at a height in twips.
void separator(QWidget &parent, int leftTwips, int topTwips, int widthTwips);
// The program icon as a 32 x 32 picture in a label.
forms::Label *icon(QWidget &parent, const QRect &twips);

} // namespace RemoverLook
