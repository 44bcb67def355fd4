#include "ResPictures.h"

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace {

// The sixteen colours of the standard palette, the only ones these pictures use.
const QColor black(0, 0, 0);
const QColor maroon(128, 0, 0);
const QColor green(0, 128, 0);
const QColor olive(128, 128, 0);
const QColor navy(0, 0, 128);
const QColor teal(0, 128, 128);
const QColor grey(128, 128, 128);
const QColor silver(192, 192, 192);
const QColor lime(0, 255, 0);
const QColor yellow(255, 255, 0);
const QColor aqua(0, 255, 255);
const QColor white(255, 255, 255);

constexpr int programIcon = 101;
constexpr int waitOff = 108;
constexpr int waitOn = 109;
constexpr int copyIcon = 126;
constexpr int tileBitmap = 127;
constexpr int defaultPictureBitmap = 101;

QImage canvas(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Every picture is drawn on a 32-unit grid and scaled to its size, without smoothing, so the
// small icon keeps the hard edges of a 16-colour icon.
void prepare(QPainter &painter, int size)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.scale(size / 32.0, size / 32.0);
}

// A picture in a wooden frame: sky, sun and a green hill.
QImage drawProgramIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.fillRect(1, 3, 30, 26, maroon);
    painter.fillRect(3, 5, 26, 22, aqua);
    painter.setPen(Qt::NoPen);
    painter.setBrush(yellow);
    painter.drawEllipse(QRect(20, 7, 6, 6));
    painter.setBrush(green);
    painter.drawPolygon(QPolygon({QPoint(3, 27), QPoint(3, 19), QPoint(11, 12), QPoint(18, 18),
                                  QPoint(22, 15), QPoint(29, 21), QPoint(29, 27)}));
    painter.setBrush(lime);
    painter.drawPolygon(QPolygon({QPoint(9, 27), QPoint(18, 21), QPoint(29, 25), QPoint(29, 27)}));
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(1, 3, 29, 25);
    painter.drawRect(3, 5, 25, 21);
    return image;
}

// An hourglass; the "on" frame has its sand in the upper bulb, the "off" frame in the lower
// one, so the blinking picture turns the glass over and over.
QImage drawHourglass(int size, bool sandAbove)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    const QPolygon glass({QPoint(9, 5), QPoint(23, 5), QPoint(23, 9), QPoint(17, 16),
                          QPoint(23, 23), QPoint(23, 27), QPoint(9, 27), QPoint(9, 23),
                          QPoint(15, 16), QPoint(9, 9)});
    painter.setPen(Qt::NoPen);
    painter.setBrush(white);
    painter.drawPolygon(glass);
    painter.setBrush(yellow);
    if (sandAbove) {
        painter.drawPolygon(QPolygon({QPoint(10, 8), QPoint(22, 8), QPoint(16, 15)}));
        painter.fillRect(15, 16, 2, 8, olive);
    } else {
        painter.drawPolygon(QPolygon(
            {QPoint(10, 26), QPoint(22, 26), QPoint(22, 24), QPoint(16, 19), QPoint(10, 24)}));
    }
    painter.setPen(navy);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolygon(glass);
    painter.fillRect(6, 2, 20, 3, maroon);
    painter.fillRect(6, 27, 20, 3, maroon);
    painter.setPen(black);
    painter.drawRect(6, 2, 19, 2);
    painter.drawRect(6, 27, 19, 2);
    return image;
}

QImage drawPage(int size, QImage image, int left, int top)
{
    QPainter painter(&image);
    prepare(painter, size);
    const QPolygon page({QPoint(left, top), QPoint(left + 12, top), QPoint(left + 16, top + 4),
                         QPoint(left + 16, top + 20), QPoint(left, top + 20)});
    painter.setPen(black);
    painter.setBrush(white);
    painter.drawPolygon(page);
    painter.drawLine(left + 12, top, left + 12, top + 4);
    painter.drawLine(left + 12, top + 4, left + 16, top + 4);
    painter.setPen(grey);
    for (int line = top + 7; line <= top + 17; line += 3)
        painter.drawLine(left + 3, line, left + 13, line);
    return image;
}

