/*
 * Draws the launcher icons, the return button and a bevelled stone block entirely in code. An icon
 * function opens an IconSurface of the size asked for, paints a backdrop, lays shapes over it from
 * back to front in grid units, and ends with Finish, which averages the samples down and adds the
 * rim. Finish must come last, because the painter is gone afterwards. GameIcon chooses the drawing
 * by tag. SandstoneBlock goes another way: it sets device pixels one by one on a picture from
 * Blank, which carries the ratio.
 */
#include "Pictures.h"
#include "Raster.h"
#include "Suits.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

// Launcher icons are opaque square tiles: a backdrop, a thin darker rim, and the game's emblem. Each is
// drawn on a grid of kGrid units whatever its size in pixels, so one drawing serves the launcher's
// 32 x 32 tiles, the desktop icons and denser screens alike.
constexpr double kGrid = 32;
const QColor kInk(30, 30, 36);
const QColor kFelt(24, 120, 64), kFeltLight(44, 150, 84);

// A surface `size` pixels square whose painter works in grid units.
class IconSurface {
public:
    // HiRes is opened at ratio 1 whatever the size, so a finished icon carries a device pixel
    // ratio of 1; a caller that wants another sets it on the result.
    explicit IconSurface(int size) : size_(size), hi_(size, size, Qt::white)
    {
        // This multiplies the scale HiRes has already set. At size 64 a grid unit is 2 pixels, and
        // with 8 samples per pixel it covers 16 samples each way.
        hi_.P().scale(size / kGrid, size / kGrid);
    }
    QPainter& P() { return hi_.P(); }
    // Ends the drawing and adds the rim, one pixel wide per 32 pixels of size.
    QImage Finish(const QColor& rim);

private:
    int size_;
    HiRes hi_;
};

// The rim is set on the reduced picture, not painted through P(), so its edge falls on whole
// pixels and keeps the exact colour instead of being averaged with the backdrop.
QImage IconSurface::Finish(const QColor& rim)
{
    QImage icon = hi_.Reduce();
    // lround takes halves away from zero: size 48 gives 1.5 and so a rim of 2, size 64 gives 2.
    // The floor of 1 keeps a rim on sizes below 16.
    const int width = std::max(1, int(std::lround(size_ / kGrid)));
    const QRgb c = rim.rgb();
    for (int d = 0; d < width; ++d)
        for (int i = 0; i < size_; ++i) {
            // Ring d is drawn as four lines, d pixels in from each side. They run the full length,
            // so the corners are set more than once, in the same colour.
            icon.setPixel(i, d, c);
            icon.setPixel(i, size_ - 1 - d, c);
            icon.setPixel(d, i, c);
            icon.setPixel(size_ - 1 - d, i, c);
        }
    return icon;
}

// Fills the whole grid, so none of the surface's white is left. It must be the first thing drawn,
// or it would cover the rest.
void Backdrop(QPainter& p, const QColor& top, const QColor& bottom)
{
    QLinearGradient g(0, 0, 0, kGrid);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, kGrid, kGrid), g);
}

// A small card: white with a dark edge and one pip, optionally face down.
void SmallCard(QPainter& p, const QRectF& r, int suit, bool faceDown = false, double outline = 0.6)
{
    // All proportions follow from the width or height of r, so the same code suits cards from 5.6
    // to 12 units wide. The outline is the exception: it is in grid units, and callers pass a
    // thinner one for smaller cards.
    QPainterPath card;
    card.addRoundedRect(r, r.width() * 0.14, r.width() * 0.14);
    p.setPen(QPen(kInk, outline));
    p.setBrush(faceDown ? QColor(40, 70, 160) : QColor(Qt::white));
    p.drawPath(card);
    if (faceDown) {
        p.setPen(QPen(QColor(120, 150, 220), 0.5));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(r.width() * 0.2, r.height() * 0.16, -r.width() * 0.2, -r.height() * 0.16));
        // A face-down card ends here with its inner frame; its suit is never looked at.
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(SuitInk(suit));
    // The pip is centred on the card and a little taller than wide: on a card 12 units wide it is
    // 6.72 by about 7.39.
    const double w = r.width() * 0.56, h = w * 1.1;
    p.drawPath(SuitPath(suit, QRectF(r.center().x() - w / 2, r.center().y() - h / 2, w, h)));
}

