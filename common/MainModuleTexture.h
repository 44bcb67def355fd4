#pragma once

// Textures: a picture repeated over a window's whole background.
//
// Where the texture is drawn: rows start at the top and step down by the texture's height less
// one screen pixel, as long as a row starts inside the window (at most at its inner height);
// within a row the columns step right by the texture's width, as long as they start at most at
// the inner width. Rows thus overlap by one pixel and columns do not, and a window whose size
// is a multiple of the texture's gets one more row or column starting exactly at its edge.

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QPainter;
class QPixmap;

namespace forms {
class Canvas;
class PictureBox;
} // namespace forms

namespace MainModule {

// Where rows and columns start, in pixels. A texture one pixel high would step by nothing, so
// a step below one pixel is taken as one and the tiling always ends; a texture without width
// or height gives no places at all, as there is nothing to repeat.
QList<int> textureRowStarts(int textureHeight, int windowHeight);
QList<int> textureColumnStarts(int textureWidth, int windowWidth);

// The top left corners, in pixels, row by row.
QList<QPoint> texturePlaces(QSize texture, QSize window);

// Draws the texture at each place, at its own size.
void paintTexture(QPainter &painter, const QPixmap &texture, QSize window);

// What a program does when the texture file cannot be loaded. The main program passes over
// the failure in silence while a slide show runs that passes over failing slides; the player
// does so whenever its show passes over failing slides (ignoreOutsideShows); the web album
// maker always reports it.
struct TextureOptions
{
    bool slideShowMode = false;    // a slide show is running
    bool slideIgnoreError = false; // slides that fail to load are passed over
    bool ignoreOutsideShows = false;
    // The show hides the pointer; the main program makes it visible before its message.
    bool showPointer = true;
    // The message's title; empty for the program's own.
    QString title;

    bool silent() const { return slideIgnoreError && (slideShowMode || ignoreOutsideShows); }
};

// Fills `window`'s background with a texture. `holder` is the texture's invisible picture box
// on that window (without border, taking its picture's size); `texturePath` names the picture
// file, or is empty when the caller has already put the texture into the holder. The window's
// background picture is cleared first, and the texture is drawn into what the window keeps
// (its persistent drawing, when that is on). Afterwards the holder is emptied so the picture's
// memory goes. When the file cannot be loaded the window stays cleared, the holder keeps the
// picture it had, and the message "Unable to load the background texture that was specified."
// is shown with the error's description, unless the options say to stay silent. False when the
// program's end stopped the load: the window stays cleared, nothing is reported, and the texture
// is to be tiled again when next wanted.
bool TileTexture(forms::Canvas &window, forms::PictureBox &holder, const QString &texturePath,
                 const TextureOptions &options = {});

} // namespace MainModule
