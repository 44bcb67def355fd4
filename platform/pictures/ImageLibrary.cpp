/*
 * Decodes picture files, keeps the last one loaded as the current image and writes that image out
 * as JPEG. NViewLibLoad runs the file's bytes through decode(), stores the result in the shared
 * State and puts a copy in the handle table. The size and save calls use the current image, but
 * bitmapImage and deleteBitmap go by handle, so deleting a bitmap leaves the current image in
 * place. loadScaled leaves the State alone.
 */
#include "ImageLibrary.h"

#include "Drives.h"
#include "Handles.h"
#include "PcxReader.h"
#include "PictureLoader.h"
#include "TextFile.h"
#include "TgaReader.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>

#include <set>

namespace {

class BitmapObject : public platform::handles::Object
{
public:
    explicit BitmapObject(QImage image) : picture(std::move(image)) {}
    QImage picture;
};

struct State
{
    QImage current;
    // Handles given out by NViewLibLoad and not yet deleted; a handle missing here is turned away
    // before the handle table is asked.
    std::set<win::HBITMAP> bitmaps;
};

State &state()
{
    static State s;
    return s;
}

// Only ever shrinks: with a bound of 200 x 200, a 4000 x 3000 picture becomes 200 x 150 and a 100
// x 80 one is returned as it is. An empty or invalid bound means no limit.
QImage scaledTo(const QImage &image, QSize bound)
{
    if (image.isNull() || !bound.isValid() || bound.isEmpty() ||
        (image.width() <= bound.width() && image.height() <= bound.height()))
        return image;
    return image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

namespace platform::imagelibrary {

QImage decode(const QByteArray &bytes)
{
    try {
        if (pcx::looksLikePcx(bytes))
            return pcx::read(bytes);
        if (pictures::sniff(bytes) != pictures::Kind::Unknown)
            return pictures::decode(bytes);
        // TGA comes last because nothing tests for it beforehand: it receives whatever the other
        // two did not recognise.
        return tga::read(bytes);
    } catch (const std::bad_alloc &) {
        return {};
    }
}

QImage loadScaled(const QString &fileName, QSize bound)
{
    try {
        QByteArray bytes;
        if (pictures::readFile(fileName, bytes) != rt::errNone)
            return {};
        // Bytes that look like PCX go through decode() even if sniff names a kind, so both loading
        // paths read them as PCX.
        if (pictures::sniff(bytes) != pictures::Kind::Unknown && !pcx::looksLikePcx(bytes))
            return pictures::decodeScaled(bytes, bound);
        return scaledTo(decode(bytes), bound);
    } catch (const std::bad_alloc &) {
        return {};
    }
}

QImage bitmapImage(win::HBITMAP bitmap)
{
    if (!state().bitmaps.count(bitmap))
        return {};
    const auto *object = handles::findAs<BitmapObject>(bitmap);
    return object ? object->picture : QImage();
}

bool deleteBitmap(win::HBITMAP bitmap)
{
    // A second delete of the same handle finds nothing to erase and stops here.
    if (!state().bitmaps.erase(bitmap))
        return false;
    return handles::remove(bitmap);
}

QImage currentImage()
{
    return state().current;
}

void reset()
{
    // The set is the list of what to free, so this loop must run before the State is replaced.
    for (win::HBITMAP bitmap : state().bitmaps)
        handles::remove(bitmap);
    state() = State();
}

} // namespace platform::imagelibrary

namespace nviewlib {

win::HBITMAP NViewLibLoad(const QString &fileName, qint16 flag)
{
    Q_UNUSED(flag)
    using namespace platform;
    State &s = state();
    s.current = QImage();
    try {
        QByteArray bytes;
        if (pictures::readFile(fileName, bytes) != rt::errNone)
            return 0;
        s.current = imagelibrary::decode(bytes);
        if (s.current.isNull())
            return 0;
        const win::HBITMAP bitmap = handles::add(std::make_unique<BitmapObject>(s.current));
        s.bitmaps.insert(bitmap);
        return bitmap;
    } catch (const std::bad_alloc &) {
        // The library answers a picture too large to hold as it answers any unreadable one.
        s.current = QImage();
        return 0;
    }
}

win::LONG GetWidth()
{
    return state().current.width();
}

win::LONG GetHeight()
{
    return state().current.height();
}

qint16 NViewLibSaveAsJPG(win::LONG quality, const QString &fileName)
{
    using namespace platform;
    const QImage &image = state().current;
    if (quality < 0 || quality > 100 || image.isNull())
        return 0;
    const QString host = toHost(fileName);
    if (host.isEmpty())
        return 0;
    // The JPEG is built in memory first, so a failed encoding returns before the target file is
    // touched.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, QByteArrayLiteral("jpeg"));
    writer.setQuality(int(quality));
    // JPEG has no alpha: a picture with transparency is saved over white, as it shows.
    QImage opaque = image;
    if (image.hasAlphaChannel()) {
        opaque = QImage(image.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter(&opaque).drawImage(0, 0, image);
    }
    if (!writer.write(opaque))
        return 0;
    return textfile::writeAtomically(host, bytes) ? 1 : 0;
}

} // namespace nviewlib
