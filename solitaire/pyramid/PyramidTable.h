#pragma once
#include "core/CardRec.h"
#include "core/TablePlace.h"

#include <array>
#include <cstdint>
#include <vector>

// Where a Pyramid card lies. Of the stock only the next card to turn is on the table, of the waste
// only the top card; the others of both piles wait off the table.
enum class PyramidPlace { Off, Pyramid, Stock, Waste };

// What a card control shows, kept by the rules; the window copies it onto "Card_" + number.
struct PyramidCard {
    std::int32_t Suit = 0;
    std::int32_t Rank = 0; // 0 with suit 0 once the card has been removed: card code 0
    std::uint8_t FaceUp = 0;
    std::uint8_t Selected = 0;
    std::uint8_t Active = 0;
    PyramidPlace Place = PyramidPlace::Off;
};

// The Pyramid rules without a screen. Cards 0..27 are the pyramid, row r holding r + 1 cards from index
// r(r + 1)/2; cards 28..51 are the stock, turned from the highest index down, so the waste top is the
// lowest index on the waste. Pairs make 13, kings go alone, and removing the apex "Card_0" wins.
class PyramidTable {
public:
    static constexpr int kCards = 52;
    static constexpr int kRows = 7;
    static constexpr int kPyramidCards = 28;
    static constexpr int kFirstBottomCard = 21; // row 6, which nothing covers
    static constexpr int kFirstStock = 28;
    static constexpr int kLastStock = 51;
    static constexpr int kStockCards = 24;
    static constexpr int kPairSum = 13;
    static constexpr int kKing = 13;
    static constexpr int kRecycles = 2; // the stock is gone through three times

    // What a press on a card does now, by the click conditions in their order. The last four are
    // refusals, and say why nothing happens.
    enum class Effect : std::uint8_t {
        Deselect,
        Turn,
        Select,
        RemoveKing,
        RemovePair,
        OffTable,
        Covered,           // not active: a card of the row below still lies on it
        TurnWhileSelected, // a card is selected: nothing is turned until it is deselected
        NotThirteen,       // with the selected card it does not make 13
    };
    static bool Acts(Effect e) { return e < Effect::OffTable; }

    // What the rules ask of the window. Each call comes at the moment the rules reach that step.
    class View {
    public:
        // Card n changed in any way (place, face, selection, identity, Active): show it as it is now.
        virtual void CardChanged(int n) = 0;
        // StockCount changed: the gauge follows it.
        virtual void UpdateGauge() = 0;
        // Let what has changed so far show on the screen before the rules go on.
        virtual void ShowNow() = 0;

    protected:
        ~View() = default;
    };

    // One flag a stock card, indexed by card number 28..51.
    struct StockFlags {
        std::array<std::uint8_t, kStockCards> Flags{};
        std::uint8_t& operator[](int n) { return Flags[std::size_t(n - kFirstStock)]; }
        std::uint8_t operator[](int n) const { return Flags[std::size_t(n - kFirstStock)]; }
    };

    explicit PyramidTable(View& view) : view_(view) {}

    static int RowOf(int n); // the pyramid row 0..6 of card n (n < 28)
    static int FirstOfRow(int row) { return row * (row + 1) / 2; }
    // The two cards of the next row that cover pyramid card n of rows 0..5.
    static int LeftCover(int n) { return n + RowOf(n) + 1; }
    static int RightCover(int n) { return n + RowOf(n) + 2; }

    std::array<PyramidCard, kCards> Cards{};
    int PendingRank = 0; // rank of the selected first card of a pair; 0 when none is selected
    int PendingTag = 0;  // index of that card
    int StockCount = 0;
    int WasteCount = 0;
    StockFlags InStock;
    StockFlags OnWaste;
    bool InPlay = false; // dealt and not yet stopped
    int Recycles = 0;    // times the waste has gone back into the stock in this game

    // Before a deal: nothing selected, a full stock counted, the waste empty, every card off the table.
    void Clear();
    // Card n shows deck[n]. Rows 0..5 face up only in open mode and not yet active, row 6 face up and
    // active, the stock face down and active with "Card_51" on the stock place.
    void Deal(const std::array<TCardRec, kCards>& deck, bool openMode);
    // A game stops: no card is active and the selection is cancelled.
    void Reset();
    // Every card off the table, as the finale wants it.
    void ClearTable();

    // A press on card n. A card off the table cannot be pressed and is ignored. True when the press
    // has won the game: the apex has left the table. The caller reports the win once the press is over.
    bool Click(int n);
    // Turns the waste back into a face-down stock, skipping removed cards. Meant for when the stock
    // place is empty, so every card still in play lies on the waste.
    void Recycle();

    Effect EffectOf(int n) const;
    // What the player can act on now: the cards a press acts on (the pyramid's and the waste top), the
    // stock as Stock 0 while its card can be turned, and the recycle button as Button 0 while the stock
    // place is empty and a recycle is left.
    std::vector<TablePlace> ActionablePlaces() const;

    // These three give true when the apex has left the table.
    bool SelectCard(int n);
    bool RemovePair(int n);
    bool RemoveFromTable(int n);
    void DeselectCard(int n);
    void TurnCard(int n);

    // The waste top (lowest index on the waste above `above`), or -1.
    int WasteTop(int above = kFirstStock - 1) const;
    // The next stock card (highest index in the stock below `below`), or -1.
    int NextStock(int below = kLastStock + 1) const;
    bool IsRemoved(int n) const { return Cards[std::size_t(n)].Suit == 0 && Cards[std::size_t(n)].Rank == 0; }

private:
    PyramidCard& At(int n) { return Cards[std::size_t(n)]; }
    void Move(int n, PyramidPlace place);

    View& view_;
};
