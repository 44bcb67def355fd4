#include "MainModuleTexture.h"

#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace MainModule {

QList<QPoint> texturePlaces(QSize texture, QSize window)
{
    QList<QPoint> places;
    if (texture.isEmpty() || window.width() < 0 || window.height() < 0)
        return places;
    const int rowStep = std::max(1, texture.height() - 1);
    const int columnStep = std::max(1, texture.width());
    for (int y = 0; y <= window.height(); y += rowStep) {
        for (int x = 0; x <= window.width(); x += columnStep)
            places.append(QPoint(x, y));
    }
    return places;
}

void paintTexture(QPainter &painter, const QPixmap &texture, QSize window)
{
    if (texture.isNull())
        return;
    const QSize size = texture.deviceIndependentSize().toSize();
    for (const QPoint &place : texturePlaces(size, window))
        painter.drawPixmap(place, texture);
}

} // namespace MainModule
