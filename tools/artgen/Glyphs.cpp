#include "Glyphs.h"
#include "Raster.h"
#include "Suits.h"

#include <QPainterPath>
#include <QStringList>
#include <array>
#include <cstring>

namespace artgen {
namespace {

// At 1x the glyphs are drawn pixel by pixel: at 10 and 9 pixels of height no outline stays crisp. At
// the finer ratios the same letters are drawn from strokes: each glyph has a centre line in the
// logical pixels of its 1x pattern (a pixel (c, r) covers c..c+1, r..r+1) that the pen follows. The
// big glyphs have heavy stems and light bars, so their pen is a nib two pixels wide and one high; the
// mini glyphs are one pixel all round. The drawing is clipped to the pattern's box, so strokes that
// run past it end square on the box's edge.
struct Glyph {
    std::array<const char*, 10> pixels;
    const char* strokes;
};

// Ten rows each, ranks 1..13.
const Glyph kBig[13] = {
    {{"...###...", "...###...", "..##.##..", "..##.##..", ".##...##.", ".##...##.", ".#######.", "##.....##",
      "##.....##", "##.....##"},
     "M 0.2 10.5 L 4.6 -0.5 M 8.8 10.5 L 4.4 -0.5 M 2.6 6.5 L 6.4 6.5"},
    {{".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....", "##.....", "#######"},
     "M 1 2 C 1 0 6 0 6 2 L 6 3.5 L 1 8.5 L 1 9.5 L 7 9.5"},
    {{".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##", "##...##", ".#####."},
     "M 1 2 C 1 0 6 0 6 2 L 6 3 C 6 4 5.5 4.5 4.5 4.5 L 2 4.5 M 4.5 4.5 C 5.5 4.5 6 5 6 6 L 6 8 C 6 10 1 10 1 8"},
    {{"....###.", "...####.", "..##.##.", ".##..##.", "##...##.", "########", "########", ".....##.", ".....##.",
      ".....##."},
     "M 6 -0.5 L 6 10.5 M 6 -0.5 L 0.5 5 M 0 5.5 L 8 5.5 M 0 6.5 L 8 6.5"},
    {{"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", ".....##", "##...##", ".#####."},
     "M 7 0.5 L 1 0.5 L 1 3.5 L 4.5 3.5 C 5.5 3.5 6 4 6 5 L 6 8 C 6 10 1 10 1 8"},
    {{"..####.", ".##....", "##.....", "##.....", "######.", "##...##", "##...##", "##...##", "##...##", ".#####."},
     "M 6 0.5 L 3.5 0.5 C 2 0.5 1 1.5 1 3 L 1 8 C 1 10 6 10 6 8 L 6 6 C 6 5 5.5 4.5 4.5 4.5 L 1 4.5"},
    {{"#######", "#######", ".....##", "....##.", "....##.", "...##..", "...##..", "..##...", "..##...", "..##..."},
     "M 0 0.5 L 7 0.5 M 0 1.5 L 7 1.5 M 6 1.5 L 3 7.5 L 3 10.5"},
    {{".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##", "##...##", ".#####."},
     "R 1 0.5 5 4 1.5 R 1 4.5 5 5 1.5"},
    {{".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##", "....##.", ".####.."},
     "M 6 5.5 L 2.5 5.5 C 1.5 5.5 1 5 1 4 L 1 2 C 1 0 6 0 6 2 L 6 7 C 6 8.5 5 9.5 3.5 9.5 L 1 9.5"},
    {{".##..####.", "###.##..##", ".##.##..##", ".##.##..##", ".##.##..##", ".##.##..##", ".##.##..##", ".##.##..##",
      ".##.##..##", ".##..####."},
     "M 2 -0.5 L 2 10.5 M 0 1.5 L 2 1.5 R 5 0.5 4 9 1.5"},
    {{"...####", ".....##", ".....##", ".....##", ".....##", ".....##", ".....##", "##...##", "##...##", ".#####."},
     "M 3 0.5 L 6 0.5 L 6 8 C 6 10 1 10 1 8 L 1 7"},
    {{"..####..", ".##..##.", "##....##", "##....##", "##....##", "##....##", "##..#.##", ".##..##.", "..#####.",
      "......##"},
     "E 4 4.5 3 4 M 4.2 5.8 L 7.8 10.5"},
    {{"##....##", "##...##.", "##..##..", "##.##...", "####....", "####....", "##.##...", "##..##..", "##...##.",
      "##....##"},
     "M 1 -0.5 L 1 10.5 M 8 -0.5 L 2.5 5 L 8 10.5"},
};

// Nine rows each, ranks 1..13 (the 9 is never read: the mini 9 turns the 6).
const Glyph kMini[13] = {
    {{"..#..", ".#.#.", ".#.#.", ".#.#.", "#...#", "#####", "#...#", "#...#", "#...#"},
     "M 0.5 9.5 L 0.5 4.8 L 1.5 3 L 1.5 2 L 2.5 0.4 L 3.5 2 L 3.5 3 L 4.5 4.8 L 4.5 9.5 M 0 5.5 L 5 5.5"},
    {{".###.", "#...#", "....#", "....#", "...#.", "..#..", ".#...", "#....", "#####"},
     "M 0.5 1.5 C 0.5 0.17 4.5 0.17 4.5 1.5 L 4.5 3.5 L 0.5 7.5 L 0.5 8.5 L 5 8.5"},
    {{".###.", "#...#", "....#", "....#", "..##.", "....#", "....#", "#...#", ".###."},
     "M 0.5 1.5 C 0.5 0.17 4.5 0.17 4.5 1.5 L 4.5 3.2 C 4.5 4 4 4.5 3.3 4.5 L 2 4.5 M 3.3 4.5 C 4 4.5 4.5 5 4.5 "
     "5.8 L 4.5 7.5 C 4.5 8.83 0.5 8.83 0.5 7.5"},
    {{"...#.", "..##.", ".#.#.", "#..#.", "#..#.", "#####", "...#.", "...#.", "...#."},
     "M 3.5 -0.5 L 3.5 9.5 M 3.5 0.5 L 0.5 3.5 L 0.5 5.5 L 5 5.5"},
    {{"#####", "#....", "#....", "####.", "....#", "....#", "....#", "#...#", ".###."},
     "M 5 0.5 L 0.5 0.5 L 0.5 3.5 L 3.3 3.5 C 4.1 3.5 4.5 4 4.5 4.8 L 4.5 7.5 C 4.5 8.83 0.5 8.83 0.5 7.5"},
    {{"..##.", ".#...", "#....", "#....", "####.", "#...#", "#...#", "#...#", ".###."},
     "M 4 0.5 L 2.5 0.5 C 1.3 0.5 0.5 1.5 0.5 2.8 L 0.5 7.5 C 0.5 8.83 4.5 8.83 4.5 7.5 L 4.5 5.8 C 4.5 5 4 4.5 3.3 "
     "4.5 L 0.5 4.5"},
    {{"#####", "....#", "...#.", "...#.", "..#..", "..#..", ".#...", ".#...", ".#..."},
     "M 0 0.5 L 4.5 0.5 L 4.5 1.5 L 1.5 7.5 L 1.5 9.5"},
    {{".###.", "#...#", "#...#", "#...#", ".###.", "#...#", "#...#", "#...#", ".###."},
     "R 0.5 0.5 4 4 1.2 R 0.5 4.5 4 4 1.2"},
    {{".###.", "#...#", "#...#", "#...#", ".####", "....#", "....#", "...#.", ".##.."},
     "M 4.5 4.5 L 1.7 4.5 C 0.9 4.5 0.5 4 0.5 3.2 L 0.5 1.5 C 0.5 0.17 4.5 0.17 4.5 1.5 L 4.5 6.2 C 4.5 7.5 3.7 8.5 "
     "2.5 8.5 L 1 8.5"},
    {{".#..##.", "##.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#.#..#", ".#..##."},
     "M 1.5 -0.5 L 1.5 9.5 M 0 1.5 L 1.5 1.5 R 3.5 0.5 3 8 1.2"},
    {{"..###", "....#", "....#", "....#", "....#", "....#", "#...#", "#...#", ".###."},
     "M 2 0.5 L 4.5 0.5 L 4.5 7.5 C 4.5 8.83 0.5 8.83 0.5 7.5 L 0.5 6"},
    {{".###.", "#...#", "#...#", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},
     "R 0.5 0.5 4 8 1.5 M 2.5 6.5 L 4.5 8.5"},
    {{"#...#", "#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#", "#...#"},
     "M 0.5 -0.5 L 0.5 9.5 M 4.5 0 L 4.5 1.5 L 1 4.5 L 4.5 7.5 L 4.5 9"},
};

int Rows(const Glyph& g)
{
    int n = 0;
    while (n < int(g.pixels.size()) && g.pixels[n] != nullptr) ++n;
    return n;
}

// The centre lines: "M x y" moves, "L x y" draws a line, "C x1 y1 x2 y2 x y" a cubic curve, "R x y w h r"
// a rounded rectangle and "E cx cy rx ry" an ellipse.
QPainterPath Strokes(const char* text)
{
    const QStringList t = QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts);
    QPainterPath path;
    auto n = [&t](int i) { return t[i].toDouble(); };
    for (int i = 0; i < t.size();) {
        const QChar op = t[i][0];
        if (op == 'M') {
            path.moveTo(n(i + 1), n(i + 2));
            i += 3;
        } else if (op == 'L') {
            path.lineTo(n(i + 1), n(i + 2));
            i += 3;
        } else if (op == 'C') {
            path.cubicTo(n(i + 1), n(i + 2), n(i + 3), n(i + 4), n(i + 5), n(i + 6));
            i += 7;
        } else if (op == 'R') {
            path.addRoundedRect(QRectF(n(i + 1), n(i + 2), n(i + 3), n(i + 4)), n(i + 5), n(i + 5));
            i += 6;
        } else {
            path.addEllipse(QPointF(n(i + 1), n(i + 2)), n(i + 3), n(i + 4));
            i += 5;
        }
    }
    return path;
}

QImage Cell(const Glyph& g, int cellW, int cellH, const QColor& colour, int ratio, double nibWidth)
{
    const int w = int(std::strlen(g.pixels[0])), left = (cellW - w) / 2, top = 1;
    if (ratio == 1) {
        QImage cell = Blank(cellW, cellH, 1, ink::kWhite);
        Stamp(cell, left, top, g.pixels.data(), Rows(g), colour);
        return cell;
    }
    HiRes hi(cellW, cellH, ink::kWhite, ratio);
    QPainter& p = hi.P();
    p.translate(left, top);
    p.setClipRect(QRectF(0, 0, w, Rows(g)));
    // The nib is a pen of width 1 in a space squeezed across by the nib's width.
    p.scale(nibWidth, 1);
    p.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(QTransform::fromScale(1 / nibWidth, 1).map(Strokes(g.strokes)));
    return hi.Reduce();
}

} // namespace

QImage BigGlyphCell(int rank, const QColor& colour, int ratio)
{
    return Cell(kBig[rank - 1], 11, 12, colour, ratio, 2);
}

QImage MiniGlyphCell(int rank, const QColor& colour, int ratio)
{
    return Cell(kMini[rank - 1], 7, 11, colour, ratio, 1);
}

} // namespace artgen
