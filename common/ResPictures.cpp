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
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);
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
constexpr int editorIcon = 102;
constexpr int informationIcon = 103;
constexpr int transferIcon = 105;
constexpr int deleteIcon = 106;
constexpr int searchIcon = 107;
constexpr int waitOff = 108;
constexpr int waitOn = 109;
constexpr int compactDiscIcon = 111;
constexpr int sizeIcon = 112;
constexpr int stopwatchIcon = 114;
constexpr int imagePageIcon = 122;
constexpr int computerIcon = 124;
constexpr int openFolderIcon = 126;
constexpr int clipboardIcon = 127;
constexpr int movieIcon = 129;
constexpr int tileBitmap = 127;
constexpr int defaultPictureBitmap = 101;
constexpr int wizardBitmap = 105;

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

// A small landscape, as on the program's icon, filling `frame`.
void drawScene(QPainter &painter, const QRect &frame)
{
    const int x = frame.left();
    const int y = frame.top();
    const int w = frame.width();
    const int h = frame.height();
    painter.fillRect(frame, aqua);
    painter.setPen(Qt::NoPen);
    painter.setBrush(yellow);
    painter.drawEllipse(QRect(x + w * 2 / 3, y + 1, w / 4, w / 4));
    painter.setBrush(green);
    painter.drawPolygon(QPolygon(
        {QPoint(x, y + h), QPoint(x, y + h * 2 / 3), QPoint(x + w / 3, y + h / 3),
         QPoint(x + w * 2 / 3, y + h * 2 / 3), QPoint(x + w, y + h / 2), QPoint(x + w, y + h)}));
}

// Two mounted slides, one over the other: the slide show editor.
QImage drawEditorIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    for (const QPoint corner : {QPoint(1, 1), QPoint(11, 11)}) {
        const QRect mount(corner, QSize(20, 20));
        painter.fillRect(mount, white);
        drawScene(painter, mount.adjusted(4, 4, -4, -4));
        painter.setPen(black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mount.adjusted(0, 0, -1, -1));
        painter.setPen(grey);
        painter.drawRect(mount.adjusted(3, 3, -4, -4));
    }
    return image;
}

// A white letter i on a blue disc.
QImage drawInformationIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(blue);
    painter.drawEllipse(QRect(2, 2, 27, 27));
    painter.fillRect(14, 7, 4, 4, white);
    painter.fillRect(14, 13, 4, 11, white);
    painter.fillRect(12, 13, 2, 2, white);
    painter.fillRect(12, 23, 8, 2, white);
    return image;
}

// A page with a red cross over it.
QImage drawDeleteIcon(int size)
{
    QImage image = drawPage(size, canvas(size), 3, 2);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(red);
    painter.drawPolygon(QPolygon({QPoint(13, 13), QPoint(17, 13), QPoint(21, 17), QPoint(25, 13),
                                  QPoint(29, 13), QPoint(23, 20), QPoint(29, 27), QPoint(25, 27),
                                  QPoint(21, 23), QPoint(17, 27), QPoint(13, 27), QPoint(19, 20)}));
    return image;
}

// A magnifying glass over a page.
QImage drawSearchIcon(int size)
{
    QImage image = drawPage(size, canvas(size), 2, 2);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(maroon);
    painter.drawPolygon(QPolygon({QPoint(21, 22), QPoint(24, 19), QPoint(31, 27), QPoint(28, 30)}));
    painter.setBrush(aqua);
    painter.drawEllipse(QRect(11, 9, 14, 14));
    painter.setPen(white);
    painter.drawLine(14, 15, 16, 12);
    return image;
}

// A compact disc: a silver disc with a coloured sheen and a hole in the middle.
QImage drawCompactDiscIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(grey);
    painter.setBrush(silver);
    painter.drawEllipse(QRect(1, 1, 29, 29));
    painter.setPen(Qt::NoPen);
    painter.setBrush(aqua);
    painter.drawPie(QRect(4, 4, 23, 23), 30 * 16, 50 * 16);
    painter.setBrush(yellow);
    painter.drawPie(QRect(4, 4, 23, 23), 210 * 16, 50 * 16);
    painter.setBrush(white);
    painter.drawEllipse(QRect(10, 10, 11, 11));
    painter.setPen(grey);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRect(10, 10, 11, 11));
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.setPen(Qt::NoPen);
    painter.setBrush(black);
    painter.drawEllipse(QRect(13, 13, 5, 5));
    return image;
}

