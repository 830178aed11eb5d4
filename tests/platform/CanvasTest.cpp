#include "platform/Canvas.h"

#include <QFont>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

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
        {{0, 0, 5, 5}, {10, 10, 15, 15}, {10, 10}},  // plain
        {{4, 0, -1, 5}, {10, 10, 15, 15}, {14, 10}}, // left-right mirror on the destination
        {{0, 4, 5, -1}, {10, 10, 15, 15}, {10, 14}}, // top-bottom mirror
        {{4, 4, -1, -1}, {14, 14, 9, 9}, {10, 10}},  // both sides reversed: no mirror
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
    for (auto [mode, expected] :
         {std::pair{CopyMode::And, qRgb(0x30, 0x0C, 0x11)}, std::pair{CopyMode::Or, qRgb(0xF3, 0x3F, 0x77)}}) {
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

namespace {
// Each pixel as a ratio x ratio block: what a picture at that device pixel ratio must look like when
// every logical pixel keeps its 1x meaning.
QImage Enlarged(const QImage& logical, int ratio)
{
    QImage out(logical.size() * ratio, QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) out.setPixel(x, y, logical.pixel(x / ratio, y / ratio));
    out.setDevicePixelRatio(ratio);
    return out;
}

// The first device pixel where two pictures differ, or (-1, -1).
QPoint FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return {-2, -2};
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return {x, y};
    return {-1, -1};
}
} // namespace

// Every block operation on a picture of ratio 2 or 3 gives the 1x result with each logical pixel
// covering ratio x ratio device pixels: copies (mirrored, AND, OR, from a sheet of the same ratio or
// stretched from a 1x one), inversion, fills, pixels, rectangles and straight lines with their last
// pixel left out. The canvas sits at an origin with a clip, as a control's does.
TEST(CanvasAtFinerRatios, EveryBlockOperationMeansWhatItMeansAt1x)
{
    const QImage positions = PositionPicture(24, 24);
    struct Row {
        const char* what;
        bool sourceAt1x; // the source stays at 1x whatever the target's ratio
        std::function<void(Canvas&, const Canvas& source)> draw;
    } rows[] = {
        {"plain copy", false,
         [](Canvas& c, const Canvas& s) {
             c.CopyRect({1, 1, 6, 5}, s, {10, 3, 15, 7});
         }},
        {"mirrored left to right", false,
         [](Canvas& c, const Canvas& s) {
             c.CopyRect({6, 1, 1, 5}, s, {10, 3, 15, 7});
         }},
        {"half turn", false,
         [](Canvas& c, const Canvas& s) {
             c.CopyRect({8, 7, 1, 1}, s, {2, 2, 9, 8});
         }},
        {"source reaching outside", false,
         [](Canvas& c, const Canvas& s) {
             c.CopyRect({0, 0, 8, 4}, s, {20, 2, 28, 6});
         }},
        {"AND", false,
         [](Canvas& c, const Canvas& s) {
             c.Mode = CopyMode::And;
             c.CopyRect({0, 0, 9, 9}, s, {3, 3, 12, 12});
         }},
        {"OR", false,
         [](Canvas& c, const Canvas& s) {
             c.Mode = CopyMode::Or;
             c.CopyRect({0, 0, 9, 9}, s, {3, 3, 12, 12});
         }},
        {"stretched from 1x", true,
         [](Canvas& c, const Canvas& s) {
             c.CopyRect({2, 2, 5, 8}, s, {0, 0, 3, 3});
         }},
        {"inversion past the clip", false,
         [](Canvas& c, const Canvas&) {
             c.InvertRect({-2, 3, 30, 6});
         }},
        {"fill", false,
         [](Canvas& c, const Canvas&) {
             c.BrushColor = QColor(9, 99, 199);
             c.FillRect({2, 1, 7, 9});
         }},
        {"pixels", false,
         [](Canvas& c, const Canvas&) {
             c.SetPixel(0, 0, Qt::red);
             c.SetPixel(11, 9, Qt::blue);
             c.SetPixel(c.Pixel(0, 0) == qRgb(255, 0, 0) ? 5 : 6, 5, Qt::green);
         }},
        {"rectangle with pen and brush", false,
         [](Canvas& c, const Canvas&) {
             c.BrushColor = Qt::yellow;
             c.Rectangle(1, 2, 9, 8);
         }},
        {"rectangle without pen", false,
         [](Canvas& c, const Canvas&) {
             c.Pen = PenStyle::Clear;
             c.BrushColor = Qt::cyan;
             c.Rectangle(1, 2, 9, 8);
         }},
        {"straight lines", false,
         [](Canvas& c, const Canvas&) {
             c.PenColor = Qt::darkRed;
             c.MoveTo(1, 1);
             c.LineTo(10, 1);
             c.LineTo(10, 8);
             c.MoveTo(3, 8);
             c.LineTo(3, 3);
         }},
    };
    for (const Row& row : rows) {
        QImage reference = NewPicture(20, 16);
        Canvas source1(const_cast<QImage*>(&positions));
        {
            Canvas c(&reference, {3, 2}, QRect(0, 0, 12, 10));
            row.draw(c, source1);
        }
        for (int ratio : {2, 3}) {
            SCOPED_TRACE(testing::Message() << row.what << " at " << ratio);
            QImage fine = NewPicture(20, 16, ratio);
            ASSERT_EQ(fine.size(), QSize(20, 16) * ratio);
            QImage sheet = Enlarged(positions, ratio);
            Canvas sourceN(row.sourceAt1x ? const_cast<QImage*>(&positions) : &sheet);
            Canvas c(&fine, {3, 2}, QRect(0, 0, 12, 10));
            EXPECT_EQ(c.Width(), 12);
            EXPECT_EQ(c.Ratio(), ratio);
            row.draw(c, sourceN);
            EXPECT_EQ(FirstDifference(fine, Enlarged(reference, ratio)), QPoint(-1, -1));
        }
    }
}

