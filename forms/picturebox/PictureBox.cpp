/*
 * Implements the two picture controls and the saving of a picture as a bitmap file. PlacedControl
 * converts between pixels and the container's units, taken from the canvas the control sits on or
 * else from twips, and calls sizeSet after setting a size. Mouse events run the program's handlers
 * through runHandler and ask ClickTracker whether a click or double click is due. In the picture
 * box, reportResize compares the size with the last one reported, so the several paths that lead
 * to it raise Resize once; while a picture is arriving, the report waits for pictureChanged.
 */
#include "PictureBox.h"

#include "Drives.h"
#include "Keys.h"
#include "TextFile.h"
#include "Twips.h"

#include <QBuffer>
#include <QImageWriter>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <cmath>

namespace forms {

namespace {

// Runs a program's event handler; whatever it throws stays here, as no exception may cross
// the window system's event delivery.
template <class F> void runHandler(F event)
{
    try {
        event();
    } catch (...) {
    }
}

// The canvas a control sits on, if its container has one.
const Canvas *containerCanvas(const QWidget &control)
{
    // The cast goes sideways from QWidget to Canvas and works where the parent's class derives
    // from both, as PictureBox does. Without a parent or a canvas it gives null, and the callers
    // fall back to twips.
    return dynamic_cast<const Canvas *>(control.parentWidget());
}

double containerUnitsX(const QWidget &control)
{
    const Canvas *canvas = containerCanvas(control);
    return canvas ? canvas->unitsPerPixelX() : double(TwipsPerPixel);
}

double containerUnitsY(const QWidget &control)
{
    const Canvas *canvas = containerCanvas(control);
    return canvas ? canvas->unitsPerPixelY() : double(TwipsPerPixel);
}

int roundPixels(double pixels)
{
    // NaN has no int value and would pass through the clamp, so it becomes 0 first. The limit of
    // 1e9 fits an int: 2.5 gives 3 and 1e12 gives 1000000000.
    if (std::isnan(pixels))
        return 0;
    return int(std::clamp(std::round(pixels), -1e9, 1e9));
}

// A control's position in its container's units, and back. On a canvas the position counts
// from the inside of the container's border and from its scale's origin.
double leftUnits(const QWidget &control)
{
    // Qt counts the position from the container's outer corner. Inside a border of 2 pixels, a
    // control at x = 12 lies at pixel 10 of the canvas, and unitX adds the scale's origin.
    if (const Canvas *canvas = containerCanvas(control))
        return canvas->unitX(control.x() - canvas->widget().contentsRect().left());
    return twipsFromPixels(control.x());
}

double topUnits(const QWidget &control)
{
    if (const Canvas *canvas = containerCanvas(control))
        return canvas->unitY(control.y() - canvas->widget().contentsRect().top());
    return twipsFromPixels(control.y());
}

int leftPixels(const QWidget &control, double left)
{
    // The reverse of leftUnits: the border is added back after the rounding, as it is already in
    // whole pixels.
    if (const Canvas *canvas = containerCanvas(control))
        return roundPixels(canvas->pixelX(left)) + canvas->widget().contentsRect().left();
    return pixelsFromTwips(left);
}

int topPixels(const QWidget &control, double top)
{
    if (const Canvas *canvas = containerCanvas(control))
        return roundPixels(canvas->pixelY(top)) + canvas->widget().contentsRect().top();
    return pixelsFromTwips(top);
}

int widthPixels(const QWidget &control, double width)
{
    // A size needs the factor alone, not the scale's origin. At 15 units per pixel a width of 100
    // is 6.67 and becomes 7 pixels, which Width then gives back as 105; a negative result becomes
    // 0.
    return std::max(0, roundPixels(width / containerUnitsX(control)));
}

int heightPixels(const QWidget &control, double height)
{
    return std::max(0, roundPixels(height / containerUnitsY(control)));
}

bool clickButton(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton;
}

} // namespace

// --- PlacedControl ------------------------------------------------------------------------

double PlacedControl::Left() const
{
    return leftUnits(m_control);
}

double PlacedControl::Top() const
{
    return topUnits(m_control);
}

double PlacedControl::Width() const
{
    return m_control.width() * containerUnitsX(m_control);
}

double PlacedControl::Height() const
{
    return m_control.height() * containerUnitsY(m_control);
}

void PlacedControl::setLeft(double left)
{
    // The other coordinate stays in pixels, so setting Left cannot shift Top by a rounding.
    m_control.move(leftPixels(m_control, left), m_control.y());
}

void PlacedControl::setTop(double top)
{
    m_control.move(m_control.x(), topPixels(m_control, top));
}

void PlacedControl::setWidth(double width)
{
    m_control.resize(widthPixels(m_control, width), m_control.height());
    sizeSet();
}

void PlacedControl::setHeight(double height)
{
    m_control.resize(m_control.width(), heightPixels(m_control, height));
    sizeSet();
}

void PlacedControl::Move(double left, double top)
{
    m_control.move(leftPixels(m_control, left), topPixels(m_control, top));
}

void PlacedControl::Move(double left, double top, double width, double height)
{
    // One call sets place and size together, so the control never shows with the new place and the
    // old size.
    m_control.setGeometry(leftPixels(m_control, left), topPixels(m_control, top),
                          widthPixels(m_control, width), heightPixels(m_control, height));
    sizeSet();
}

// --- ClickTracker -------------------------------------------------------------------------

void detail::ClickTracker::press(Qt::MouseButton button)
{
    // A press of another button clears the flag as well: left down, middle down, left up makes no
    // click.
    m_pressed = clickButton(button);
    m_doubleClicked = false;
}

bool detail::ClickTracker::release(Qt::MouseButton button, bool overControl)
{
    // Both flags are cleared below whatever the answer, so every click needs a press of its own.
    const bool click = m_pressed && !m_doubleClicked && clickButton(button) && overControl;
    m_pressed = false;
    m_doubleClicked = false;
    return click;
}

bool detail::ClickTracker::doubleClick(Qt::MouseButton button)
{
    // Qt sends the second press of a double click as a double click event. Press, release, double
    // click, release therefore gives one click, then the double click, and nothing for the last
    // release.
    m_doubleClicked = true;
    m_pressed = false;
    return clickButton(button);
}

// --- PictureBox ---------------------------------------------------------------------------

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent), Canvas(static_cast<QWidget &>(*this)),
      PlacedControl(static_cast<QWidget &>(*this))
{
    // A new QFrame has no frame, so the call is needed to make it match the default of
    // m_borderStyle.
    setBorderStyle(vbFixedSingle);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends moves only while a button is held.
    setMouseTracking(true);
}

