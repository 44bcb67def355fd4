/*
 * Gives a widget a drawing surface by filtering its events: a paint event draws the current
 * surface beneath the widget's own painting, and resize and show events bring it up to date. Two
 * surfaces exist, a persistent one and a screen one, and m_autoRedraw decides which is drawn on
 * and shown. A surface starts plain, meaning that it has no pixels and is painted straight from
 * the back colour and picture; the first drawing on it builds its image through fillPlain. Changes
 * come back through surfaceChanged, which gathers them for one queued update. Methods call sync
 * before they rely on m_size or on the surfaces' sizes.
 */
#include "PictureBoxCanvas.h"

#include "Twips.h"

#include <QEvent>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <algorithm>
#include <map>

namespace forms {

namespace detail {

// Paints the surface under the widget's own painting and follows its size and visibility.
class CanvasEvents : public QObject
{
public:
    explicit CanvasEvents(Canvas &canvas) : m_canvas(canvas) {}

protected:
    // The result is false for handled events too, so the widget still gets its paint, resize and
    // show events. A filter runs before the widget's own handler, which is what puts the surface
    // underneath.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &m_canvas.m_widget)
            return false;
        try {
            switch (event->type()) {
            case QEvent::Paint: {
                if (m_canvas.m_paintPending && !m_canvas.m_autoRedraw) {
                    // Cleared before the call, so that an invalidation raised inside the handler
                    // stays pending for the next paint instead of being wiped out here.
                    m_canvas.m_paintPending = false;
                    m_canvas.paintRequested();
                }
                // Opened after paintRequested has returned, so that whatever the handler drew on
                // the screen surface is part of this same paint.
                QPainter painter(&m_canvas.m_widget);
                m_canvas.paint(painter, static_cast<QPaintEvent *>(event)->rect());
                break;
            }
            case QEvent::Resize:
                m_canvas.sync();
                break;
            case QEvent::Show:
                m_canvas.shown();
                break;
            default:
                break;
            }
        } catch (...) {
            // A program's Paint handler failed; the window still paints what it has.
        }
        return false;
    }

private:
    Canvas &m_canvas;
};

} // namespace detail

namespace {

std::map<win::HWND, Canvas *> &handleTable()
{
    static std::map<win::HWND, Canvas *> table;
    return table;
}

// Counts up by four and is not wound back when a canvas goes, so an old handle does not soon come
// to mean another canvas.
win::HWND nextHandle = 0x00020000;

// Alpha is forced to 0xFF because Format_RGB32 pixels hold it that way.
QRgb pixelColor(long rgb)
{
    return qColor(rgb).rgb() | 0xFF000000u;
}

} // namespace

Canvas::Canvas(QWidget &widget)
    : m_widget(widget), m_events(std::make_unique<detail::CanvasEvents>(*this)),
      m_persistent(std::make_shared<detail::Surface>()),
      m_screen(std::make_shared<detail::Surface>())
{
    // The callbacks capture this, so the canvas must stay at its address. The flag tells
    // surfaceChanged which of the two surfaces reported.
    m_persistent->changed = [this](const QRect &pixels) { surfaceChanged(pixels, true); };
    m_screen->changed = [this](const QRect &pixels) { surfaceChanged(pixels, false); };
    m_persistent->fill = m_screen->fill = [this](detail::Surface &surface) { fillPlain(surface); };
    m_persistent->plain = m_screen->plain = true;
    m_persistent->brush = m_screen->brush = pixelColor(m_fillColor);
    m_widget.installEventFilter(m_events.get());
}

Canvas::~Canvas()
{
    m_widget.removeEventFilter(m_events.get());
    // Nothing calls back into the canvas once it is gone; a plain surface is left empty.
    for (detail::Surface *surface : {m_persistent.get(), m_screen.get()}) {
        surface->changed = nullptr;
        surface->fill = nullptr;
        surface->plain = false;
    }
    if (m_handle)
        handleTable().erase(m_handle);
}

