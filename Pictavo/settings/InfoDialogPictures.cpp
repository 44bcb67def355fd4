/*
 * Draws the shared logo pictures and dresses the shared buttons for the information dialogs.
 * logoCard and watermark each paint on a white pixmap and use paintName for the product name,
 * while the Help and Next buttons go through picture and Close takes its icon from the widget
 * style. Nothing is kept between calls.
 */
#include "InfoDialogPictures.h"

#include "ResPictures.h"
#include "ThemeIcon.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace InfoDialogPictures {

namespace {

// The letters take two thirds of the area's height, but at least 12 pixels: an area 44 high gives
// 29, and the minimum takes over below a height of 18.
void paintName(QPainter &painter, const QRect &area, const QColor &colour)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setBold(true);
    font.setItalic(true);
    font.setPixelSize(std::max(12, area.height() * 2 / 3));
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Pictavo"));
}

void picture(QPushButton &button, const char *themeName, const char *ownName,
             const QString &caption)
{
    button.setText(caption);
    button.setIcon(forms::themeIcon(themeName, ownName, caption));
}

} // namespace

// Only the band and the space for the name follow the width; the icon, the name's height and the
// grey line have fixed places.
QPixmap logoCard(int width, int height)
{
    QPixmap card(width, height);
    // A new pixmap has undefined contents, so it is filled before anything is painted.
    card.fill(Qt::white);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    // A band of colour across the top, the program's picture and its name beside it.
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0, QColor(0, 0, 128));
    band.setColorAt(1, QColor(64, 128, 224));
    painter.fillRect(QRect(0, 0, width, 14), band);
    const QPixmap icon = rt::LoadResPicture(101, rt::vbResIcon);
    // Without the icon the card is still finished; the name starts at 60 either way.
    if (!icon.isNull())
        painter.drawPixmap(20, 26, icon);
    paintName(painter, QRect(60, 18, width - 60, 44), QColor(0, 0, 128));
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(20, 66, 180, 66);
    return card;
}

QPixmap watermark(int width, int height)
{
    QPixmap mark(width, height);
    mark.fill(Qt::white);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    // The name sits in the lowest third: for a height of 150 the area starts at 100, is 50 high
    // and gives letters of 33 pixels.
    paintName(painter, QRect(8, height * 2 / 3, width - 8, height / 3), QColor(232, 236, 248));
    return mark;
}

void closeButton(QPushButton &button)
{
    // Few icon themes name a close picture; the style always has one.
    button.setText(QStringLiteral("Close"));
    button.setIcon(button.style()->standardIcon(QStyle::SP_DialogCloseButton));
}

void helpButton(QPushButton &button)
{
    picture(button, "help-contents", "pictavo-help", QStringLiteral("Help"));
}

void nextButton(QPushButton &button)
{
    picture(button, "view-refresh", "pictavo-next", QStringLiteral("Next"));
}

} // namespace InfoDialogPictures
