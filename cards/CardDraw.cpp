#include "CardDraw.h"

#include "core/CardRec.h"
#include "ProgramValues.h"
#include "TMAPaintBox.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"

#include <initializer_list>
#include <span>
#include <utility>
#include <vector>

namespace {

constexpr int kBigWidth = 84, kBigHeight = 108;
constexpr int kMiniWidth = 62, kMiniHeight = 82;
constexpr int kCornerEllipse = 10;

// Index marks: glyph and suit symbol at the top left, and their half-turned or upside-down copies
// at the bottom right.
constexpr Rect kBigGlyphTopLeft{2, 6, 13, 18}, kBigGlyphBottomRight{81, 100, 70, 88};
constexpr Rect kBigSuitTopLeft{2, 21, 13, 32}, kBigSuitBottomRight{71, 85, 82, 74};
constexpr Rect kMiniGlyphTopLeft{2, 5, 9, 16}, kMiniGlyphBottomRight{59, 75, 52, 64};
constexpr Rect kMiniSuitTopLeft{2, 18, 9, 26}, kMiniSuitBottomRight{59, 60, 52, 52};

constexpr Rect kBigCourtPlace{14, 13, 70, 95}, kMiniCourtPlace{10, 10, 52, 72};
constexpr Rect kBigAcePlace{15, 14, 69, 94}, kBigAceOfSpades{166, 82, 220, 162};
constexpr Rect kBigBackPlace{5, 5, 79, 103}, kBigBack{166, 163, 240, 261};
constexpr Rect kMiniBackPlace{4, 4, 58, 78}, kMiniBack{124, 123, 178, 197};

// Pip places per rank, in drawing order; a place with top below bottom holds an upside-down pip.
using Places = std::initializer_list<Rect>;

// clang-format off
const Places kBigPips[10] = {
    {{35, 45, 50, 63}},
    {{35, 12, 50, 30}, {35, 96, 50, 78}},
    {{35, 12, 50, 30}, {35, 45, 50, 63}, {35, 96, 50, 78}},
    {{16, 12, 31, 30}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 96, 68, 78}},
    {{16, 12, 31, 30}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 96, 68, 78}, {35, 45, 50, 63}},
    {{16, 12, 31, 30}, {16, 45, 31, 63}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 45, 68, 63}, {53, 96, 68, 78}},
    {{16, 12, 31, 30}, {16, 45, 31, 63}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 45, 68, 63}, {53, 96, 68, 78},
     {35, 28, 50, 46}},
    {{16, 12, 31, 30}, {16, 45, 31, 63}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 45, 68, 63}, {53, 96, 68, 78},
     {35, 28, 50, 46}, {35, 80, 50, 62}},
    {{16, 12, 31, 30}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 96, 68, 78}, {16, 34, 31, 52}, {16, 74, 31, 56},
     {53, 34, 68, 52}, {53, 74, 68, 56}, {35, 45, 50, 63}},
    {{16, 12, 31, 30}, {16, 96, 31, 78}, {53, 12, 68, 30}, {53, 96, 68, 78}, {16, 34, 31, 52}, {16, 74, 31, 56},
     {53, 34, 68, 52}, {53, 74, 68, 56}, {35, 24, 50, 42}, {35, 84, 50, 66}},
};
// clang-format on

// The mini 2's lower pip sits one pixel lower than the mini 3's.
// clang-format off
const Places kMiniPips[10] = {
    {{26, 34, 37, 48}},
    {{26, 10, 37, 24}, {26, 72, 37, 58}},
    {{26, 10, 37, 24}, {26, 34, 37, 48}, {26, 71, 37, 57}},
    {{12, 10, 23, 24}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 71, 50, 57}},
    {{12, 10, 23, 24}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 71, 50, 57}, {26, 34, 37, 48}},
    {{12, 10, 23, 24}, {12, 34, 23, 48}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 34, 50, 48}, {39, 71, 50, 57}},
    {{12, 10, 23, 24}, {12, 34, 23, 48}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 34, 50, 48}, {39, 71, 50, 57},
     {26, 22, 37, 36}},
    {{12, 10, 23, 24}, {12, 34, 23, 48}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 34, 50, 48}, {39, 71, 50, 57},
     {26, 22, 37, 36}, {26, 59, 37, 45}},
    {{12, 10, 23, 24}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 71, 50, 57}, {12, 26, 23, 40}, {12, 55, 23, 41},
     {39, 26, 50, 40}, {39, 55, 50, 41}, {26, 34, 37, 48}},
    {{12, 10, 23, 24}, {12, 71, 23, 57}, {39, 10, 50, 24}, {39, 71, 50, 57}, {12, 26, 23, 40}, {12, 55, 23, 41},
     {39, 26, 50, 40}, {39, 55, 50, 41}, {26, 19, 37, 33}, {26, 62, 37, 48}},
};
// clang-format on

