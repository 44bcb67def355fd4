#pragma once

// Where a texture is drawn to cover a window's background. Rows start at the top and step down
// by the texture's height less one screen pixel, as long as a row starts inside the window (at
// most at its inner height); within a row the columns step right by the texture's width, as
// long as they start at most at the inner width. Rows thus overlap by one pixel and columns do
// not, and a window whose size is a multiple of the texture's gets one more row or column
// starting exactly at its edge.

#include <QList>
#include <QPoint>
#include <QSize>

class QPainter;
class QPixmap;

namespace MainModule {

// The top left corners, in pixels, row by row. A step below one pixel (a texture one pixel
// high, or without width) is taken as one pixel, so the tiling always ends; an empty texture gives
// none.
QList<QPoint> texturePlaces(QSize texture, QSize window);

// Draws the texture at each place, at its own size.
void paintTexture(QPainter &painter, const QPixmap &texture, QSize window);

} // namespace MainModule
