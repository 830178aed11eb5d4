#pragma once
#include "core/CardRec.h"
#include "core/TablePlace.h"

#include <array>
#include <cstdint>
#include <vector>

// What a card control shows, kept by the rules; the window copies it onto "Card_" + index.
struct CoupleCard {
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;
    std::uint8_t FaceUp = 0;
    std::uint8_t Selected = 0;
    std::uint8_t Active = 0;
};

// The Couple rules without a screen. Twenty slots in five columns and four rows hold cards in deal
// (card index) order; the rest wait in the stock. Two touching cards of one rank leave the table, the
// cards behind them slide forward into the gaps in deal order, and the stock refills the grid from the
// end. Removing all 52 wins.
class CoupleTable {
public:
    static constexpr int kCards = 52;
    static constexpr int kSlots = 20;
    static constexpr int kColumns = 5;
    static constexpr int kGap = -1;      // Board: no card in the slot
    static constexpr int kInStock = 100; // CardPos: waiting in the stock
    static constexpr int kRemoved = -1;  // CardPos: paired off

    // What a press on a card does now; the last three are refusals and say why nothing happens.
    enum class Effect : std::uint8_t { Deselect, Select, TakePair, NotOnGrid, NotTouching, OtherRank };
    static bool Acts(Effect e) { return e < Effect::NotOnGrid; }

    // What the rules ask of the window. Each call comes at the moment the rules reach that step.
    class View {
    public:
        // Card k changed (selection, Active, or its place in CardPos): show it as it is now. A card in a
        // slot lies on that slot; a card in the stock or removed lies off the table.
        virtual void CardChanged(int k) = 0;
        // Moves card k from where it lies to `slot` and returns once it is there. CardPos and Board
        // still give its old place. False when the move was cut short (a new game, the window closing,
        // the program ending): the rules then stop at once and touch nothing more.
        virtual bool SlideCard(int k, int slot) = 0;
        // The last pair has left the table and been recorded: the game is won.
        virtual void AllRemoved() = 0;

    protected:
        ~View() = default;
    };

    explicit CoupleTable(View& view) : view_(view) {}

    static int ColumnOf(int slot) { return slot % kColumns; }
    static int RowOf(int slot) { return slot / kColumns; }
    static bool IsSlot(int pos) { return pos >= 0 && pos < kSlots; }
    // Horizontal, vertical and diagonal neighbours; the end of one row does not touch the next row.
    static bool Touching(int a, int b);

    std::array<CoupleCard, kCards> Cards{};
    std::array<int, kSlots> Board{};   // card index in each slot, or kGap
    std::array<int, kCards> CardPos{}; // slot of each card, kInStock or kRemoved
    bool Selecting = false;
    std::array<int, kCards> Removed{}; // removed cards in order, the first clicked first in each pair
    int RemovedCount = 0;

    // Before a deal: no pair recorded.
    void Clear() { RemovedCount = 0; }
    // Card k shows deck[k], face up and active; cards 0..19 fill the slots, the rest the stock. Nothing
    // is selected, so a selection left from the game before cannot carry over.
    void Deal(const std::array<TCardRec, kCards>& deck);
    // A game stops: no card is active.
    void Reset();

    // A press on card p. Only an active card in a slot answers.
    void Click(int p);
    // The selected card on the grid, or -1.
    int SelectedCard() const;
    Effect EffectOf(int p) const;
    // The cards on the grid a press acts on now: all of them while none is selected, else the selected
    // card and the touching cards of its rank.
    std::vector<TablePlace> ActionablePlaces() const;

    // Takes s (selected first) and p off the table, closes the gaps and records the pair.
    void TakePair(int s, int p);
    // Slides card k into slot i and records it there; false when the slide was cut short.
    bool MoveCardTo(int k, int i);

private:
    CoupleCard& At(int k) { return Cards[std::size_t(k)]; }
    void Select(int k, bool on);

    View& view_;
};