Rect Cell(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// Court cells share their frame with their neighbours: king, queen, jack across, suits down.
Rect BigCourtRect(int suit, int rank) { return Cell(55 * (13 - rank), 81 * suit, 56, 82); }
Rect MiniCourtRect(int suit, int rank) { return Cell(41 * (13 - rank), 61 * suit, 42, 62); }

// The sheet drawn for the target's device pixel ratio, so a card on a 2x window is composed from the
// 2x drawing with the same rectangles.
Canvas& BigSheet(const Canvas& target) { return Sheets.BigPict->PictureCanvas(target.Ratio()); }
Canvas& MiniSheet(const Canvas& target) { return Sheets.MiniPict->PictureCanvas(target.Ratio()); }

void BigFace(Canvas& canvas, int suit, int rank)
{
    Canvas& sheet = BigSheet(canvas);
    if (rank == 1 && suit == kSpades) {
        canvas.CopyRect(kBigAcePlace, sheet, kBigAceOfSpades);
    } else if (rank <= 10) {
        const Rect pip = BigPipRect(suit);
        for (const Rect& place : kBigPips[rank - 1]) canvas.CopyRect(place, sheet, pip);
    } else {
        canvas.CopyRect(kBigCourtPlace, sheet, BigCourtRect(suit, rank));
    }
    const Rect glyph = BigGlyphRect(suit, rank);
    canvas.CopyRect(kBigGlyphTopLeft, sheet, glyph);
    canvas.CopyRect(kBigGlyphBottomRight, sheet, glyph);
    const Rect symbol = BigIndexSuitRect(suit);
    canvas.CopyRect(kBigSuitTopLeft, sheet, symbol);
    canvas.CopyRect(kBigSuitBottomRight, sheet, symbol);
}

void MiniFace(Canvas& canvas, int suit, int rank)
{
    Canvas& sheet = MiniSheet(canvas);
    if (rank <= 10) {
        const Rect pip = MiniPipRect(suit);
        for (const Rect& place : kMiniPips[rank - 1]) canvas.CopyRect(place, sheet, pip);
    } else {
        canvas.CopyRect(kMiniCourtPlace, sheet, MiniCourtRect(suit, rank));
    }
    const Rect glyph = MiniGlyphRect(suit, rank);
    canvas.CopyRect(kMiniGlyphTopLeft, sheet, glyph);
    // The second 9 is the top-left glyph turned again, which is the sheet's 6 cell upright. It is
    // read from the sheet rather than from the card: a repaint clipped to the lower corner would
    // find no glyph on the card to copy.
    canvas.CopyRect(kMiniGlyphBottomRight, sheet, glyph);
    const Rect symbol = MiniIndexSuitRect(suit);
    canvas.CopyRect(kMiniSuitTopLeft, sheet, symbol);
    canvas.CopyRect(kMiniSuitBottomRight, sheet, symbol);
}

void NoFace(Canvas&, int) {}

template <int Rank> void BigFaceOf(Canvas& canvas, int suit) { BigFace(canvas, suit, Rank); }
template <int Rank> void MiniFaceOf(Canvas& canvas, int suit) { MiniFace(canvas, suit, Rank); }

template <std::size_t... I> constexpr std::array<FaceDrawer, 27> MakeFaceDrawers(std::index_sequence<I...>)
{
    return {&NoFace, &BigFaceOf<int(I) + 1>..., &MiniFaceOf<int(I) + 1>...};
}

bool HasFace(const TMAPaintBox* card)
{
    return card->Suit >= 0 && card->Suit <= 3 && card->Rank >= 1 && card->Rank <= 13;
}

// The back or the face over the frame.
void DrawSide(Canvas& canvas, const TMAPaintBox* card, bool mini)
{
    if (card->FaceUp == 0)
        mini ? DrawMiniBack(canvas) : DrawBigBack(canvas);
    else if (HasFace(card)) // a card with no defined face shows its blank frame
        FaceDrawers[(mini ? 13 : 0) + card->Rank](canvas, card->Suit);
}

void DrawHighlight(Canvas& canvas, const TMAPaintBox* card, bool mini)
{
    if (card->FaceUp != 0 && card->Selected == 1) mini ? InvertMiniCard(canvas) : InvertBigCard(canvas);
}

void DrawCard(Canvas& canvas, const TMAPaintBox* card, bool mini, bool roundCorners)
{
    const int w = mini ? kMiniWidth : kBigWidth, h = mini ? kMiniHeight : kBigHeight;
    if (roundCorners)
        canvas.RoundRect(0, 0, w, h, kCornerEllipse, kCornerEllipse);
    else
        canvas.Rectangle(0, 0, w, h);
    DrawSide(canvas, card, mini);
    DrawHighlight(canvas, card, mini);
}

// The rounded frame of a card, drawn once per size and device pixel ratio, and the device pixel runs
// it covers row by row, found by drawing it on a colour it never draws. Drawing the rounded corners is
// most of what a card's paint would cost; copied within its runs it leaves them as they were.
struct Frame {
    QImage Picture;
    std::vector<Canvas::Run> Runs;
};

const Frame& RoundedFrame(bool mini, int ratio)
{
    static std::array<Frame, 6> frames;
    Frame& frame = frames[std::size_t((mini ? 3 : 0) + ratio - 1)];
    if (frame.Runs.empty()) {
        constexpr QRgb kUntouched = 0xFF010203;
        const int w = mini ? kMiniWidth : kBigWidth, h = mini ? kMiniHeight : kBigHeight;
        frame.Picture = NewPicture(w, h, ratio);
        frame.Picture.fill(kUntouched);
        Canvas(&frame.Picture).RoundRect(0, 0, w, h, kCornerEllipse, kCornerEllipse);
        for (int y = 0; y < frame.Picture.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(frame.Picture.constScanLine(y));
            int first = 0, last = frame.Picture.width() - 1;
            while (first <= last && line[first] == kUntouched) ++first;
            while (last >= first && line[last] == kUntouched) --last;
            frame.Runs.push_back({first, last});
        }
    }
    return frame;
}

// A paint canvas starts with a black pen one pixel wide and a solid white brush: the state the shared
// frame is drawn in.
bool HasFreshState(const Canvas& canvas)
{
    return canvas.Pen == PenStyle::Solid && canvas.PenColor == Qt::black && canvas.PenWidth == 1 &&
           canvas.Brush == BrushStyle::Solid && canvas.BrushColor == Qt::white && canvas.Mode == CopyMode::Copy;
}

// A card's paint: the shared frame copied, then the back or the face and the highlight as ever.
void PaintCard(TMAPaintBox* card, bool mini)
{
    Canvas& canvas = card->ControlCanvas();
    if (!HasFreshState(canvas)) return DrawCard(canvas, card, mini, true);
    const Frame& frame = RoundedFrame(mini, canvas.Ratio());
    canvas.CopyRuns(0, 0, frame.Picture, frame.Runs);
    DrawSide(canvas, card, mini);
    DrawHighlight(canvas, card, mini);
}

} // namespace

