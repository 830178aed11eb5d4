#pragma once
#include "GinTableState.h"
#include "TMan.h"

#include <algorithm>

// A computer player. It decides by valuing its cards: a valuation fills RunMark and SetMark, and the
// card whose larger mark is smallest goes. It never sees the other hand, and it decides whether to take
// the pile's top before it knows the stock card.
//
// The table drives one turn so: t := pile top; if TakeTest(t) != t, d := PlanDiscard(t) and t is taken,
// else d := PlanDiscard(next stock card) and that card is taken (TakeCard, then the table state's Take);
// then DiscardCard(d); then WantsKnock(), before d goes onto the pile (the table state's Discard).
class TEnemy : public TMan {
public:
    explicit TEnemy(TGinDeck deck, const TGinTableState* tableState = nullptr) : TMan(deck), TableState(tableState) {}

    void InitPlayer() override;

    // Marks for the discard choice and for the take decision; both do nothing here.
    virtual void ValueForDiscard() {}
    virtual void ValueForTake() {}
    // Asked after the computer's discard, before the card lies on the pile.
    virtual bool WantsKnock() = 0;
    // Discard-pile tests for the two-card sequence at slots i, i + 1 (see TBaEnemy).
    virtual int DeadEnds(int /*slot*/) { return 0; }
    virtual bool MiddleAlive(int /*slot*/) { return true; }

    // Which card would go if `card` were taken; the hand is left as it was. PlanDiscard keeps the
    // valuation in SavedRunMark and SavedSetMark for the debug display.
    int PlanDiscard(int card);
    // The pile's top is taken when the answer is not that card.
    int TakeTest(int card);

    // 1 or 0 for a sequence of exactly two cards at slots i, i + 1 (1 when an outer card is dead),
    // 10 for anything else.
    int IsolatedPair(int slot);

    void OpenPairBonus(int value);
    void EdgePairBonus(int value);
    void GapPairBonus(int value);
    void SetBonus(int value);
    void LowCardBonus();

    std::uint8_t Thinking = 0;
    const TGinTableState* TableState = nullptr; // set by the table right after creation

protected:
    int CardValue(int card) const { return std::max(RunMark[card], SetMark[card]); }
    int PairCount() const { return HoldsEleven() ? 10 : 9; }
    int ChooseDiscard(int offered) const;
};

// Watches the discard pile: a two-card sequence whose outer card lies there counts as dead.
class TBaEnemy : public TEnemy {
public:
    using TEnemy::TEnemy;

    int DeadEnds(int slot) override;
    bool MiddleAlive(int slot) override;

private:
    bool PileHolds(int code) const;
};