QImage Pyramid(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(120, 180, 240), QColor(210, 232, 250));
    // The sand starts at 24 while the pyramid's base lies at 26, so the pyramid stands in the sand
    // and not on the horizon.
    p.fillRect(QRectF(0, 24, kGrid, 8), QColor(226, 196, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 226, 90));
    p.drawEllipse(QPointF(25, 7), 3.2, 3.2);
    // foot lies on the base line between left and right. The edge from apex to foot is shared by
    // the lit and the shaded face, so the two meet without a gap.
    const QPointF apex(14, 5), left(2, 26), right(27, 26), foot(17.5, 26);
    QPainterPath lit, shade;
    lit.moveTo(apex);
    lit.lineTo(left);
    lit.lineTo(foot);
    lit.closeSubpath();
    shade.moveTo(apex);
    shade.lineTo(foot);
    shade.lineTo(right);
    shade.closeSubpath();
    p.setBrush(QColor(236, 200, 120));
    p.drawPath(lit);
    p.setBrush(QColor(186, 142, 72));
    p.drawPath(shade);
    // Courses of stone.
    p.setPen(QPen(QColor(150, 110, 52), 0.5));
    for (double y = 10; y < 26; y += 4) {
        // t is how far down from the apex the course lies, and the same t serves both slopes
        // because left and right are at one height. At y = 10 it is 5/21, so the line runs from
        // about x = 11.1 to 17.1.
        const double t = (y - apex.y()) / (left.y() - apex.y());
        p.drawLine(QPointF(apex.x() + (left.x() - apex.x()) * t, y), QPointF(apex.x() + (right.x() - apex.x()) * t, y));
    }
    // The outline goes on last to cover the ends of the course lines.
    p.setPen(QPen(QColor(110, 76, 30), 0.7));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF({apex, left, right}));
    return icon.Finish(QColor(60, 100, 150));
}

QImage Gap(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, kFeltLight, kFelt);
    const int suits[4] = {1, 0, 2, 3};
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            // The last column ends at 3 + 20.1 + 5.6 = 28.7 and the last row at 3.5 + 19.5 + 5.8 =
            // 28.8, so the layout stays clear of the rim.
            const QRectF r(3 + col * 6.7, 3.5 + row * 6.5, 5.6, 5.8);
            if ((row == 1 && col == 2) || (row == 3 && col == 0)) {
                p.setPen(QPen(QColor(170, 220, 180), 0.6, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(0.3, 0.3, -0.3, -0.3));
            } else {
                // Adding row and column shifts the suits by one place per row, so no suit meets
                // itself along a row or a column.
                SmallCard(p, r, suits[(row + col) % 4], false, 0.5);
            }
        }
    return icon.Finish(QColor(10, 70, 36));
}

QImage Couple(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(255, 226, 232), QColor(246, 186, 200));
    // Two cards leaning together, a heart between them.
    p.save();
    // The card's rectangle is centred on the origin, so the rotation turns it about its own
    // middle, which the translation puts at (10.5, 15.5). The save and restore keep the second
    // card from inheriting this placement.
    p.translate(10.5, 15.5);
    p.rotate(-14);
    SmallCard(p, QRectF(-6, -8.5, 12, 17), 0, false, 0.8);
    p.restore();
    p.save();
    p.translate(21.5, 15.5);
    p.rotate(14);
    SmallCard(p, QRectF(-6, -8.5, 12, 17), 1, false, 0.8);
    p.restore();
    p.setPen(QPen(QColor(150, 30, 60), 0.6));
    p.setBrush(QColor(240, 80, 120));
    // Drawn after the restore, in plain grid units, and last, so that it lies over the lower edges
    // of both cards.
    p.drawPath(SuitPath(1, QRectF(12.5, 23.5, 7, 6.5)));
    return icon.Finish(QColor(170, 80, 100));
}

