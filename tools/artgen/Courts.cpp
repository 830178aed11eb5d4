/*
 * Draws the inside of a jack, queen or king card and returns it as a finished image. CourtInterior
 * opens an enlarged canvas measured in design units and calls HalfFigure twice, clipped to one
 * half each time and turned upside down for the second. HalfFigure picks the suit's colours and
 * paints from back to front: robe, head, held object, suit sign. The helpers share only the
 * painter, and they leave its pen and brush changed, so no step can count on the settings of an
 * earlier one. Rank 13 is the king, 12 the queen, and any other value gives the jack.
 */
#include "CardArt.h"
#include "Raster.h"
#include "Suits.h"

#include <QPainterPath>

namespace artgen {
namespace {

// Court figures are designed once in a 54 x 80 box (the big card's court interior) and scaled to
// the mini size; each is a half figure drawn twice, the second time turned a half turn.
constexpr double kDesignW = 54, kDesignH = 80, kHalfH = 40;

// main paints the robe and the jack's cap, second the sleeves, jewels and feather, trim the front
// band and the jack's collar.
struct Colours {
    QColor main, second, trim;
};

// Both cases keep main and second clearly apart, blue beside red or red beside near-black, because
// sleeves lie directly on the robe.
Colours ColoursOf(int suit)
{
    if (IsRed(suit)) return {ink::kRed, ink::kBlue, ink::kGold};
    return {QColor(44, 44, 52), ink::kRed, ink::kGold};
}

// The outline is centred on the path, so half its width falls outside the shape. Its width is in
// design units and grows with the painter's scale.
void Fill(QPainter& p, const QPainterPath& path, const QColor& fill, double outline = 0.7)
{
    p.setBrush(fill);
    // In Qt a pen of width 0 still draws a one-pixel line, so an outline of zero or less has to
    // switch the pen off.
    if (outline > 0)
        p.setPen(QPen(ink::kBlack, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

QPainterPath Poly(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        // A new path starts at (0, 0), so without this moveTo the shape would gain a line from the
        // origin.
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// rx and ry are radii: the shape is twice as wide and high as the numbers given.
QPainterPath Ellipse(double cx, double cy, double rx, double ry)
{
    QPainterPath path;
    path.addEllipse(QPointF(cx, cy), rx, ry);
    return path;
}

// The lower edges lie at y 41, one unit past the half height, so the clip in CourtInterior cuts
// their outline away and the robe leaves no black seam where the halves meet. Later layers cover
// edges of earlier ones, which fixes the order: robe, sleeves, band, collar.
void Robe(QPainter& p, const Colours& c, int rank)
{
    QPainterPath robe;
    robe.moveTo(3.5, 41);
    robe.lineTo(4.5, 33);
    robe.cubicTo(5.5, 28, 11, 25.5, 19, 24.8);
    robe.lineTo(35, 24.8);
    robe.cubicTo(43, 25.5, 48.5, 28, 49.5, 33);
    robe.lineTo(50.5, 41);
    robe.closeSubpath();
    Fill(p, robe, c.main);

    // Sleeves in the second colour give the shoulders their shape.
    Fill(p, Poly({{4.5, 33}, {6.5, 28.5}, {12, 26.5}, {14, 41}, {3.5, 41}}), c.second);
    Fill(p, Poly({{49.5, 33}, {47.5, 28.5}, {42, 26.5}, {40, 41}, {50.5, 41}}), c.second);

    // The front band, patterned with small lozenges.
    Fill(p, Poly({{23.5, 26}, {30.5, 26}, {31.5, 41}, {22.5, 41}}), c.trim);
    p.setPen(Qt::NoPen);
    p.setBrush(c.main);
    // Three lozenges fit, centred at y 30, 34.2 and 38.4; the last one ends at y 40, right on the
    // clip line.
    for (double y = 30; y < 41; y += 4.2) p.drawPath(Poly({{27, y - 1.6}, {28.4, y}, {27, y + 1.6}, {25.6, y}}));

    if (rank == 13) {
        // Ermine collar.
        QPainterPath collar;
        collar.moveTo(14, 26.6);
        collar.quadTo(27, 32.5, 40, 26.6);
        collar.lineTo(38.5, 24.6);
        collar.quadTo(27, 28.8, 15.5, 24.6);
        collar.closeSubpath();
        Fill(p, collar, ink::kWhite);
        p.setPen(Qt::NoPen);
        p.setBrush(ink::kBlack);
        for (double x : {18.0, 22.5, 27.0, 31.5, 36.0})
            p.drawEllipse(QPointF(x, 27.4 + (x == 27.0 ? 1.2 : 0.6)), 0.55, 0.55);
    } else if (rank == 12) {
        // Square neckline with a string of pearls.
        Fill(p, Poly({{21.5, 24.9}, {32.5, 24.9}, {31, 29}, {23, 29}}), ink::kSkin);
        p.setPen(QPen(ink::kBlack, 0.5));
        p.setBrush(ink::kWhite);
        // Gives six pearls, from x 22.6 to 31.35. A seventh would fall at 33.1, so rounding in the
        // repeated additions cannot change the count.
        for (double x = 22.6; x <= 31.5; x += 1.75)
            p.drawEllipse(QPointF(x, 26.2 + (x - 27) * (x - 27) * 0.04), 0.6, 0.6);
    } else {
        // Pointed collar of the jack.
        for (double x = 16; x < 38; x += 4.4) Fill(p, Poly({{x, 25.2}, {x + 4.4, 25.2}, {x + 2.2, 29.2}}), c.trim, 0.5);
    }
}

// The face is centred on x 27, half the design width, so both heads stand on the same axis after
// the half turn. The head functions call it after painting what lies behind the face and before
// what lies over it.
void Face(QPainter& p, int rank)
{
    // Neck, then the face.
    Fill(p, Poly({{24.5, 21}, {29.5, 21}, {29.5, 25.5}, {24.5, 25.5}}), ink::kSkin, 0.6);
    // Has to follow the neck: the oval reaches down to y 22.8 and hides the neck's top edge at 21.
    Fill(p, Ellipse(27, 16, 5.6, 6.8), ink::kSkin, 0.7);

    p.setPen(Qt::NoPen);
    p.setBrush(ink::kBlack);
    p.drawEllipse(QPointF(24.8, 15.3), 0.75, 0.7);
    p.drawEllipse(QPointF(29.2, 15.3), 0.75, 0.7);
    p.setPen(QPen(ink::kBlack, 0.55, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(23.4, 13.6), QPointF(25.9, 13.2));
    p.drawLine(QPointF(30.6, 13.6), QPointF(28.1, 13.2));
    QPainterPath nose;
    nose.moveTo(27.1, 15.4);
    nose.lineTo(26.5, 18.2);
    nose.lineTo(27.5, 18.4);
    p.drawPath(nose);
    // The king gets no mouth here, since KingHead lays a beard and a moustache over that place
    // afterwards.
    if (rank != 13) {
        p.setPen(Qt::NoPen);
        p.setBrush(ink::kRed);
        p.drawEllipse(QPointF(27, 20.2), rank == 12 ? 1.3 : 1.1, 0.55);
        if (rank == 12) {
            p.setBrush(QColor(246, 170, 160));
            p.drawEllipse(QPointF(23.9, 18.2), 1.0, 0.7);
            p.drawEllipse(QPointF(30.1, 18.2), 1.0, 0.7);
        }
    }
}

void KingHead(QPainter& p, const Colours& c)
{
    // Hair behind the face, then the beard over the chin.
    Fill(p, Ellipse(27, 15.5, 7.6, 7.4), ink::kGold);
    Face(p, 13);
    QPainterPath beard;
    beard.moveTo(21.3, 17);
    beard.cubicTo(21.2, 24, 24, 28.5, 27, 28.5);
    beard.cubicTo(30, 28.5, 32.8, 24, 32.7, 17);
    beard.quadTo(30.5, 20.8, 27, 20.4);
    beard.quadTo(23.5, 20.8, 21.3, 17);
    Fill(p, beard, ink::kGold);
    p.setPen(QPen(ink::kBlack, 0.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath moustache;
    moustache.moveTo(24.2, 20.4);
    moustache.quadTo(27, 18.6, 29.8, 20.4);
    p.drawPath(moustache);
    p.drawLine(QPointF(25.6, 24), QPointF(26.2, 26.5));
    p.drawLine(QPointF(28.4, 24), QPointF(27.8, 26.5));

    // Crown.
    QPainterPath crown = Poly({{20.4, 8.3},
                               {19.6, 2.6},
                               {23.1, 5.7},
                               {25.1, 1.4},
                               {27, 5.2},
                               {28.9, 1.4},
                               {30.9, 5.7},
                               {34.4, 2.6},
                               {33.6, 8.3}});
    Fill(p, crown, ink::kGold);
    // The band spans y 7.6 to 10.2 and so covers the lower edge of the points at 8.3.
    Fill(p, Poly({{20.3, 7.6}, {33.7, 7.6}, {33.7, 10.2}, {20.3, 10.2}}), ink::kGold);
    p.setPen(Qt::NoPen);
    p.setBrush(c.second);
    for (double x : {23.5, 30.5}) p.drawEllipse(QPointF(x, 8.9), 0.9, 0.8);
    p.setBrush(c.main == ink::kRed ? ink::kBlue : ink::kRed);
    p.drawEllipse(QPointF(27, 8.9), 1.0, 0.85);
    p.setPen(QPen(ink::kBlack, 0.4));
    p.setBrush(ink::kWhite);
    // These are the four peaks of the crown path above, repeated by value: a peak that moves needs
    // its pearl moved too.
    for (QPointF tip : {QPointF(19.6, 2.6), QPointF(25.1, 1.4), QPointF(28.9, 1.4), QPointF(34.4, 2.6)})
        p.drawEllipse(tip, 0.7, 0.7);
}

void QueenHead(QPainter& p, const Colours& c)
{
    // Long hair falling to the shoulders.
    QPainterPath hair;
    // The outline goes down the left lock, up its inner edge, across at y 20 and down the right
    // lock. The notch between them keeps the neck and neckline painted by Robe in view.
    hair.moveTo(27, 7.5);
    hair.cubicTo(19, 7.5, 19.5, 15, 19.6, 19);
    hair.cubicTo(19.6, 23, 18, 26, 17, 28.5);
    hair.lineTo(22.5, 28);
    hair.lineTo(22, 20);
    hair.lineTo(32, 20);
    hair.lineTo(31.5, 28);
    hair.lineTo(37, 28.5);
    hair.cubicTo(36, 26, 34.4, 23, 34.4, 19);
    hair.cubicTo(34.5, 15, 35, 7.5, 27, 7.5);
    hair.closeSubpath();
    Fill(p, hair, ink::kGold);
    Face(p, 12);
    // Fringe over the forehead.
    QPainterPath fringe;
    // Drawn after Face, which would otherwise cover it. The crown comes next and its base at y 9.6
    // hides the top of the fringe at 9.2.
    fringe.moveTo(21.4, 13.5);
    fringe.cubicTo(22, 9.8, 24.5, 9.2, 27, 9.2);
    fringe.cubicTo(29.5, 9.2, 32, 9.8, 32.6, 13.5);
    fringe.quadTo(29.5, 11.2, 27, 12.2);
    fringe.quadTo(24.5, 11.2, 21.4, 13.5);
    Fill(p, fringe, ink::kGold, 0.5);

    // Crown with rounded arches.
    QPainterPath crown;
    crown.moveTo(21.5, 9.6);
    crown.lineTo(21.2, 5.2);
    crown.quadTo(22.8, 7.3, 24.2, 4.2);
    crown.quadTo(25.6, 6.4, 27, 2.8);
    crown.quadTo(28.4, 6.4, 29.8, 4.2);
    crown.quadTo(31.2, 7.3, 32.8, 5.2);
    crown.lineTo(32.5, 9.6);
    crown.closeSubpath();
    Fill(p, crown, ink::kGold);
    p.setPen(QPen(ink::kBlack, 0.4));
    p.setBrush(c.second);
    p.drawEllipse(QPointF(27, 2.6), 0.9, 0.9);
    p.setBrush(ink::kWhite);
    // The small beads sit 0.2 above the outer tips of the crown path and have to move with them.
    p.drawEllipse(QPointF(21.2, 5.0), 0.6, 0.6);
    p.drawEllipse(QPointF(32.8, 5.0), 0.6, 0.6);
    p.drawEllipse(QPointF(24.2, 4.0), 0.6, 0.6);
    p.drawEllipse(QPointF(29.8, 4.0), 0.6, 0.6);
}

void JackHead(QPainter& p, const Colours& c)
{
    // Curls at the sides, the face, then the cap with its feather.
    Fill(p, Ellipse(21.2, 15.5, 2.3, 4.6), ink::kGold, 0.6);
    Fill(p, Ellipse(32.8, 15.5, 2.3, 4.6), ink::kGold, 0.6);
    Face(p, 11);

    // A plume in the second colour sweeping back from a broad cap.
    QPainterPath feather;
    // The feather's root lies inside the cap's outline, so the cap must be painted later to hide
    // where it begins.
    feather.moveTo(22.5, 5.5);
    feather.cubicTo(18, 0.2, 14.2, 0.8, 13.4, 5.6);
    feather.cubicTo(16, 3.2, 19, 4.4, 21.8, 8.4);
    feather.closeSubpath();
    Fill(p, feather, c.second, 0.55);
    p.setPen(QPen(ink::kWhite, 0.4));
    p.drawLine(QPointF(21.4, 6.6), QPointF(15.2, 3.6));

    QPainterPath cap;
    cap.moveTo(18.6, 9.6);
    cap.cubicTo(18.2, 2.6, 23, 1.2, 27.5, 1.4);
    cap.cubicTo(32.5, 1.6, 37, 3.4, 36.2, 9.6);
    cap.closeSubpath();
    Fill(p, cap, c.main);
    Fill(p, Poly({{17.4, 7.8}, {36.8, 7.8}, {36.2, 10.6}, {17.8, 10.6}}), ink::kGold);
    p.setPen(Qt::NoPen);
    p.setBrush(c.second);
    p.drawEllipse(QPointF(27, 9.2), 1.0, 0.85);
}

// The hand is painted last so that it closes over the grip, and the grip runs on to y 41, beyond
// the clip, so no end shows.
void Sword(QPainter& p)
{
    Fill(p, Poly({{43.2, 4.5}, {44.1, 2.4}, {45, 4.5}, {45, 31}, {43.2, 31}}), QColor(224, 228, 236), 0.55);
    p.setPen(QPen(QColor(150, 156, 170), 0.4));
    p.drawLine(QPointF(44.1, 5), QPointF(44.1, 30.5));
    Fill(p, Poly({{39.8, 30.6}, {48.4, 30.6}, {48.4, 32.4}, {39.8, 32.4}}), ink::kGold, 0.55);
    Fill(p, Poly({{43.4, 32.4}, {44.8, 32.4}, {44.8, 41}, {43.4, 41}}), QColor(130, 80, 40), 0.5);
    Fill(p, Ellipse(44.1, 35.5, 2.6, 2.1), ink::kSkin, 0.6);
}

void Flower(QPainter& p)
{
    p.setPen(QPen(QColor(40, 120, 40), 0.8, Qt::SolidLine, Qt::RoundCap));
    // Qt fills an open path as if it were closed, so a brush left over from before would turn the
    // curved stem into a solid sliver.
    p.setBrush(Qt::NoBrush);
    QPainterPath stem;
    stem.moveTo(11.5, 34);
    stem.quadTo(9.5, 27, 10, 20.5);
    p.drawPath(stem);
    Fill(p, Poly({{10.2, 27}, {7.2, 24.6}, {9.8, 25.4}}), QColor(60, 150, 60), 0.4);
    QPainterPath bloom;
    bloom.moveTo(10, 22.6);
    bloom.cubicTo(7, 22.6, 6.6, 19.5, 7, 16.8);
    bloom.lineTo(8.5, 18.6);
    bloom.lineTo(10, 16.2);
    bloom.lineTo(11.5, 18.6);
    bloom.lineTo(13, 16.8);
    bloom.cubicTo(13.4, 19.5, 13, 22.6, 10, 22.6);
    bloom.closeSubpath();
    Fill(p, bloom, ink::kRed, 0.55);
    Fill(p, Ellipse(11.8, 35, 2.6, 2.1), ink::kSkin, 0.6);
}

// Uses the sword's axis, x 44.1, and the same hand. The spike reaches down to y 9.6 and hides the
// top of the shaft at 9.
void Halberd(QPainter& p)
{
    Fill(p, Poly({{43.4, 9}, {44.8, 9}, {44.8, 41}, {43.4, 41}}), QColor(150, 96, 44), 0.5);
    Fill(p, Poly({{44.1, 1.2}, {45.7, 6}, {44.1, 9.6}, {42.5, 6}}), QColor(224, 228, 236), 0.55);
    Fill(p, Poly({{44.8, 6.4}, {49.2, 4.6}, {48.4, 8.2}, {49.2, 12}, {44.8, 10.4}}), QColor(224, 228, 236), 0.55);
    Fill(p, Ellipse(44.1, 35.5, 2.6, 2.1), ink::kSkin, 0.6);
}

void HalfFigure(QPainter& p, int rank, int suit)
{
    const Colours c = ColoursOf(suit);
    Robe(p, c, rank);
    if (rank == 13) {
        KingHead(p, c);
        Sword(p);
    } else if (rank == 12) {
        QueenHead(p, c);
        Flower(p);
    } else {
        JackHead(p, c);
        Halberd(p);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(SuitInk(suit));
    // The sign takes the upper left corner, x 3.2 to 11.8 and y 3.2 to 12.8. The queen's bloom
    // starts below it, at about y 16, and the weapons are held on the other side.
    p.drawPath(SuitPath(suit, QRectF(3.2, 3.2, 8.6, 9.6)));
}

} // namespace

QImage CourtInterior(int rank, int suit, int width, int height, int ratio)
{
    HiRes hi(width, height, ink::kWhite, ratio);
    QPainter& p = hi.P();
    // Width and height scale separately, so an interior with other proportions than 54 to 80
    // stretches the figure instead of leaving a margin.
    p.scale(width / kDesignW, height / kDesignH);
    for (int turn = 0; turn < 2; ++turn) {
        p.save();
        if (turn == 1) {
            // Together with the rotation this sends (x, y) to (54 - x, 80 - y): the suit sign's
            // corner at (3.2, 3.2) lands at (50.8, 76.8).
            p.translate(kDesignW, kDesignH);
            p.rotate(180);
        }
        // Set after the turn, so it is turned as well and limits the second pass to the lower
        // half. The restore below lifts it again.
        p.setClipRect(QRectF(0, 0, kDesignW, kHalfH));
        HalfFigure(p, rank, suit);
        p.restore();
    }
    p.setPen(QPen(ink::kFrame, 0.7));
    p.drawLine(QPointF(0, kHalfH), QPointF(kDesignW, kHalfH));
    // Reduce destroys the painter that p refers to, so all drawing has to be done by now.
    return hi.Reduce();
}

} // namespace artgen
