#pragma once

// The movie routines of the programs, on the media interface under the one alias "Movie", and
// their arithmetic: a movie's size from the device's source rectangle, the fit of the movie
// window into the room it has, and its place in the show window. Sizes and positions are twips,
// as the movie window and the show window measure them.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace forms {
class PictureBox;
}

namespace MainModule {

// The media device type a movie opens as: "AVIVideo" for a path ending in .AVI (any case),
// "MPEGVideo" for every other movie.
QString movieDeviceType(const QString &path);

// The error text of the movie messages: the interface's description of the code, or
// "Error code = " and the code when it has none.
QString movieErrorText(quint32 error);

// Draws the first frame of a movie, fitted into largestWidth x largestHeight twips, into the
// middle of `cell`, using `movieWindow` (a hidden scratch box) as the device's window; gives the
// movie's own size in pixels. A movie that cannot be opened is reported and nothing is drawn.
void ShowMovieThumbnail(const QString &path, forms::PictureBox &movieWindow,
                        forms::PictureBox &cell, qint32 largestWidth, qint32 largestHeight,
                        qint16 &width, qint16 &height);

// Width and height of the reply to "where Movie source" ("left top width height", pixels):
// the text between the second and third blank, and the text after the third. An empty or
// malformed reply is 0 x 0.
// What a movie played in the show window needs of that window and of the show.
struct MovieShow
{
    // The show window's width and height (twips): the room of the fit and the place.
    QSize room;
    // A slide show is running, and it passes over slides that fail without a message.
    bool slideShowMode = false;
    bool slideIgnoreError = false;
    // The custom position (pixels): the slide's SlideX and SlideY in a slide show, PreviewX and
    // PreviewY otherwise.
    QPoint custom;
    // Switches the show window's movie loop timer; stops its pointer-hiding timer.
    std::function<void(bool on)> setLoopTimer;
    std::function<void()> stopTimerMouse;
};

// Plays a movie in `movieWindow` (the show window's movie box, measured in twips), fitted as
// asked and placed by the slide position code; it stays open and playing under "Movie" and the
// loop timer is switched on. False when the movie cannot be opened: then the loop timer is off,
// the window hidden and, unless a slide show passes over failures, the pointer is shown and
// the failure reported. `title` is the message box title.
bool playMovie(const QString &path, forms::PictureBox &movieWindow, int position, bool enlarge,
               bool shrink, const MovieShow &show,
               const QString &title = QStringLiteral("Pictavo"));

QSize movieSourceSize(const QString &reply);

// The movie's size in twips: each pixel count times the twips per pixel, rounded.
QSize movieTwips(QSize pixels, double twipsPerPixelX, double twipsPerPixelY);

// The shrink step: a window wider than the room takes the room's width, keeping its
// proportions; then one still taller than the room takes the room's height. The window keeps
// its left and top.
QRect shrinkMovie(const QRect &window, int roomWidth, int roomHeight);

// The enlarge step: a window smaller than the room both ways grows until it touches the room's
// width or height, keeping its proportions, and moves to the room's top-left corner.
QRect enlargeMovie(const QRect &window, int roomWidth, int roomHeight);

// Where the movie window goes in the show window for a slide position code (1 top, 2 bottom,
// 3 left, 4 right, 5 to 8 the corners, 10 custom at `custom` in pixels, anything else the
// centre). `show` and `movie` are sizes in twips.
QPoint placeMovie(int position, QSize show, QSize movie, QPoint custom, double twipsPerPixelX,
                  double twipsPerPixelY);

// Half of a difference: the difference rounded to a whole number, halved toward zero.
int halfOf(double difference);

} // namespace MainModule
