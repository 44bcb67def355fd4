#include "PictureBoxGdi.h"

#include "PictureBoxCanvas.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cstring>
#include <vector>

namespace forms {

namespace {

QColor systemColor(int index)
{
    const QPalette palette = QGuiApplication::palette();
    switch (index) {
    case 0: // scroll bars
        return palette.color(QPalette::Midlight);
    case 1: // desktop: the Windows 98 default
        return QColor(0, 128, 128);
    case 2:  // active title bar
    case 13: // highlight
        return palette.color(QPalette::Highlight);
    case 3: // inactive title bar
        return palette.color(QPalette::Mid);
    case 4:  // menu bar
    case 10: // active border
    case 11: // inactive border
    case 15: // button face
        return palette.color(QPalette::Button);
    case 5: // window background
        return palette.color(QPalette::Base);
    case 6:  // window frame
    case 21: // 3D dark shadow
        return palette.color(QPalette::Shadow);
    case 7: // menu text
        return palette.color(QPalette::WindowText);
    case 8: // window text
        return palette.color(QPalette::Text);
    case 9:  // title bar text
    case 14: // highlight text
        return palette.color(QPalette::HighlightedText);
    case 12: // application workspace
    case 16: // button shadow
        return palette.color(QPalette::Dark);
    case 17: // grey text
        return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: // button text
        return palette.color(QPalette::ButtonText);
    case 19: // inactive caption text
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case 20: // 3D highlight
        return palette.color(QPalette::Light);
    case 22: // 3D light
        return palette.color(QPalette::Midlight);
    case 23: // tool tip text
        return palette.color(QPalette::ToolTipText);
    case 24: // tool tip background
        return palette.color(QPalette::ToolTipBase);
    default:
        return QColor(0, 0, 0);
    }
}

constexpr quint32 rgbMask = 0x00FFFFFF;

// A Windows colour value as the RGB bits of an image pixel, and back.
quint32 pixelFromColorRef(win::COLORREF color)
{
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

win::COLORREF colorRefFromPixel(QRgb pixel)
{
    return win::COLORREF(qRed(pixel)) | (win::COLORREF(qGreen(pixel)) << 8) |
           (win::COLORREF(qBlue(pixel)) << 16);
}

// The ternary raster operation: bit n of the code is the result for the pattern, source and
// destination bits p, s and d with n = 4p + 2s + d. Worked on all 24 colour bits at once.
quint32 rop3(quint8 code, quint32 p, quint32 s, quint32 d)
{
    quint32 r = 0;
    if (code & 0x01)
        r |= ~p & ~s & ~d;
    if (code & 0x02)
        r |= ~p & ~s & d;
    if (code & 0x04)
        r |= ~p & s & ~d;
    if (code & 0x08)
        r |= ~p & s & d;
    if (code & 0x10)
        r |= p & ~s & ~d;
    if (code & 0x20)
        r |= p & ~s & d;
    if (code & 0x40)
        r |= p & s & ~d;
    if (code & 0x80)
        r |= p & s & d;
    return r & rgbMask;
}

constexpr quint8 srcCopyCode = 0xCC;

quint32 blend(QRgb source, quint32 dest)
{
    const int a = qAlpha(source);
    if (a == 255)
        return source & rgbMask;
    if (a == 0)
        return dest & rgbMask;
    auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
    return quint32(mix(qRed(source), qRed(dest)) << 16) |
           quint32(mix(qGreen(source), qGreen(dest)) << 8) |
           quint32(mix(qBlue(source), qBlue(dest)));
}

// Where destination offset i of a span of `destLength` pixels samples a source span of
// `sourceLength` pixels: the source pixel under the centre of the destination pixel.
int sampleOffset(qint64 i, qint64 destLength, qint64 sourceLength, bool mirror)
{
    const qint64 offset = ((2 * i + 1) * sourceLength) / (2 * destLength);
    return int(mirror ? sourceLength - 1 - offset : offset);
}

QImage asSurfaceImage(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32)
        return picture;
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                             : QImage::Format_RGB32);
}

} // namespace