QImage Puzzle(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(246, 222, 160), QColor(214, 170, 96));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 78, 36));
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 2, 2);
    const int suits[9] = {0, 1, 2, 3, 1, 0, 2, 3, 0};
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3, col = i % 3;
        const QRectF r(4 + col * 8.2, 4 + row * 8.2, 7.6, 7.6);
        // The ninth place stays empty, showing the tray.
        if (i == 8) continue;
        if (i == 7) {
            p.save();
            // The eighth tile is caught halfway through its slide: its right edge moves from 19.8
            // to 22.4, past 20.4 where the empty place begins.
            p.translate(2.6, 0);
        }
        p.setPen(QPen(kInk, 0.5));
        p.setBrush(QColor(252, 246, 232));
        p.drawRoundedRect(r, 1, 1);
        p.setPen(Qt::NoPen);
        p.setBrush(SuitInk(suits[i]));
        p.drawPath(SuitPath(suits[i], r.adjusted(1.8, 1.6, -1.8, -1.6)));
        if (i == 7) p.restore();
    }
    // The slide arrow into the empty corner.
    p.setPen(QPen(QColor(255, 250, 240), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(15.5, 28.2), QPointF(19.5, 28.2));
    p.drawLine(QPointF(18.3, 27.1), QPointF(19.5, 28.2));
    return icon.Finish(QColor(110, 70, 30));
}

QImage Clover(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(236, 250, 226), QColor(196, 232, 176));
    const QColor leaf(40, 150, 60), vein(170, 230, 160);
    p.setPen(QPen(QColor(40, 110, 40), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(16, 16);
    stem.quadTo(19, 24, 24, 29);
    // The stem comes before the leaves so that they cover its upper end.
    p.drawPath(stem);
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(16, 15);
        // The leaves point along the diagonals, at 45, 135, 225 and 315 degrees. Each is drawn
        // straight up from the origin, with its box ending 0.6 units short of the centre so that
        // the four tips do not run together.
        p.rotate(45 + 90 * i);
        // A heart-shaped leaf pointing at the centre.
        p.setPen(QPen(QColor(26, 100, 40), 0.6));
        p.setBrush(leaf);
        p.drawPath(SuitPath(1, QRectF(-6, -13, 12, 12.4)).translated(0, 0));
        p.setPen(QPen(vein, 0.5));
        p.drawLine(QPointF(0, -1), QPointF(0, -8.5));
        p.restore();
    }
    return icon.Finish(QColor(60, 120, 60));
}

QImage Klondike(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, kFeltLight, kFelt);
    // Each column: its face-down cards, then two face-up cards in a cascade.
    const int suits[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (int col = 0; col < 4; ++col) {
        const double x = 2.5 + col * 7.1;
        // Column col holds col face-down cards and two face-up ones, so the last has five, the
        // lowest from 20.6 to 30.1. Cards are 9.5 high but only 4.4 apart, so drawing from the top
        // down lets each overlap the one before.
        for (int k = 0; k < col + 2; ++k) {
            const bool faceUp = k >= col;
            SmallCard(p, QRectF(x, 3 + k * 4.4, 6.4, 9.5), suits[col][faceUp ? k - col : 0], !faceUp, 0.5);
        }
    }
    return icon.Finish(QColor(10, 70, 36));
}

QImage GinRummy(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(226, 236, 255), QColor(170, 196, 240));
    const int suits[5] = {0, 1, 3, 2, 1};
    for (int i = 0; i < 5; ++i) {
        p.save();
        p.translate(16, 30);
        // The fan turns about (16, 30), below the cards, through -40, -20, 0, 20 and 40 degrees.
        // Each card lies 9 to 24 units above that pivot, and a later one covers part of its left
        // neighbour.
        p.rotate(-40 + i * 20);
        SmallCard(p, QRectF(-5.5, -24, 11, 15), suits[i], false, 0.7);
        p.restore();
    }
    return icon.Finish(QColor(70, 90, 150));
}

