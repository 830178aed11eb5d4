/*
 * Picks the computer's cards. ChoosePlay and ChooseDiscard only name a card, while TakePlay and
 * TakeDiscard also remove it from the hand. TCrbObake::AddCard keeps the hand sorted, and the
 * discards of the classes derived from it rest on that order, so the card table must be filled
 * before cards are added.
 */
#include "CrbEnemies.h"

#include "core/Random.h"

#include <array>
#include <utility>

int TCrbEnemy::TakePlay()
{
    const int card = ChoosePlay();
    RemoveCard(card);
    return card;
}

int TCrbEnemy::TakeDiscard()
{
    const int card = ChooseDiscard();
    RemoveCard(card);
    return card;
}

int TCrbEnemy::FirstPlayable() const
{
    const int sum = PlayArea().GetSum();
    for (int i = 0; i < Count; ++i)
        if (sum + PointsOf(Hand[i]) <= TCrbBa::kMaxSum) return Hand[i];
    return -1;
}

bool TCrbSaru::AddCard(int card)
{
    if (!TCrbEnemy::AddCard(card)) return false;
    if (Count >= 2) std::swap(Hand[Count - 1], Hand[Random(Count)]);
    return true;
}

int TCrbSaru::ChoosePlay() { return FirstPlayable(); }

int TCrbSaru::ChooseDiscard() { return Count == 0 ? -1 : Hand[Random(Count)]; }

bool TCrbObake::AddCard(int card)
{
    if (!TCrbEnemy::AddCard(card)) return false;
    // One pass from the back keeps the hand ordered by points, highest first, equal points in arrival order.
    for (int i = Count - 2; i >= 0; --i)
        if (PointsOf(Hand[i]) < PointsOf(Hand[i + 1])) std::swap(Hand[i], Hand[i + 1]);
    return true;
}

int TCrbObake::ChoosePlay()
{
    int result = FirstPlayable();
    if (Think()) {
        int best = 0;
        for (int i = 0; i < Count; ++i) {
            const int points = PlayArea().TryPlay(Hand[i]);
            // TryPlay gives -1 for a card that doesn't fit and 0 for one that scores nothing;
            // neither beats 0, so the first playable card stands. With points 0, 2, 2 the second
            // card is chosen, as a tie keeps the earlier one.
            if (points > best) {
                best = points;
                result = Hand[i];
            }
        }
    }
    return result;
}

int TCrbObake::ChooseDiscard() { return Count == 0 ? -1 : Hand[0]; }

bool TCrbObake::Think() { return RandomReal() > 0.5; }

int TCrbKinoko::ChooseDiscard()
{
    // Hand[1] is read below, so a hand of one card or none is left to the inherited choice.
    if (Count < 2) return TCrbRobot::ChooseDiscard();
    for (int i = 0; i + 1 < Count; ++i)
        if (CardOf(Hand[i]).Rank == CardOf(Hand[i + 1]).Rank) return Hand[i];
    if (CardOf(Hand[0]).Rank == 11) return Hand[1];
    if (PointsOf(Hand[0]) == PointsOf(Hand[1])) {
        std::array<int, 4> perSuit{};
        for (int i = 0; i < Count; ++i) ++perSuit[CardOf(Hand[i]).Suit];
        // The card whose suit the hand holds fewer of goes: counts 3 and 1 give up Hand[1], counts
        // 1 and 3 or equal counts Hand[0].
        return perSuit[CardOf(Hand[0]).Suit] > perSuit[CardOf(Hand[1]).Suit] ? Hand[1] : Hand[0];
    }
    return Hand[0];
}

int TCrbManeMane::ChoosePlay()
{
    TCrbBa& ba = PlayArea();
    TCrbYakuSet possible;
    for (int i = 0; i < Count; ++i) possible |= ba.TryYaku(Hand[i]);

    const TCrbYakuRank& rank = ba.YakuRank();
    for (int r = 1; r <= kYakuCount; ++r) {
        const int yaku = rank.IndexOfRanking(r);
        if (yaku < 0) continue; // stored positions edited by hand may leave a gap
        // CardMaking finds a card here, since `possible` came from the same hand and table.
        if (!rank.GetHated(yaku) && possible[yaku]) return CardMaking(yaku);
    }
    // Reached when nothing scores or only avoided combinations are possible; this card may still
    // make one of those.
    return FirstPlayable();
}

int TCrbManeMane::CardMaking(int yaku)
{
    int result = -1;
    for (int i = 0; i < Count; ++i)
        if (PlayArea().TryYaku(Hand[i])[yaku]) result = Hand[i];
    return result;
}

namespace {
template <class T> std::unique_ptr<TCrbEnemy> Make() { return std::make_unique<T>(); }
} // namespace

std::unique_ptr<TCrbEnemy> CreateCrbEnemy(int enemyNo)
{
    // Indexed by character number - 1.
    static constexpr std::array factories{&Make<TCrbSaru>, &Make<TCrbObake>, &Make<TCrbRobot>, &Make<TCrbKinoko>,
                                          &Make<TCrbManeMane>};
    // Must precede the indexing: 1 picks entry 0, 5 picks entry 4.
    if (enemyNo < kCrbSaru || enemyNo > kCrbManeMane) return nullptr;
    return factories[enemyNo - kCrbSaru]();
}
