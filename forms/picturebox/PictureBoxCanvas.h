#pragma once

// The drawing surface of picture boxes and windows: persistent drawing (AutoRedraw), the
// background picture, the graphics methods and the scale, as the programs use them on a
// picture box or on a window's own background.
//
// With persistent drawing on, everything drawn goes into the persistent image (`Image`), which
// is what the surface shows and what survives repaints, hiding and resizing. With it off,
// drawing goes to the screen only: whenever the surface must be painted afresh (it is shown
// again, resized, refreshed, cleared, or gets a new picture or back colour) the screen is set
// back to the persistent image and the Paint event asks the program to draw again. A window
// that wants such a background derives from its Qt class and from Canvas:
//
//     class WaitFrm : public QDialog, public forms::Canvas
//     {
//         Q_OBJECT
//     public:
//         WaitFrm() : forms::Canvas(static_cast<QWidget &>(*this)) {}
//     };
//
// Coordinates and sizes are in the surface's scale (ScaleMode: twips unless set otherwise);
// colours are Windows RGB values (PictureBoxGdi.h). The surface grows with the widget and
// keeps what it held when the widget shrinks, so that growing again shows the drawing again.

#include "PictureBoxGdi.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace forms {

// Units of the scale.
enum ScaleModeConstants : int {
    vbUser = 0,
    vbTwips = 1,
    vbPoints = 2,
    vbPixels = 3,
    vbCharacters = 4,
    vbInches = 5,
    vbMillimeters = 6,
    vbCentimeters = 7,
    vbHimetric = 8,
};

// How lines and points combine with what is already drawn (the pen's raster operation).
enum DrawModeConstants : int {
    vbBlackness = 1,
    vbNotMergePen = 2,
    vbMaskNotPen = 3,
    vbNotCopyPen = 4,
    vbMaskPenNot = 5,
    vbInvert = 6,
    vbXorPen = 7,
    vbNotMaskPen = 8,
    vbMaskPen = 9,
    vbNotXorPen = 10,
    vbNop = 11,
    vbMergeNotPen = 12,
    vbCopyPen = 13,
    vbMergePenNot = 14,
    vbMergePen = 15,
    vbWhiteness = 16,
};

// The line style. Styles other than solid apply to lines one pixel wide, as in Windows 9x.
enum DrawStyleConstants : int {
    vbSolid = 0,
    vbDash = 1,
    vbDot = 2,
    vbDashDot = 3,
    vbDashDotDot = 4,
    vbInvisible = 5,
    vbInsideSolid = 6,
};

// How the inside of a box drawn with Line ... B is filled.
enum FillStyleConstants : int {
    vbFSSolid = 0,
    vbFSTransparent = 1,
    vbHorizontalLine = 2,
    vbVerticalLine = 3,
    vbUpwardDiagonal = 4,
    vbDownwardDiagonal = 5,
    vbCross = 6,
    vbDiagonalCross = 7,
};

// PaintPicture's raster operations.
inline constexpr win::DWORD vbSrcCopy = win::SRCCOPY;
inline constexpr win::DWORD vbSrcPaint = win::SRCPAINT;
inline constexpr win::DWORD vbSrcAnd = win::SRCAND;
inline constexpr win::DWORD vbSrcInvert = win::SRCINVERT;
inline constexpr win::DWORD vbSrcErase = win::SRCERASE;
inline constexpr win::DWORD vbNotSrcCopy = win::NOTSRCCOPY;
inline constexpr win::DWORD vbNotSrcErase = win::NOTSRCERASE;
inline constexpr win::DWORD vbMergeCopy = win::MERGECOPY;
inline constexpr win::DWORD vbMergePaint = win::MERGEPAINT;
inline constexpr win::DWORD vbPatCopy = win::PATCOPY;
inline constexpr win::DWORD vbPatPaint = win::PATPAINT;
inline constexpr win::DWORD vbPatInvert = win::PATINVERT;
inline constexpr win::DWORD vbDstInvert = win::DSTINVERT;

// What Line draws: a line, a box (B) or a filled box (BF).
enum class Box { None, B, BF };

// The runtime's "no colour given": the foreground colour is used.
inline constexpr long DefaultColor = -1;

namespace detail {
class CanvasEvents;
}

class Canvas
{
public:
    // The widget carries the surface and must outlive it, as a base class's widget does.
    explicit Canvas(QWidget &widget);
    virtual ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // --- Persistent drawing and the background ---------------------------------------------