QImage Cribbage(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(240, 236, 226), QColor(214, 206, 190));
    QPainterPath board;
    board.addRoundedRect(QRectF(3, 6, 26, 20), 4, 4);
    QLinearGradient wood(0, 6, 0, 26);
    wood.setColorAt(0, QColor(196, 132, 70));
    wood.setColorAt(1, QColor(150, 92, 44));
    p.setPen(QPen(QColor(90, 52, 22), 0.8));
    p.setBrush(wood);
    p.drawPath(board);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 38, 16));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 8; ++col) {
            // The extra 0.8 parts the rows into two pairs, and the 0.9 below parts the columns
            // into two groups of four.
            const double y = 10 + row * 4 + (row >= 2 ? 0.8 : 0);
            p.drawEllipse(QPointF(6.5 + col * 2.7 + (col >= 4 ? 0.9 : 0), y), 0.6, 0.6);
        }
    // Two pegs standing in their holes.
    auto peg = [&p](double x, double y, const QColor& c) {
        p.setPen(QPen(QColor(40, 20, 10), 0.5));
        p.setBrush(c);
        p.drawRoundedRect(QRectF(x - 1, y - 6, 2, 6), 0.8, 0.8);
        p.drawEllipse(QPointF(x, y - 6), 1.4, 1.4);
    };
    peg(12 + 0.2, 10, QColor(220, 40, 40));
    // This is the hole of row 3, column 5: 6.5 + 5 * 2.7 + 0.9 = 20.9 across and 10 + 3 * 4 + 0.8
    // = 22.8 down.
    peg(20.9, 22.8, QColor(40, 90, 220));
    return icon.Finish(QColor(120, 100, 70));
}

} // namespace

// Tag 7 and any tag without a case of its own get the Cribbage picture, so a new game needs a case
// here.
QImage GameIcon(int tag, int size)
{
    switch (tag) {
    case 0: return Pyramid(size);
    case 1: return Gap(size);
    case 2: return Couple(size);
    case 3: return GinRummy(size);
    case 4: return Puzzle(size);
    case 5: return Clover(size);
    case 6: return Klondike(size);
    default: return Cribbage(size);
    }
}

QImage ReturnIcon(int size)
{
    IconSurface icon(size);
    QPainter& p = icon.P();
    Backdrop(p, QColor(250, 250, 252), QColor(206, 212, 224));
    // A U-turn arrow pointing back to the left.
    QPainterPath arrow;
    arrow.moveTo(24, 25);
    arrow.lineTo(24, 15);
    arrow.cubicTo(24, 9, 19, 8, 15, 8);
    // The shaft runs to x = 11, one unit inside the head, whose base is at 12, so no seam shows
    // between them.
    arrow.lineTo(11, 8);
    p.setPen(QPen(QColor(30, 90, 190), 3.4, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arrow);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 190));
    p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(12, 2), QPointF(12, 14)}));
    return icon.Finish(QColor(110, 120, 140));
}

QImage SandstoneBlock(int ratio)
{
    // Sandstone grain from a fixed seed, one grain per logical pixel at every ratio, then bevelled
    // edges: light along the top and left, dark along the bottom and right, as if lit from the upper
    // left. The bevel is measured from each device pixel's centre, so at the finer ratios its mitred
    // corners step by device pixels.
    constexpr int w = 40, h = 22;
    // The grains are drawn from the generator before the ratio plays any part, in a fixed order,
    // so every ratio shows the same stone.
    Noise noise(0x5a17u);
    const QColor base(216, 178, 112);
    QColor grain[h][w];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The noise lies in -8..8, and a regular pattern darkens one grain in eleven by 10
            // more, so g is -18..8. Blue moves by three quarters of that.
            const int g = noise.Next(17) - 8 + ((x * 7 + y * 13) % 11 == 0 ? -10 : 0);
            grain[y][x] = QColor(std::clamp(base.red() + g, 0, 255), std::clamp(base.green() + g, 0, 255),
                                 std::clamp(base.blue() + g * 3 / 4, 0, 255));
        }
    QImage block = Blank(w, h, ratio);
    for (int y = 0; y < block.height(); ++y)
        for (int x = 0; x < block.width(); ++x) {
            const double cx = (x + 0.5) / ratio, cy = (y + 0.5) / ratio;
            const double fromLight = std::min(cx, cy), fromDark = std::min(w - cx, h - cy);
            QColor c = grain[y / ratio][x / ratio];
            // The nearer pair of edges decides the shade, and a tie goes to the light. At ratio 1
            // the bottom left pixel is 0.5 from both the left and the bottom edge, so it is light.
            if (fromDark < fromLight) {
                if (fromDark < 1)
                    c = QColor(110, 78, 36);
                else if (fromDark < 2)
                    c = Mix(c, QColor(140, 100, 50), 0.6);
            } else {
                if (fromLight < 1)
                    c = QColor(252, 234, 190);
                else if (fromLight < 2)
                    c = Mix(c, QColor(244, 220, 168), 0.6);
            }
            block.setPixel(x, y, c.rgb());
        }
    return block;
}

} // namespace artgen
