/*
 * Checks the hands and card choices of the cribbage players against a real play area, without a
 * match or a window. A test numbers its cards through the fixture, lays some with PlayAll, deals a
 * hand with Dealt and compares the card the player answers with. ChoosePlay just names a card,
 * while TakePlay and TakeDiscard also drop it from the hand; the table stays as it was. Where
 * chance decides, the shared generator is seeded first.
 */
#include "CrbFixture.h"

#include "cribbage/CrbEnemies.h"
#include "core/Random.h"

#include <gtest/gtest.h>
#include <set>

namespace {

class PlayersTest : public CribbageFixture {
protected:
    // Deals in the given order and expects every card to be accepted, so six at most. The player's
    // Ba is the link to the table, which this fixture implements, not the fixture's own Ba, the
    // play area behind that link.
    template <class T> std::unique_ptr<T> Dealt(const std::vector<int>& cards)
    {
        auto p = std::make_unique<T>();
        p->Ba = this;
        for (int c : cards) EXPECT_TRUE(p->AddCard(c));
        return p;
    }
    static std::vector<int> HandOf(const TCrbPerson& p) { return {p.Cards().begin(), p.Cards().end()}; }
};

TEST_F(PlayersTest, HandHoldsSixAndRemovesOnlyWhatItHolds)
{
    const std::vector<int> cards = Cards({"AS", "2S", "3S", "4S", "5S", "6S", "7S"});
    TCrbMe me;
    me.Ba = this;
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(me.AddCard(cards[i]));
    EXPECT_FALSE(me.AddCard(cards[6]));
    EXPECT_EQ(me.HandCount(), 6);

    me.RemoveCard(-1);
    me.RemoveCard(cards[6]);
    EXPECT_EQ(me.HandCount(), 6);
    me.RemoveCard(cards[5]); // the last entry
    me.RemoveCard(cards[0]); // the first
    EXPECT_EQ(HandOf(me), (std::vector<int>{cards[1], cards[2], cards[3], cards[4]}));
    me.DeleteAt(1);
    EXPECT_EQ(HandOf(me), (std::vector<int>{cards[1], cards[3], cards[4]}));
    me.Clear();
    EXPECT_EQ(me.HandCount(), 0);
}

// The hand is ordered by points, highest first. K, 10 and J are worth 10 each, so they stay as
// dealt, and ghost and robot then discard from the front: K, then 10.
TEST_F(PlayersTest, SortingCharactersHoldTheirHandByPointsInArrivalOrder)
{
    const std::vector<int> c = Cards({"2S", "KH", "5D", "10C", "JS", "7H"});
    const std::vector<int> sorted{c[1], c[3], c[4], c[5], c[2], c[0]}; // K, 10, J, 7, 5, 2
    EXPECT_EQ(HandOf(*Dealt<TCrbObake>(c)), sorted);
    EXPECT_EQ(HandOf(*Dealt<TCrbRobot>(c)), sorted);
    EXPECT_EQ(HandOf(*Dealt<TCrbKinoko>(c)), sorted);
    EXPECT_EQ(HandOf(*Dealt<TCrbManeMane>(c)), sorted);

    for (const auto& enemy :
         {std::unique_ptr<TCrbEnemy>(Dealt<TCrbObake>(c)), std::unique_ptr<TCrbEnemy>(Dealt<TCrbRobot>(c))}) {
        EXPECT_EQ(enemy->TakeDiscard(), c[1]);
        EXPECT_EQ(enemy->TakeDiscard(), c[3]);
        EXPECT_EQ(enemy->HandCount(), 4);
    }
}

struct KinokoCase {
    const char* what;
    std::vector<const char*> hand; // in arrival order
    const char* discarded;
};

void PrintTo(const KinokoCase& c, std::ostream* os) { *os << c.what; }

class KinokoDiscardTest : public PlayersTest, public ::testing::WithParamInterface<KinokoCase> {};

TEST_P(KinokoDiscardTest, ThrowsAway)
{
    const KinokoCase& k = GetParam();
    std::vector<int> cards;
    for (const char* t : k.hand) cards.push_back(Card(t));
    // The string_view compares characters, where two const char* would compare addresses. The
    // discard must be spelled as in the hand, whose index also fits cards.
    const int want = int(std::find(k.hand.begin(), k.hand.end(), std::string_view(k.discarded)) - k.hand.begin());
    for (const auto& enemy :
         {std::unique_ptr<TCrbEnemy>(Dealt<TCrbKinoko>(cards)), std::unique_ptr<TCrbEnemy>(Dealt<TCrbManeMane>(cards))})
        EXPECT_EQ(enemy->TakeDiscard(), cards[want]);
}

// In the fourth row K and 10 tie at 10 points; spades number three (K, 4, 7) and hearts two (10,
// 2), so the 10 goes. In the fifth each of the two suits has two cards, and the first of the tie
// goes.
const KinokoCase kKinoko[] = {
    {"first of two equal tens", {"10S", "10H", "4D", "7C", "2S", "AH"}, "10S"},
    {"a later adjacent pair", {"KS", "9H", "9D", "4C", "2S", "AH"}, "9H"},
    {"keeps a leading jack", {"JS", "QH", "4D", "7C", "2S", "AH"}, "QH"},
    {"keeps the card of the longer suit", {"KS", "10H", "4S", "7S", "2H", "AD"}, "10H"},
    {"suit counts equal: the first", {"KS", "10H", "4S", "7H", "2D", "AD"}, "KS"},
    {"different points: the highest", {"KS", "9H", "4D", "7C", "2S"}, "KS"},
};

INSTANTIATE_TEST_SUITE_P(Cribbage, KinokoDiscardTest, ::testing::ValuesIn(kKinoko));

// On a king the 5 makes fifteen and the 9 only 19, yet the sorted hand has the 9 in front. The
// answer so tells a choice by points from the plain highest fitting card.
TEST_F(PlayersTest, RobotTakesTheFifteenAndTheGhostOnlyWhenItThinks)
{
    PlayAll(Cards({"KS"}));
    const int nine = Card("9H"), five = Card("5D");
    auto robot = Dealt<TCrbRobot>({five, nine});
    ASSERT_EQ(HandOf(*robot), (std::vector<int>{nine, five}));
    EXPECT_EQ(robot->ChoosePlay(), five);

    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 40; seed += 3) {
        auto ghost = Dealt<TCrbObake>({five, nine});
        SetRandSeed(seed);
        // Makes the draw the ghost is about to make: the seed is set again below, so its first
        // random number equals this one. Another draw ahead of that decision would break the
        // prediction.
        const bool thinks = RandomReal() > 0.5;
        SetRandSeed(seed);
        const int played = ghost->TakePlay();
        EXPECT_EQ(played, thinks ? five : nine) << "seed " << seed;
        EXPECT_EQ(HandOf(*ghost), (std::vector<int>{played == five ? nine : five}));
        seen.insert(played);
    }
    EXPECT_EQ(seen.size(), 2u) << "pick seeds that make the ghost think and not think";
    EXPECT_EQ(Ba->GetSum(), 10);
}

