#include "CardArt.h"
#include "Glyphs.h"
#include "Raster.h"
#include "Suits.h"

#include <QPainterPath>
#include <array>
#include <cstring>

namespace artgen {
namespace {

// Paints one suit on white and makes it left-right symmetric. The box is in logical cell
// coordinates and has to be centred across the cell, because the averaging mirrors about the
// cell's middle and would double an off-centre shape.
QImage SuitCell(int suit, int w, int h, const QRectF& box, int ratio)
{
    HiRes hi(w, h, ink::kWhite, ratio);
    hi.P().setPen(Qt::NoPen);
    hi.P().setBrush(SuitInk(suit));
    hi.P().drawPath(SuitPath(suit, box));
    // The rasteriser's sampling is not quite mirror-exact; averaging the halves makes the pips so.
    QImage cell = hi.Reduce();
    // From here w and h are device pixels, since the reduced picture outgrows the logical cell
    // when ratio is above 1.
    w = cell.width();
    h = cell.height();
    // Both pixels of a pair are read before either is written. An odd width leaves the middle
    // column as painted: at 15 wide, columns 0 to 6 pair with 14 to 8 and column 7 has no partner.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x) {
            const QRgb mean = Mix(QColor(cell.pixel(x, y)), QColor(cell.pixel(w - 1 - x, y)), 0.5).rgb();
            cell.setPixel(x, y, mean);
            cell.setPixel(w - 1 - x, y, mean);
        }
    return cell;
}

// Shape boxes per suit (spade, heart, diamond, club) inside the pip and symbol cells.
QImage BigPip(int suit, int ratio)
{
    // Equal side margins, as SuitCell needs: 1.2 + 12.6 + 1.2 = 15 for the spade, 1.8 + 11.4 + 1.8
    // = 15 for the diamond. The suit is an unchecked index and must be 0 to 3.
    static const QRectF boxes[4] = {
        {1.2, 1.5, 12.6, 15}, {1.2, 2.2, 12.6, 13.6}, {1.8, 1.2, 11.4, 15.6}, {1.2, 1.5, 12.6, 15}};
    return SuitCell(suit, 15, 18, boxes[suit], ratio);
}

QImage MiniPip(int suit, int ratio)
{
    static const QRectF boxes[4] = {{1.2, 1.5, 8.6, 11}, {1.2, 2, 8.6, 10}, {1.4, 1, 8.2, 12}, {1.2, 1.5, 8.6, 11}};
    return SuitCell(suit, 11, 14, boxes[suit], ratio);
}

QImage BigSymbol(int suit, int ratio)
{
    static const QRectF boxes[4] = {{1, 0.5, 9, 10}, {0.6, 1, 9.8, 9}, {1.4, 0.3, 8.2, 10.4}, {0.6, 0.5, 9.8, 10}};
    return SuitCell(suit, 11, 11, boxes[suit], ratio);
}

// At 7 x 8 an averaged outline turns to mush, so the 1x mini symbols are placed by hand; the finer
// ratios have pixels enough for the suit outlines, drawn in the boxes the hand shapes fill.
QImage MiniSymbol(int suit, int ratio)
{
    if (ratio > 1) {
        static const QRectF boxes[4] = {
            {0.1, -0.5, 6.8, 8.5}, {0, 1, 7, 6.8}, {-0.1, 0.8, 7.2, 7.4}, {0, -0.6, 7, 8.6}};
        return SuitCell(suit, 7, 8, boxes[suit], ratio);
    }
    static const std::array<const char*, 8> shapes[4] = {
        {"...#...", "..###..", ".#####.", "#######", "#######", "+##+##+", "...#...", "..###.."},
        {".##.##.", "#######", "#######", "#######", ".#####.", "..###..", "...#...", "......."},
        {"...#...", "..###..", ".#####.", "#######", ".#####.", "..###..", "...#...", "......."},
        {"..###..", "..###..", "+#+#+#+", "#######", "#######", "+#+#+#+", "...#...", "..###.."},
    };
    QImage cell = Blank(7, 8, 1, ink::kWhite);
    const int top = (suit == 1 || suit == 2) ? 1 : 0;
    Stamp(cell, 0, top, shapes[suit].data(), top ? 7 : 8, SuitInk(suit));
    return cell;
}

// The back's lattice at a logical point of a w x h back: diagonal lines in a lighter blue inside a navy
// edge and a white rule, symmetric in both directions. A line is a band one logical pixel across, so a
// 1x pixel's centre lies on its middle or clearly outside it.
const QColor kBackDeep(26, 52, 140), kBackLight(92, 132, 214), kBackNavy(14, 28, 84);

QColor LatticeAt(double x, double y, int w, int h, int period)
{
    const int col = int(x), row = int(y);
    const int edge = std::min(std::min(col, w - 1 - col), std::min(row, h - 1 - row));
    if (edge == 0) return kBackNavy;
    if (edge == 3) return ink::kWhite;
    if (edge < 3) return kBackDeep;
    auto mod = [period](double a) { return a - period * std::floor(a / period); };
    const double u = 2 * x - w, v = 2 * y - h, d1 = mod(u + v), d2 = mod(u - v);
    if (std::min(d1, period - d1) < 1 || std::min(d2, period - d2) < 1) return kBackLight;
    return kBackDeep;
}

// The back: the lattice taken at each pixel's centre at 1x and averaged over 4 x 4 points of each
// pixel at the finer ratios, with a medallion in the middle.
QImage Back(int w, int h, int ratio)
{
    const int period = w > 60 ? 12 : 10, samples = ratio == 1 ? 1 : 4, n = samples * samples;
    QImage img = Blank(w, h, ratio);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const double step = 1.0 / (ratio * samples);
                    const QColor c =
                        LatticeAt((x * samples + sx + 0.5) * step, (y * samples + sy + 0.5) * step, w, h, period);
                    r += c.red(), g += c.green(), b += c.blue();
                }
            img.setPixel(x, y, qRgb((r + n / 2) / n, (g + n / 2) / n, (b + n / 2) / n));
        }
    // A white medallion in the middle carrying a red and a blue lozenge.
    HiRes hi(w, h, Qt::black, ratio);
    QPainter& p = hi.P();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const double cx = w / 2.0, cy = h / 2.0, rx = w * 0.2, ry = h * 0.16;
    p.drawEllipse(QPointF(cx, cy), rx, ry);
    QImage mask = hi.Reduce();
    HiRes art(w, h, ink::kWhite, ratio);
    QPainter& q = art.P();
    q.setPen(QPen(kBackDeep, 0.8));
    q.setBrush(Qt::NoBrush);
    q.drawEllipse(QPointF(cx, cy), rx - 1.6, ry - 1.6);
    q.setPen(Qt::NoPen);
    q.setBrush(ink::kRed);
    q.drawPath(SuitPath(2, QRectF(cx - rx * 0.42, cy - ry * 0.72, rx * 0.84, ry * 1.44)));
    q.setBrush(ink::kWhite);
    q.drawPath(SuitPath(2, QRectF(cx - rx * 0.16, cy - ry * 0.28, rx * 0.32, ry * 0.56)));
    const QImage medallion = art.Reduce();
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const double t = qRed(mask.pixel(x, y)) / 255.0;
            if (t > 0) img.setPixel(x, y, Mix(QColor(img.pixel(x, y)), QColor(medallion.pixel(x, y)), t).rgb());
        }
    return img;
}