// A picture with arrows along its width and its height.
QImage drawSizeIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    const QRect picture(9, 9, 21, 19);
    drawScene(painter, picture);
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(picture.adjusted(0, 0, -1, -1));
    painter.setPen(navy);
    painter.setBrush(navy);
    painter.drawLine(11, 4, 28, 4);
    painter.drawPolygon(QPolygon({QPoint(9, 4), QPoint(12, 1), QPoint(12, 7)}));
    painter.drawPolygon(QPolygon({QPoint(30, 4), QPoint(27, 1), QPoint(27, 7)}));
    painter.drawLine(4, 11, 4, 26);
    painter.drawPolygon(QPolygon({QPoint(4, 9), QPoint(1, 12), QPoint(7, 12)}));
    painter.drawPolygon(QPolygon({QPoint(4, 28), QPoint(1, 25), QPoint(7, 25)}));
    return image;
}

// A stopwatch: a round face with its crown on top and two hands.
QImage drawStopwatchIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.fillRect(14, 3, 4, 4, grey);
    painter.fillRect(11, 1, 10, 3, silver);
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(11, 1, 9, 2);
    painter.setBrush(silver);
    painter.drawEllipse(QRect(3, 6, 25, 25));
    painter.setBrush(white);
    painter.drawEllipse(QRect(6, 9, 19, 19));
    painter.fillRect(15, 10, 2, 2, black);
    painter.fillRect(15, 25, 2, 2, black);
    painter.fillRect(7, 18, 2, 2, black);
    painter.fillRect(23, 18, 2, 2, black);
    painter.fillRect(15, 12, 2, 7, red);
    painter.fillRect(15, 18, 7, 2, black);
    return image;
}

// A page with a light bulb in front of it.
QImage drawImagePageIcon(int size)
{
    QImage image = drawPage(size, canvas(size), 2, 2);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(yellow);
    painter.drawEllipse(QRect(15, 7, 13, 13));
    painter.fillRect(18, 19, 8, 3, yellow);
    painter.setBrush(silver);
    painter.drawRect(18, 21, 7, 6);
    painter.setPen(grey);
    painter.drawLine(19, 23, 24, 23);
    painter.drawLine(19, 25, 24, 25);
    painter.setPen(white);
    painter.drawLine(18, 12, 19, 10);
    return image;
}

// A computer: a monitor with a blue screen on a box.
QImage drawComputerIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(silver);
    painter.drawRect(4, 2, 24, 19);
    painter.setBrush(navy);
    painter.drawRect(7, 5, 18, 13);
    painter.setPen(aqua);
    painter.drawLine(9, 8, 16, 8);
    painter.drawLine(9, 11, 20, 11);
    painter.drawLine(9, 14, 13, 14);
    painter.setPen(black);
    painter.setBrush(grey);
    painter.drawRect(12, 21, 8, 2);
    painter.setBrush(silver);
    painter.drawRect(2, 24, 28, 6);
    painter.fillRect(20, 26, 7, 2, grey);
    painter.fillRect(5, 26, 2, 2, lime);
    return image;
}

// An open yellow folder with a page standing in it.
QImage drawOpenFolderIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(olive);
    painter.drawPolygon(QPolygon({QPoint(2, 27), QPoint(2, 7), QPoint(10, 7), QPoint(12, 10),
                                  QPoint(25, 10), QPoint(25, 27)}));
    painter.setBrush(white);
    painter.drawRect(7, 3, 15, 17);
    painter.setPen(grey);
    for (int line = 6; line <= 15; line += 3)
        painter.drawLine(9, line, 19, line);
    painter.setPen(black);
    painter.setBrush(yellow);
    painter.drawPolygon(QPolygon({QPoint(2, 27), QPoint(8, 15), QPoint(31, 15), QPoint(25, 27)}));
    return image;
}

// A clipboard: a brown board with a silver clip and a sheet of paper.
QImage drawClipboardIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(maroon);
    painter.drawRect(5, 4, 22, 27);
    painter.setBrush(white);
    painter.drawRect(8, 8, 16, 20);
    painter.setPen(grey);
    for (int line = 12; line <= 24; line += 3)
        painter.drawLine(10, line, 22, line);
    painter.setPen(black);
    painter.setBrush(silver);
    painter.drawRect(11, 1, 10, 6);
    painter.fillRect(14, 2, 4, 2, white);
    return image;
}

