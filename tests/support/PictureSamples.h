#pragma once

// Tiny picture files of every type the layer reads, made in memory for the picture tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace samples {

inline void put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

inline void put32(QByteArray &b, quint32 v)
{
    put16(b, int(v & 0xFFFF));
    put16(b, int(v >> 16));
}

// A bitmap file with a BITMAPINFOHEADER, its palette and its pixel data as given.
inline QByteArray bitmapFile(int width, int height, int bitCount, int compression,
                             const QList<QRgb> &palette, const QByteArray &pixels)
{
    QByteArray b("BM");
    const quint32 offset = 14 + 40 + 4 * quint32(palette.size());
    samples::put32(b, offset + quint32(pixels.size()));
    samples::put32(b, 0);
    samples::put32(b, offset);
    for (quint32 v : {40u, quint32(width), quint32(height)})
        samples::put32(b, v);
    samples::put16(b, 1);
    samples::put16(b, bitCount);
    for (quint32 v : {quint32(compression), quint32(pixels.size()), 2835u, 2835u,
                      quint32(palette.size()), quint32(palette.size())})
        samples::put32(b, v);
    for (const QRgb colour : palette)
        samples::put32(b, colour & 0x00FFFFFF);
    return b + pixels;
}

// A picture with four coloured quarters: red top left, green top right, blue bottom left,
// white bottom right, so that orientation mistakes show.
inline QImage quarters(int width = 8, int height = 6)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool right = x >= width / 2;
            const bool bottom = y >= height / 2;
            image.setPixel(x, y,
                           !bottom ? (right ? qRgb(0, 255, 0) : qRgb(255, 0, 0))
                                   : (right ? qRgb(255, 255, 255) : qRgb(0, 0, 255)));
        }
    return image;
}

