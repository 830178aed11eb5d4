/*
 * Keeps one hand sorted and finds the runs and sets that leave the fewest points. The result is
 * carried by marks: BestMelds tries the combinations of sets, lets MarkRuns fill in runs around
 * them and leaves the best marks in RunMark and SetMark. Showdown needs those marks in both hands,
 * since laying off joins unmarked cards to marked ones. HandPattern ignores the marks and reads
 * only the sorted slots.
 */
#include "TMan.h"

#include <algorithm>

namespace {
constexpr int kEmptyKey = 500; // sorts every empty slot behind the highest card code (413)

bool IsSlotValue(int v) { return v == TMan::kNoCard || (v >= 0 && v < 52); }
} // namespace

void TMan::Note(TManNote::Kind what, const QString& text) const
{
    if (OnNote) OnNote({what, text});
}

bool TMan::ReportBadSlot(int slot) const
{
    Note(TManNote::Kind::CorruptSlot, QStringLiteral("HavingCard[%1] = %2").arg(slot).arg(HavingCard[slot]));
    return false;
}

void TMan::InitPlayer()
{
    HavingCard.Fill(kNoCard);
    RankOrder.Fill(kNoCard);
    ClearRunMarks();
    ClearSetMarks();
}

int TMan::CardsInHand() const
{
    int n = 0;
    for (int i = 0; i < kHandSlots; ++i)
        if (HavingCard[i] != kNoCard) ++n;
    return n;
}

// Starts again from slot 0 after every swap and ends with a pass that swaps nothing. The strict
// comparison leaves two empty slots alone, so the loop cannot swap them for ever.
bool TMan::SortHand()
{
    auto key = [this](int slot) { return HavingCard[slot] == kNoCard ? kEmptyKey : Code(HavingCard[slot]); };
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i < 10; ++i) {
            if (!IsSlotValue(HavingCard[i])) return ReportBadSlot(i);
            // The neighbour's key is read too: check it first, so a corrupt value never indexes the deck.
            if (!IsSlotValue(HavingCard[i + 1])) return ReportBadSlot(i + 1);
            if (key(i) > key(i + 1)) {
                std::swap(HavingCard[i], HavingCard[i + 1]);
                swapped = true;
                break;
            }
        }
    }
    return true;
}

int TMan::FindSlot(int card) const
{
    for (int i = kHandSlots - 1; i >= 0; --i)
        if (HavingCard[i] == card) return i;
    return -1;
}

void TMan::TakeCard(int card)
{
    // Slot 10 must be empty here, so the hand may hold ten cards at most; a card already in it
    // would be overwritten.
    HavingCard[10] = card;
    LastTaken = card;
    SortHand();
}

void TMan::DiscardCard(int card)
{
    // The slot is noted before the sort closes the gap. A card that is not in the hand gives -1
    // and changes nothing.
    LastDiscardSlot = FindSlot(card);
    if (LastDiscardSlot >= 0) HavingCard[LastDiscardSlot] = kNoCard;
    SortHand();
}

// Compares neighbouring slots, so the hand must be sorted. Longer runs come from overlapping
// windows: codes 104, 105, 106, 107 are marked by two of them.
void TMan::MarkRuns(int value)
{
    const int windows = HoldsEleven() ? 9 : 8;
    for (int i = 0; i < windows; ++i) {
        const int a = HavingCard[i], b = HavingCard[i + 1], c = HavingCard[i + 2];
        // Codes of different suits lie at least 88 apart, so code + 1 is the next rank of the same suit.
        if (!CodeFollows(a, b) || !CodeFollows(b, c)) continue;
        if (SetMark[a] != 0 || SetMark[b] != 0 || SetMark[c] != 0) continue;
        RunMark[a] = RunMark[b] = RunMark[c] = value;
    }
}

void TMan::FillRankOrder()
{
    std::array<std::int32_t, 10> first{};
    for (int k = 0; k < 10; ++k) first[k] = HavingCard[k];
    std::stable_sort(first.begin(), first.end(), [this](int x, int y) {
        const int rx = x == kNoCard ? 99 : Card(x).Rank, ry = y == kNoCard ? 99 : Card(y).Rank;
        return rx < ry;
    });
    for (int k = 0; k < 10; ++k) RankOrder[k] = first[k];
    RankOrder[10] = HavingCard[10];
}

void TMan::FindCandidateSets()
{
    for (auto& set : CandidateSets) set.fill(kNoCard);
    CandidateCount = 0;
    FillRankOrder();
    auto sameRank = [this](int i, int j) {
        return RankOrder[i] != kNoCard && RankOrder[j] != kNoCard && Card(RankOrder[i]).Rank == Card(RankOrder[j]).Rank;
    };
    auto append = [this](int i, int j, int k) {
        if (CandidateCount == kMaxCandidates) return; // ten cards never give more
        CandidateSets[CandidateCount++] = {RankOrder[i], RankOrder[j], RankOrder[k]};
    };
    // Four equal ranks at positions 0 to 3 give 0-1-2, 0-2-3 and 0-1-3 at i = 0, then 1-2-3 at i =
    // 1. Two such fours in ten cards make eight candidates, which is the limit.
    for (int i = 0; i <= 7; ++i) {
        if (sameRank(i, i + 1) && sameRank(i, i + 2)) append(i, i + 1, i + 2);
        if (i < 7 && sameRank(i, i + 3)) {
            append(i, i + 2, i + 3);
            append(i, i + 1, i + 3);
        }
    }
}

