#pragma once
#include <QColor>
#include <QImage>

namespace artgen {

// The rank glyphs of the card corners, ranks 1..13, each centred across its sheet cell with its top
// one pixel down: big cells 11 x 12, mini cells 7 x 11 (logical pixels).
QImage BigGlyphCell(int rank, const QColor& colour, int ratio);
QImage MiniGlyphCell(int rank, const QColor& colour, int ratio);

} // namespace artgen