    bool AutoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);

    // Setting the back colour erases everything drawn, the persistent drawing included.
    long BackColor() const { return m_backColor; }
    void setBackColor(long rgb);
    long ForeColor() const { return m_foreColor; }
    void setForeColor(long rgb);

    // The background picture, drawn at the top-left corner over the back colour. Setting it
    // (also to a null picture: no picture) erases what was drawn.
    QImage Picture() const;
    void setPicture(const QImage &picture);
    void setPicture(QImage &&picture);
    QSize pictureSize() const { return m_picture.size(); }

    // With a compact picture, an opaque picture handed over whole (the box holds its only
    // copy) is kept at three bytes a pixel for as long as it is only shown: a photo costs a
    // quarter less memory. Picture(), Image(), hDC() and any drawing give it back its
    // four-byte form (Format_RGB32) first, so what they see is the picture exactly as it was
    // set; a picture set in three bytes a pixel (Format_RGB888) comes back in four as well.
    bool CompactPicture() const { return m_compactPicture; }
    void setCompactPicture(bool on) { m_compactPicture = on; }

    // The persistent image: background, picture and persistent drawing, at the inner size of
    // the surface (null when that is empty).
    QImage Image();

    // Clears the drawing (with persistent drawing off: what was drawn on the screen only) and
    // puts the current position at the top-left corner.
    void Cls();

    // Repaints the surface now; with persistent drawing off the screen is painted afresh and
    // the Paint event follows.
    void Refresh();

    // --- Drawing state ----------------------------------------------------------------------

    int DrawMode() const { return m_drawMode; }
    void setDrawMode(int mode);
    int DrawStyle() const { return m_drawStyle; }
    void setDrawStyle(int style);
    int DrawWidth() const { return m_drawWidth; }
    void setDrawWidth(int pixels);
    int FillStyle() const { return m_fillStyle; }
    void setFillStyle(int style);
    long FillColor() const { return m_fillColor; }
    void setFillColor(long rgb);
    // With FontTransparent off, Print paints the text's background in the back colour.
    bool FontTransparent() const { return m_fontTransparent; }
    void setFontTransparent(bool on) { m_fontTransparent = on; }

    // --- Scale ------------------------------------------------------------------------------

    int ScaleMode() const { return m_scaleMode; }
    void setScaleMode(int mode);
    // The inner area in the scale's units; setting one of them makes the scale a user scale.
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void setScaleLeft(double value);
    void setScaleTop(double value);
    void setScaleWidth(double value);
    void setScaleHeight(double value);
    // A user scale with (x1, y1) at the top-left corner and (x2, y2) at the bottom-right one;
    // Scale() without corners goes back to twips.
    void Scale(double x1, double y1, double x2, double y2);
    void Scale();
    // Converts a width or height between units (vbHimetric ... vbUser: this surface's own).
    double ScaleX(double width, int fromScale = vbHimetric, int toScale = -1) const;
    double ScaleY(double height, int fromScale = vbHimetric, int toScale = -1) const;

    double CurrentX() const;
    double CurrentY() const;
    void setCurrentX(double x);
    void setCurrentY(double y);

    // --- Graphics methods -------------------------------------------------------------------

    // Sets a point (a dot of DrawWidth pixels) and moves the current position there.
    void PSet(double x, double y, long color = DefaultColor);
    // The colour of a point, -1 outside the surface.
    long Point(double x, double y);
    // A line from (x1, y1) to (x2, y2) without its last point, a box with both corners drawn,
    // or a box filled with the line colour; the current position moves to (x2, y2).
    void Line(double x1, double y1, double x2, double y2, long color = DefaultColor,
              Box box = Box::None);
    // The same from the current position ("Line -(x2, y2)").
    void LineTo(double x2, double y2, long color = DefaultColor, Box box = Box::None);
    // Prints text at the current position in the surface's font and foreground colour; each
    // line break starts the next line at the left edge. With `newLine` the current position
    // then goes to the start of the next line, else it stays after the text.
    void Print(const QString &text = QString(), bool newLine = true);
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;
    // Draws a picture: at its own size, stretched to a size, or a part of it (source rectangle
    // in this surface's units) stretched to a size. Negative sizes mirror. False for a null
    // picture.
    bool PaintPicture(const QImage &picture, double x1, double y1);
    bool PaintPicture(const QImage &picture, double x1, double y1, double width1, double height1);
    bool PaintPicture(const QImage &picture, double x1, double y1, double width1, double height1,
                      double x2, double y2, double width2, double height2,
                      win::DWORD opcode = vbSrcCopy);

    // --- Windows access ---------------------------------------------------------------------

    // The device context of the surface that drawing goes to now: the persistent image, or
    // the screen while persistent drawing is off.
    DeviceContext hDC();
    // The window handle of the surface, for calls that take one (GetDC, the media device).
    win::HWND hWnd();
    static Canvas *fromHandle(win::HWND handle);

    // The surface in pixels: where a pixel of the drawing lies in the widget, and its size.
    QSize pixelSize() const;
    // Scale units to pixels and back (positions include the scale's origin).
    double pixelX(double x) const;
    double pixelY(double y) const;
    double unitX(double pixelX) const;
    double unitY(double pixelY) const;
    double unitsPerPixelX() const;
    double unitsPerPixelY() const;

    QWidget &widget() const { return m_widget; }