QColor qColor(long rgb)
{
    const quint32 value = quint32(quint64(rgb) & 0xFFFFFFFFu);
    if (value & 0x80000000u)
        return systemColor(int(value & 0xFF));
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

long rgbValue(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return RGB(rgb.red(), rgb.green(), rgb.blue());
}

namespace detail {

void Surface::notify(const QRect &pixels) const
{
    const QRect area = pixels.intersected(bounds());
    if (changed && !area.isEmpty())
        changed(area);
}

bool usesSource(win::DWORD rop)
{
    const quint8 code = quint8((rop >> 16) & 0xFF);
    // The source does not count when the result is the same for s = 0 and s = 1.
    return ((code >> 2) & 0x33) != (code & 0x33);
}

void stretchBlt(Surface &dest, int x, int y, int width, int height, const QImage &sourceImage,
                QSize sourceSize, int xSrc, int ySrc, int widthSrc, int heightSrc, win::DWORD rop)
{
    if (width == 0 || height == 0)
        return;
    const bool readsSource = usesSource(rop);
    if (readsSource && (widthSrc == 0 || heightSrc == 0 || sourceImage.isNull()))
        return;
    if (!readsSource) {
        widthSrc = width;
        heightSrc = height;
    }
    const quint8 code = quint8((rop >> 16) & 0xFF);

    // Spans with a negative length run from x + length up to x (not included).
    const qint64 destLeft = width < 0 ? qint64(x) + width : x;
    const qint64 destTop = height < 0 ? qint64(y) + height : y;
    const qint64 destWidth = width < 0 ? -qint64(width) : width;
    const qint64 destHeight = height < 0 ? -qint64(height) : height;
    const qint64 srcLeft = widthSrc < 0 ? qint64(xSrc) + widthSrc : xSrc;
    const qint64 srcTop = heightSrc < 0 ? qint64(ySrc) + heightSrc : ySrc;
    const qint64 srcWidth = widthSrc < 0 ? -qint64(widthSrc) : widthSrc;
    const qint64 srcHeight = heightSrc < 0 ? -qint64(heightSrc) : heightSrc;
    const bool mirrorX = (width < 0) != (widthSrc < 0);
    const bool mirrorY = (height < 0) != (heightSrc < 0);

    const QRect bounds = dest.bounds();
    const qint64 left = std::max<qint64>(destLeft, bounds.left());
    const qint64 top = std::max<qint64>(destTop, bounds.top());
    const qint64 right = std::min<qint64>(destLeft + destWidth, qint64(bounds.right()) + 1);
    const qint64 bottom = std::min<qint64>(destTop + destHeight, qint64(bounds.bottom()) + 1);
    if (left >= right || top >= bottom)
        return;

    // Holding the source by value keeps it whole when it is the destination's own image: the
    // first write below then detaches the destination from it.
    const QImage source = readsSource ? asSurfaceImage(sourceImage) : QImage();
    const QSize readable = readsSource ? sourceSize.boundedTo(source.size()) : QSize();
    const bool alpha = readsSource && source.hasAlphaChannel() && code == srcCopyCode;
    const quint32 pattern = dest.brush & rgbMask;

    std::vector<int> columns(size_t(right - left));
    for (qint64 dx = left; dx < right; ++dx) {
        const int sx =
            int(srcLeft + sampleOffset(dx - destLeft, destWidth, srcWidth, mirrorX && readsSource));
        columns[size_t(dx - left)] = (!readsSource || (sx >= 0 && sx < readable.width())) ? sx : -1;
    }

    const bool straightCopy = code == srcCopyCode && !alpha && !mirrorX && destWidth == srcWidth;
    for (qint64 dy = top; dy < bottom; ++dy) {
        const qint64 sy =
            srcTop + sampleOffset(dy - destTop, destHeight, srcHeight, mirrorY && readsSource);
        if (readsSource && (sy < 0 || sy >= readable.height()))
            continue;
        auto *line = reinterpret_cast<QRgb *>(dest.image.scanLine(int(dy)));
        const QRgb *sourceLine =
            readsSource ? reinterpret_cast<const QRgb *>(source.constScanLine(int(sy))) : nullptr;
        if (straightCopy) {
            // One run of whole pixels: the columns inside the source are consecutive.
            const auto first =
                std::find_if(columns.begin(), columns.end(), [](int sx) { return sx >= 0; });
            if (first == columns.end())
                continue;
            const auto last = std::find_if(first, columns.end(), [](int sx) { return sx < 0; });
            const qint64 dx = left + (first - columns.begin());
            const int count = int(last - first);
            for (int i = 0; i < count; ++i)
                line[dx + i] = 0xFF000000u | (sourceLine[*first + i] & rgbMask);
            continue;
        }
        for (qint64 dx = left; dx < right; ++dx) {
            const int sx = columns[size_t(dx - left)];
            if (readsSource && sx < 0)
                continue;
            const quint32 d = line[dx] & rgbMask;
            quint32 result;
            if (alpha)
                result = blend(sourceLine[sx], d);
            else
                result = rop3(code, pattern, readsSource ? sourceLine[sx] & rgbMask : 0, d);
            line[dx] = 0xFF000000u | result;
        }
    }
    dest.notify(QRect(QPoint(int(left), int(top)), QPoint(int(right - 1), int(bottom - 1))));
}

} // namespace detail

DeviceContext DeviceContext::memory(const QImage &picture)
{
    DeviceContext dc;
    dc.m_owned = std::make_shared<detail::Surface>();
    dc.m_owned->image = asSurfaceImage(picture);
    dc.m_owned->size = picture.size();
    dc.m_surface = dc.m_owned;
    return dc;
}

detail::Surface *DeviceContext::surface() const
{
    if (m_owned)
        return m_owned.get();
    detail::Surface *surface = m_surface.lock().get();
    return surface ? &surface->ready() : nullptr;
}

QImage DeviceContext::image() const
{
    const detail::Surface *s = surface();
    if (!s || s->size.isEmpty())
        return QImage();
    if (s->size == s->image.size())
        return s->image;
    return s->image.copy(s->bounds());
}

QSize DeviceContext::size() const
{
    const detail::Surface *s = surface();
    return s ? s->size : QSize();
}

} // namespace forms