QSize Canvas::pixelSize() const
{
    // Contents margins wider than the widget give a negative size, which is raised to zero here.
    return m_widget.contentsRect().size().expandedTo(QSize(0, 0));
}

// Grows the persistent image but never shrinks it: with an image of 100 x 80 and a widget of 120 x
// 60 the new image is 120 x 80, and m_size becomes 120 x 60. Code that reads the image must
// therefore cut it to m_size.
void Canvas::sync()
{
    const QSize size = pixelSize();
    QImage &image = m_persistent->image;
    // A plain surface has no image to grow: it is painted at whatever size it has.
    if (!m_persistent->plain && !m_replacingPicture &&
        (size.width() > image.width() || size.height() > image.height())) {
        // The new part shows the back colour and the picture, as a freshly exposed part of
        // the window would; what was drawn before stays where it was.
        QImage grown(std::max(size.width(), image.width()), std::max(size.height(), image.height()),
                     QImage::Format_RGB32);
        // A size too large for memory leaves the surface as it was: drawing then stays
        // inside the part that exists.
        if (!grown.isNull()) {
            // The order matters: back colour, then picture, then the old image on top, so the old
            // drawing covers the picture where both exist.
            grown.fill(pixelColor(m_backColor));
            QPainter painter(&grown);
            if (!m_picture.isNull())
                painter.drawImage(0, 0, m_picture);
            if (!image.isNull())
                painter.drawImage(0, 0, image);
            painter.end();
            image = grown;
        }
    }
    // paint calls sync as well, and invalidateScreen asks for another paint. Without this return a
    // window with persistent drawing off would repaint without end.
    if (size == m_size && m_persistent->size == size && m_screen->size == size)
        return;
    m_size = size;
    m_persistent->size = size;
    // The screen's stale image does no harm while it is not shown: setAutoRedraw(false) replaces
    // it through invalidateScreen.
    if (m_autoRedraw)
        m_screen->size = size;
    else
        invalidateScreen();
}

detail::Surface &Canvas::target()
{
    sync();
    return (m_autoRedraw ? *m_persistent : *m_screen).ready();
}

void Canvas::surfaceChanged(const QRect &pixels, bool persistent)
{
    // Changes to the surface that is not shown need no repaint; setAutoRedraw updates the whole
    // widget when it switches.
    if (persistent != m_autoRedraw)
        return;
    // The union is a bounding rectangle: single pixels at (0, 0) and (99, 49) make one dirty area
    // of 100 x 50.
    m_dirty |= pixels;
    if (m_flushQueued)
        return;
    m_flushQueued = true;
    // The event filter object is the context of the call, so a flush still queued when the canvas
    // is destroyed is dropped with it.
    QMetaObject::invokeMethod(
        m_events.get(), [this] { flushChanges(); }, Qt::QueuedConnection);
}

// Also called directly by Refresh. The queued call then finds an empty rectangle and updates
// nothing.
void Canvas::flushChanges()
{
    m_flushQueued = false;
    // Dirty pixels count from the surface's corner, while update wants widget coordinates, which
    // differ by the contents margins.
    if (!m_dirty.isEmpty())
        m_widget.update(m_dirty.translated(m_widget.contentsRect().topLeft()));
    m_dirty = QRect();
}

// Uses m_size as it stands, so callers sync first. With persistent drawing off, surfaceChanged
// ignores this surface, which is why setBackColor and takePicture go on to call invalidateScreen.
void Canvas::clearPersistent()
{
    m_persistent->image = QImage();
    m_persistent->plain = true;
    m_persistent->size = m_size;
    m_persistent->notify(m_persistent->bounds());
}

