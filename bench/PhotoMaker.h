#pragma once

// The photos the picture benchmarks decode, with the size and decoding cost of a camera's.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QSize>

#include <algorithm>
#include <random>

namespace bench {

// A photo-like picture: soft light across the frame, objects of many sizes with shading, fine
// texture and the sensor's grain. Grain and texture are what make a camera's JPEG files large;
// a smooth drawing compresses to a fraction of their size and decodes faster than any photo.
inline QImage makePhoto(unsigned seed, QSize size)
{
    std::mt19937 random(seed);
    const auto between = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, between(0, size.width()), size.height());
    sky.setColorAt(0, QColor::fromHsv(between(0, 359), between(40, 160), between(120, 230)));
    sky.setColorAt(1, QColor::fromHsv(between(0, 359), between(40, 160), between(40, 140)));
    painter.fillRect(image.rect(), sky);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 600; ++i) {
        const QPointF centre(between(0, size.width()), between(0, size.height()));
        const qreal radius = between(10, 400);
        QRadialGradient shade(centre, radius, centre - QPointF(radius / 3, radius / 3));
        const QColor colour = QColor::fromHsv(between(0, 359), between(20, 255), between(30, 255));
        shade.setColorAt(0, colour.lighter(140));
        shade.setColorAt(1, colour.darker(160));
        painter.setBrush(shade);
        painter.drawEllipse(centre, radius, radius * between(40, 160) / 100);
    }
    painter.end();
    // Texture at two scales and grain: each pixel moves by a few levels, as on a sensor.
    std::uniform_int_distribution<int> grain(-10, 10);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int texture = ((x / 3 + y / 5) % 7) - 3 + (((x * 7) ^ (y * 13)) & 7) - 3;
            const int d = grain(random) + texture;
            const QRgb p = line[x];
            line[x] = qRgb(std::clamp(qRed(p) + d, 0, 255), std::clamp(qGreen(p) + d, 0, 255),
                           std::clamp(qBlue(p) + d, 0, 255));
        }
    }
    return image;
}

} // namespace bench
