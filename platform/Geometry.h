#pragma once
#include <QRect>

// A rectangle as (left, top, right, bottom), right and bottom exclusive. Unlike QRect it keeps a
// reversed pair of edges as given: a block copy reads such a rectangle as a mirrored extent.
struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    // The pixels covered, by the Windows rule: an extent of -w from x covers x - w + 1 .. x.
    QRect Covered() const;
    static Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }
};