TEST_F(PlayersTest, RobotWithoutPointsPlaysItsHighestFittingCardOrPasses)
{
    PlayAll(Cards({"KS", "QS"})); // 20
    const int ten = Card("10H"), four = Card("4D"), three = Card("3C");
    auto robot = Dealt<TCrbRobot>({four, three, ten});
    EXPECT_EQ(robot->TakePlay(), ten); // 30, nothing scores
    // TakePlay only took the ten out of the hand, so it is laid here to reach 30. The 4 and the 3
    // would make 34 and 33, hence -1 with both cards kept.
    PlayAll({ten});
    EXPECT_EQ(robot->TakePlay(), -1);
    EXPECT_EQ(robot->HandCount(), 2);
    EXPECT_EQ(Dealt<TCrbRobot>({})->ChoosePlay(), -1);
}

TEST_F(PlayersTest, MonkeyShufflesWhatItIsDealt)
{
    const std::vector<int> cards = Cards({"2S", "KH", "5D", "10C", "JS", "7H"});
    std::set<std::vector<int>> orders;
    std::set<int> discards;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        // Seeded before the deal, because the hand is already shuffled when Dealt returns. The
        // card numbers ascend, so the sorted copy below shows that none was lost or doubled.
        SetRandSeed(seed);
        auto monkey = Dealt<TCrbSaru>(cards);
        std::vector<int> hand = HandOf(*monkey);
        orders.insert(hand);
        std::sort(hand.begin(), hand.end());
        EXPECT_EQ(hand, cards);
        discards.insert(monkey->TakeDiscard());
        EXPECT_EQ(monkey->HandCount(), 5);
        // It plays the first card in its hand that fits.
        EXPECT_EQ(monkey->ChoosePlay(), monkey->CardAt(0));
    }
    EXPECT_GT(orders.size(), 5u);
    EXPECT_GT(discards.size(), 2u);
}