void PictureBox::setBorderStyle(int style)
{
    if (style != vbBSNone && style != vbFixedSingle)
        return;
    m_borderStyle = style;
    if (style == vbFixedSingle) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    } else {
        setFrameStyle(QFrame::NoFrame);
        setLineWidth(0);
    }
    // The border is part of the fitted size: a picture of 100 by 50 makes the box 104 by 54 with
    // the border and 100 by 50 without.
    if (m_autoSize)
        fitToPicture();
    update();
}

void PictureBox::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on)
        fitToPicture();
}

void PictureBox::fitToPicture()
{
    // Without a picture the box keeps its size and nothing is reported.
    if (resizeToPicture())
        reportResize();
}

bool PictureBox::resizeToPicture()
{
    const QSize picture = pictureSize();
    if (picture.isEmpty())
        return false;
    const int border = 2 * frameWidth();
    resize(picture.width() + border, picture.height() + border);
    return true;
}

void PictureBox::reportResize()
{
    if (size() == m_reportedSize)
        return;
    // Stored before the handler runs, because a handler that sets a size comes back here. With the
    // old value still in place, setting the same size again would raise Resize without end.
    m_reportedSize = size();
    runHandler([this] { Q_EMIT Resize(); });
}

void PictureBox::pictureArriving()
{
    if (!m_autoSize)
        return;
    // While the flag is set, resizeEvent keeps quiet. m_reportedSize still holds the old size, so
    // fitToPicture can report the change later from pictureChanged; the flag returns to its former
    // value when the scope ends.
    const QScopedValueRollback sizing(m_sizingToPicture, true);
    resizeToPicture();
}

