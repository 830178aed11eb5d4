/*
 * Keeps the running play of a cribbage-like game: the cards played, their sum and the current runs
 * of equal rank and suit. Play adds a card and Evaluate scores what it completes; TryPlay does the
 * same silently and then takes the card back, and TryYaku reports which combinations it would hit.
 * The rank data is loaded from the learned key on construction and saved on destruction, so that
 * key must outlive the object.
 */
#include "CrbBa.h"

#include <algorithm>
#include <utility>

TCrbBa::TCrbBa(TWait wait, ValueKey* learned) : Wait(std::move(wait)), Learned(learned)
{
    if (Learned) Rank.LoadFrom(*Learned);
    Reset();
}

TCrbBa::~TCrbBa()
{
    if (Learned) Rank.SaveTo(*Learned);
}

void TCrbBa::Reset()
{
    PlayCount = 0;
    Sum = 0;
    LastRank = 0;
    RankRun = 0;
    // 0 is also a real suit, but with SuitRun at 0 a first card of suit 0 still counts up to 1, as
    // any other suit does.
    LastSuit = 0;
    SuitRun = 0;
}

// Returns the points scored, or -1 for a refused card. Every refusal comes before the first change
// of state, so a refused card needs no undoing.
int TCrbBa::Play(int card, bool announce)
{
    if (card < 0 || card >= kDeckSize) return -1;
    // Unreachable in a deal (nine cards at most), but Played has no room beyond it.
    if (PlayCount >= kMaxPlayed) return -1;
    const int points = PointsOf(card);
    if (Sum + points > kMaxSum) return -1;

    Played[PlayCount++] = card;
    Sum += points;

    const TCardRec& rec = CardTable[card];
    // One level of undo for TryPlay; the next accepted card overwrites it.
    SavedLastRank = LastRank;
    SavedRankRun = RankRun;
    if (rec.Rank == LastRank) {
        ++RankRun;
    } else {
        RankRun = 1;
        LastRank = rec.Rank;
    }
    SavedLastSuit = LastSuit;
    SavedSuitRun = SuitRun;
    if (rec.Suit == LastSuit) {
        ++SuitRun;
    } else {
        SuitRun = 1;
        LastSuit = rec.Suit;
    }
    return Evaluate(announce);
}

int TCrbBa::TryPlay(int card)
{
    const int points = Play(card, false);
    if (points < 0) return -1;
    // Lowering the count is enough, since the next card overwrites the slot in Played.
    --PlayCount;
    Sum -= PointsOf(card);
    LastRank = SavedLastRank;
    RankRun = SavedRankRun;
    LastSuit = SavedLastSuit;
    SuitRun = SavedSuitRun;
    return points;
}

TCrbYakuSet TCrbBa::TryYaku(int card)
{
    // Score only ever adds flags, so they are cleared here to leave this card's alone; a refused
    // card adds none.
    YakuFlags.Clear();
    TryPlay(card);
    return YakuFlags;
}

int TCrbBa::Evaluate(bool announce)
{
    // The starter alone never scores, whatever it is.
    if (PlayCount <= 1) return 0;
    int result = 0;

    if (RankRun == 2)
        result += Score(YakuPoints[ykPair], ykPair, announce);
    else if (RankRun == 3)
        result += Score(YakuPoints[ykPairRoyal], ykPairRoyal, announce);
    else if (RankRun >= 4)
        result += Score(YakuPoints[ykDoublePairRoyal], ykDoublePairRoyal, announce);

    if (SuitRun == 4)
        result += Score(YakuPoints[ykFlush4], ykFlush4, announce);
    else if (SuitRun >= 5)
        result += Score(YakuPoints[ykFlush5], ykFlush5, announce);

    const TCardRec& newest = CardTable[Played[PlayCount - 1]];
    // A jack scores here when its suit matches the first card played.
    if (newest.Rank == 11 && newest.Suit == CardTable[Played[0]].Suit)
        result += Score(YakuPoints[ykHisNob], ykHisNob, announce);

    // The longest run wins; runs beyond five are only seen as five.
    static constexpr std::array<TCrbYaku, 3> runs{ykRun3, ykRun4, ykRun5};
    // Longest first, so 3, 4, 5, 6 scores as a run of four and not also as three.
    for (int k = std::min(PlayCount, 5); k >= 3; --k) {
        if (IsRun(k)) {
            result += Score(YakuPoints[runs[k - 3]], runs[k - 3], announce);
            break;
        }
    }

    if (Sum == 15)
        result += Score(YakuPoints[ykFifteen], ykFifteen, announce);
    else if (Sum == kMaxSum)
        result += Score(YakuPoints[ykThirtyOne], ykThirtyOne, announce);
    return result;
}

int TCrbBa::Score(int points, TCrbYaku yaku, bool announce)
{
    if (announce && OnYaku) {
        OnYaku(this, points, YakuName(yaku));
        if (Wait) Wait(kAnnouncePauseSeconds);
    }
    YakuFlags[yaku] = true;
    return points;
}

bool TCrbBa::IsRun(int k) const
{
    if (k < 3 || k > PlayCount) return false;
    std::array<int, kMaxPlayed> ranks{};
    // Takes the last k cards and sorts a copy, as order of play does not matter: 4, 6, 5 counts as
    // a run, while 5, 5, 6 fails on the repeated rank.
    for (int i = 0; i < k; ++i) ranks[i] = CardTable[Played[PlayCount - k + i]].Rank;
    for (int i = 0; i < k - 1; ++i)
        for (int j = i + 1; j < k; ++j)
            if (ranks[j] < ranks[i]) std::swap(ranks[i], ranks[j]);
    for (int i = 1; i < k; ++i)
        if (ranks[i] != ranks[i - 1] + 1) return false;
    return true;
}
