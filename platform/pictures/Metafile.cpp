/*
 * Sizes and draws metafiles by handing the bytes to the EMF or the WMF helpers. Sizing and drawing
 * both test for EMF first and try WMF only after it, so a file is measured and played as the same
 * kind.
 */
#include "Metafile.h"

#include "MetafilePlayer.h"

#include <new>

namespace platform::metafile {

using namespace detail;

bool isWmf(const QByteArray &bytes)
{
    WmfLayout layout;
    return wmfLayout(bytes, layout);
}

bool isEmf(const QByteArray &bytes)
{
    Reader r{bytes};
    // The signature fills bytes 40 to 43, so 44 bytes must be there before either read.
    return r.fits(0, 44) && r.u32(0) == 1 && r.u32(40) == emfSignature;
}

QSize naturalSize(const QByteArray &bytes)
{
    if (isEmf(bytes)) {
        EmfFrame frame;
        return emfFrame(bytes, frame) ? frame.size : QSize();
    }
    WmfLayout layout;
    if (!wmfLayout(bytes, layout))
        return {};
    // With 96 pixels an inch, a box 2880 units wide at 1440 units an inch gives 192 to fitSize.
    if (layout.placeable)
        return fitSize(layout.box.width() * pixelsPerInch / layout.unitsPerInch,
                       layout.box.height() * pixelsPerInch / layout.unitsPerInch);
    QPointF org;
    QSizeF ext(defaultSide, defaultSide);
    wmfWindow(bytes, layout, org, ext);
    return fitSize(ext.width(), ext.height());
}

QImage render(const QByteArray &bytes, QSize bound, const std::atomic<bool> *stop,
              const std::function<void()> &progress)
{
    try {
        PlayBounds bounds;
        bounds.progress = progress;
        if (isEmf(bytes))
            return renderEmf(bytes, whiteCanvas, bounds, bound, stop);
        if (isWmf(bytes))
            return renderWmf(bytes, whiteCanvas, bounds, bound, stop);
    } catch (const std::bad_alloc &) {
        // Running out of memory gives the same null image as bytes of neither kind.
        return {};
    }
    return {};
}

} // namespace platform::metafile