void TMan::MarkChosenSets(unsigned mask, int value)
{
    for (int k = 0; k < CandidateCount; ++k)
        if (mask & (1u << k))
            for (int card : CandidateSets[k]) SetMark[card] = value;
}

int TMan::UnmarkedPoints() const
{
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        const int card = HavingCard[i];
        if (card != kNoCard && RunMark[card] == 0 && SetMark[card] == 0) sum += Point(card);
    }
    return sum;
}

int TMan::BestMelds()
{
    int best = 10000;
    FindCandidateSets();
    TCardMarks bestRun{}, bestSet{};
    const unsigned masks = 1u << CandidateCount;
    for (unsigned mask = 0; mask < masks; ++mask) {
        ClearRunMarks();
        ClearSetMarks();
        // Sets go first because MarkRuns skips every window that touches one. With 5-6-7 of a suit
        // and two more sevens, mask 0 keeps the run and leaves two sevens; mask 1 keeps the sevens
        // and leaves the 5 and 6.
        MarkChosenSets(mask, 1);
        MarkRuns(1);
        const int deadwood = UnmarkedPoints();
        if (deadwood < best) { // ties keep the earlier mask, so runs alone win a tie
            best = deadwood;
            bestRun = RunMark;
            bestSet = SetMark;
        }
    }
    RunMark = bestRun;
    SetMark = bestSet;
    return best;
}

void TMan::LayOffOntoRuns(int fromCard, TMan& other) const
{
    const TCardRec& x = Card(fromCard);
    for (int i = 0; i < 10; ++i) {
        const int y = other.HavingCard[i];
        if (y == kNoCard || other.RunMark[y] != 0 || other.SetMark[y] != 0) continue;
        const TCardRec& c = other.Card(y);
        if (c.Suit != x.Suit || (c.Rank != x.Rank + 1 && c.Rank != x.Rank - 1)) continue;
        // Marking before the recursive call guarantees an end, since marked cards are skipped. If
        // the knocker's run ends in a 7 and the other hand has a loose 8 and 9 of that suit, the 7
        // takes the 8 and the call for the 8 takes the 9.
        other.RunMark[y] = kLaidOff;
        LayOffOntoRuns(y, other); // the chain that continues the run goes whole
    }
}

void TMan::LayOffOntoSets(int fromCard, TMan& other) const
{
    for (int i = 0; i < 10; ++i) {
        const int y = other.HavingCard[i];
        if (y == kNoCard || other.RunMark[y] != 0 || other.SetMark[y] != 0) continue;
        if (other.Card(y).Rank == Card(fromCard).Rank) other.SetMark[y] = kLaidOff;
    }
}

TShowdownResult TMan::Showdown(TMan& knocker, TMan& other)
{
    TShowdownResult r;
    // Both hands need their marks before any lay-off, which starts from the knocker's melds and
    // spares the other's own.
    r.KnockerDeadwood = knocker.BestMelds();
    r.OtherDeadwood = other.BestMelds();
    for (int i = 0; i < 10; ++i) {
        const int x = knocker.HavingCard[i];
        if (x == kNoCard) continue;
        if (knocker.RunMark[x] != 0) knocker.LayOffOntoRuns(x, other);
        if (knocker.SetMark[x] != 0) knocker.LayOffOntoSets(x, other);
    }
    r.OtherDeadwood = other.UnmarkedPoints();
    r.Result = r.OtherDeadwood > r.KnockerDeadwood ? 1 : r.OtherDeadwood < r.KnockerDeadwood ? -1 : 0;
    return r;
}

QString TMan::HandPattern()
{
    SuitWeight.fill(0);
    for (int i = 0; i < kHandSlots; ++i) {
        PatternOrder[i] = HavingCard[i];
        // The 100 per card lets the number of cards decide before the ranks do, as a whole suit's
        // ranks add up to only 91: ace, two, three weigh 306, queen and king 225.
        if (HavingCard[i] != kNoCard) SuitWeight[Card(HavingCard[i]).Suit] += Card(HavingCard[i]).Rank + 100;
    }
    if (OnNote)
        Note(
            TManNote::Kind::SuitWeights,
            QStringLiteral("%1 %2 %3 %4 ").arg(SuitWeight[0]).arg(SuitWeight[1]).arg(SuitWeight[2]).arg(SuitWeight[3]));

    auto weight = [this](int card) { return card == kNoCard ? -1 : SuitWeight[Card(card).Suit]; };
    // Stable: suits of equal weight keep suit order, ranks stay ascending within a suit.
    for (int i = 1; i < kHandSlots; ++i)
        for (int j = i; j > 0 && weight(PatternOrder[j - 1]) < weight(PatternOrder[j]); --j)
            std::swap(PatternOrder[j - 1], PatternOrder[j]);

    static constexpr char kRankChars[] = "123456789TJQK";
    QString pattern;
    // Starting with the first card's suit avoids a leading 0. The 5, 6, 7 of one suit and the king
    // of another give 5670K.
    int currentSuit = PatternOrder[0] == kNoCard ? 0 : Card(PatternOrder[0]).Suit;
    for (int card : PatternOrder) {
        if (card == kNoCard) continue;
        const TCardRec& c = Card(card);
        if (c.Suit != currentSuit) {
            pattern += QLatin1Char('0');
            currentSuit = c.Suit;
        }
        if (c.Rank >= 1 && c.Rank <= 13)
            pattern += QLatin1Char(kRankChars[c.Rank - 1]);
        else
            Note(TManNote::Kind::BadRank, QStringLiteral("DataFormat の value の値が不正です"));
    }
    return pattern;
}
