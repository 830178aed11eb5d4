/*
 * Builds the four suit outlines as vector paths in a unit square with y growing downwards, and
 * maps the wanted one onto the caller's box. Spade, heart and diamond are drawn as a left half and
 * mirrored; the club is put together from whole shapes.
 */
#include "Suits.h"

#include <QTransform>

namespace artgen {
namespace {

// Each shape is drawn in a unit square and mirrored about x = 0.5 for its right half, so every pip
// is exactly symmetric.
QPainterPath Mirrored(const QPainterPath& leftHalf)
{
    // Maps x to 1 - x, so the diamond's left corner at 0.06 gets its partner at 0.94.
    QPainterPath right = QTransform(-1, 0, 0, 1, 1, 0).map(leftHalf);
    QPainterPath both = leftHalf.united(right);
    return both.simplified();
}

QPainterPath Heart()
{
    QPainterPath p;
    p.moveTo(0.5, 1.0);
    p.cubicTo(0.40, 0.84, 0.0, 0.62, 0.0, 0.30);
    p.cubicTo(0.0, 0.10, 0.13, 0.0, 0.27, 0.0);
    p.cubicTo(0.40, 0.0, 0.48, 0.09, 0.5, 0.21);
    p.lineTo(0.5, 1.0);
    p.closeSubpath();
    return Mirrored(p);
}

QPainterPath Spade()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.cubicTo(0.42, 0.16, 0.0, 0.36, 0.0, 0.60);
    p.cubicTo(0.0, 0.76, 0.12, 0.84, 0.25, 0.84);
    p.cubicTo(0.34, 0.84, 0.42, 0.80, 0.465, 0.74);
    p.cubicTo(0.45, 0.86, 0.38, 0.95, 0.27, 1.0);
    p.lineTo(0.5, 1.0);
    p.closeSubpath();
    return Mirrored(p);
}

QPainterPath Diamond()
{
    QPainterPath p;
    p.moveTo(0.5, 0.0);
    p.quadTo(0.33, 0.28, 0.06, 0.5);
    p.quadTo(0.33, 0.72, 0.5, 1.0);
    p.closeSubpath();
    return Mirrored(p);
}

QPainterPath Club()
{
    QPainterPath p;
    const double r = 0.235;
    p.addEllipse(QPointF(0.5, 0.255), r, r);
    p.addEllipse(QPointF(0.245, 0.585), r, r);
    p.addEllipse(QPointF(0.755, 0.585), r, r);
    QPainterPath core;
    // The lower circles' centres are 0.51 apart and their radii add up to 0.47; this disc closes
    // the gap.
    core.addEllipse(QPointF(0.5, 0.55), 0.14, 0.14);
    QPainterPath stem;
    stem.moveTo(0.45, 0.55);
    stem.cubicTo(0.45, 0.80, 0.40, 0.93, 0.27, 1.0);
    stem.lineTo(0.73, 1.0);
    stem.cubicTo(0.60, 0.93, 0.55, 0.80, 0.55, 0.55);
    stem.closeSubpath();
    QPainterPath all = p.united(core).united(stem);
    return all.simplified();
}

} // namespace

QPainterPath SuitPath(int suit, const QRectF& box)
{
    // The order must follow the suit numbers, which index this array.
    static const QPainterPath shapes[4] = {Spade(), Heart(), Diamond(), Club()};
    QTransform t;
    // Points are scaled first, then moved.
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    return t.map(shapes[suit & 3]);
}

} // namespace artgen
