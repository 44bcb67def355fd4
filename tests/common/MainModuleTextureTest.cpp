#include "MainModuleTexture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

QList<int> rowStarts(const QList<QPoint> &places)
{
    QList<int> rows;
    for (const QPoint &place : places) {
        if (!rows.contains(place.y()))
            rows << place.y();
    }
    return rows;
}

QList<int> columnStarts(const QList<QPoint> &places)
{
    QList<int> columns;
    for (const QPoint &place : places) {
        if (place.y() == 0)
            columns << place.x();
    }
    return columns;
}

} // namespace

TEST(MainModuleTextureTest, RowsOverlapByOnePixelAndColumnsDoNot)
{
    const QList<QPoint> places = MainModule::texturePlaces(QSize(20, 20), QSize(50, 45));
    EXPECT_EQ(rowStarts(places), (QList<int>{0, 19, 38}));
    EXPECT_EQ(columnStarts(places), (QList<int>{0, 20, 40}));
    EXPECT_EQ(places.size(), 9);
}

TEST(MainModuleTextureTest, WindowOfAMultipleOfTheTextureGetsAnExtraColumnAtItsEdge)
{
    const QList<QPoint> places = MainModule::texturePlaces(QSize(20, 20), QSize(40, 19));
    EXPECT_EQ(columnStarts(places), (QList<int>{0, 20, 40}));
    EXPECT_EQ(rowStarts(places), (QList<int>{0, 19}));
}

TEST(MainModuleTextureTest, StepsBelowOnePixelStillEnd)
{
    EXPECT_EQ(rowStarts(MainModule::texturePlaces(QSize(5, 1), QSize(5, 3))),
              (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(MainModule::texturePlaces(QSize(0, 0), QSize(100, 100)).isEmpty());
}

TEST(MainModuleTextureTest, PaintCoversTheWindowWithTheTexture)
{
    QImage tile(4, 3, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.setPixelColor(0, 2, Qt::blue); // the last row, covered by the next row's first
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        QPainter painter(&target);
        MainModule::paintTexture(painter, QPixmap::fromImage(tile), target.size());
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x)
            EXPECT_NE(target.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
    }
    // Row 1 starts at y = 2 and paints over row 0's last line; the very last line keeps it.
    EXPECT_EQ(target.pixelColor(0, 2), QColor(Qt::red));
}
