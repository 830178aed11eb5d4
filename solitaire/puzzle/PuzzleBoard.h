#pragma once
#include "core/CardRec.h"
#include "core/TablePlace.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

// The Puzzle card board without a screen: eleven cards, Ace to Jack of one suit, on twelve places of
// four columns and three rows; place p is column p mod 4, row p div 4. Card n is "Card_" + n. A card
// next to the empty place slides into it; the puzzle is solved when place p holds rank p + 1 for every
// p < 11, which leaves the empty place at the bottom right.
class PuzzleBoard {
public:
    static constexpr int kCards = 11;
    static constexpr int kPlaces = 12;
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;
    static constexpr int kEmpty = -1;

    // Tiles are 100 x 126, the grid of them offset by (32, 19); a card lies 8 and 6 pixels into its tile.
    static constexpr int kTileWidth = 100, kTileHeight = 126;
    static constexpr int kGridLeft = 32, kGridTop = 19;
    static constexpr int kCardLeft = 40, kCardTop = 25;
    static constexpr int kCardWidth = 84, kCardHeight = 108;

    // A slide shows frames 1..4, 20 pixels a frame sideways or 25 up or down; tick 5 ends it.
    static constexpr int kSlideEndStep = 5;
    static constexpr int kSlideStepX = 20, kSlideStepY = 25;
    // A card of the ending grows for 10 ticks to three times its size.
    static constexpr int kZoomSteps = 10;

    static int Column(int place) { return place % kColumns; }
    static int Row(int place) { return place / kColumns; }
    static QPoint TileAt(int place);
    static QPoint CardAt(int place);
    // Top left of the sliding card's picture on frame `step` of a slide from `from` to `to`.
    static QPoint SlideFrame(int from, int to, int step);
    // Where the ending draws a card whose top left is `corner`, on zoom step a (1..10).
    static QRect ZoomRect(QPoint corner, int a);

    // Deck entries 0..10 become the Ace to the Jack of Random(4), then Fisher-Yates from entry 10 down.
    static void ShuffleDeck(std::array<TCardRec, 52>& deck);
    // The order the ending zooms the cards in, shuffled like the deck.
    static std::array<int, kCards> EndingOrder();
    // "任務終了！", or one time in a hundred "妊婦終了！".
    static QString EndMessage();

    // The card number on each place, kEmpty for the empty place.
    std::array<int, kPlaces> Grid{};
    // The rank of each card.
    std::array<int, kCards> Ranks{};

    // Card n on place n, the bottom right place empty; ranks from deck entries 0..10.
    void Deal(const std::array<TCardRec, 52>& deck);
    int PlaceOf(int card) const; // -1 when the card is on no place
    int EmptyPlace() const;
    // The cards beside the empty place: left, right, above, below, as the board's edges allow.
    std::vector<int> MovableCards() const;
    // The movable cards as the player's places; none before a deal.
    std::vector<TablePlace> ActionablePlaces() const;
    // The card on `from` goes to the empty place `to`.
    void Move(int from, int to);
    bool Solved() const;
};
