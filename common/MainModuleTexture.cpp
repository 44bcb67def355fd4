/*
 * Covers a window with copies of one picture. A single helper works out evenly spaced start
 * positions, and the row and column functions feed it their own step and limit. Both ways of
 * drawing, straight through a painter or onto a form's canvas, take their positions from those two
 * functions and so agree on the layout. On the canvas route the picture passes through the holder,
 * whose pixel size sets the steps, and is joined into one row image that is then painted once per
 * row start.
 */
#include "MainModuleTexture.h"

#include "MainModule.h"
#include "MsgBox.h"
#include "PictureBox.h"
#include "PictureLoader.h"
#include "Pointer.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace MainModule {

namespace {

// The limit itself counts as a start: step 100 and limit 200 give 0, 100 and 200.
QList<int> starts(int size, int step, int limit)
{
    QList<int> result;
    // The size is tested apart from the step: a height of 0 arrives with step -1, which the next
    // line would raise to 1.
    if (size <= 0 || limit < 0)
        return result;
    step = std::max(1, step);
    for (int at = 0; at <= limit; at += step)
        result.append(at);
    return result;
}

// One row of the texture: the picture at each column start, as wide as the window needs.
// Drawing whole rows keeps a texture one pixel wide from costing a draw call per pixel.
QImage textureRow(const QImage &texture, int columnStep, int windowWidth)
{
    const QList<int> columns = textureColumnStarts(columnStep, windowWidth);
    // A window width of 0 still gives a column start at 0, so it needs its own test.
    if (texture.isNull() || columns.isEmpty() || windowWidth <= 0)
        return QImage();
    // With a texture 100 wide and a window 250 wide the starts are 0, 100 and 200, and the 300
    // pixels are cut to 250.
    const int width = std::min(columns.last() + texture.width(), windowWidth);
    QImage row(width, texture.height(), QImage::Format_ARGB32_Premultiplied);
    if (row.isNull())
        return row;
    // A new QImage holds undefined pixels, which would show through the transparent parts of a
    // texture.
    row.fill(Qt::transparent);
    QPainter painter(&row);
    for (const int x : columns)
        painter.drawImage(x, 0, texture);
    return row;
}

void reportFailure(const QString &description, const TextureOptions &options)
{
    if (options.silent())
        return;
    if (options.showPointer) {
        // The show may have hidden the pointer several times over; the message needs it.
        while (forms::ShowCursor(true) <= 5) {
        }
        forms::DoEvents();
    }
    forms::MsgBox(QStringLiteral("Unable to load the background texture that was specified.") +
                      CrLf2 + description + QStringLiteral("..."),
                  forms::vbOKOnly | forms::vbInformation, options.title);
}

} // namespace

QList<int> textureRowStarts(int textureHeight, int windowHeight)
{
    // A texture 100 high steps by 99, so a window 297 high gets rows at 0, 99, 198 and 297.
    return starts(textureHeight, textureHeight - 1, windowHeight);
}

QList<int> textureColumnStarts(int textureWidth, int windowWidth)
{
    return starts(textureWidth, textureWidth, windowWidth);
}

QList<QPoint> texturePlaces(QSize texture, QSize window)
{
    QList<QPoint> places;
    if (texture.isEmpty())
        return places;
    const QList<int> columns = textureColumnStarts(texture.width(), window.width());
    for (const int y : textureRowStarts(texture.height(), window.height())) {
        for (const int x : columns)
            places.append(QPoint(x, y));
    }
    return places;
}

void paintTexture(QPainter &painter, const QPixmap &texture, QSize window)
{
    if (texture.isNull())
        return;
    // The painter works in logical units: a pixmap 200 pixels wide with a device pixel ratio of 2
    // counts as 100.
    const QSize size = texture.deviceIndependentSize().toSize();
    const QList<int> columns = textureColumnStarts(size.width(), window.width());
    if (columns.isEmpty())
        return;
    // The columns touch without overlapping, so each row is one tiled strip.
    const int rowWidth = columns.last() + size.width();
    for (const int y : textureRowStarts(size.height(), window.height()))
        painter.drawTiledPixmap(QRect(0, y, rowWidth, size.height()), texture);
}

bool TileTexture(forms::Canvas &window, forms::PictureBox &holder, const QString &texturePath,
                 const TextureOptions &options)
{
    window.setPicture(QImage());
    if (!texturePath.isEmpty()) {
        const rt::LoadedPicture loaded = rt::LoadPicture(texturePath);
        if (loaded.stopped())
            return false;
        if (!loaded.ok()) {
            reportFailure(loaded.description(), options);
            // True even though nothing was drawn, since false is kept for a load that was stopped.
            return true;
        }
        holder.setPicture(loaded.picture);
    }
    const QImage texture = holder.Picture();
    // The steps come from the holder's size but the pixels from its picture, so the holder must
    // have taken the picture's size by now.
    const QSize tile = holder.pixelSize();
    const QSize room = window.pixelSize();
    const QImage row = textureRow(texture, tile.width(), room.width());
    if (!row.isNull()) {
        for (const int y : textureRowStarts(tile.height(), room.height()))
            window.PaintPicture(row, window.unitX(0), window.unitY(y));
    }
    holder.setPicture(QImage());
    forms::DoEvents();
    return true;
}

} // namespace MainModule