QImage Canvas::plainImage()
{
    // Must come before the format test below, which a picture still packed as Format_RGB888 would
    // fail.
    unpackPicture();
    // An opaque picture that covers the whole surface hides the back colour: the surface
    // shares the picture's pixels, and the first drawing on it makes its own copy. Painting a
    // photo into a fresh image of its own size would cost as much as a second decode of it.
    const QSize area = m_size.expandedTo(QSize(1, 1));
    // The returned picture may be larger than the surface: one of 800 x 600 on a surface of 200 x
    // 150 is shared whole, and Image and paint cut it to size.
    if (m_picture.format() == QImage::Format_RGB32 && m_picture.width() >= area.width() &&
        m_picture.height() >= area.height())
        return m_picture;
    // The area is at least 1 x 1, so an empty surface still gets a valid image; a null one here
    // means that memory ran out.
    QImage image(area, QImage::Format_RGB32);
    image.fill(pixelColor(m_backColor));
    if (!m_picture.isNull() && !image.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, m_picture);
    }
    return image;
}

void Canvas::fillPlain(detail::Surface &surface)
{
    surface.plain = false;
    // The screen shows the persistent surface until it is drawn on: both share one image.
    if (&surface == m_screen.get() && !m_persistent->plain) {
        surface.image = m_persistent->image;
        return;
    }
    surface.image = plainImage();
}

// Paints a plain surface without building its image. The back colour is filled in just when the
// picture leaves part of the area bare; a null picture measures 0 x 0 and so counts as leaving it
// all bare.
void Canvas::paintPlain(QPainter &painter, QPoint origin)
{
    const QRect area(origin, m_size);
    if (m_picture.width() < m_size.width() || m_picture.height() < m_size.height())
        painter.fillRect(area, QColor::fromRgb(pixelColor(m_backColor)));
    if (!m_picture.isNull())
        painter.drawImage(origin, m_picture, m_picture.rect().intersected(QRect(QPoint(), m_size)));
}

void Canvas::invalidateScreen()
{
    // QImage shares its pixels on assignment, so this costs no copy until one of the two surfaces
    // is drawn on.
    m_screen->image = m_persistent->image;
    m_screen->plain = m_persistent->plain;
    m_screen->size = m_size;
    // The handler is not called from here. The next paint event calls it, so several invalidations
    // before that paint lead to one request.
    m_paintPending = true;
    if (!m_autoRedraw)
        m_widget.update();
}

void Canvas::paint(QPainter &painter, const QRect &exposed)
{
    // The contents margins can change without a resize event, so the size is checked again at each
    // paint.
    sync();
    const QRect contents = m_widget.contentsRect();
    detail::Surface &shown = m_autoRedraw ? *m_persistent : *m_screen;
    // A picture with see-through parts is blended over the back colour once, into the
    // surface's image, so the screen shows the very pixels that the program reads back.
    if (shown.plain && m_picture.hasAlphaChannel())
        shown.ready();
    if ((!shown.plain && shown.image.isNull()) || m_size.isEmpty())
        return;
    // Keeps the surface off the margins around the contents, where a frame may be drawn.
    painter.setClipRect(exposed.intersected(contents));
    if (shown.plain)
        paintPlain(painter, contents.topLeft());
    else
        painter.drawImage(contents.topLeft(), shown.image, QRect(QPoint(0, 0), m_size));
}

void Canvas::shown()
{
    sync();
    if (!m_autoRedraw)
        invalidateScreen();
}

void Canvas::setAutoRedraw(bool on)
{
    if (on == m_autoRedraw)
        return;
    // Runs under the old mode, so m_size is current before either branch below uses it.
    sync();
    m_autoRedraw = on;
    if (on) {
        m_screen->size = m_size;
        m_widget.update();
    } else {
        // What was drawn persistently becomes the background of the screen.
        invalidateScreen();
    }
}

void Canvas::setBackColor(long rgb)
{
    // Set before sync, because growing the image fills the new part with this colour.
    m_backColor = rgb;
    sync();
    clearPersistent();
    if (!m_autoRedraw)
        invalidateScreen();
}

void Canvas::setForeColor(long rgb)
{
    m_foreColor = rgb;
}