// Two pages with an arrow from the one to the other.
QImage drawCopyIcon(int size)
{
    QImage image = drawPage(size, canvas(size), 1, 2);
    image = drawPage(size, image, 14, 10);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(green);
    painter.drawPolygon(QPolygon({QPoint(6, 25), QPoint(11, 25), QPoint(11, 22), QPoint(16, 27),
                                  QPoint(11, 31), QPoint(11, 28), QPoint(6, 28)}));
    return image;
}

// A quiet stone texture: silver with scattered white and grey grains and a few teal ones. The
// grains come from a hash of the position, so the edges of one tile meet the next without a
// seam.
QImage drawTile()
{
    constexpr int side = 216;
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(silver);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            quint32 hash = quint32(x) * 73856093u ^ quint32(y) * 19349663u;
            hash ^= hash >> 13;
            hash *= 0x5bd1e995u;
            hash ^= hash >> 15;
            const quint32 roll = hash % 100;
            if (roll < 5)
                image.setPixelColor(x, y, white);
            else if (roll < 8)
                image.setPixelColor(x, y, grey);
            else if (roll == 8 && hash % 7 == 0)
                image.setPixelColor(x, y, teal);
        }
    }
    return image;
}

// The main window's picture while no image is open: a landscape in a wooden frame, as on the
// program's icon, widened to 126 by 68 pixels.
QImage drawDefaultPicture()
{
    QImage image(126, 68, QImage::Format_RGB32);
    image.fill(silver);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(2, 2, 122, 64, maroon);
    painter.fillRect(6, 6, 114, 56, aqua);
    painter.setPen(Qt::NoPen);
    painter.setBrush(yellow);
    painter.drawEllipse(QRect(92, 11, 14, 14));
    painter.setBrush(green);
    painter.drawPolygon(QPolygon({QPoint(6, 61), QPoint(6, 42), QPoint(30, 22), QPoint(52, 40),
                                  QPoint(66, 30), QPoint(119, 48), QPoint(119, 61)}));
    painter.setBrush(lime);
    painter.drawPolygon(
        QPolygon({QPoint(26, 61), QPoint(60, 47), QPoint(119, 55), QPoint(119, 61)}));
    painter.setBrush(white);
    painter.drawPolygon(QPolygon({QPoint(24, 27), QPoint(30, 22), QPoint(36, 27)}));
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(2, 2, 121, 63);
    painter.drawRect(6, 6, 113, 55);
    painter.setPen(olive);
    painter.drawLine(3, 3, 122, 3);
    painter.drawLine(3, 3, 3, 64);
    return image;
}

QImage drawIcon(int id, int size)
{
    switch (id) {
    case programIcon:
        return drawProgramIcon(size);
    case waitOff:
        return drawHourglass(size, false);
    case waitOn:
        return drawHourglass(size, true);
    case copyIcon:
        return drawCopyIcon(size);
    default:
        return QImage();
    }
}

// Drawn once per size; images, unlike pixmaps, may outlive the application object.
const QImage &cachedIcon(int id, int size)
{
    static QHash<qint64, QImage> drawn;
    const qint64 key = qint64(id) << 16 | size;
    auto it = drawn.find(key);
    if (it == drawn.end())
        it = drawn.insert(key, drawIcon(id, size));
    return *it;
}

const QImage &cachedTile()
{
    static const QImage tile = drawTile();
    return tile;
}

const QImage &cachedDefaultPicture()
{
    static const QImage picture = drawDefaultPicture();
    return picture;
}

} // namespace

namespace rt {

QPixmap LoadResPicture(int id, int format, Error *error)
{
    QImage image;
    if (format == vbResIcon)
        image = cachedIcon(id, 32);
    else if (format == vbResBitmap && id == tileBitmap)
        image = cachedTile();
    else if (format == vbResBitmap && id == defaultPictureBitmap)
        image = cachedDefaultPicture();
    if (error)
        error->number = image.isNull() ? errResourceNotFound : errNone;
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace rt

namespace ResPictures {

QIcon windowIcon(int id)
{
    const QImage &large = cachedIcon(id, 32);
    if (large.isNull())
        return QIcon();
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(large));
    icon.addPixmap(QPixmap::fromImage(cachedIcon(id, 16)));
    return icon;
}

} // namespace ResPictures
