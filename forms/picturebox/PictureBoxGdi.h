#pragma once

// Colours, device contexts and the GDI calls that the programs make on picture boxes.
//
// Colours are the Windows RGB values the programs store and compare: red in the low byte, then
// green, then blue (0x00BBGGRR). A value with the top bit set names a system colour
// (0x8000000C is the application-workspace colour), as in the runtime.
//
// A device context stands for what a Windows HDC gave the programs: the drawing surface of a
// picture box (its persistent image, or what it shows on screen when its drawing is not
// persistent), a memory context holding a bitmap, or a copy of the screen. The GDI calls take
// and give it in place of the handle. A context whose picture box is gone is no context: the
// calls then fail with ERROR_INVALID_HANDLE, as they do on a released handle.

#include "WinTypes.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <functional>
#include <memory>

namespace win {

using COLORREF = DWORD;
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// Raster operations of BitBlt, StretchBlt and PaintPicture: the high word's low byte is the
// truth table over pattern, source and destination, and every one of the 256 is carried out.
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD SRCPAINT = 0x00EE0086;
inline constexpr DWORD SRCAND = 0x008800C6;
inline constexpr DWORD SRCINVERT = 0x00660046;
inline constexpr DWORD SRCERASE = 0x00440328;
inline constexpr DWORD NOTSRCCOPY = 0x00330008;
inline constexpr DWORD NOTSRCERASE = 0x001100A6;
inline constexpr DWORD MERGECOPY = 0x00C000CA;
inline constexpr DWORD MERGEPAINT = 0x00BB0226;
inline constexpr DWORD PATCOPY = 0x00F00021;
inline constexpr DWORD PATPAINT = 0x00FB0A09;
inline constexpr DWORD PATINVERT = 0x005A0049;
inline constexpr DWORD DSTINVERT = 0x00550009;
inline constexpr DWORD BLACKNESS = 0x00000042;
inline constexpr DWORD WHITENESS = 0x00FF0062;

} // namespace win

namespace forms {

// The runtime's colour constants.
inline constexpr long vbBlack = 0x000000;
inline constexpr long vbRed = 0x0000FF;
inline constexpr long vbGreen = 0x00FF00;
inline constexpr long vbYellow = 0x00FFFF;
inline constexpr long vbBlue = 0xFF0000;
inline constexpr long vbMagenta = 0xFF00FF;
inline constexpr long vbCyan = 0xFFFF00;
inline constexpr long vbWhite = 0xFFFFFF;

// System colours, as the runtime numbers them.
inline constexpr long vbScrollBars = 0x80000000;
inline constexpr long vbDesktop = 0x80000001;
inline constexpr long vbActiveTitleBar = 0x80000002;
inline constexpr long vbInactiveTitleBar = 0x80000003;
inline constexpr long vbMenuBar = 0x80000004;
inline constexpr long vbWindowBackground = 0x80000005;
inline constexpr long vbWindowFrame = 0x80000006;
inline constexpr long vbMenuText = 0x80000007;
inline constexpr long vbWindowText = 0x80000008;
inline constexpr long vbTitleBarText = 0x80000009;
inline constexpr long vbActiveBorder = 0x8000000A;
inline constexpr long vbInactiveBorder = 0x8000000B;
inline constexpr long vbApplicationWorkspace = 0x8000000C;
inline constexpr long vbHighlight = 0x8000000D;
inline constexpr long vbHighlightText = 0x8000000E;
inline constexpr long vbButtonFace = 0x8000000F;
inline constexpr long vbButtonShadow = 0x80000010;
inline constexpr long vbGrayText = 0x80000011;
inline constexpr long vbButtonText = 0x80000012;
inline constexpr long vbInactiveCaptionText = 0x80000013;
inline constexpr long vb3DHighlight = 0x80000014;
inline constexpr long vb3DDKShadow = 0x80000015;
inline constexpr long vb3DLight = 0x80000016;
inline constexpr long vbInfoText = 0x80000017;
inline constexpr long vbInfoBackground = 0x80000018;

// The runtime's RGB function. A part above 255 counts as 255, as the runtime takes it; a
// negative part, which the runtime refuses, counts as 0.
constexpr long RGB(int red, int green, int blue)
{
    auto part = [](int value) { return long(value < 0 ? 0 : value > 255 ? 255 : value); };
    return (part(blue) << 16) | (part(green) << 8) | part(red);
}

// A Windows colour value as a Qt colour. System colours come from the application's palette
// (the application workspace is its dark shade, as Qt's own workspace area paints it). Only
// the low 32 bits count, so a value that went through a signed 32-bit variable reads the same.
QColor qColor(long rgb);

// A Qt colour as a Windows colour value (the alpha channel is dropped).
long rgbValue(const QColor &color);

namespace detail {

// A drawing surface: an RGB image of which the top-left `size` is in use; drawing and reading
// stay inside that part (and inside the image, which may be smaller when a picture too large
// for memory could not be made).
//
// A plain surface shows nothing but its canvas's back colour and picture, and holds no image:
// the canvas paints those directly, and `fill` makes the image when the surface is first drawn
// on or read (ready()), so a box that only shows a picture costs no window-sized image.
struct Surface
{
    QImage image;
    QSize size;
    // The brush of the pattern raster operations (its colour as a Qt RGB value).
    QRgb brush = 0xFF000000;
    // Told which pixels changed, so the picture box repaints them.
    std::function<void(const QRect &)> changed;
    bool plain = false;
    std::function<void(Surface &)> fill;