QImage Canvas::Picture() const
{
    unpackPicture();
    return m_picture;
}

void Canvas::setPicture(const QImage &picture)
{
    // The caller keeps its copy, so the pixels are shared and the isDetached test in takePicture
    // leaves the picture unpacked. The overload that takes an rvalue can hand over the sole copy.
    takePicture(picture);
}

void Canvas::setPicture(QImage &&picture)
{
    takePicture(std::move(picture));
}

void Canvas::unpackPicture() const
{
    if (!m_picturePacked)
        return;
    // Converts into a second image, so both forms exist for a moment. If that fails,
    // m_picturePacked stays set and the next call tries again.
    QImage whole = m_picture.convertToFormat(QImage::Format_RGB32);
    // Out of memory the picture stays compact: its pixels are all there still.
    if (whole.isNull())
        return;
    m_picture = std::move(whole);
    m_picturePacked = false;
}

// The new picture is in place before pictureArriving runs, so a widget can read pictureSize there
// and resize. pictureChanged comes last, when the surfaces already match the picture.
void Canvas::takePicture(QImage picture)
{
    m_picture = std::move(picture);
    // Packed in place: a photo never needs its old and its compact form at once. A picture
    // that arrives compact is given out in four bytes a pixel all the same.
    if (m_compactPicture && m_picture.format() == QImage::Format_RGB32 && m_picture.isDetached())
        m_picture.convertTo(QImage::Format_RGB888);
    m_picturePacked = m_compactPicture && m_picture.format() == QImage::Format_RGB888;
    {
        // While this is set, sync does not grow the old image, which clearPersistent is about to
        // drop. The rollback restores the flag even if the hook throws.
        const QScopedValueRollback replacing(m_replacingPicture, true);
        pictureArriving();
        // Needed even after a resize in the hook, as a hidden widget may not have received its
        // resize event yet.
        sync();
        clearPersistent();
    }
    if (!m_autoRedraw)
        invalidateScreen();
    pictureChanged();
}

// Reads the persistent surface in both modes, so what was drawn on the screen alone is not
// included.
QImage Canvas::Image()
{
    sync();
    if (m_size.isEmpty())
        return QImage();
    const QImage &image = m_persistent->ready().image;
    if (image.size() == m_size)
        return image;
    return image.copy(QRect(QPoint(0, 0), m_size));
}

void Canvas::Cls()
{
    sync();
    if (m_autoRedraw) {
        clearPersistent();
    } else {
        // Resets the screen as invalidateScreen does but leaves m_paintPending alone, so clearing
        // does not itself ask the program to draw again.
        m_screen->image = m_persistent->image;
        m_screen->plain = m_persistent->plain;
        m_screen->notify(m_screen->bounds());
    }
    // The position is kept in pixels, so zero is the top-left corner under any scale.
    m_currentX = 0;
    m_currentY = 0;
}

void Canvas::Refresh()
{
    sync();
    flushChanges();
    if (!m_autoRedraw)
        invalidateScreen();
    // repaint delivers the paint event before it returns, and with it the Paint request that
    // invalidateScreen left pending.
    if (m_widget.isVisible())
        m_widget.repaint();
    else
        m_widget.update();
}

void Canvas::setDrawMode(int mode)
{
    // A value out of range is ignored and the old one stays; the setters for style, width and fill
    // style do the same.
    if (mode >= vbBlackness && mode <= vbWhiteness)
        m_drawMode = mode;
}

void Canvas::setDrawStyle(int style)
{
    if (style >= vbSolid && style <= vbInsideSolid)
        m_drawStyle = style;
}

void Canvas::setDrawWidth(int pixels)
{
    if (pixels >= 1)
        m_drawWidth = pixels;
}

void Canvas::setFillStyle(int style)
{
    if (style >= vbFSSolid && style <= vbDiagonalCross)
        m_fillStyle = style;
}

