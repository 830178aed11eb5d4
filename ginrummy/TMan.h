#pragma once
#include "core/CardRec.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

// The 52 cards by card number, as the Gin Rummy window's Deck holds them.
using TGinDeck = std::span<const TCardRec, 52>;

// Hand-sized array addressed by slot -1 .. 11. The two outer slots always hold -1 (no card), so a look
// at a neighbouring slot needs no bounds test.
class TSlotArray {
public:
    TSlotArray() { Fill(-1); }
    std::int32_t& operator[](int slot) { return v_[slot + 1]; }
    std::int32_t operator[](int slot) const { return v_[slot + 1]; }
    void Fill(std::int32_t value) { v_.fill(value); }

private:
    std::array<std::int32_t, 13> v_;
};

using TCardMarks = std::array<std::int32_t, 52>; // by card number

// Knocker's deadwood first, then the other's after lay-offs; Result 1 when the knocker wins.
struct TShowdownResult {
    int Result = 0;
    int KnockerDeadwood = 0;
    int OtherDeadwood = 0;
};

// What a hand evaluation met and does not show itself: the window decides. Text is the message as
// it stands.
struct TManNote {
    enum class Kind {
        CorruptSlot, // a slot held neither -1 nor a card number; the sort stopped there
        BadRank,     // a rank outside 1 to 13 added no character to a pattern
        SuitWeights, // the four suit weights of a pattern, for the debug display
    };
    Kind What;
    QString Text;
};

// One player's hand and its evaluation: runs, sets, the best arrangement into melds, deadwood, the
// showdown after a knock and the suit-independent hand pattern. Slots 0 .. 10 hold card numbers in
// ascending CardCode, the empty slots (-1) last.
class TMan {
public:
    static constexpr int kNoCard = -1;
    static constexpr int kHandSlots = 11;
    static constexpr int kMaxCandidates = 8;
    static constexpr int kLaidOff = 30001; // mark of a card laid off onto the knocker's melds

    explicit TMan(TGinDeck deck) : Deck(deck) {}
    virtual ~TMan() = default;

    virtual void DiscardCard(int card);
    virtual void InitPlayer();

    // False when a corrupt slot stopped the sort (noted as CorruptSlot).
    bool SortHand();
    int FindSlot(int card) const;
    void TakeCard(int card);

    void ClearRunMarks() { RunMark.fill(0); }
    void ClearSetMarks() { SetMark.fill(0); }
    void MarkRuns(int value);
    void FindCandidateSets();
    void MarkChosenSets(unsigned mask, int value);
    int BestMelds();
    static TShowdownResult Showdown(TMan& knocker, TMan& other);
    QString HandPattern();

    // Card number -> suit, rank and code; -1 in any slot means no card.
    const TCardRec& Card(int card) const { return Deck[card]; }
    int Code(int card) const { return Card(card).Suit * 100 + Card(card).Rank; }
    int Point(int card) const { return CardPoint(Card(card)); }
    // Whether `next` is `step` ranks above `card` in the same suit; never true for an empty slot.
    bool CodeFollows(int card, int next, int step = 1) const
    {
        return card != kNoCard && next != kNoCard && Code(next) == Code(card) + step;
    }
    int CardsInHand() const;
    bool HoldsEleven() const { return HavingCard[10] != kNoCard; }

    std::array<std::array<std::int32_t, 3>, kMaxCandidates> CandidateSets{};
    std::int32_t CandidateCount = 0;
    std::array<std::int32_t, 4> SuitWeight{};
    TCardMarks RunMark{};
    TCardMarks SetMark{};
    TCardMarks SavedRunMark{};
    TCardMarks SavedSetMark{};
    TSlotArray HavingCard;
    TSlotArray RankOrder;
    std::array<std::int32_t, kHandSlots> PatternOrder{};
    std::uint8_t Side = 0;
    std::int32_t LastTaken = kNoCard;
    std::int32_t LastDiscardSlot = kNoCard;
    QString Name;
    // Receives every note; none: nothing is noted.
    std::function<void(const TManNote&)> OnNote;

protected:
    // RankOrder := slots 0 .. 10, the first ten ordered by rank, hand order kept among equal ranks.
    void FillRankOrder();

    TGinDeck Deck;

private:
    void Note(TManNote::Kind what, const QString& text) const;
    bool ReportBadSlot(int slot) const;
    void LayOffOntoRuns(int fromCard, TMan& other) const;
    void LayOffOntoSets(int fromCard, TMan& other) const;
    int UnmarkedPoints() const; // card points of slots 0 .. 9 outside every mark
};

// Creating a player allocates it and then runs its InitPlayer, as the table expects of every player.
template <class T, class... Args> std::unique_ptr<T> NewPlayer(Args&&... args)
{
    auto player = std::make_unique<T>(std::forward<Args>(args)...);
    player->InitPlayer();
    return player;
}
