#pragma once
#include "core/CardRec.h"
#include "core/TablePlace.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Where a Four-leaf clover card lies: on one of the sixteen places, on the stock (only the next card
// to draw), or off the table (the rest of the stock and every removed card alike).
enum class CloverWhere { Off, Place, Stock };

// What a card control shows, kept by the rules; the window copies it onto "Card_" + number.
struct CloverCard {
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;
    std::uint8_t FaceUp = 0;
    std::uint8_t Selected = 0;
    std::uint8_t Active = 0;
    CloverWhere Where = CloverWhere::Off;
    int Place = -1; // while Where is Place
};

// The Four-leaf clover rules without a screen. 48 cards, no tens: cards 0..15 are dealt to the sixteen
// places, 16..47 form the stock, drawn in number order. The player removes cards of one suit whose
// ranks make exactly 15, or the jack, queen and king of a suit, and fills empty places from the stock.
// The table is cleared when no place holds a card and card 47 lies off the table.
class CloverTable {
public:
    static constexpr int kCards = 48;
    static constexpr int kPlaces = 16;
    static constexpr int kFirstStock = 16;
    static constexpr int kLastCard = 47;
    static constexpr int kStockCards = 32;
    static constexpr int kSum = 15;
    static constexpr int kJack = 11;
    static constexpr int kEmpty = -1;

    // What a press on a card does now. A pick selects the card or, completing a group, takes the
    // group away; the refusals say why nothing happens.
    enum class Effect : std::uint8_t {
        Deselect,
        Draw,
        Select,
        RemoveGroup,
        OffTable,
        NoEmptyPlace,    // the stock, with every place filled
        OtherSuit,       // a card of another suit is selected
        FacesSelected,   // a number card while face cards are selected
        NumbersSelected, // a face card while number cards are selected
        OverFifteen,     // the sum would pass 15
    };
    static bool Acts(Effect e) { return e < Effect::OffTable; }

    // What the rules ask of the window. Each call comes at the moment the rules reach that step.
    class View {
    public:
        // Card n changed in any way: show it as it is now.
        virtual void CardChanged(int n) = 0;
        // StockLeft changed: the gauge follows it.
        virtual void GaugeChanged() = 0;
        // The table has been cleared by the pick that just ended.
        virtual void TableCleared() = 0;

    protected:
        ~View() = default;
    };

    explicit CloverTable(View& view) : view_(view) {}

    // Deck entries 0..35 the aces to nines, suit i mod 4 and rank i div 4 + 1; 36..47 the jacks, queens
    // and kings, rank i div 4 + 2; then Fisher-Yates from entry 47 down, without re-seeding.
    static void ShuffleDeck(std::array<TCardRec, 52>& deck);

    std::array<CloverCard, kCards> Cards{};
    std::array<int, kPlaces> Places{}; // the card on each place, kEmpty when none
    int SelSum = 0;                    // the ranks of the selected number cards
    int StockLeft = 0;                 // what the gauge shows, 32 at the start

    // Card n shows deck[n].
    void TakeDeck(const std::array<TCardRec, 52>& deck);
    // Before a deal: nothing selected, a full gauge, every card active and off the table.
    void Start();
    // Cards 0..15 face up onto the places, card 16 face down onto the stock, the rest off and face down.
    void Deal();
    // A game stops: no card is active.
    void Reset();
    // Every card off the table, as the ending wants it.
    void ClearTable();

    // A press on card n: a selected card is deselected, the stock card drawn, any other picked.
    void Click(int n);
    void Deselect(int n);
    void DrawFromStock(int n);
    void PickCard(int n);
    void RemoveSelected();

    bool IsFaceCard(int n) const { return Cards[std::size_t(n)].Rank >= kJack; }

    Effect EffectOf(int n) const;
    // What the player can act on now: the cards on the places a press acts on, and the stock as
    // Stock 0 while a place is empty for its card.
    std::vector<TablePlace> ActionablePlaces() const;
    // The card on the stock, or -1.
    int StockCard() const;

private:
    CloverCard& At(int n) { return Cards[std::size_t(n)]; }
    void Select(int n);
    // Whether card n, face up and not selected, may join the selection, and whether it completes it.
    Effect PickEffect(int n) const;
    void Put(int n, CloverWhere where, int place = -1);

    View& view_;
};

// The ending, tick by tick (100 ms each): the background lightens for five seconds, then the wrong word
// fades in and out, then "じゃなくて・・・", then "Congratulation !" darkens and stays.
struct CloverEndingFrame {
    enum class Kind { Brighten, Write, Over } kind = Kind::Over;
    int amount = 0; // Brighten: added to every colour part of the tile
    int grey = 0;   // Write: red = green = blue of the text
    QString text;   // Write
};

class CloverEnding {
public:
    static constexpr int kBrightenTicks = 50;
    static constexpr int kLastTick = 300;
    static constexpr int kTextLeft = 10, kTextTop = 155;

    // "ConConCon", "Connect" or "Contest" by Random(3).
    static QString ChooseFirstWord();
    static CloverEndingFrame Frame(int step, const QString& firstWord);
};