// The image in the format, at the quality given; a JPEG `progressive`ly, scan after scan.
inline QByteArray encode(const QImage &image, const char *format, int quality = -1,
                         bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

// An RLE8 bitmap, 4 by 2: bottom row red, top row two green then two blue.
inline QByteArray rle8Bitmap()
{
    QByteArray palette;
    for (QRgb c : {qRgb(0, 0, 0), qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}) {
        palette.append(char(qBlue(c)));
        palette.append(char(qGreen(c)));
        palette.append(char(qRed(c)));
        palette.append('\0');
    }
    const QByteArray pixels("\x04\x01\x00\x00\x02\x02\x02\x03\x00\x01", 10);
    QByteArray b("BM");
    const quint32 offset = 14 + 40 + quint32(palette.size());
    put32(b, offset + quint32(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, 4);
    put32(b, 2);
    put16(b, 1);
    put16(b, 8);
    put32(b, 1);
    put32(b, quint32(pixels.size()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 4);
    put32(b, 4);
    return b + palette + pixels;
}

// A GIF of 4 by 2 pixels in four colours (red, green, blue, white), row by row
// 0 1 2 3 / 3 2 1 0. Its codes stay three bits wide: a clear code every two pixels.
inline QByteArray gif()
{
    QByteArray b("GIF89a");
    put16(b, 4);
    put16(b, 2);
    b.append(char(0x81)); // global colour table of 4 entries
    b.append('\0');
    b.append('\0');
    b.append(QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\xFF", 12));
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, 4);
    put16(b, 2);
    b.append('\0');
    b.append(char(2)); // minimum code size
    QList<int> codes;
    const int pixels[] = {0, 1, 2, 3, 3, 2, 1, 0};
    for (int i = 0; i < 8; ++i) {
        if (i % 2 == 0)
            codes.append(4);
        codes.append(pixels[i]);
    }
    codes.append(5);
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    for (int code : codes) {
        acc |= quint32(code) << bits;
        bits += 3;
        while (bits >= 8) {
            data.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0)
        data.append(char(acc & 0xFF));
    b.append(char(data.size()));
    b.append(data);
    b.append('\0');
    b.append(';');
    return b;
}

// Records of a WMF drawing a red rectangle without outline from (150,150) to (750,750) in
// units of 1/1440 inch.
// A WMF record: its size in words, its function and its parameters.
template <class Params> void wmfRecordOf(QByteArray &records, int function, const Params &params)
{
    put32(records, quint32(3 + params.size()));
    put16(records, function);
    for (int p : params)
        put16(records, p);
}

inline void wmfRecord(QByteArray &records, int function, std::initializer_list<int> params)
{
    wmfRecordOf(records, function, params);
}

// The same with parameters counted out at run time (the points of a polygon).
inline void wmfRecord(QByteArray &records, int function, const QList<int> &params)
{
    wmfRecordOf(records, function, params);
}

// A WMF without the placeable header around the given records, ended by the end record; its
// object table has room for `objects` objects.
inline QByteArray wmfFile(QByteArray records, int objects = 4)
{
    wmfRecord(records, 0x0000, {});
    QByteArray b;
    put16(b, 1);
    put16(b, 9);
    put16(b, 0x0300);
    put32(b, quint32((18 + records.size()) / 2));
    put16(b, objects);
    put32(b, 8);
    put16(b, 0);
    return b + records;
}

inline QByteArray wmfRecords(bool withWindow)
{
    QByteArray r;
    auto record = [&r](int function, std::initializer_list<int> params) {
        wmfRecord(r, function, params);
    };
    if (withWindow) {
        record(0x020B, {0, 0});
        record(0x020C, {64, 64});
    }
    record(0x02FC, {0, 0x00FF, 0x0000, 0});
    record(0x012D, {0});
    record(0x02FA, {5, 0, 0, 0, 0});
    record(0x012D, {1});
    if (withWindow)
        record(0x041B, {32, 32, 8, 8});
    else
        record(0x041B, {750, 750, 150, 150});
    record(0x0000, {});
    return r;
}

inline QByteArray wmf(bool placeable, bool withEnd = true)
{
    QByteArray records = wmfRecords(!placeable);
    if (!withEnd)
        records.chop(6);
    QByteArray b;
    if (placeable) {
        put32(b, 0x9AC6CDD7);
        for (int v : {0, 0, 0, 1440, 1440, 1440})
            put16(b, v);
        put32(b, 0);
        quint16 sum = 0;
        for (int i = 0; i < 10; ++i)
            sum ^= quint16(quint8(b[2 * i]) | (quint8(b[2 * i + 1]) << 8));
        put16(b, sum);
    }
    put16(b, 1);
    put16(b, 9);
    put16(b, 0x0300);
    put32(b, quint32((18 + records.size()) / 2));
    put16(b, 2);
    put32(b, 8);
    put16(b, 0);
    return b + records;
}

// A WMF drawing of a page `page` pixels large, without a pen: the top left quarter red, an
// ellipse filling the bottom right quarter blue, a green square in the bottom left quarter and
// white elsewhere. pageProbes() gives a point inside each, as fractions of the page, and its
// colour.
inline QByteArray pageWmf(QSize page)
{
    const int w = page.width(), h = page.height();
    QByteArray r;
    auto record = [&r](int function, std::initializer_list<int> params) {
        wmfRecord(r, function, params);
    };
    record(0x020B, {0, 0});
    record(0x020C, {h, w});
    record(0x02FA, {5, 0, 0, 0, 0});        // object 0: no pen
    record(0x02FC, {0, 0x00FF, 0x0000, 0}); // 1: red
    record(0x02FC, {0, 0x0000, 0x00FF, 0}); // 2: blue
    record(0x02FC, {0, 0xFF00, 0x0000, 0}); // 3: green
    record(0x012D, {0});
    record(0x012D, {1});
    record(0x041B, {h / 2, w / 2, 0, 0});
    record(0x012D, {2});
    record(0x0418, {h, w, h / 2, w / 2});
    record(0x012D, {3});
    record(0x041B, {h * 7 / 8, w * 3 / 8, h * 5 / 8, w / 8});
    return wmfFile(r);
}

struct PageProbe
{
    QPointF at; // as fractions of the page
    QRgb colour;
};

inline QList<PageProbe> pageProbes()
{
    return {{{0.25, 0.25}, qRgb(255, 0, 0)},
            {{0.75, 0.75}, qRgb(0, 0, 255)},
            {{0.25, 0.75}, qRgb(0, 255, 0)},
            {{0.75, 0.25}, qRgb(255, 255, 255)}};
}

// An EMF record: its type, its size and its parameters, then any bytes that follow them.
inline void emfRecord(QByteArray &records, quint32 type, std::initializer_list<quint32> params,
                      const QByteArray &tail = {})
{
    put32(records, type);
    put32(records, quint32(8 + 4 * params.size() + tail.size()));
    for (quint32 p : params)
        put32(records, p);
    records.append(tail);
}

// An EMF one inch square at 96 pixels an inch around the given records, so that its device
// units are the picture's pixels. Its object table holds the metafile itself and two objects
// (at 1 and 2), as many as the samples create.
inline QByteArray emfAround(const QByteArray &records)
{
    QByteArray b;
    put32(b, 1);
    put32(b, 88);
    for (quint32 v : {0u, 0u, 95u, 95u, 0u, 0u, 2540u, 2540u})
        put32(b, v);
    put32(b, 0x464D4520);
    put32(b, 0x10000);
    put32(b, quint32(88 + records.size()));
    put32(b, 6);
    put16(b, 3);
    put16(b, 0);
    for (quint32 v : {0u, 0u, 0u, 960u, 960u, 254u, 254u})
        put32(b, v);
    return b + records;
}

// An EMF of `size` pixels at 96 pixels an inch around the records, so that its device units are
// the picture's pixels, ended as EMF ends. Its object table has room for three objects.
inline QByteArray emfPage(QByteArray records, QSize size)
{
    emfRecord(records, 14, {0, 16, 20});
    QByteArray b;
    put32(b, 1);
    put32(b, 88);
    const quint32 w = quint32(std::lround(size.width() / 96.0 * 2540));
    const quint32 h = quint32(std::lround(size.height() / 96.0 * 2540));
    for (quint32 v : {0u, 0u, quint32(size.width() - 1), quint32(size.height() - 1), 0u, 0u, w, h})
        put32(b, v);
    put32(b, 0x464D4520);
    put32(b, 0x10000);
    put32(b, quint32(88 + records.size()));
    put32(b, quint32(records.size() / 8));
    put16(b, 4);
    put16(b, 0);
    for (quint32 v : {0u, 0u, 0u, 960u, 960u, 254u, 254u})
        put32(b, v);
    return b + records;
}

// An EMF geometric pen of the style and width (PS_GEOMETRIC | style, flat ends), at `handle`.
inline void emfGeometricPen(QByteArray &r, quint32 handle, quint32 style, quint32 width,
                            quint32 colour)
{
    emfRecord(r, 95, {handle, 0, 0, 0, 0, 0x00010000 | 0x200 | style, width, 0, colour, 0});
}

// An ExtTextOutW of the text at (x, y).
inline void emfText(QByteArray &r, quint32 x, quint32 y, const QString &text)
{
    QByteArray tail(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    if (tail.size() % 4)
        tail.append(2, '\0');
    emfRecord(r, 84, {0, 0, 0, 0, 1, 0, 0, x, y, quint32(text.size()), 76, 0, 0, 0, 0, 0, 0}, tail);
}

// Thirty characters of thirty scripts, from Latin to Canadian syllabics.
inline QString thirtyScripts()
{
    QString text;
    for (const char32_t c : {U'a',  U'α', U'ж', U'א', U'ب', U'क', U'ก', U'한', U'か', U'カ',
                             U'中', U'ሀ', U'ᚠ', U'ა', U'Ա', U'অ', U'ਕ', U'ક',  U'ଓ',  U'த',
                             U'త',  U'ಕ', U'മ', U'ක', U'ລ', U'ཀ', U'က', U'ក',  U'ᠠ',  U'ᐁ'})
        text += QString::fromUcs4(&c, 1);
    return text;
}

// Runs of 255 pixels across each of `rows` rows of `width`, red and black by turns.
inline QByteArray realRuns(int width, int rows)
{
    QByteArray runs;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; x += 255) {
            runs.append(char(std::min(255, width - x)));
            runs.append(char((x / 255 + y) % 2));
        }
        runs.append(QByteArray("\x00\x00", 2));
    }
    runs.append(QByteArray("\x00\x01", 2));
    return runs;
}

// A StretchDIBits of an 8-bit bitmap of the size, coded in runs (`runs`: the runs of every
// row, ended by the end of the bitmap), palette black and red, over the destination.
inline void emfRleBitmap(QByteArray &r, QSize size, const QByteArray &runs, QRect to)
{
    QByteArray bitmap;
    for (quint32 v : {40u, quint32(size.width()), quint32(size.height())})
        put32(bitmap, v);
    put16(bitmap, 1);
    put16(bitmap, 8);
    for (quint32 v : {1u, quint32(runs.size()), 0u, 0u, 2u, 2u})
        put32(bitmap, v);
    put32(bitmap, 0x000000);
    put32(bitmap, 0xFF0000);
    QByteArray bits = runs;
    while (bits.size() % 4)
        bits.append('\0');
    emfRecord(r, 81,
              {quint32(to.left()), quint32(to.top()), quint32(to.right()), quint32(to.bottom()),
               quint32(to.left()), quint32(to.top()), 0, 0, quint32(size.width()),
               quint32(size.height()), 80, 48, 128, quint32(bits.size()), 0, 0x00CC0020,
               quint32(to.width()), quint32(to.height())},
              bitmap + bits);
}

// A BitBlt without a source bitmap over the rectangle: the brush copied there, as PatBlt does.
inline void emfPatBlt(QByteArray &r, QRect to)
{
    emfRecord(r, 76,
              {quint32(to.left()),
               quint32(to.top()),
               quint32(to.right()),
               quint32(to.bottom()),
               quint32(to.left()),
               quint32(to.top()),
               quint32(to.width()),
               quint32(to.height()),
               0x00F00021,
               0,
               0,
               0x3F800000,
               0,
               0,
               0x3F800000,
               0,
               0,
               0,
               0,
               0,
               0,
               0,
               0});
}

// An EMF path of a zigzag of `points` points across the first `width` pixels of a page `height`
// pixels high, every edge from the page's top to its bottom, shifted right by `shift`.
inline void emfZigzagPath(QByteArray &r, int width, int height, int points, int shift = 0)
{
    QByteArray tail;
    for (int i = 0; i < points; ++i)
        put32(tail,
              quint32(shift + i * (width - 8) / points) | (quint32(i % 2 ? height : 0) << 16));
    emfRecord(r, 59, {});
    emfRecord(r, 86, {0, 0, quint32(width), quint32(height), quint32(points)}, tail);
    emfRecord(r, 60, {});
}

// The records of the clip, then a red rectangle without outline over `drawn` (its brush the
// first object).
inline QByteArray redRectangleClipped(const QByteArray &clip, QRect drawn)
{
    QByteArray r;
    emfRecord(r, 39, {1, 0, 0x0000FF, 0});
    emfRecord(r, 37, {1});
    emfRecord(r, 37, {0x80000008});
    r += clip;
    emfRecord(r, 43,
              {quint32(drawn.left()), quint32(drawn.top()), quint32(drawn.right() + 1),
               quint32(drawn.bottom() + 1)});
    return r;
}

// Clip records of a thousand saved states, each holding a clip path of a zigzag of 120 points
// across `drawn` (on the largest page, a region of a hundred thousand rectangles each).
inline QByteArray keptClipRegions(QRect drawn)
{
    QByteArray r;
    for (int i = 0; i < 1000; ++i) {
        emfRecord(r, 33, {}); // SaveDC
        emfZigzagPath(r, drawn.width(), drawn.height(), 120, i % 7);
        emfRecord(r, 67, {5}); // SelectClipPath, the path alone
    }
    return r;
}

// An EMF of one inch square (96 pixels) with a red rectangle from 10 to 50 device pixels.
inline QByteArray emf(bool withEnd = true)
{
    QByteArray records;
    emfRecord(records, 39, {1, 0, 0x0000FF, 0});
    emfRecord(records, 37, {1});
    emfRecord(records, 37, {0x80000008});
    emfRecord(records, 43, {10, 10, 50, 50});
    if (withEnd)
        emfRecord(records, 14, {0, 16, 20});
    return emfAround(records);
}

// EMF records of `count` fonts, each of a face no machine has, created, selected and drawing
// one letter: each font of a size of its own (6 pixels, 7, 8 ...) when `sizes` is set, else
// all of one size.
inline QByteArray madeUpFaceRecords(int count, bool sizes)
{
    QByteArray records;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("Qzx%1 Face").arg(i, 5, 10, QLatin1Char('0'));
        QByteArray face(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
        face.append(QByteArray(64 - face.size(), '\0'));
        const quint32 height = quint32(-(sizes ? 6 + i : 16));
        emfRecord(records, 82, {1, height, 0, 0, 0, 400, 0, 0}, face);
        emfRecord(records, 37, {1});
        const quint32 x = quint32(i * 7 % 80), y = quint32(i * 11 % 80);
        emfRecord(records, 84, {0, 0, 0, 0, 1, 0, 0, x, y, 1, 76, 0, 0, 0, 0, 0, 0},
                  QByteArray("A\0\0\0", 4));
    }
    return records;
}

// The same as a whole EMF of one inch square.
inline QByteArray madeUpFacesEmf(int count, bool sizes)
{
    QByteArray records = madeUpFaceRecords(count, sizes);
    emfRecord(records, 14, {0, 16, 20});
    return emfAround(records);
}

// A WMF whose header declares the largest object table, 65,535 places, and whose records then
// create `creates` palettes and delete none.
inline QByteArray fullObjectTableWmf(int creates)
{
    QByteArray records;
    wmfRecord(records, 0x020C, {64, 64});
    for (int i = 0; i < creates; ++i)
        wmfRecord(records, 0x00F7, {});
    QByteArray b = wmfFile(records);
    b[10] = char(0xFF);
    b[11] = char(0xFF);
    return b;
}

// A GIF of one image, `width` by `height` pixels all of the second colour of a black and white
// table, coded as GIF encoders code LZW: every string seen grows the table by one, and the
// codes widen as it passes each power of two. Once it holds 4,096 strings, a clear code starts
// it again (`clearWhenFull`), or it stays as it is and the codes go on at 12 bits. A picture of
// one colour is the most any encoder can pack into a byte.
inline QByteArray plainGif(int width, int height, bool clearWhenFull)
{
    constexpr int minCodeSize = 2;
    constexpr int clear = 1 << minCodeSize;
    constexpr int end = clear + 1;
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    int codeSize = minCodeSize + 1;
    int next = end + 1;
    const auto put = [&](int code) {
        acc |= quint32(code) << bits;
        bits += codeSize;
        while (bits >= 8) {
            data.append(char(acc & 0xFF));
            acc >>= 8;
            bits -= 8;
        }
        if (next >= (1 << codeSize) && codeSize < 12)
            ++codeSize;
    };
    // The strings of one colour: the n-th holds n + 1 pixels and is code `next` when added.
    QList<int> runs; // runs[length - 1] is the code of the string of that many pixels
    const auto restart = [&] {
        codeSize = minCodeSize + 1;
        next = end + 1;
        runs = {1};
    };
    restart();
    put(clear);
    qint64 left = qint64(width) * height;
    while (left > 0) {
        // The longest string in the table that fits what is left.
        const int length = int(std::min<qint64>(runs.size(), left));
        put(runs[length - 1]);
        left -= length;
        if (left == 0)
            break;
        if (next < 4095) {
            if (length == runs.size())
                runs.append(next);
            ++next;
        } else if (clearWhenFull) {
            put(clear);
            restart();
        }
    }
    put(end);
    if (bits > 0)
        data.append(char(acc & 0xFF));

    QByteArray b("GIF89a");
    put16(b, width);
    put16(b, height);
    b.append(char(0x80)); // a global table of two colours
    b.append('\0');
    b.append('\0');
    b.append(QByteArray("\x00\x00\x00\xFF\xFF\xFF", 6));
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, width);
    put16(b, height);
    b.append('\0');
    b.append(char(minCodeSize));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append('\0');
    b.append(';');
    return b;
}

// A JPEG photo with an EXIF orientation tag of this value put in after its start of image mark.
inline QByteArray withOrientation(const QByteArray &photo, int orientation)
{
    QByteArray exif("Exif\0\0II*\0", 10);
    put32(exif, 8);      // the first directory
    put16(exif, 1);      // of one entry:
    put16(exif, 0x0112); // orientation,
    put16(exif, 3);      // a short,
    put32(exif, 1);      // one of them
    put32(exif, quint32(orientation));
    put32(exif, 0); // no next directory
    QByteArray segment("\xFF\xE1", 2);
    segment.append(char((exif.size() + 2) >> 8));
    segment.append(char((exif.size() + 2) & 0xFF));
    return photo.left(2) + segment + exif + photo.mid(2);
}

// The photo of four quarters, 32 by 16 as stored, with an EXIF orientation tag of this value.
inline QByteArray photoWithOrientation(int orientation)
{
    return withOrientation(encode(quarters(32, 16), "jpeg", 95), orientation);
}

} // namespace samples