ProgramSheets Sheets;

const std::array<FaceDrawer, 27> FaceDrawers = MakeFaceDrawers(std::make_index_sequence<13>{});

Rect BigGlyphRect(int suit, int rank)
{
    // Column by column from (166, 262): black A..K, then red A..J; the red Q and K lie below the
    // corner symbols.
    if (IsRedSuit(suit) && rank >= 12) return Cell(221, rank == 12 ? 137 : 150, 11, 12);
    const int index = (IsRedSuit(suit) ? 12 : -1) + rank;
    return Cell(166 + 12 * (index / 4), 262 + 13 * (index % 4), 11, 12);
}

Rect MiniGlyphRect(int suit, int rank)
{
    // Column by column from (124, 198): A..8 then 10..K for black, then the same for red; no 9.
    const int column0 = IsRedSuit(suit) ? 3 : 0;
    if (rank == 9) {
        const Rect six = Cell(124 + 8 * (column0 + 1), 198 + 12, 7, 11);
        return {six.Right - 1, six.Bottom - 1, six.Left - 1, six.Top - 1};
    }
    const int index = rank < 9 ? rank - 1 : rank - 2;
    return Cell(124 + 8 * (column0 + index / 4), 198 + 12 * (index % 4), 7, 11);
}

Rect BigPipRect(int suit) { return Cell(221, 19 * suit + 1, 15, 18); }
Rect MiniPipRect(int suit) { return Cell(165, 15 * suit + 1, 11, 14); }
Rect BigIndexSuitRect(int suit) { return Cell(221, 12 * suit + 77, 11, 11); }
Rect MiniIndexSuitRect(int suit) { return Cell(165, 9 * suit + 61, 7, 8); }

void DrawBigCard(TMAPaintBox* card) { PaintCard(card, false); }
void DrawMiniCard(TMAPaintBox* card) { PaintCard(card, true); }
void DrawMiniCardOnImage(Image* image, TMAPaintBox* card) { DrawCard(image->PictureCanvas(), card, true, false); }

void DrawBigBack(Canvas& canvas) { canvas.CopyRect(kBigBackPlace, BigSheet(canvas), kBigBack); }
void DrawMiniBack(Canvas& canvas) { canvas.CopyRect(kMiniBackPlace, MiniSheet(canvas), kMiniBack); }
void InvertBigCard(Canvas& canvas) { canvas.InvertRect({0, 0, kBigWidth, kBigHeight}); }
void InvertMiniCard(Canvas& canvas) { canvas.InvertRect({0, 0, kMiniWidth, kMiniHeight}); }
