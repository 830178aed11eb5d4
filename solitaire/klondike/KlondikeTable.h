#pragma once
#include "core/CardRec.h"
#include "core/TablePlace.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The measures of the Klondike table for one card size.
struct KlondikeGeometry {
    int CardWidth = 84;
    int CardHeight = 108;
    int CardStep = 19;    // vertical step between the cards of a column
    int ColumnPitch = 95; // distance between columns
    int LeftMargin = 30;
    int TableauTop = 120;

    static constexpr KlondikeGeometry Big() { return {84, 108, 19, 95, 30, 120}; }
    static constexpr KlondikeGeometry Mini() { return {62, 82, 16, 80, 20, 120}; }

    static constexpr int kTopRowTop = 5;

    QPoint StockPlace() const { return {LeftMargin, kTopRowTop}; }
    QPoint WastePlace() const { return {LeftMargin + ColumnPitch, kTopRowTop}; }
    QPoint FoundationPlace(int f) const { return {(3 + f) * ColumnPitch + LeftMargin, kTopRowTop}; }
    QPoint TableauPlace(int column, int row) const
    {
        return {LeftMargin + column * ColumnPitch, TableauTop + row * CardStep};
    }
    // Left edges that split the top row: below the first lie the stock and the waste, from the second on
    // the foundations.
    int WasteAreaEnd() const { return 2 * ColumnPitch + LeftMargin; }
    int FoundationsStart() const { return 3 * ColumnPitch + LeftMargin; }
};

// What a card control shows and where it lies, kept by the rules; the window copies it onto "Card_" + n.
struct KlondikeCard {
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;
    std::uint8_t FaceUp = 0;
    std::uint8_t Active = 0;
    std::int32_t Child = -1; // the card lying directly on this one, -1 when none does
    int Left = -200, Top = 0;
    std::uint32_t Front = 0; // raised to the front of the window when this stamp grows
};

// The Klondike rules without a screen. Like the window they come from, they tell a card's place by its
// position alone: a top above TableauTop is the top row, where the left edge tells the stock and waste
// from the foundations. Cards 0..27 are dealt to the seven columns, 28..51 form the stock. Links run
// from a card to the card lying on it, so a pile moves by following Child from its bottom card.
class KlondikeTable {
public:
    static constexpr int kCards = 52;
    static constexpr int kColumns = 7;
    static constexpr int kFoundations = 4;
    static constexpr int kTableauCards = 28;
    static constexpr int kStockCards = 24;
    static constexpr int kListSize = 25;
    static constexpr int kNone = -1;
    static constexpr int kAce = 1;
    static constexpr int kKing = 13;
    static constexpr int kOffLeft = -200;

    // Colour groups by suit: spades and clubs 1, hearts and diamonds 0.
    static constexpr std::array<int, 4> SuitColor{1, 0, 0, 1};

    // What the rules ask of the window. Each call comes at the moment the rules reach that step.
    class View {
    public:
        // Card n changed in any way (place, face, link, Active, identity, stacking): show it as it is now.
        virtual void CardChanged(int n) = 0;
        // StockCount changed: the gauge follows it.
        virtual void UpdateGauge() = 0;
        // Whether the window has the card control "Card_" + n.
        virtual bool HasCard(int n) const = 0;
        // The window lacks a card control the rules need, so they stopped short of using it: the card a
        // link names (child, any number) while a pile moves, or card n while a win is checked.
        virtual void LinkedCardMissing(int child) = 0;
        virtual void CardMissing(int n) = 0;

    protected:
        ~View() = default;
    };

    explicit KlondikeTable(View& view) : view_(view) {}

    KlondikeGeometry Geometry;
    std::array<KlondikeCard, kCards> Cards{};
    std::array<std::int32_t, kListSize> StockList{}; // in drawing order: next is [StockPassSize - StockCount]
    std::array<std::int32_t, kListSize> WasteList{}; // bottom first
    int StockCount = 0;
    int WasteCount = 0;
    int StockPassSize = 0; // cards in the stock when the current pass began
    int NumOfTurnCard = 3; // 1 or 3

