#pragma once
#include <QImage>

namespace artgen {

// The inside of a court cell (its frame excluded): king 13, queen 12, jack 11.
QImage CourtInterior(int rank, int suit, int width, int height, int ratio);

// The two card sheets, each picture in its cell (layout in Pictures.h).
QImage BigCardSheet(int ratio = 1);
QImage MiniCardSheet(int ratio = 1);

} // namespace artgen
