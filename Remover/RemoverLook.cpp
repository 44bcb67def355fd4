/*
 * Gives the uninstaller's windows their common size, place, colours and fonts. Measures come in as
 * twips and are turned into pixels for the screen. Colours and fonts are set by copying the
 * widget's own palette or font, changing one part and setting it back, so that everything else
 * stays as it was.
 */
#include "RemoverLook.h"

#include "Controls.h"
#include "ResPictures.h"
#include "Twips.h"
#include "WindowPlace.h"

#include "SystemInfo.h"

#include <QFrame>

namespace RemoverLook {

namespace {
constexpr int programIcon = 101;
}

void setUpWindow(QWidget &window, int widthTwips, int heightTwips, bool grey)
{
    window.setWindowIcon(ResPictures::windowIcon(programIcon));
    const int width = forms::pixelsFromTwips(widthTwips);
    const int height = forms::pixelsFromTwips(heightTwips);
    window.setFixedSize(width, height);
    const QSize screen = platform::machine::screenSize();
    // Half of the space left over goes on each side: a window 400 pixels wide on a screen of 1000
    // starts at 300.
    forms::placeWindow(window, QPoint((screen.width() - width) / 2, (screen.height() - height) / 2));
    if (grey) {
        window.setAutoFillBackground(true);
        QPalette back = window.palette();
        back.setColor(QPalette::Window, WindowGrey);
        window.setPalette(back);
    }
}

void setLook(QWidget &widget, const QColor &text, bool bold, double points)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, text);
    widget.setPalette(palette);
    QFont font = widget.font();
    font.setBold(bold);
    // The default of 0 keeps the widget's present size; Qt does not accept a point size of 0 or
    // less.
    if (points > 0)
        font.setPointSizeF(points);
    widget.setFont(font);
}

forms::Label *panel(QWidget &parent, const QRect &twips, const QColor &back)
{
    forms::Label *label = forms::label(parent, nullptr, QString(), twips);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, back);
    label->setPalette(palette);
    return label;
}

void separator(QWidget &parent, int leftTwips, int topTwips, int widthTwips)
{
    // The parent owns the line and deletes it with itself, so no pointer is returned. The height
    // of 2 is in pixels, unlike the other measures.
    auto *line = new QFrame(&parent);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(forms::pixelsFromTwips(leftTwips), forms::pixelsFromTwips(topTwips),
                      forms::pixelsFromTwips(widthTwips), 2);
}

forms::Label *icon(QWidget &parent, const QRect &twips)
{
    forms::Label *label = forms::label(parent, "Image1", QString(), twips);
    label->setPixmap(ResPictures::windowIcon(programIcon).pixmap(32, 32));
    return label;
}

} // namespace RemoverLook