    // A game stops: no link left, no card active.
    void Reset();
    // Every card off the table.
    void ClearTable();
    // Card n shows deck[n]; the columns and the stock laid out.
    void Deal(const std::array<TCardRec, kCards>& deck);

    // A press on card n: turns a column's face-down end card, or turns the stock. Gives true when the
    // press may start a drag of n.
    bool Press(int n);
    void TurnStock(int s);
    // The recycle icon: the whole waste back into the stock, in the order it was turned.
    void Recycle();

    // Whether a press on card n may start a drag of it: a face-up active card in the tableau (its pile
    // comes along) or, in the top row, one that nothing lies on.
    bool MayDrag(int n) const;

    bool AcceptsOnCard(int target, int dragged) const;
    bool AcceptsOnTable(int x, int y, int dragged) const;
    // A drop onto a card. True when it has won the game: every card lies on the foundations. The
    // caller reports the win once the drop is over, so nothing clears the table under the rules.
    bool DropOnCard(int target, int dragged);
    void DropOnTable(int x, int y, int dragged);
    // Sends card n to the foundations when it fits there. True when that has won the game.
    bool DoubleClick(int n);

    // --- the places a player acts on, in the rules' terms
    static constexpr TablePlace kStock{TablePlace::Kind::Stock, 0};
    static constexpr TablePlace kRecycle{TablePlace::Kind::Button, 0};
    static constexpr TablePlace Column(int k) { return {TablePlace::Kind::Column, k}; }
    static constexpr TablePlace Foundation(int f) { return {TablePlace::Kind::Foundation, f}; }
    // What a press acts on now: the stock while it holds cards, the recycle icon once it is empty and
    // the waste is not, each card a press turns (a face-down column end) and each card it may drag.
    std::vector<TablePlace> ActionablePlaces() const;
    // Where card d, with what lies on it, may be dropped now: the columns (onto their free end, a king
    // into an empty one) and the foundations (onto their top, an ace onto an empty one).
    std::vector<TablePlace> DropPlaces(int d) const;
    // The card a drop onto a column or a foundation lands on: its free end or its top; kNone when the
    // place is empty and the drop lands on the table, at PlacePoint.
    int CardAtPlace(const TablePlace& place) const;
    QPoint PlacePoint(const TablePlace& place) const { return PlaceRect(place).topLeft() + QPoint(1, 1); }
    // Where a column's first card or a foundation's card lies.
    QRect PlaceRect(const TablePlace& place) const;

    // --- places, told from positions
    bool InTopRow(int n) const { return Cards[std::size_t(n)].Top < Geometry.TableauTop; }
    bool InTableau(int n) const { return !InTopRow(n); }
    bool InStockOrWaste(int n) const { return InTopRow(n) && Cards[std::size_t(n)].Left < Geometry.WasteAreaEnd(); }
    bool OnFoundation(int n) const { return InTopRow(n) && Cards[std::size_t(n)].Left >= Geometry.FoundationsStart(); }
    bool IsOff(int n) const { return Cards[std::size_t(n)].Left == kOffLeft && Cards[std::size_t(n)].Top == 0; }

    // The column (0 .. 6) of a tableau card and its row counted from the column's first card; the
    // foundation (0 .. 3) of a card on the foundation places. -1 for a card elsewhere.
    int ColumnOf(int n) const;
    int RowOf(int n) const;
    int FoundationOf(int n) const;

    // The card that n lies on (whose Child is n), or -1.
    int CardBelow(int n) const;
    bool LiesOnCard(int n) const { return CardBelow(n) != kNone; }
    // The first card, from "Card_0" up, with that card code; -1 when none has it.
    int FindCardByCode(int code) const;
    // Stacks the pile lying on n below n, CardStep apart, each card in front of the one it lies on.
    void MoveChildren(int n);

private:
    KlondikeCard& At(int n) { return Cards[std::size_t(n)]; }
    void MoveCard(int n, QPoint p);
    void MoveOff(int n) { MoveCard(n, {kOffLeft, 0}); }
    void BringToFront(int n);
    void SetChild(int n, int child);
    void HideChainBelow(int top);
    void DetachFromSource(int d);
    bool Won();

    View& view_;
    std::uint32_t frontStamp_ = 0;
};