QImage AceOfSpades(int ratio)
{
    // One large spade, centred, with a white line following its outline inside.
    HiRes hi(54, 80, ink::kWhite, ratio);
    QPainter& p = hi.P();
    // Centred in the cell: 6 + 42 + 6 = 54 across and 15 + 50 + 15 = 80 down.
    const QRectF big(6, 15, 42, 50);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kBlack);
    p.drawPath(SuitPath(0, big));
    p.setPen(QPen(ink::kWhite, 0.9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(SuitPath(0, big.adjusted(4.5, 6, -4.5, -7)));
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kWhite);
    p.drawPath(SuitPath(0, QRectF(23, 33, 8, 10)));
    return hi.Reduce();
}

QImage Joker(int ratio)
{
    HiRes hi(54, 81, ink::kWhite, ratio);
    QPainter& p = hi.P();
    // Sets both pen and brush, so a filled part does not depend on what was drawn before it. Code
    // that draws through p directly has to set its own.
    auto fill = [&p](const QPainterPath& path, const QColor& c) {
        p.setPen(QPen(ink::kBlack, 0.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c);
        p.drawPath(path);
    };
    QPainterPath hatLeft, hatRight, hatMid;
    hatLeft.moveTo(18, 30);
    hatLeft.cubicTo(12, 22, 8, 18, 5, 22);
    hatLeft.cubicTo(12, 12, 20, 14, 27, 28);
    hatLeft.closeSubpath();
    hatRight.moveTo(36, 30);
    hatRight.cubicTo(42, 22, 46, 18, 49, 22);
    hatRight.cubicTo(42, 12, 34, 14, 27, 28);
    hatRight.closeSubpath();
    hatMid.moveTo(20, 30);
    hatMid.cubicTo(21, 18, 24, 10, 27, 6);
    hatMid.cubicTo(30, 10, 33, 18, 34, 30);
    hatMid.closeSubpath();
    // Painted back to front: the middle point covers the inner edges of the side points, and the
    // bells then cover the three tips.
    fill(hatLeft, ink::kRed);
    fill(hatRight, ink::kBlue);
    fill(hatMid, ink::kGold);
    for (QPointF b : {QPointF(5, 22), QPointF(49, 22), QPointF(27, 6)}) {
        QPainterPath bell;
        bell.addEllipse(b, 2.2, 2.2);
        fill(bell, ink::kGold);
    }
    QPainterPath face;
    face.addEllipse(QPointF(27, 38), 8, 9);
    fill(face, ink::kSkin);
    // Comes after hat and face to hide their seam: the hat ends at y = 28 to 30, the face starts
    // at 29, and the band covers 28 to 31.4.
    QPainterPath band;
    band.addRect(QRectF(18.5, 28, 17, 3.4));
    fill(band, ink::kRed);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kBlack);
    p.drawEllipse(QPointF(23.8, 36.5), 1.0, 1.2);
    p.drawEllipse(QPointF(30.2, 36.5), 1.0, 1.2);
    p.setBrush(ink::kRed);
    p.drawEllipse(QPointF(27, 40), 1.6, 1.6);
    p.setPen(QPen(ink::kBlack, 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath smile;
    smile.moveTo(22.5, 42.5);
    smile.quadTo(27, 47.5, 31.5, 42.5);
    p.drawPath(smile);
    // Ruff collar and a diamond-patterned body.
    for (int i = 0; i < 7; ++i) {
        QPainterPath tooth;
        // Seven teeth of width 4 run from x = 13 to 41, evenly about the axis at 27.
        const double x = 13 + i * 4;
        tooth.moveTo(x, 48);
        tooth.lineTo(x + 4, 48);
        tooth.lineTo(x + 2, 53);
        tooth.closeSubpath();
        fill(tooth, i % 2 ? ink::kWhite : ink::kGold);
    }
    QPainterPath body;
    body.moveTo(12, 80);
    body.cubicTo(12, 60, 18, 53, 27, 53);
    body.cubicTo(36, 53, 42, 60, 42, 80);
    body.closeSubpath();
    fill(body, ink::kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kRed);
    // With col at -1, 0 and 1 the 6 wide lozenges start at x = 16, 24 and 32, so their centres are
    // 19, 27 and 35.
    for (int row = 0; row < 3; ++row)
        for (int col = -1; col <= 1; ++col) p.drawPath(SuitPath(2, QRectF(27 + col * 8 - 3, 57 + row * 8, 6, 7)));
    p.setBrush(ink::kBlack);
    p.drawPath(SuitPath(0, QRectF(3, 3, 8, 9)));
    p.setBrush(ink::kRed);
    p.drawPath(SuitPath(1, QRectF(43, 3, 8, 8)));
    return hi.Reduce();
}

// Court cells share their frame line with their neighbours, so the frames are drawn on the sheet.
void PutCourts(QImage& sheet, int cellW, int cellH)
{
    // A step is one less than the cell, so neighbours overlap by one frame line. For 56 wide cells
    // the frame columns are 0, 55, 110 and 165, the first interior fills 1 to 54, and the block is
    // 3 * 55 + 1 = 166 wide.
    const int stepX = cellW - 1, stepY = cellH - 1;
    const int ranks[3] = {13, 12, 11};
    for (int s = 0; s < 4; ++s)
        for (int c = 0; c < 3; ++c)
            Put(sheet, c * stepX + 1, s * stepY + 1, CourtInterior(ranks[c], s, cellW - 2, cellH - 2, RatioOf(sheet)));
    const QRgb frame = ink::kFrame.rgb();
    for (int c = 0; c <= 3; ++c) FillLogical(sheet, QRect(c * stepX, 0, 1, 4 * stepY + 1), frame);
    for (int s = 0; s <= 4; ++s) FillLogical(sheet, QRect(0, s * stepY, 3 * stepX + 1, 1), frame);
}

} // namespace

QImage BigCardSheet(int ratio)
{
    QImage sheet = Blank(242, 326, ratio, ink::kWhite);
    PutCourts(sheet, 56, 82);
    Put(sheet, 166, 0, Joker(ratio));
    Put(sheet, 166, 82, AceOfSpades(ratio));
    Put(sheet, 166, 163, Back(74, 98, ratio));
    for (int s = 0; s < 4; ++s) {
        Put(sheet, 221, 19 * s + 1, BigPip(s, ratio));
        Put(sheet, 221, 12 * s + 77, BigSymbol(s, ratio));
    }
    // The glyph grid runs down the columns: black A..K, then red A..J; the red Q and K sit under the
    // corner symbols.
    for (int i = 0; i < 24; ++i) {
        const bool red = i >= 13;
        const int rank = red ? i - 12 : i + 1;
        const int k = i / 4, m = i % 4;
        Put(sheet, 166 + 12 * k, 262 + 13 * m, BigGlyphCell(rank, red ? ink::kRed : ink::kBlack, ratio));
    }
    Put(sheet, 221, 137, BigGlyphCell(12, ink::kRed, ratio));
    Put(sheet, 221, 150, BigGlyphCell(13, ink::kRed, ratio));
    return sheet;
}

QImage MiniCardSheet(int ratio)
{
    QImage sheet = Blank(178, 247, ratio, ink::kWhite);
    PutCourts(sheet, 42, 62);
    Put(sheet, 124, 123, Back(54, 74, ratio));
    for (int s = 0; s < 4; ++s) {
        Put(sheet, 165, 15 * s + 1, MiniPip(s, ratio));
        Put(sheet, 165, 9 * s + 61, MiniSymbol(s, ratio));
    }
    // Columns: black A..4, 5..8, 10..K, then the same in red. There is no 9 cell.
    static const int ranks[12] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13};
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 12; ++i) {
            const int k = half * 3 + i / 4, m = i % 4;
            Put(sheet, 124 + 8 * k, 198 + 12 * m, MiniGlyphCell(ranks[i], half ? ink::kRed : ink::kBlack, ratio));
        }
    return sheet;
}

} // namespace artgen