void PictureBox::pictureChanged()
{
    // The size is usually taken already in pictureArriving, and what is left is the report. Resize
    // therefore comes before Change.
    if (m_autoSize)
        fitToPicture();
    runHandler([this] { Q_EMIT Change(); });
}

void PictureBox::paintRequested()
{
    runHandler([this] { Q_EMIT Paint(); });
}

void PictureBox::sizeSet()
{
    // For a visible box resizeEvent may have reported this size already; the comparison in
    // reportResize then drops the second report.
    reportResize();
}

void PictureBox::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    if (!m_sizingToPicture)
        reportResize();
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event->button());
    // unitX and unitY count from inside the border, so the border is taken off first. A press on
    // the left or top border gives a negative pixel.
    const QPointF p = event->position() - contentsRect().topLeft();
    runHandler([&] {
        Q_EMIT MouseDown(mouseButton(event->button()), shiftState(event->modifiers()), unitX(p.x()),
                         unitY(p.y()));
    });
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position() - contentsRect().topLeft();
    runHandler([&] {
        Q_EMIT MouseMove(mouseButtons(event->buttons()), shiftState(event->modifiers()),
                         unitX(p.x()), unitY(p.y()));
    });
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position() - contentsRect().topLeft();
    runHandler([&] {
        Q_EMIT MouseUp(mouseButton(event->button()), shiftState(event->modifiers()), unitX(p.x()),
                       unitY(p.y()));
    });
    // MouseUp comes before Click. Qt sends the release to the control that got the press even when
    // the pointer has left it, hence the test of the position; the border counts as part of the
    // box.
    if (m_click.release(event->button(), rect().contains(event->position().toPoint())))
        runHandler([this] { Q_EMIT Click(); });
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click raises DblClick in place of MouseDown, and its
    // release no Click.
    if (m_click.doubleClick(event->button()))
        runHandler([this] { Q_EMIT DblClick(); });
}

void PictureBox::keyPressEvent(QKeyEvent *event)
{
    const int key = virtualKey(*event);
    const int shift = shiftState(event->modifiers());
    runHandler([&] { Q_EMIT KeyDown(key, shift); });
    // KeyPress follows KeyDown only for keys that give text: an arrow key has none, while Shift
    // and A give 65. Only the first UTF-16 unit is passed on.
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() != 0)
        runHandler([&] { Q_EMIT KeyPress(text.at(0).unicode()); });
    // Escape and Enter go on to the window as well, so its Cancel and default buttons answer
    // them while the box has the focus, as in a Windows dialog.
    if (key == VK_ESCAPE || key == VK_RETURN)
        event->ignore();
    else
        event->accept();
}

void PictureBox::keyReleaseEvent(QKeyEvent *event)
{
    const int key = virtualKey(*event);
    const int shift = shiftState(event->modifiers());
    runHandler([&] { Q_EMIT KeyUp(key, shift); });
    event->accept();
}

// --- ImageControl -------------------------------------------------------------------------

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent), PlacedControl(static_cast<QWidget &>(*this))
{
    setMouseTracking(true);
}

void ImageControl::setPicture(const QImage &picture)
{
    m_picture = picture;
    if (!m_stretch)
        fitToPicture();
    update();
}

void ImageControl::setStretch(bool on)
{
    m_stretch = on;
    if (!on)
        fitToPicture();
    update();
}

