#include "Geometry.h"

namespace {
// First covered coordinate and length along one axis.
std::pair<int, int> Span(int origin, int extent)
{
    if (extent >= 0) return {origin, extent};
    return {origin + extent + 1, -extent};
}
} // namespace

QRect Rect::Covered() const
{
    const auto [x, w] = Span(Left, Width());
    const auto [y, h] = Span(Top, Height());
    return QRect(x, y, w, h);
}