void Canvas::setFillColor(long rgb)
{
    m_fillColor = rgb;
    // Both surfaces carry the brush, so it stays right when AutoRedraw changes the target.
    m_persistent->brush = m_screen->brush = pixelColor(rgb);
}

// --- Scale --------------------------------------------------------------------------------

double Canvas::twipsPerUnitX(int mode) const
{
    switch (mode) {
    case vbUser:
        // In any other mode unitsPerPixelX follows m_scaleMode, so vbUser then stands for the
        // surface's current unit and the two methods do not call each other endlessly.
        return TwipsPerPixel / unitsPerPixelX();
    case vbPoints:
        return 20;
    case vbPixels:
        return TwipsPerPixel;
    case vbCharacters:
        return 120;
    case vbInches:
        return 1440;
    case vbMillimeters:
        return 1440 / 25.4;
    case vbCentimeters:
        return 1440 / 2.54;
    case vbHimetric:
        return 1440 / 2540.0;
    default:
        return 1;
    }
}

double Canvas::twipsPerUnitY(int mode) const
{
    if (mode == vbUser)
        return TwipsPerPixel / unitsPerPixelY();
    // Characters are the one fixed unit that differs by axis: 120 twips wide and 240 high.
    if (mode == vbCharacters)
        return 240;
    return twipsPerUnitX(mode);
}

double Canvas::unitsPerPixelX() const
{
    if (m_scaleMode == vbUser) {
        // The user width is spread over the current pixels: 640 units over 320 pixels give 2 units
        // a pixel, and 4 once the widget shrinks to 160.
        const int pixels = pixelSize().width();
        // A user scale over no width has no size of its own; it counts as twips.
        return pixels > 0 && m_userWidth != 0 ? m_userWidth / pixels : double(TwipsPerPixel);
    }
    return TwipsPerPixel / twipsPerUnitX(m_scaleMode);
}

double Canvas::unitsPerPixelY() const
{
    if (m_scaleMode == vbUser) {
        const int pixels = pixelSize().height();
        return pixels > 0 && m_userHeight != 0 ? m_userHeight / pixels : double(TwipsPerPixel);
    }
    return TwipsPerPixel / twipsPerUnitY(m_scaleMode);
}

void Canvas::setScaleMode(int mode)
{
    if (mode == vbUser) {
        // Freezes the present origin and extent as a user scale. The arguments are worked out
        // before Scale changes the mode, so they still follow the old one.
        Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + ScaleHeight());
        return;
    }
    // vbHimetric lies above this range: it serves for conversions but cannot become the surface's
    // own mode.
    if (mode >= vbTwips && mode <= vbCentimeters)
        m_scaleMode = mode;
}

double Canvas::ScaleLeft() const
{
    return m_scaleMode == vbUser ? m_userLeft : 0;
}

double Canvas::ScaleTop() const
{
    return m_scaleMode == vbUser ? m_userTop : 0;
}

double Canvas::ScaleWidth() const
{
    return m_scaleMode == vbUser ? m_userWidth : pixelSize().width() * unitsPerPixelX();
}

double Canvas::ScaleHeight() const
{
    return m_scaleMode == vbUser ? m_userHeight : pixelSize().height() * unitsPerPixelY();
}

void Canvas::setScaleLeft(double value)
{
    // Moves the origin and keeps the extent: a width of 300 with the left edge set to 100 runs
    // from 100 to 400.
    Scale(value, ScaleTop(), value + ScaleWidth(), ScaleTop() + ScaleHeight());
}

void Canvas::setScaleTop(double value)
{
    Scale(ScaleLeft(), value, ScaleLeft() + ScaleWidth(), value + ScaleHeight());
}

void Canvas::setScaleWidth(double value)
{
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + value, ScaleTop() + ScaleHeight());
}

void Canvas::setScaleHeight(double value)
{
    Scale(ScaleLeft(), ScaleTop(), ScaleLeft() + ScaleWidth(), ScaleTop() + value);
}