    QRect bounds() const { return {QPoint(0, 0), plain ? size : size.boundedTo(image.size())}; }
    void notify(const QRect &pixels) const;
    // The surface with its image made, ready to be drawn on or read.
    Surface &ready()
    {
        if (plain && fill)
            fill(*this);
        return *this;
    }
};

// Copies the source rectangle of `source` onto the destination rectangle of `dest`, stretching
// it when the sizes differ (nearest pixel, no smoothing: the default stretch mode of a device
// context) and mirroring it where one width or height is negative and the other is not.
// Pixels that fall outside either picture are left as they are. A source with an alpha channel
// is blended over the destination by the plain copy. The pattern is the destination's brush.
// Only the top-left `sourceSize` of the source is read.
void stretchBlt(Surface &dest, int x, int y, int width, int height, const QImage &source,
                QSize sourceSize, int xSrc, int ySrc, int widthSrc, int heightSrc, win::DWORD rop);

// Does the raster operation read the source?
bool usesSource(win::DWORD rop);

} // namespace detail

class DeviceContext
{
public:
    DeviceContext() = default;

    // A memory device context holding a copy of the picture, as CreateCompatibleDC with a
    // bitmap selected into it: the source of a copy into a picture box.
    static DeviceContext memory(const QImage &picture);

    bool isNull() const { return surface() == nullptr; }
    // What the context holds (the part in use), as a picture.
    QImage image() const;
    QSize size() const;

    detail::Surface *surface() const;

private:
    friend class Canvas;
    explicit DeviceContext(std::weak_ptr<detail::Surface> surface) : m_surface(std::move(surface))
    {}

    std::weak_ptr<detail::Surface> m_surface;
    std::shared_ptr<detail::Surface> m_owned;
};

} // namespace forms

namespace win {

// Copies a rectangle from one context to another (pixels of the contexts). Rectangles may lie
// partly or wholly outside either picture: the parts outside change nothing. The source may be
// a null context for the operations that do not read it (BLACKNESS, DSTINVERT, PATCOPY ...).
// FALSE with ERROR_INVALID_HANDLE for a null destination, or a null source where one is read.
BOOL BitBlt(const forms::DeviceContext &dest, int x, int y, int width, int height,
            const forms::DeviceContext &source, int xSrc, int ySrc, DWORD rop);

// The same with stretching: negative sizes mirror, as Windows does.
BOOL StretchBlt(const forms::DeviceContext &dest, int x, int y, int width, int height,
                const forms::DeviceContext &source, int xSrc, int ySrc, int widthSrc, int heightSrc,
                DWORD rop);

// The colour of a pixel; CLR_INVALID outside the picture or for a null context.
COLORREF GetPixel(const forms::DeviceContext &dc, int x, int y);

// Sets a pixel; SetPixel gives the colour set, or (COLORREF)-1 when the pixel is outside the
// picture or the context is null; SetPixelV gives TRUE or FALSE.
COLORREF SetPixel(const forms::DeviceContext &dc, int x, int y, COLORREF color);
BOOL SetPixelV(const forms::DeviceContext &dc, int x, int y, COLORREF color);

// The desktop window, and the device context of a window: for the desktop (or 0) a copy of the
// whole primary screen taken now, for a picture box its drawing surface. A null context when
// the window is unknown or the screen cannot be read.
HWND GetDesktopWindow();
forms::DeviceContext GetDC(HWND window);
// 1 for a context that GetDC gave, 0 for a null one.
int ReleaseDC(HWND window, const forms::DeviceContext &dc);

} // namespace win
