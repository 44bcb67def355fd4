#pragma once

// Tiny picture files of every type the layer reads, made in memory for the picture tests.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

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

inline QByteArray encode(const QImage &image, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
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
inline QByteArray wmfRecords(bool withWindow)
{
    QByteArray r;
    auto record = [&](int function, std::initializer_list<int> params) {
        put32(r, quint32(3 + params.size()));
        put16(r, function);
        for (int p : params)
            put16(r, p);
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
// units are the picture's pixels.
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
    put16(b, 2);
    put16(b, 0);
    for (quint32 v : {0u, 0u, 0u, 960u, 960u, 254u, 254u})
        put32(b, v);
    return b + records;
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

} // namespace samples