// A film camera: a box with two reels on top and a lens in front.
QImage drawMovieIcon(int size)
{
    QImage image = canvas(size);
    QPainter painter(&image);
    prepare(painter, size);
    painter.setPen(black);
    painter.setBrush(silver);
    painter.drawEllipse(QRect(2, 2, 10, 10));
    painter.drawEllipse(QRect(12, 2, 10, 10));
    painter.fillRect(6, 6, 3, 3, black);
    painter.fillRect(16, 6, 3, 3, black);
    painter.setBrush(grey);
    painter.drawRect(2, 13, 20, 13);
    painter.fillRect(5, 16, 4, 3, red);
    painter.setBrush(navy);
    painter.drawPolygon(QPolygon({QPoint(22, 17), QPoint(30, 13), QPoint(30, 26), QPoint(22, 22)}));
    painter.fillRect(6, 26, 3, 4, black);
    painter.fillRect(15, 26, 3, 4, black);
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

// The slide show wizard's picture, across the top of its picture panel (the panel's width inside
// its border, above the status text): a projection screen on its stand showing a landscape, a
// fan of mounted slides and a wand with its star, on a night-blue ground.
QImage drawWizardPicture()
{
    QImage image(213, 156, QImage::Format_RGB32);
    image.fill(navy);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const QPoint star : {QPoint(12, 10), QPoint(30, 36), QPoint(44, 8), QPoint(205, 14),
                              QPoint(198, 60), QPoint(20, 70), QPoint(182, 96)})
        painter.fillRect(QRect(star, QSize(2, 2)), star.x() % 3 == 0 ? yellow : white);

    // The screen: a silver frame under its roller, the picture inside.
    painter.fillRect(56, 8, 142, 6, grey);
    painter.fillRect(60, 14, 134, 92, silver);
    drawScene(painter, QRect(66, 20, 122, 80));
    painter.setPen(black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(60, 14, 133, 91);
    painter.drawRect(66, 20, 121, 79);
    painter.drawRect(56, 8, 141, 5);
    // Its stand: a pole on three legs.
    painter.fillRect(125, 106, 4, 36, grey);
    painter.setPen(QPen(grey, 3));
    painter.drawLine(127, 141, 104, 152);
    painter.drawLine(127, 141, 150, 152);
    painter.drawLine(127, 141, 127, 153);

    // Three mounted slides fanned out at the lower left.
    for (const QPoint corner : {QPoint(8, 94), QPoint(24, 102), QPoint(40, 110)}) {
        const QRect mount(corner, QSize(40, 40));
        painter.fillRect(mount, white);
        drawScene(painter, mount.adjusted(7, 7, -7, -7));
        painter.setPen(black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(mount.adjusted(0, 0, -1, -1));
        painter.setPen(grey);
        painter.drawRect(mount.adjusted(6, 6, -7, -7));
    }

    // The wand, its white tip and a star over it.
    painter.setPen(QPen(maroon, 4));
    painter.drawLine(176, 150, 198, 124);
    painter.setPen(QPen(white, 4));
    painter.drawLine(196, 127, 199, 123);
    painter.setPen(black);
    painter.setBrush(yellow);
    painter.drawPolygon(
        QPolygon({QPoint(203, 102), QPoint(206, 111), QPoint(212, 112), QPoint(207, 117),
                  QPoint(209, 124), QPoint(203, 120), QPoint(197, 124), QPoint(199, 117),
                  QPoint(194, 112), QPoint(200, 111)}));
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
    case editorIcon:
        return drawEditorIcon(size);
    case informationIcon:
        return drawInformationIcon(size);
    case transferIcon:
        return drawCopyIcon(size);
    case deleteIcon:
        return drawDeleteIcon(size);
    case searchIcon:
        return drawSearchIcon(size);
    case compactDiscIcon:
        return drawCompactDiscIcon(size);
    case sizeIcon:
        return drawSizeIcon(size);
    case stopwatchIcon:
        return drawStopwatchIcon(size);
    case imagePageIcon:
        return drawImagePageIcon(size);
    case computerIcon:
        return drawComputerIcon(size);
    case openFolderIcon:
        return drawOpenFolderIcon(size);
    case clipboardIcon:
        return drawClipboardIcon(size);
    case movieIcon:
        return drawMovieIcon(size);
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

const QImage &cachedWizardPicture()
{
    static const QImage picture = drawWizardPicture();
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
    else if (format == vbResBitmap && id == wizardBitmap)
        image = cachedWizardPicture();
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