protected:
    // Hooks for the widget that carries the surface. pictureArriving runs when a new picture
    // is set, before the surface is cleared to it: a widget that takes its picture's size
    // resizes there, so the surface is built once, at the new size.
    virtual void pictureArriving() {}
    virtual void pictureChanged() {}
    virtual void paintRequested() {}

private:
    friend class detail::CanvasEvents;
    friend class CanvasPainter;

    // Brings the surfaces to the widget's inner size.
    void sync();
    // The surface that drawing goes to now.
    detail::Surface &target();
    // Collects the changed pixels and repaints them once the program lets events run, so
    // drawing pixel by pixel does not queue a repaint for every pixel.
    void surfaceChanged(const QRect &pixels, bool persistent);
    void flushChanges();
    // Sets the persistent surface back to the back colour and the picture (a plain surface).
    void clearPersistent();
    void takePicture(QImage picture);
    // The picture in its four-byte form again, when it was kept compact.
    void unpackPicture() const;
    // The image of a plain surface: the back colour and the picture, at the surface's size.
    QImage plainImage();
    void fillPlain(detail::Surface &surface);
    void paintPlain(QPainter &painter, QPoint origin);
    // Sets the screen back to the persistent image; the Paint event follows.
    void invalidateScreen();
    void paint(QPainter &painter, const QRect &exposed);
    void shown();
    double twipsPerUnitX(int mode) const;
    double twipsPerUnitY(int mode) const;
    void applyPen(detail::Surface &surface, const QList<QPoint> &points, long color);
    void fillPixels(detail::Surface &surface, const QRect &area, long color, int fillStyle);
    void drawThick(detail::Surface &surface, const std::function<void(QPainter &)> &draw,
                   const QRect &area, long color);

    QWidget &m_widget;
    std::unique_ptr<detail::CanvasEvents> m_events;
    std::shared_ptr<detail::Surface> m_persistent;
    std::shared_ptr<detail::Surface> m_screen;
    // Kept compact (Format_RGB888) while m_picturePacked; unpacking it changes no pixel.
    mutable QImage m_picture;
    mutable bool m_picturePacked = false;
    bool m_compactPicture = false;
    QSize m_size;
    bool m_autoRedraw = false;
    bool m_paintPending = false;
    long m_backColor = 0x8000000F; // button face
    long m_foreColor = 0x80000012; // button text
    long m_fillColor = 0;
    int m_drawMode = vbCopyPen;
    int m_drawStyle = vbSolid;
    int m_drawWidth = 1;
    int m_fillStyle = vbFSTransparent;
    bool m_fontTransparent = true;
    int m_scaleMode = vbTwips;
    double m_userLeft = 0;
    double m_userTop = 0;
    double m_userWidth = 0;
    double m_userHeight = 0;
    double m_currentX = 0; // pixels
    double m_currentY = 0;
    win::HWND m_handle = 0;
    QRect m_dirty;
    bool m_flushQueued = false;
    // A new picture is being set: the surface is rebuilt from it, so growing it need not
    // keep what it held.
    bool m_replacingPicture = false;
};

// A QPainter on the surface that drawing goes to now, for drawing the graphics methods do not
// cover; the surface repaints when the painter ends.
class CanvasPainter : public QPainter
{
public:
    explicit CanvasPainter(Canvas &canvas);
    ~CanvasPainter();
    CanvasPainter(const CanvasPainter &) = delete;
    CanvasPainter &operator=(const CanvasPainter &) = delete;

private:
    std::weak_ptr<detail::Surface> m_surface;
};

} // namespace forms
