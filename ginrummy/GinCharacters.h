#pragma once
#include "TEnemy.h"

class ValueKey;

// The five computer characters, by the number chosen in the opponent selection.
enum class TGinCharacter : int { Saru = 1, Obake = 2, Robot = 3, Kinoko = 4, Myself = 5 };

// Keeps runs only and never takes from the pile.
class TSaru : public TEnemy {
public:
    using TEnemy::TEnemy;
    void InitPlayer() override;
    void ValueForDiscard() override;
    bool WantsKnock() override { return BestMelds() <= 10; }
};

// Values runs and sets.
class TObake : public TEnemy {
public:
    using TEnemy::TEnemy;
    void InitPlayer() override;
    void ValueForDiscard() override;
    void ValueForTake() override;
    bool WantsKnock() override { return BestMelds() <= 10; }
};

// Weighs runs, sets, partial sequences and low cards.
class TRobot : public TEnemy {
public:
    using TEnemy::TEnemy;
    void InitPlayer() override;
    void ValueForDiscard() override;
    void ValueForTake() override;
    bool WantsKnock() override { return BestMelds() <= 10; }
};

// Tries every choice of sets, counts partial sequences, watches the pile and waits for gin late.
class TKinoko : public TBaEnemy {
public:
    static constexpr int kLateDeal = 15; // pile size from which only gin is knocked

    using TBaEnemy::TBaEnemy;
    void InitPlayer() override;
    void ValueForDiscard() override; // the best-total search
    void ValueForTake() override { ValueForDiscard(); }
    bool WantsKnock() override;
};

// Plays like the mushroom, but keeps the card the human threw from a hand of the same pattern.
class TMyself : public TKinoko {
public:
    static constexpr int kLearnedValue = 30000; // above every value of the search

    TMyself(TGinDeck deck, const TGinTableState* tableState, const ValueKey* learned)
        : TKinoko(deck, tableState), Learned(learned)
    {
    }
    void InitPlayer() override;
    void ValueForDiscard() override;
    // The hand card whose code is stored under the hand's pattern, -1 when there is none.
    int LearnedDiscard();

    const ValueKey* Learned = nullptr; // the human's discards (TIam); none: the mushroom's play
};

// The computer player of character `number` (1 to 5), initialised; none for any other number.
std::unique_ptr<TEnemy> NewEnemy(int number, TGinDeck deck, const TGinTableState* tableState, const ValueKey* learned);