TEST_F(PlayersTest, DoppelgangerPlaysThePreferredCombination)
{
    PlayAll(Cards({"5S"}));
    const int pairCard = Card("5H"), fifteenCard = Card("10C"), two = Card("2D");
    TCrbYakuRank& rank = Ba->YakuRank();

    auto mane = Dealt<TCrbManeMane>({two, pairCard, fifteenCard}); // sorted: 10, 5, 2
    EXPECT_EQ(mane->ChoosePlay(), pairCard);

    rank.SwapRanking(ykPair, ykFifteen); // the human has preferred fifteen
    EXPECT_EQ(mane->ChoosePlay(), fifteenCard);

    rank.SetHated(ykPair, true);
    rank.SetHated(ykFifteen, true);
    EXPECT_EQ(mane->ChoosePlay(), fifteenCard); // highest fitting card, points not looked at
    EXPECT_EQ(Ba->GetPlayCount(), 1);
}

// The search must go on past the empty position 1 to the fifteen at 10, ahead of the pair at 99.
// Falling back to the highest fitting card would give the 10 instead of the 5.
TEST_F(PlayersTest, DoppelgangerSkipsAPositionNobodyHolds)
{
    PlayAll(Cards({"10S"}));
    const int fifteenCard = Card("5H"), pairCard = Card("10H"), nothing = Card("9D");
    auto mane = Dealt<TCrbManeMane>({fifteenCard, pairCard, nothing}); // sorted: 10, 9, 5
    Ba->YakuRank().SetRanking(ykPair, 99);                             // as if edited by hand: position 1 is free
    EXPECT_EQ(mane->ChoosePlay(), fifteenCard);
}

// 10 and K tie in points, keep their order of arrival and both make fifteen on the 5. The later
// one is played, so the first match does not end the search.
TEST_F(PlayersTest, DoppelgangerPlaysTheLastCardMakingTheCombination)
{
    PlayAll(Cards({"5S"}));
    const int tenA = Card("10C"), tenB = Card("KD"), two = Card("2D");
    auto mane = Dealt<TCrbManeMane>({tenA, tenB, two});
    EXPECT_EQ(mane->ChoosePlay(), tenB);
}

// A dynamic_cast also succeeds for a derived class, so the checks for null rule out a more derived
// character. The numbers just outside 1 to 5 give no object.
TEST(CribbageCharacters, NumbersChooseTheClasses)
{
    EXPECT_NE(dynamic_cast<TCrbSaru*>(CreateCrbEnemy(1).get()), nullptr);
    auto ghost = CreateCrbEnemy(2);
    EXPECT_NE(dynamic_cast<TCrbObake*>(ghost.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TCrbRobot*>(ghost.get()), nullptr);
    auto robot = CreateCrbEnemy(3);
    EXPECT_NE(dynamic_cast<TCrbRobot*>(robot.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TCrbKinoko*>(robot.get()), nullptr);
    auto kinoko = CreateCrbEnemy(4);
    EXPECT_NE(dynamic_cast<TCrbKinoko*>(kinoko.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TCrbManeMane*>(kinoko.get()), nullptr);
    EXPECT_NE(dynamic_cast<TCrbManeMane*>(CreateCrbEnemy(5).get()), nullptr);
    EXPECT_EQ(CreateCrbEnemy(0), nullptr);
    EXPECT_EQ(CreateCrbEnemy(6), nullptr);
}

} // namespace