// Corners may run backwards, which flips the axis. Scale(0, 100, 200, 0) on 100 pixels of height
// gives -1 unit a pixel, so y = 100 falls on pixel 0 and y = 0 on pixel 100.
void Canvas::Scale(double x1, double y1, double x2, double y2)
{
    m_userLeft = x1;
    m_userTop = y1;
    m_userWidth = x2 - x1;
    m_userHeight = y2 - y1;
    m_scaleMode = vbUser;
}

void Canvas::Scale()
{
    m_scaleMode = vbTwips;
}

double Canvas::ScaleX(double width, int fromScale, int toScale) const
{
    if (toScale < 0)
        toScale = m_scaleMode;
    // Goes through twips: 2540 himetric units are 1440 twips, or 72 points. This converts a
    // length, so the origin of the scale plays no part.
    return width * twipsPerUnitX(fromScale) / twipsPerUnitX(toScale);
}

double Canvas::ScaleY(double height, int fromScale, int toScale) const
{
    if (toScale < 0)
        toScale = m_scaleMode;
    return height * twipsPerUnitY(fromScale) / twipsPerUnitY(toScale);
}

double Canvas::pixelX(double x) const
{
    // The result keeps its fraction, and unitX undoes it with the same factor and origin.
    return (x - ScaleLeft()) / unitsPerPixelX();
}

double Canvas::pixelY(double y) const
{
    return (y - ScaleTop()) / unitsPerPixelY();
}

double Canvas::unitX(double pixelX) const
{
    return pixelX * unitsPerPixelX() + ScaleLeft();
}

double Canvas::unitY(double pixelY) const
{
    return pixelY * unitsPerPixelY() + ScaleTop();
}

double Canvas::CurrentX() const
{
    // Since the position is stored in pixels, a new scale leaves it on the same spot and changes
    // the number read here.
    return unitX(m_currentX);
}

double Canvas::CurrentY() const
{
    return unitY(m_currentY);
}

void Canvas::setCurrentX(double x)
{
    m_currentX = pixelX(x);
}

void Canvas::setCurrentY(double y)
{
    m_currentY = pixelY(y);
}

// --- Windows access -----------------------------------------------------------------------

DeviceContext Canvas::hDC()
{
    sync();
    // The context is given the surface that is current now; a later setAutoRedraw does not move it
    // to the other one.
    return DeviceContext(m_autoRedraw ? m_persistent : m_screen);
}

// A handle is made on first request, and zero means none yet. The destructor takes the entry out
// again, so fromHandle gives null for a canvas that is gone.
win::HWND Canvas::hWnd()
{
    if (!m_handle) {
        m_handle = nextHandle;
        nextHandle += 4;
        handleTable()[m_handle] = this;
    }
    return m_handle;
}

Canvas *Canvas::fromHandle(win::HWND handle)
{
    const auto found = handleTable().find(handle);
    return found == handleTable().end() ? nullptr : found->second;
}

CanvasPainter::CanvasPainter(Canvas &canvas)
{
    detail::Surface &surface = canvas.target();
    m_surface = canvas.m_autoRedraw ? canvas.m_persistent : canvas.m_screen;
    // On an empty surface the painter is left inactive, which is why the destructor tests
    // isActive.
    if (surface.size.isEmpty())
        return;
    begin(&surface.image);
    // The image can be larger than the surface, so without this clip drawing would reach the
    // hidden part that shows again when the widget grows.
    setClipRect(surface.bounds());
}

CanvasPainter::~CanvasPainter()
{
    // The base class would end the painter only after this body, so it is ended here, before the
    // surface reports its change.
    if (isActive())
        end();
    // The surface may have gone with its canvas, so it is held weakly. All of it is reported, as
    // the painter keeps no record of what it touched.
    if (const auto surface = m_surface.lock())
        surface->notify(surface->bounds());
}

} // namespace forms
