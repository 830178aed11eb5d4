#pragma once
#include "platform/Geometry.h"

#include <array>

class Canvas;
class Image;
class TMAPaintBox;

// Card faces and backs, composed at every paint from the launcher's sheets (Sheets.BigPict and
// Sheets.MiniPict): a white rounded frame, then pips or a picture, then the four index marks. Each
// piece is one block copy; rectangles with a reversed pair of edges are copied mirrored on that axis.
//
// Big cards are 84 x 108, mini cards 62 x 82. A face-up card with Selected set is inverted over its
// whole rectangle afterwards; a face-down card never is.

// Paint the card control's own canvas.
void DrawBigCard(TMAPaintBox* card);
void DrawMiniCard(TMAPaintBox* card);
// Paint `image`'s picture as a mini card showing `card`, framed with square corners.
void DrawMiniCardOnImage(Image* image, TMAPaintBox* card);

void DrawBigBack(Canvas& canvas);
void DrawMiniBack(Canvas& canvas);
void InvertBigCard(Canvas& canvas);
void InvertMiniCard(Canvas& canvas);

// One face without its frame. Entries 1..13 draw big faces of ranks 1..13, entries 14..26 mini faces
// (entry 13 + rank); entry 0 draws nothing, so an unset rank leaves a blank card.
using FaceDrawer = void (*)(Canvas& canvas, int suit);
extern const std::array<FaceDrawer, 27> FaceDrawers;

// Where the pieces lie on the sheets. Suits 0 and 3 take the black glyphs, 1 and 2 the red ones.
Rect BigGlyphRect(int suit, int rank);
Rect MiniGlyphRect(int suit, int rank); // the 9 is the 6 cell with both pairs of edges reversed
Rect BigPipRect(int suit);
Rect MiniPipRect(int suit);
Rect BigIndexSuitRect(int suit);
Rect MiniIndexSuitRect(int suit);

// The picture sheets the launcher holds for the whole run. The card drawers and the opponent games
// read them here rather than through the launcher's class.
struct ProgramSheets {
    Image* BigPict = nullptr;     // 242 x 326, big card faces and back
    Image* MiniPict = nullptr;    // 178 x 247, mini card faces and back
    Image* CharaParent = nullptr; // 151 x 82, five characters in two poses
    Image* iReturn = nullptr;     // 32 x 32, the return button picture
};
extern ProgramSheets Sheets;