namespace win {

namespace {

constexpr HWND desktopWindow = 0x00010010;

} // namespace

BOOL BitBlt(const forms::DeviceContext &dest, int x, int y, int width, int height,
            const forms::DeviceContext &source, int xSrc, int ySrc, DWORD rop)
{
    return StretchBlt(dest, x, y, width, height, source, xSrc, ySrc, width, height, rop);
}

BOOL StretchBlt(const forms::DeviceContext &dest, int x, int y, int width, int height,
                const forms::DeviceContext &source, int xSrc, int ySrc, int widthSrc, int heightSrc,
                DWORD rop)
{
    forms::detail::Surface *target = dest.surface();
    const forms::detail::Surface *from = source.surface();
    if (!target || (forms::detail::usesSource(rop) && !from)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE_;
    }
    // The source surface is read through its own copy of the image handle, so a copy within
    // one picture reads the pixels as they were before it.
    const QImage sourceImage = from ? from->image : QImage();
    const QSize sourceSize = from ? from->size : QSize();
    forms::detail::stretchBlt(*target, x, y, width, height, sourceImage, sourceSize, xSrc, ySrc,
                              widthSrc, heightSrc, rop);
    return TRUE_;
}

COLORREF GetPixel(const forms::DeviceContext &dc, int x, int y)
{
    const forms::detail::Surface *s = dc.surface();
    if (!s || !s->bounds().contains(x, y))
        return CLR_INVALID;
    return forms::colorRefFromPixel(s->image.pixel(x, y));
}

COLORREF SetPixel(const forms::DeviceContext &dc, int x, int y, COLORREF color)
{
    forms::detail::Surface *s = dc.surface();
    if (!s || !s->bounds().contains(x, y))
        return COLORREF(-1);
    s->image.setPixel(x, y, 0xFF000000u | forms::pixelFromColorRef(color));
    s->notify(QRect(x, y, 1, 1));
    return color & 0x00FFFFFF;
}

BOOL SetPixelV(const forms::DeviceContext &dc, int x, int y, COLORREF color)
{
    return SetPixel(dc, x, y, color) == COLORREF(-1) ? FALSE_ : TRUE_;
}

HWND GetDesktopWindow()
{
    return desktopWindow;
}

forms::DeviceContext GetDC(HWND window)
{
    if (window == 0 || window == desktopWindow) {
        QScreen *screen = QGuiApplication::primaryScreen();
        if (!screen)
            return {};
        QImage shot = screen->grabWindow(0).toImage();
        if (shot.isNull()) {
            // A screen that cannot be read back (no display server) reads as black.
            shot = QImage(screen->geometry().size(), QImage::Format_RGB32);
            shot.fill(Qt::black);
        }
        return forms::DeviceContext::memory(shot);
    }
    if (forms::Canvas *canvas = forms::Canvas::fromHandle(window))
        return canvas->hDC();
    SetLastError(ERROR_INVALID_HANDLE);
    return {};
}

int ReleaseDC(HWND /*window*/, const forms::DeviceContext &dc)
{
    return dc.isNull() ? 0 : 1;
}

} // namespace win