void ImageControl::setBorderStyle(int style)
{
    if (style != vbBSNone && style != vbFixedSingle)
        return;
    m_borderStyle = style;
    // The border changes the fitted size only without Stretch; with Stretch the control keeps its
    // size and the picture gets the room inside the border.
    if (!m_stretch)
        fitToPicture();
    update();
}

void ImageControl::fitToPicture()
{
    // Taking the picture away leaves the control at its last size.
    if (m_picture.isNull())
        return;
    // One pixel on each side, so a picture 100 wide makes the control 102 wide.
    const int border = m_borderStyle == vbFixedSingle ? 2 : 0;
    resize(m_picture.width() + border, m_picture.height() + border);
}

void ImageControl::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    const int border = m_borderStyle == vbFixedSingle ? 1 : 0;
    const QRect inside = rect().adjusted(border, border, -border, -border);
    if (!m_picture.isNull()) {
        if (m_stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(inside, m_picture);
        } else {
            painter.drawImage(inside.topLeft(), m_picture);
        }
    }
    // Drawn last, as an unstretched picture larger than the control would otherwise cover the
    // right and bottom lines.
    if (border) {
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel outline reaches one pixel past the rectangle's width and height. In a
        // control 10 wide the reduced rectangle puts the right line on pixel 9, the last one
        // visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    m_click.press(event->button());
    const QPointF p = event->position();
    // The position counts from the control's own corner and takes only the container's factor, not
    // its origin: at 15 units per pixel, pixel 10 is 150.
    runHandler([&] {
        Q_EMIT MouseDown(mouseButton(event->button()), shiftState(event->modifiers()),
                         p.x() * containerUnitsX(*this), p.y() * containerUnitsY(*this));
    });
}

void ImageControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    runHandler([&] {
        Q_EMIT MouseMove(mouseButtons(event->buttons()), shiftState(event->modifiers()),
                         p.x() * containerUnitsX(*this), p.y() * containerUnitsY(*this));
    });
}

void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF p = event->position();
    runHandler([&] {
        Q_EMIT MouseUp(mouseButton(event->button()), shiftState(event->modifiers()),
                       p.x() * containerUnitsX(*this), p.y() * containerUnitsY(*this));
    });
    if (m_click.release(event->button(), rect().contains(event->position().toPoint())))
        runHandler([this] { Q_EMIT Click(); });
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_click.doubleClick(event->button()))
        runHandler([this] { Q_EMIT DblClick(); });
}

} // namespace forms

namespace rt {

Error SavePicture(const QImage &picture, const QString &windowsPath)
{
    if (picture.isNull())
        return {rt::errInvalidPicture};
    const platform::ResolvedPath resolved = platform::resolvePath(windowsPath);
    // Tested before resolved.error, so an empty path and one without a host path give path not
    // found whatever that error says.
    if (windowsPath.trimmed().isEmpty() || resolved.hostPath.isEmpty())
        return {errPathNotFound};
    if (resolved.error != win::ERROR_SUCCESS)
        return {errorFromWin(resolved.error)};

    // The bitmap is built in memory first, so a failed encoding returns before the old file is
    // touched.
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "bmp");
        // The conversion drops any alpha channel. If it fails it gives a null image, which the
        // writer refuses, so that case ends in the same error.
        if (!writer.write(picture.convertToFormat(QImage::Format_RGB32)))
            return {errOutOfMemory};
    }
    using platform::textfile::FileError;
    FileError why = FileError::None;
    if (platform::textfile::writeAtomically(resolved.hostPath, bytes, &why))
        return {};
    // Several causes share one runtime error, and a cause without a case of its own becomes a
    // device error.
    switch (why) {
    case FileError::FileNotFound:
    case FileError::PathNotFound:
        return {errPathNotFound};
    case FileError::AccessDenied:
        return {errPermissionDenied};
    case FileError::ReadOnly:
    case FileError::NotAFile:
        return {errPathFileAccess};
    case FileError::DiskFull:
        return {errDiskFull};
    default:
        return {errDeviceIoError};
    }
}

} // namespace rt
