/*
 * Picks a computer player's discard and supplies the bonuses by which characters score their
 * hands. PlanDiscard and TakeTest follow one path: take a card on trial, clear the marks, let the
 * character fill them, choose the lowest-valued card, and remove the trial card. The bonus methods
 * add to RunMark and SetMark, and most of them skip cards that are already marked, so the order in
 * which a character calls them changes the result. TBaEnemy adds a look at the discard pile for
 * cards that can no longer come.
 */
#include "TEnemy.h"

namespace {
// Tested on the lower card of a pair: ace-two and queen-king can grow at one end only.
bool IsAceOrQueen(int rank) { return rank == 1 || rank == 12; }
} // namespace

void TEnemy::InitPlayer()
{
    TMan::InitPlayer();
    Side = 1;
    Thinking = 0;
}

int TEnemy::ChooseDiscard(int offered) const
{
    // Starting from the offered card lets it win ties with the hand. If all values are equal,
    // TakeTest returns the card itself and the player draws from the stock.
    int result = offered;
    int best = CardValue(offered);
    for (int i = 0; i < kHandSlots; ++i) {
        const int card = HavingCard[i];
        if (card != kNoCard && CardValue(card) < best) { // the lowest slot wins a tie
            result = card;
            best = CardValue(card);
        }
    }
    return result;
}

int TEnemy::PlanDiscard(int card)
{
    TakeCard(card);
    ClearRunMarks();
    ClearSetMarks();
    ValueForDiscard();
    // Copied because the next TakeTest clears the marks and fills them for its own trial.
    SavedRunMark = RunMark;
    SavedSetMark = SetMark;
    const int result = ChooseDiscard(card);
    // Removes the trial card, not the chosen one, so the hand is again what it was before the
    // call.
    TMan::DiscardCard(card);
    return result;
}

int TEnemy::TakeTest(int card)
{
    TakeCard(card);
    ClearRunMarks();
    ClearSetMarks();
    ValueForTake();
    const int result = ChooseDiscard(card);
    TMan::DiscardCard(card);
    return result;
}

// Returns 10 unless the cards at slot and slot + 1 are consecutive and no neighbour extends them.
// Such a pair gives 0 with no dead end and 1 otherwise: a lone 5-6 of one suit gives 0, or 1 under
// TBaEnemy once its 4 or 7 is on the pile, while the 5-6 in 5-6-7 gives 10.
int TEnemy::IsolatedPair(int slot)
{
    const int p = HavingCard[slot - 1], a = HavingCard[slot], b = HavingCard[slot + 1], q = HavingCard[slot + 2];
    if (!CodeFollows(p, a) && CodeFollows(a, b) && !CodeFollows(a, q, 2)) return DeadEnds(slot) != 0 ? 1 : 0;
    return 10;
}

void TEnemy::OpenPairBonus(int value)
{
    for (int i = 0; i < PairCount(); ++i) {
        const int a = HavingCard[i], b = HavingCard[i + 1];
        if (a == kNoCard || b == kNoCard || IsAceOrQueen(Card(a).Rank)) continue;
        if (IsolatedPair(i) == 0 && SetMark[a] == 0 && SetMark[b] == 0) {
            RunMark[a] += value;
            RunMark[b] += value;
        }
    }
}

void TEnemy::EdgePairBonus(int value)
{
    for (int i = 0; i < PairCount(); ++i) {
        const int a = HavingCard[i], b = HavingCard[i + 1];
        if (a == kNoCard || b == kNoCard || SetMark[a] != 0 || SetMark[b] != 0) continue;
        // An ace or queen pair has one closed end already, so it qualifies with no dead end; other
        // pairs need one. OpenPairBonus takes the opposite cases, so no pair earns both.
        const int wanted = IsAceOrQueen(Card(a).Rank) ? 0 : 1;
        if (IsolatedPair(i) == wanted) {
            RunMark[a] += value;
            RunMark[b] += value;
        }
    }
}

void TEnemy::GapPairBonus(int value)
{
    for (int i = 0; i < PairCount(); ++i) {
        const int a = HavingCard[i], b = HavingCard[i + 1];
        if (a == kNoCard || b == kNoCard || SetMark[a] != 0 || SetMark[b] != 0) continue;
        if (CodeFollows(a, b, 2) && MiddleAlive(i)) {
            // The bonus adds up: in 4, 6, 8 of one suit, with the 5 and 7 alive, the 6 belongs to
            // two gaps and gains twice.
            RunMark[a] += value;
            RunMark[b] += value;
        }
    }
}

void TEnemy::SetBonus(int value)
{
    FillRankOrder();
    // Each window is three neighbours in rank order, so eleven cards have 9 windows and ten have
    // 8.
    const int windows = HoldsEleven() ? 9 : 8;
    auto rankAt = [this](int k) { return RankOrder[k] == kNoCard ? -1 - k : Card(RankOrder[k]).Rank; };
    for (int i = 0; i < windows; ++i) {
        const int x = RankOrder[i], y = RankOrder[i + 1], z = RankOrder[i + 2];
        if (x == kNoCard || y == kNoCard || z == kNoCard) continue;
        if (rankAt(i) != rankAt(i + 1) || rankAt(i) != rankAt(i + 2)) continue;
        if (RunMark[x] != 0 || RunMark[y] != 0 || RunMark[z] != 0) continue;
        // For four of a kind in entries 2 to 5, with no run marks, window 2 marks the first three
        // and window 3 only the fourth, so each card gains the value once.
        SetMark[z] += value;
        if (!(i > 0 && rankAt(i - 1) == rankAt(i))) { // the first two already gained in the window before
            SetMark[x] += value;
            SetMark[y] += value;
        }
    }
}

void TEnemy::LowCardBonus()
{
    for (int i = 0; i < kHandSlots; ++i) {
        const int card = HavingCard[i];
        if (card == kNoCard) continue;
        // Cheaper cards gain more: 3 points give 7 and 10 points give 0. An ace is set to 0
        // whatever its points.
        const int w = Card(card).Rank == 1 ? 0 : 10 - Point(card);
        RunMark[card] += w;
        SetMark[card] += w;
    }
}

bool TBaEnemy::PileHolds(int code) const
{
    if (!TableState) return false;
    for (int k = 1; k <= TableState->DiscardCount && k < TGinTableState::kPileCapacity; ++k) {
        const int card = TableState->DiscardPile[k];
        if (card != kNoCard && Code(card) == code) return true;
    }
    return false;
}

int TBaEnemy::DeadEnds(int slot)
{
    const int card = HavingCard[slot];
    // Without a table no end counts as dead.
    if (card == kNoCard || !TableState) return 0;
    int dead = 0;
    for (int k = 1; k <= TableState->DiscardCount && k < TGinTableState::kPileCapacity; ++k) {
        const int pile = TableState->DiscardPile[k];
        if (pile == kNoCard) continue;
        // For a pair with codes 20 and 21 the ends are 19 and 22.
        if (Code(pile) == Code(card) - 1 || Code(pile) == Code(card) + 2) ++dead;
    }
    return dead;
}

bool TBaEnemy::MiddleAlive(int slot)
{
    const int card = HavingCard[slot];
    // Between codes 20 and 22 the card looked for is 21. An empty slot counts as alive, but
    // GapPairBonus has already passed over those.
    return card == kNoCard || !PileHolds(Code(card) + 1);
}