// Shapes and text are drawn at device resolution, finer than 1x enlarged, but within the same logical
// pixels: the card frame's corners stay unpainted and its edges lie on the outermost logical pixels;
// a diagonal line still stops short of its end point.
// Each device row copies its own run of the picture, nothing outside it, and nothing outside the clip.
TEST(CanvasAtFinerRatios, RunsCopyOnlyTheirPixels)
{
    const std::vector<Canvas::Run> runs = {{1, 2}, {0, 3}, {2, 1}, {0, 0}}; // the third row is empty
    QImage piece = PositionPicture(4, 4);
    piece.setDevicePixelRatio(2);
    QImage target = NewPicture(6, 6, 2);
    Canvas canvas(&target, {}, QRect(0, 0, 6, 6));
    canvas.CopyRuns(1, 1, piece, runs);
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            const int sx = x - 2, sy = y - 2;
            const bool inRun = sy >= 0 && sy < int(runs.size()) && sx >= runs[std::size_t(sy)].First &&
                               sx <= runs[std::size_t(sy)].Last;
            EXPECT_EQ(target.pixel(x, y), inRun ? piece.pixel(sx, sy) : qRgb(255, 255, 255)) << x << "," << y;
        }

    QImage clipped = NewPicture(6, 6, 2);
    Canvas(&clipped, {}, QRect(2, 0, 4, 6)).CopyRuns(1, 1, piece, runs);
    EXPECT_EQ(clipped.pixel(3, 3), qRgb(255, 255, 255)) << "left of the clip";
    EXPECT_EQ(clipped.pixel(4, 3), piece.pixel(2, 1));

    QImage other = NewPicture(6, 6, 1);
    Canvas(&other).CopyRuns(1, 1, piece, runs);
    EXPECT_EQ(other, NewPicture(6, 6, 1)) << "a picture of another ratio copies nothing";
}

TEST(CanvasAtFinerRatios, ShapesKeepTheirLogicalExtent)
{
    QImage image = NewPicture(84, 108, 2);
    image.fill(qRgb(1, 2, 3));
    Canvas canvas(&image);
    canvas.RoundRect(0, 0, 84, 108, 10, 10);
    for (QPoint corner : {QPoint(0, 0), QPoint(167, 0), QPoint(0, 215), QPoint(167, 215)})
        EXPECT_EQ(image.pixel(corner), qRgb(1, 2, 3)) << corner.x() << "," << corner.y();
    for (int y : {0, 1}) EXPECT_EQ(image.pixel(84, y), qRgb(0, 0, 0)) << "top edge, device row " << y;
    EXPECT_EQ(image.pixel(84, 2), qRgb(255, 255, 255));
    for (int x : {166, 167}) EXPECT_EQ(image.pixel(x, 108), qRgb(0, 0, 0)) << "right edge, device column " << x;
    EXPECT_EQ(image.pixel(165, 108), qRgb(255, 255, 255));

    QImage lines = NewPicture(10, 10, 2);
    Canvas pen(&lines);
    pen.MoveTo(1, 1);
    pen.LineTo(7, 5);
    EXPECT_EQ(lines.pixel(2, 2), qRgb(0, 0, 0)) << "first pixel drawn";
    for (QPoint p : {QPoint(14, 10), QPoint(15, 11), QPoint(14, 11), QPoint(15, 10)})
        EXPECT_EQ(lines.pixel(p), qRgb(255, 255, 255)) << "the end point's logical pixel is left out";
}

// Text is rendered with the picture's ratio: at 2x its ink has detail a 1x rendering enlarged cannot
// have, in the same logical box.
TEST(CanvasAtFinerRatios, TextIsRenderedAtDeviceResolution)
{
    QFont font;
    font.setPixelSize(12);
    auto write = [&](int ratio) {
        QImage image = NewPicture(40, 16, ratio);
        Canvas canvas(&image);
        canvas.Font = font;
        canvas.TextOut(1, 1, "Ag");
        return image;
    };
    const QImage once = write(1), twice = write(2);
    EXPECT_NE(FirstDifference(twice, Enlarged(once, 2)), QPoint(-1, -1));
}
