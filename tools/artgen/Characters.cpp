/*
 * Paints a sheet of five cartoon figures, one column per figure and one row per pose.
 * CharacterSheet gives each picture a fresh HiRes surface, wraps its painter in a Pen, calls the
 * figure's function through kCharacters and puts the reduced result inside the frame. The figures
 * are written in coordinates of the full cell, largely mirrored about x = 15.5, and are built back
 * to front, so the order of calls decides what hides what. Pose 0 is at rest; pose 1 raises the
 * arms and lifts the body through a negative y offset.
 */
#include "Pictures.h"
#include "Raster.h"
#include "Suits.h"

#include <QPainterPath>

namespace artgen {
namespace {

// The opponents sit in cells of 31 x 41 at a pitch of 30 across and 40 down, so neighbouring cells
// share their frame column or row; each character has its own pale backdrop.
constexpr int kCellW = 31, kCellH = 41, kPitchX = 30, kPitchY = 40;
const QColor kOutline(36, 30, 30);

// Drawing helpers over a painter that is borrowed, so a Pen must not outlive the HiRes behind it.
// The methods set the painter state they depend on, so they can be called in any order.
struct Pen {
    QPainter& p;
    void Fill(const QPainterPath& path, const QColor& c, double width = 0.8)
    {
        // Width 0 has to become NoPen: Qt draws a pen of width 0 as a one pixel cosmetic line,
        // which would outline patches meant to have no edge.
        p.setPen(width > 0 ? QPen(kOutline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
        p.setBrush(c);
        p.drawPath(path);
    }
    void Oval(double cx, double cy, double rx, double ry, const QColor& c, double width = 0.8)
    {
        QPainterPath path;
        path.addEllipse(QPointF(cx, cy), rx, ry);
        Fill(path, c, width);
    }
    void Dot(double cx, double cy, double r, const QColor& c = kOutline) { Oval(cx, cy, r, r, c, 0); }
    void Line(QPointF a, QPointF b, double width, const QColor& c = kOutline)
    {
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
    }
    void Curve(QPointF a, QPointF control, QPointF b, double width, const QColor& c = kOutline)
    {
        QPainterPath path;
        path.moveTo(a);
        path.quadTo(control, b);
        p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
        // Without this the open curve would be filled with the brush left by the last Fill.
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    void Limb(QPointF a, QPointF b, double width, const QColor& c)
    {
        // The dark stroke is 1.4 wider, which leaves a rim of 0.7 around the coloured one: a limb
        // of 2.2 lies on a stroke of 3.6. The round caps carry the rim around the ends.
        Line(a, b, width + 1.4);
        Line(a, b, width, c);
    }
};

// Eyes and mouth shared by most characters: pose 0 smiles, pose 1 laughs with eyes shut.
void Expression(Pen& g, double cx, double eyeY, double spread, double mouthY, int pose)
{
    // The y axis points down, so a control point below the ends lifts the corners of the mouth.
    // The curve goes half way to it, 1.2 below mouthY.
    if (pose == 0) {
        g.Oval(cx - spread, eyeY, 1.0, 1.3, kOutline, 0);
        g.Oval(cx + spread, eyeY, 1.0, 1.3, kOutline, 0);
        g.Curve({cx - 2.6, mouthY}, {cx, mouthY + 2.4}, {cx + 2.6, mouthY}, 0.8);
    } else {
        // Here the control points lie above the ends, which makes each shut eye an upward arch
        // peaking 0.4 above eyeY.
        g.Curve({cx - spread - 1.3, eyeY + 0.5}, {cx - spread, eyeY - 1.3}, {cx - spread + 1.3, eyeY + 0.5}, 0.8);
        g.Curve({cx + spread - 1.3, eyeY + 0.5}, {cx + spread, eyeY - 1.3}, {cx + spread + 1.3, eyeY + 0.5}, 0.8);
        QPainterPath mouth;
        mouth.moveTo(cx - 3, mouthY - 0.4);
        mouth.quadTo(cx, mouthY + 5, cx + 3, mouthY - 0.4);
        mouth.closeSubpath();
        g.Fill(mouth, QColor(200, 40, 50), 0.7);
    }
}

void Monkey(Pen& g, int pose)
{
    const QColor fur(150, 92, 48), face(240, 204, 160);
    // Body and head move by y, but feet and raised hands have fixed ends, so the limbs stretch: in
    // pose 1 a leg runs from 35.5 to 39.5 instead of from 37.
    const double y = pose ? -1.5 : 0;
    // Tail, body, arms, then the head.
    g.Curve({20, 33 + y}, {29, 32 + y}, {25.5, 24 + y}, 1.6, kOutline);
    // The same curve again, narrower: 0.9 of fur over 1.6 of outline leaves 0.35 dark on either
    // side.
    g.Curve({20, 33 + y}, {29, 32 + y}, {25.5, 24 + y}, 0.9, fur);
    if (pose == 0) {
        g.Limb({10, 27}, {7.5, 35}, 2.2, fur);
        g.Limb({21, 27}, {23.5, 35}, 2.2, fur);
    } else {
        g.Limb({10, 25 + y}, {4.5, 15}, 2.2, fur);
        g.Limb({21, 25 + y}, {26.5, 15}, 2.2, fur);
    }
    g.Oval(15.5, 31 + y, 6.5, 6.5, fur);
    g.Oval(15.5, 32 + y, 3.8, 4.2, face, 0);
    g.Limb({12, 37 + y}, {11, 39.5}, 2.2, fur);
    g.Limb({19, 37 + y}, {20, 39.5}, 2.2, fur);
    g.Oval(6.5, 14 + y, 3.4, 3.4, fur);
    g.Oval(24.5, 14 + y, 3.4, 3.4, fur);
    g.Oval(6.5, 14 + y, 1.8, 1.8, face, 0);
    g.Oval(24.5, 14 + y, 1.8, 1.8, face, 0);
    g.Oval(15.5, 14 + y, 8.6, 8.6, fur);
    // These patches are centred 2.7 to either side of 15.5, the spread given to Expression below,
    // so the eyes land on them. Change both together.
    g.Oval(12.8, 12.5 + y, 3.4, 3.6, face, 0);
    g.Oval(18.2, 12.5 + y, 3.4, 3.6, face, 0);
    g.Oval(15.5, 17.5 + y, 5.6, 3.8, face, 0);
    Expression(g, 15.5, 12.6 + y, 2.7, 18.2 + y, pose);
    g.Dot(14.6, 15.8 + y, 0.45);
    g.Dot(16.4, 15.8 + y, 0.45);
}

void Ghost(Pen& g, int pose)
{
    const double y = pose ? -2 : 0;
    QPainterPath body;
    body.moveTo(5, 34 + y);
    body.lineTo(5, 16 + y);
    body.cubicTo(5, 3 + y, 26, 3 + y, 26, 16 + y);
    body.lineTo(26, 34 + y);
    // The hem runs from right to left because the outline has just come down the right side. Four
    // waves of 5.25 cover the 21 units from x = 26 to x = 5, where the path closes; each bulges
    // down first, then up.
    for (int i = 0; i < 4; ++i) {
        const double x = 26 - i * 5.25;
        body.quadTo(x - 1.3, 37.5 + y, x - 2.6, 34.5 + y);
        body.quadTo(x - 3.9, 31.5 + y, x - 5.25, 34 + y);
    }
    body.closeSubpath();
    const QColor sheet(252, 252, 255), shade(214, 218, 238);
    // Hands are painted before the body, which then hides their inner parts.
    if (pose == 0) {
        g.Oval(4.5, 24, 2.6, 3.4, sheet);
        g.Oval(26.5, 24, 2.6, 3.4, sheet);
    } else {
        g.Oval(4, 12, 2.6, 3.4, sheet);
        g.Oval(27, 12, 2.6, 3.4, sheet);
    }
    g.Fill(body, sheet, 0.9);
    g.Oval(11, 30 + y, 3, 2, shade, 0);
    g.Oval(12, 15 + y, 1.8, 2.6, kOutline, 0);
    g.Oval(19, 15 + y, 1.8, 2.6, kOutline, 0);
    g.Dot(12.5, 14 + y, 0.6, Qt::white);
    g.Dot(19.5, 14 + y, 0.6, Qt::white);
    if (pose == 0) {
        g.Oval(15.5, 21.5, 1.6, 1.3, QColor(90, 40, 60), 0.6);
    } else {
        QPainterPath mouth;
        mouth.moveTo(11.5, 20 + y);
        mouth.quadTo(15.5, 27 + y, 19.5, 20 + y);
        mouth.closeSubpath();
        g.Fill(mouth, QColor(120, 30, 50), 0.7);
        g.Oval(15.5, 23.8 + y, 1.8, 1.4, QColor(240, 110, 130), 0);
    }
    g.Oval(9, 19 + y, 1.6, 0.9, QColor(250, 180, 190), 0);
    g.Oval(22, 19 + y, 1.6, 0.9, QColor(250, 180, 190), 0);
}

void Robot(Pen& g, int pose)
{
    const QColor metal(176, 186, 200), dark(104, 116, 136), body(82, 120, 190);
    const QColor eye = pose ? QColor(255, 70, 60) : QColor(255, 220, 80);
    const double y = pose ? -1 : 0;
    g.Line({15.5, 6 + y}, {15.5, 2.6 + y}, 0.9);
    g.Oval(15.5, 2.6 + y, 1.6, 1.6, pose ? QColor(255, 70, 60) : QColor(240, 60, 60), 0.6);
    if (pose == 0) {
        g.Limb({8, 22}, {4.5, 30}, 2.2, metal);
        g.Limb({23, 22}, {26.5, 30}, 2.2, metal);
        g.Oval(4.5, 31, 1.9, 1.6, dark);
        g.Oval(26.5, 31, 1.9, 1.6, dark);
    } else {
        g.Limb({8, 21 + y}, {3.5, 13}, 2.2, metal);
        g.Limb({23, 21 + y}, {27.5, 13}, 2.2, metal);
        g.Oval(3.5, 12, 1.9, 1.6, dark);
        g.Oval(27.5, 12, 1.9, 1.6, dark);
    }
    // The legs ignore y and stay on the ground. In pose 1 the torso's lower edge rises to 32.5,
    // above the leg's start at 33, but the round cap reaches up to 31.1 and the torso painted over
    // it leaves no gap.
    g.Limb({12, 33}, {12, 39}, 2.4, dark);
    g.Limb({19, 33}, {19, 39}, 2.4, dark);
    QPainterPath torso;
    torso.addRoundedRect(QRectF(7.5, 19.5 + y, 16, 14), 1.6, 1.6);
    g.Fill(torso, body);
    QPainterPath panel;
    panel.addRoundedRect(QRectF(11, 22.5 + y, 9, 7), 1, 1);
    g.Fill(panel, QColor(220, 230, 240), 0.6);
    g.Dot(13.3, 26 + y, 1.0, QColor(240, 60, 60));
    g.Dot(15.5, 26 + y, 1.0, QColor(250, 200, 40));
    g.Dot(17.7, 26 + y, 1.0, QColor(60, 180, 80));
    QPainterPath head;
    head.addRoundedRect(QRectF(6.5, 6 + y, 18, 12.5), 2.2, 2.2);
    g.Fill(head, metal);
    g.Oval(6, 12 + y, 1.2, 2.6, dark);
    g.Oval(25, 12 + y, 1.2, 2.6, dark);
    g.Oval(11.5, 11.3 + y, 2.4, 2.4, QColor(40, 44, 60));
    g.Oval(19.5, 11.3 + y, 2.4, 2.4, QColor(40, 44, 60));
    g.Dot(11.5, 11.3 + y, 1.4, eye);
    g.Dot(19.5, 11.3 + y, 1.4, eye);
    QPainterPath grille;
    grille.addRect(QRectF(10.5, 14.8 + y, 10, 2));
    g.Fill(grille, pose ? QColor(60, 60, 70) : QColor(230, 230, 235), 0.6);
    // Bars at 12.5, 14.5, 16.5 and 18.5 cut the 10 wide grille into five equal slots; 20.5 is its
    // right edge and is excluded.
    for (double x = 12.5; x < 20.5; x += 2) g.Line({x, 14.9 + y}, {x, 16.7 + y}, 0.4);
}

void Mushroom(Pen& g, int pose)
{
    const QColor cap(214, 44, 44), stem(250, 238, 214);
    const double y = pose ? -2.5 : 0;
    // The feet have no y offset, so in pose 1 they stay down while stem and cap rise by 2.5.
    g.Oval(11.5, 38.5, 3.2, 1.6, QColor(120, 70, 40));
    g.Oval(19.5, 38.5, 3.2, 1.6, QColor(120, 70, 40));
    if (pose == 1) {
        g.Limb({9, 26 + y}, {4, 20}, 1.8, stem);
        g.Limb({22, 26 + y}, {27, 20}, 1.8, stem);
    } else {
        g.Limb({9, 27}, {5.5, 32}, 1.8, stem);
        g.Limb({22, 27}, {25.5, 32}, 1.8, stem);
    }
    QPainterPath body;
    body.moveTo(8.5, 17 + y);
    body.cubicTo(7.5, 27 + y, 8, 37 + y, 15.5, 37 + y);
    body.cubicTo(23, 37 + y, 23.5, 27 + y, 22.5, 17 + y);
    body.closeSubpath();
    g.Fill(body, stem);
    // Painted after the stem to cover its top: the stem starts at y = 17, while the cap's lower
    // edge sags from 19 at the sides to 20.75 in the middle.
    QPainterPath top;
    top.moveTo(2, 19 + y);
    top.cubicTo(1, 5 + y, 8, 2.5 + y, 15.5, 2.5 + y);
    top.cubicTo(23, 2.5 + y, 30, 5 + y, 29, 19 + y);
    top.quadTo(15.5, 22.5 + y, 2, 19 + y);
    top.closeSubpath();
    g.Fill(top, cap);
    g.Oval(9, 10 + y, 2.6, 2.2, Qt::white, 0);
    g.Oval(19.5, 7 + y, 3, 2.3, Qt::white, 0);
    g.Oval(24.5, 14 + y, 1.9, 1.9, Qt::white, 0);
    g.Oval(14.5, 15.5 + y, 1.7, 1.5, Qt::white, 0);
    g.Oval(5, 16 + y, 1.3, 1.5, Qt::white, 0);
    Expression(g, 15.5, 26 + y, 3, 30.5 + y, pose);
    g.Oval(10.5, 29 + y, 1.4, 0.8, QColor(250, 170, 170), 0);
    g.Oval(20.5, 29 + y, 1.4, 0.8, QColor(250, 170, 170), 0);
}

void Double(Pen& g, int pose)
{
    const QColor skin(252, 214, 176), hair(60, 44, 36), shirt(60, 150, 90), trousers(60, 70, 130);
    const double y = pose ? -1.5 : 0;
    g.Limb({13, 31 + y}, {12, 38.5}, 2.4, trousers);
    g.Limb({18, 31 + y}, {19, 38.5}, 2.4, trousers);
    if (pose == 0) {
        g.Limb({10.5, 22}, {7.5, 30}, 2.0, shirt);
        g.Limb({20.5, 22}, {23.5, 30}, 2.0, shirt);
        g.Oval(7.3, 31, 1.5, 1.5, skin, 0.6);
        g.Oval(23.7, 31, 1.5, 1.5, skin, 0.6);
    } else {
        g.Limb({10.5, 21.5 + y}, {5, 13}, 2.0, shirt);
        g.Limb({20.5, 21.5 + y}, {26, 13}, 2.0, shirt);
        g.Oval(4.6, 12, 1.5, 1.5, skin, 0.6);
        g.Oval(26.4, 12, 1.5, 1.5, skin, 0.6);
    }
    QPainterPath body;
    body.addRoundedRect(QRectF(10, 20 + y, 11, 12), 3, 3);
    g.Fill(body, shirt);
    g.Oval(15.5, 12.5 + y, 7.2, 7.6, skin);
    // The hair goes over the finished head, with a fringe that ends above the eyes, and starts and
    // ends at the same point so that the outline closes cleanly.
    QPainterPath hairPath;
    hairPath.moveTo(8.2, 12 + y);
    hairPath.cubicTo(7.5, 3 + y, 23.5, 3 + y, 22.8, 12 + y);
    hairPath.quadTo(21, 8.5 + y, 17, 8.8 + y);
    hairPath.quadTo(15.5, 10.5 + y, 12.5, 9.2 + y);
    hairPath.quadTo(10, 9.4 + y, 8.2, 12 + y);
    hairPath.closeSubpath();
    g.Fill(hairPath, hair, 0.7);
    Expression(g, 15.5, 12.8 + y, 2.8, 16 + y, pose);
    g.Oval(11, 15.5 + y, 1.2, 0.7, QColor(250, 170, 160), 0);
    g.Oval(20, 15.5 + y, 1.2, 0.7, QColor(250, 170, 160), 0);
}

using Drawer = void (*)(Pen&, int);
// The index is the column on the sheet and also picks the backdrop, so both tables must keep the
// same order and length.
const Drawer kCharacters[5] = {Monkey, Ghost, Robot, Mushroom, Double};
const QColor kBackdrops[5] = {QColor(226, 242, 214), QColor(232, 226, 246), QColor(222, 232, 244),
                              QColor(244, 240, 212), QColor(248, 232, 222)};

} // namespace

QImage CharacterSheet(int ratio)
{
    // Five pitches and the closing frame line make 151 columns. Two rows of cells need 2 * 40 + 1
    // = 81, so the last of the 82 rows keeps the blank sheet's fill.
    QImage sheet = Blank(151, 82, ratio);
    for (int n = 0; n < 5; ++n)
        for (int pose = 0; pose < 2; ++pose) {
            HiRes hi(kCellW - 2, kCellH - 2, kBackdrops[n], ratio);
            // The surface is the cell without its frame, 29 x 39, so cell point (1, 1) has to fall
            // on its origin. Whatever a figure draws on or beyond the frame is cut off by the
            // surface's edge.
            hi.P().translate(-1, -1);
            Pen pen{hi.P()};
            kCharacters[n](pen, pose);
            Put(sheet, n * kPitchX + 1, pose * kPitchY + 1, hi.Reduce());
        }
    const QRgb frame = QColor(96, 96, 104).rgb();
    // Frame columns fall at 0, 30 and so on to 150, and rows at 0, 40 and 80, the lines that the
    // pictures, put one pixel in, leave free.
    for (int n = 0; n <= 5; ++n) FillLogical(sheet, QRect(n * kPitchX, 0, 1, 2 * kPitchY + 1), frame);
    for (int row = 0; row <= 2; ++row) FillLogical(sheet, QRect(0, row * kPitchY, 5 * kPitchX + 1, 1), frame);
    return sheet;
}

} // namespace artgen
