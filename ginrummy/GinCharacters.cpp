/*
 * Gives each of the five computer characters its way of valuing a hand, and creates them by
 * number. A valuation fills the run and set marks, and the card whose larger mark is smallest is
 * thrown, so the sizes passed to the marking calls decide what a character holds on to. TKinoko
 * adds a search over combinations of sets, and TMyself puts the learned discards on top of that
 * search. NewEnemy picks a maker from a table and returns a player whose InitPlayer has already
 * run.
 */
#include "GinCharacters.h"

#include "core/ValueKey.h"

#include <numeric>

void TSaru::InitPlayer()
{
    TEnemy::InitPlayer();
    Name = QStringLiteral("サル");
}

void TSaru::ValueForDiscard() { MarkRuns(100); }

void TObake::InitPlayer()
{
    TEnemy::InitPlayer();
    Name = QStringLiteral("おばけ");
}

void TObake::ValueForDiscard()
{
    ClearRunMarks();
    ClearSetMarks();
    MarkRuns(100);
    SetBonus(10);
}

void TObake::ValueForTake() { TObake::ValueForDiscard(); }

void TRobot::InitPlayer()
{
    TEnemy::InitPlayer();
    Name = QStringLiteral("ろぼっと");
}

// The order matters: SetBonus skips every window touched by a run or pair bonus, and the gap and edge
// bonuses skip the cards SetBonus marked.
void TRobot::ValueForDiscard()
{
    MarkRuns(1000);
    OpenPairBonus(500);
    SetBonus(400);
    GapPairBonus(100);
    EdgePairBonus(10);
    LowCardBonus();
}

void TRobot::ValueForTake()
{
    MarkRuns(100);
    OpenPairBonus(50);
}

void TKinoko::InitPlayer()
{
    TBaEnemy::InitPlayer();
    Name = QStringLiteral("きのこ");
}

void TKinoko::ValueForDiscard()
{
    TCardMarks bestRun{}, bestSet{};
    long long bestTotal = 0;
    FindCandidateSets();
    // One bit for each candidate set: 3 candidates give 8 masks, from 0 (no set chosen) to 7 (all
    // three).
    const unsigned masks = 1u << CandidateCount;
    for (unsigned mask = 0; mask < masks; ++mask) {
        ClearRunMarks();
        ClearSetMarks();
        MarkChosenSets(mask, 5000);
        MarkRuns(5000);
        OpenPairBonus(1000);
        GapPairBonus(500);
        EdgePairBonus(10);
        const long long total =
            std::accumulate(RunMark.begin(), RunMark.end(), 0LL) + std::accumulate(SetMark.begin(), SetMark.end(), 0LL);
        if (total > bestTotal) { // ties keep the earliest mask
            bestTotal = total;
            bestRun = RunMark;
            bestSet = SetMark;
        }
    }
    // The arrays still hold the marks of the last mask tried, so the winner is copied back; if no
    // total was above 0, both end up all zero.
    RunMark = bestRun;
    SetMark = bestSet;
}

bool TKinoko::WantsKnock()
{
    const int pile = TableState ? TableState->DiscardCount : 0;
    // With 14 cards on the pile a deadwood of 10 is enough, with 15 only 0 is. Without a table
    // state the pile counts as 0.
    return pile < kLateDeal ? BestMelds() <= 10 : BestMelds() == 0;
}

void TMyself::InitPlayer()
{
    // The base call sets its own name, so it has to come before the line that replaces it.
    TKinoko::InitPlayer();
    Name = QStringLiteral("どっぺー");
}

void TMyself::ValueForDiscard()
{
    TKinoko::ValueForDiscard();
    const int learned = LearnedDiscard();
    if (learned != kNoCard) RunMark[learned] = SetMark[learned] = kLearnedValue;
}

int TMyself::LearnedDiscard()
{
    if (!Learned || !Learned->ValueExists(HandPattern())) return kNoCard;
    const std::optional<int> code = Learned->ReadInteger(HandPattern());
    if (!code) return kNoCard;
    // A binary search over slots 0 to 10, which relies on the hand being sorted by code. The
    // pattern ignores suits, so the stored code can name a card this hand lacks; the search then
    // ends with no card.
    int low = 0, high = 10;
    while (high >= low) {
        const int middle = (low + high) / 2;
        const int card = HavingCard[middle];
        const int c = card == kNoCard ? 500 : Code(card); // empty slots sort last
        if (c == *code) return card;
        if (c < *code)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return kNoCard;
}

namespace {
using EnemyMaker = std::unique_ptr<TEnemy> (*)(TGinDeck, const TGinTableState*, const ValueKey*);

template <class T> std::unique_ptr<TEnemy> Make(TGinDeck deck, const TGinTableState* table, const ValueKey*)
{
    return NewPlayer<T>(deck, table);
}

std::unique_ptr<TEnemy> MakeMyself(TGinDeck deck, const TGinTableState* table, const ValueKey* learned)
{
    return NewPlayer<TMyself>(deck, table, learned);
}

// By character number - 1.
constexpr EnemyMaker kMakers[] = {Make<TSaru>, Make<TObake>, Make<TRobot>, Make<TKinoko>, MakeMyself};
} // namespace

std::unique_ptr<TEnemy> NewEnemy(int number, TGinDeck deck, const TGinTableState* tableState, const ValueKey* learned)
{
    if (number < 1 || number > static_cast<int>(std::size(kMakers))) return nullptr;
    return kMakers[number - 1](deck, tableState, learned);
}
