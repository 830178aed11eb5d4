#pragma once
#include "core/CardRec.h"
#include "core/TablePlace.h"

#include <array>
#include <optional>
#include <vector>

// The grid's pitches and the mapping between slots and client points. The pitches follow the window's
// outer size: a column is width div 14 wide, a row height div 5 high; slot s lies at
// ((s mod 13) * column + 10, (s div 13) * row + 10). Cards are wider than a column, so each lies over
// the right-hand part of its left neighbour.
struct GapGrid {
    static constexpr int kMargin = 10;

    int ColumnPitch = 45;
    int RowPitch = 94;

    static GapGrid ForWindow(int outerWidth, int outerHeight) { return {outerWidth / 14, outerHeight / 5}; }
    int SlotLeft(int s) const;
    int SlotTop(int s) const;
    // The slot under a client point, if any. A point above the first row counts as row 0.
    std::optional<int> SlotAt(int x, int y) const;
};

// The Gap rules without a screen. Slot s (row s div 13, column s mod 13) holds a card number or
// kEmpty; card n shows deck[n], the window's Deck. A card that no slot holds is off the table. Rows
// are built left to right from a 2 in column 0 to the king in column 11; column 12 ends up empty.
class GapTable {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 13;
    static constexpr int kSlots = kRows * kColumns;
    static constexpr int kCards = 52;
    static constexpr int kEmpty = -1;
    static constexpr int kRedeals = 5;
    static constexpr int kInOrderToWin = 48; // 4 rows of 2 .. king
    static constexpr double kRedealGatherPause = 2, kRedealShowPause = 1;

    // What the rules ask of the window. Each call comes at the moment the rules reach that step.
    class View {
    public:
        // Card n to slot s's position.
        virtual void PlaceCard(int n, int s) = 0;
        virtual void TakeOff(int n) = 0;
        virtual void BringToFront(int n) = 0;
        // Card n has just been dealt into slot n: face up, active, in front of its left neighbour.
        virtual void CardDealt(int n) = 0;
        // The deck's identities moved: every card shows its deck entry again.
        virtual void IdentitiesChanged() = 0;
        // A timed pause in which the window goes on painting.
        virtual void Pause(double seconds) = 0;
        // Let what has changed so far show on the screen before the rules go on.
        virtual void ShowNow() = 0;
        // The fifth re-deal has been used.
        virtual void RedealsUsedUp() = 0;
        // The last drop completed all four rows.
        virtual void Won() = 0;

    protected:
        ~View() = default;
    };

    GapTable(View& view, std::array<TCardRec, kCards>& deck) : view_(view), deck_(deck) {}

    static int RowOf(int s) { return s / kColumns; }
    static int ColumnOf(int s) { return s % kColumns; }

    std::array<int, kSlots> Slots{};
    int RedealCount = 0;

    // Every slot empty.
    void Clear();
    // A new game: no re-deal used.
    void StartGame() { RedealCount = 0; }
    // Card n into slot n, in order.
    void Deal();
    // Every ace leaves the table; its slot becomes a gap.
    void RemoveAces();

    // Whether card d may go into slot s: a 2 into an empty slot of column 0; elsewhere the next higher
    // card of the suit of the left neighbour into an empty slot. A gap right of a king takes nothing.
    bool Accepts(int d, int s) const;
    // Card d into slot s, which Accepts; the slot it came from becomes a gap. Restores the overlap of
    // the row to the right, shows the move, and reports a win.
    void Drop(int d, int s);
    // Puts the card into slot s; any slot that held it becomes a gap.
    void MoveCardToSlot(int d, int s);
    // The cards standing in their final place, counted as the win test does.
    int CardsInOrder() const;

    // What the player may act on now, for a game in progress: every card on the grid (any of them may
    // be picked up) and, while re-deals remain, the re-deal button.
    std::vector<TablePlace> ActionablePlaces() const;
    // Where card d may be put now: the gaps (slots) that Accepts it, in slot order.
    std::vector<TablePlace> DropPlaces(int d) const;
    static constexpr TablePlace kRedealButton{TablePlace::Kind::Button, 0};
    static constexpr TablePlace Gap(int s) { return {TablePlace::Kind::Slot, s}; }
    // The slot that holds card d, if any.
    std::optional<int> SlotOf(int d) const;

    // Each row keeps its leading run of 2, 3, 4 ... of one suit; every other card, the aces among
    // them, is shuffled and dealt again into the free slots, and the aces leave once more.
    void Redeal();

    bool IsEmpty(int s) const { return Slots[std::size_t(s)] == kEmpty; }
    const TCardRec& CardIn(int s) const { return deck_[std::size_t(Slots[std::size_t(s)])]; }
    // The cards that no slot holds, in increasing order.
    std::vector<int> CardsOffTable() const;

private:
    void PlaceCard(int n, int s);

    View& view_;
    std::array<TCardRec, kCards>& deck_;
};
