/*
 * Keeps the state of the sliding puzzle and works out its pixel positions, leaving drawing and
 * timing to the window. A game runs from ShuffleDeck to Deal; then MovableCards tells which cards
 * may slide, Move changes the grid and Solved judges the result. Grid holds card numbers and Ranks
 * gives the rank for a number, so a card keeps its number wherever it lies.
 */
#include "PuzzleBoard.h"

#include "core/Shuffle.h"
#include "core/Random.h"

#include <algorithm>

QPoint PuzzleBoard::TileAt(int place)
{
    return {Column(place) * kTileWidth + kGridLeft, Row(place) * kTileHeight + kGridTop};
}

QPoint PuzzleBoard::CardAt(int place)
{
    return {Column(place) * kTileWidth + kCardLeft, Row(place) * kTileHeight + kCardTop};
}

QPoint PuzzleBoard::SlideFrame(int from, int to, int step)
{
    // The four frames stop short of the target: from place 5 to 6 the card starts at x 140 and
    // frame 4 puts it at 220, while it comes to rest at 240.
    return CardAt(from) +
           QPoint((Column(to) - Column(from)) * step * kSlideStepX, (Row(to) - Row(from)) * step * kSlideStepY);
}

QRect PuzzleBoard::ZoomRect(QPoint corner, int a)
{
    // Each edge moves out by about half of what the size gains, so the card grows around its
    // centre: at a = 10 it starts 84 pixels further left and is 252 wide.
    const int left = corner.x() - a * kCardWidth / 10, top = corner.y() - a * kCardHeight / 10;
    return {left, top, kCardWidth + a * kCardWidth / 5, kCardHeight + a * kCardHeight / 5};
}

void PuzzleBoard::ShuffleDeck(std::array<TCardRec, 52>& deck)
{
    const int suit = Random(4);
    for (int n = 0; n < kCards; ++n) deck[std::size_t(n)] = {suit, n + 1};
    ShuffleTopDown(std::span(deck).first(kCards));
}

std::array<int, PuzzleBoard::kCards> PuzzleBoard::EndingOrder()
{
    std::array<int, kCards> order{};
    for (int n = 0; n < kCards; ++n) order[std::size_t(n)] = n;
    ShuffleTopDown(std::span(order));
    return order;
}

QString PuzzleBoard::EndMessage()
{
    return Random(100) == 0 ? QStringLiteral("妊婦終了！") : QStringLiteral("任務終了！");
}

void PuzzleBoard::Deal(const std::array<TCardRec, 52>& deck)
{
    for (int n = 0; n < kCards; ++n) {
        Grid[std::size_t(n)] = n;
        Ranks[std::size_t(n)] = deck[std::size_t(n)].Rank;
    }
    Grid[kPlaces - 1] = kEmpty;
}

int PuzzleBoard::PlaceOf(int card) const
{
    const auto it = std::find(Grid.begin(), Grid.end(), card);
    return it == Grid.end() ? -1 : int(it - Grid.begin());
}

int PuzzleBoard::EmptyPlace() const { return PlaceOf(kEmpty); }

std::vector<int> PuzzleBoard::MovableCards() const
{
    std::vector<int> cards;
    const int e = EmptyPlace();
    if (e < 0) return cards;
    auto add = [&](int place) {
        if (Grid[std::size_t(place)] != kEmpty) cards.push_back(Grid[std::size_t(place)]);
    };
    // The column tests keep a slide from wrapping round: place 4 has no left neighbour, although
    // place 3 is one number below it.
    if (Column(e) != 0) add(e - 1);
    if (Column(e) != kColumns - 1) add(e + 1);
    if (Row(e) != 0) add(e - kColumns);
    if (Row(e) != kRows - 1) add(e + kColumns);
    return cards;
}

std::vector<TablePlace> PuzzleBoard::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    for (const int card : MovableCards()) places.push_back(TablePlace::OfCard(card));
    return places;
}

void PuzzleBoard::Move(int from, int to)
{
    Grid[std::size_t(to)] = Grid[std::size_t(from)];
    Grid[std::size_t(from)] = kEmpty;
}

bool PuzzleBoard::Solved() const
{
    for (int p = 0; p < kCards; ++p) {
        const int card = Grid[std::size_t(p)];
        // The empty place is tested first because -1 cannot index Ranks.
        if (card == kEmpty || Ranks[std::size_t(card)] != p + 1) return false;
    }
    return true;
}
