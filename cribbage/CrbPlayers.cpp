#include "CrbPlayers.h"

bool TCrbPerson::AddCard(int card)
{
    if (Count == kMaxHand) return false;
    Hand[Count++] = card;
    return true;
}

void TCrbPerson::DeleteAt(int i)
{
    for (int j = i + 1; j < Count; ++j) Hand[j - 1] = Hand[j];
    --Count;
}

void TCrbPerson::RemoveCard(int card)
{
    // A hand holds each card at most once.
    for (int i = 0; i < Count; ++i) {
        if (Hand[i] == card) {
            DeleteAt(i);
            return;
        }
    }
}

void LearnChoice(std::span<const int> hand, int card, TCrbBa& ba, TCrbYakuRank& rank)
{
    // While discarding the hand holds five or six cards: only choices made in the play teach.
    if (hand.empty() || hand.size() > 4) return;

    TCrbYakuSet possible;
    for (int c : hand) possible |= ba.TryYaku(c);
    const TCrbYakuSet chosen = ba.TryYaku(card);

    // Every combination the human took moves ahead of every one it could have taken instead; each
    // exchange counts for the comparisons after it.
    for (int i = 0; i < kYakuCount; ++i) {
        if (!chosen[i]) continue;
        for (int j = 0; j < kYakuCount; ++j)
            if (possible[j] && !chosen[j] && rank.GetRanking(i) > rank.GetRanking(j)) rank.SwapRanking(i, j);
    }

    // Could have scored and chose not to.
    if (!possible.Empty() && chosen.Empty())
        for (int j = 0; j < kYakuCount; ++j)
            if (possible[j]) rank.SetHated(j, true);
    for (int j = 0; j < kYakuCount; ++j)
        if (chosen[j]) rank.SetHated(j, false);
}

void TCrbMe::LearnChoice(int card)
{
    TCrbBa& ba = PlayArea();
    ::LearnChoice(Cards(), card, ba, ba.YakuRank());
}

void TCrbMe::Discard(int card)
{
    LearnChoice(card);
    RemoveCard(card);
}
