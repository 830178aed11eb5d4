#include "platform/Canvas.h"

#include <gtest/gtest.h>

namespace {
// A picture whose every pixel tells its own position, so a copy shows where each pixel came from.
QImage PositionPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(x, y, 7));
    return image;
}

QPoint Origin(QRgb pixel) { return {qRed(pixel), qGreen(pixel)}; }
} // namespace

TEST(CanvasCopy, NegativeExtentsFollowTheWindowsRule)
{
    QImage sheet = PositionPicture(200, 250);
    Canvas from(&sheet);
    QImage card = NewPicture(62, 82);
    Canvas to(&card);

    // The mini 9: the reversed source (138, 220, 131, 209) is exactly the 6 cell (132, 210)-(139, 221),
    // turned a half turn onto the upright destination (2, 5, 9, 16).
    to.CopyRect({2, 5, 9, 16}, from, {138, 220, 131, 209});
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(Origin(card.pixel(2 + x, 5 + y)), QPoint(138 - x, 220 - y));
    EXPECT_EQ(card.pixel(1, 5), qRgb(255, 255, 255));
    EXPECT_EQ(card.pixel(9, 5), qRgb(255, 255, 255));
}

TEST(CanvasCopy, MirrorsOnlyWhereTheSignsDiffer)
{
    QImage sheet = PositionPicture(40, 40);
    Canvas from(&sheet);
    struct Row {
        Rect dest, src;
        QPoint firstSource; // where the pixel at the destination's top-left covered corner comes from
    } rows[] = {
        {{0, 0, 5, 5}, {10, 10, 15, 15}, {10, 10}},    // plain
        {{4, 0, -1, 5}, {10, 10, 15, 15}, {14, 10}},   // left-right mirror on the destination
        {{0, 4, 5, -1}, {10, 10, 15, 15}, {10, 14}},   // top-bottom mirror
        {{4, 4, -1, -1}, {14, 14, 9, 9}, {10, 10}},    // both sides reversed: no mirror
    };
    for (const Row& row : rows) {
        QImage out = NewPicture(10, 10);
        Canvas to(&out);
        to.CopyRect(row.dest, from, row.src);
        EXPECT_EQ(Origin(out.pixel(0, 0)), row.firstSource) << row.dest.Left << "," << row.dest.Top;
    }
}

TEST(CanvasCopy, SourceOutsideItsPictureCopiesNothing)
{
    QImage sheet = PositionPicture(10, 10);
    Canvas from(&sheet);
    QImage out = NewPicture(10, 10);
    Canvas to(&out);
    to.CopyRect({0, 0, 6, 1}, from, {7, 0, 13, 1});
    EXPECT_EQ(Origin(out.pixel(2, 0)), QPoint(9, 0));
    EXPECT_EQ(out.pixel(3, 0), qRgb(255, 255, 255));
}

TEST(CanvasCopy, AndOrModesAreBitwise)
{
    QImage a(1, 1, QImage::Format_RGB32), b(1, 1, QImage::Format_RGB32);
    a.setPixel(0, 0, qRgb(0xF0, 0x0F, 0x55));
    Canvas from(&a);
    for (auto [mode, expected] : {std::pair{CopyMode::And, qRgb(0x30, 0x0C, 0x11)}, std::pair{CopyMode::Or, qRgb(0xF3, 0x3F, 0x77)}}) {
        b.setPixel(0, 0, qRgb(0x33, 0x3C, 0x33));
        Canvas to(&b);
        to.Mode = mode;
        to.CopyRect({0, 0, 1, 1}, from, {0, 0, 1, 1});
        EXPECT_EQ(b.pixel(0, 0), expected);
    }
}

TEST(CanvasDraw, InversionIsExactAndRespectsTheOrigin)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    Canvas canvas(&image, {5, 5}, QRect(0, 0, 10, 10));
    canvas.InvertRect({0, 0, 20, 20}); // clipped to the 10 x 10 surface at (5, 5)
    EXPECT_EQ(image.pixel(5, 5), qRgb(245, 55, 225));
    EXPECT_EQ(image.pixel(14, 14), qRgb(245, 55, 225));
    EXPECT_EQ(image.pixel(15, 15), qRgb(10, 200, 30));
    EXPECT_EQ(image.pixel(4, 4), qRgb(10, 200, 30));
}

TEST(CanvasDraw, RectangleCoversRightAndBottomExclusive)
{
    QImage image = NewPicture(10, 10);
    Canvas canvas(&image);
    canvas.BrushColor = Qt::red;
    canvas.Rectangle(2, 2, 6, 6);
    EXPECT_EQ(image.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(6, 6), qRgb(255, 255, 255));
}

TEST(CanvasDraw, RoundRectLeavesTheCornersUnpainted)
{
    QImage image(84, 108, QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    Canvas canvas(&image);
    canvas.RoundRect(0, 0, 84, 108, 10, 10);
    EXPECT_EQ(image.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(83, 107), qRgb(1, 2, 3));
    EXPECT_EQ(image.pixel(42, 54), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(42, 0), qRgb(0, 0, 0));
}
