/*
 * Checks how the play area's ranking of combinations starts, is stored and learns from the human's
 * plays. Each combination has a position, 1 being the most preferred, and a hated flag; TCrbBa
 * reads both from its key when built and writes them back when destroyed. LearnChoice changes them
 * by weighing the chosen card against the rest of the hand, and TCrbMe::Discard leads to the same
 * learning once the hand is down to four cards.
 */
#include "CrbFixture.h"

#include "tests/support/MemoryKey.h"

#include <gtest/gtest.h>

namespace {

std::array<int, kYakuCount> RankingOf(const TCrbYakuRank& rank)
{
    std::array<int, kYakuCount> r{};
    for (int k = 0; k < kYakuCount; ++k) r[k] = rank.GetRanking(k);
    return r;
}

// Indexed by combination, with the position as the value: the pair is entry 0 at position 1, the
// fifteen entry 9 at position 10 and the last card entry 11 at position 12.
constexpr std::array<int, kYakuCount> kInitial{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

TEST(CribbageRanking, StartsInTableOrderAndFindsTheLastHolderOfAPosition)
{
    TCrbYakuRank rank;
    EXPECT_EQ(RankingOf(rank), kInitial);
    for (int k = 0; k < kYakuCount; ++k) EXPECT_FALSE(rank.GetHated(k));
    EXPECT_EQ(rank.IndexOfRanking(1), ykPair);

    rank.SwapRanking(ykPair, ykFifteen);
    EXPECT_EQ(rank.GetRanking(ykPair), 10);
    EXPECT_EQ(rank.IndexOfRanking(1), ykFifteen);

    rank.SetRanking(ykRun3, 1); // two holders of position 1: the later combination counts
    EXPECT_EQ(rank.IndexOfRanking(1), ykFifteen);
    rank.SetRanking(ykLastCard, 1);
    EXPECT_EQ(rank.IndexOfRanking(1), ykLastCard);
    EXPECT_EQ(rank.IndexOfRanking(6), -1);
    EXPECT_EQ(rank.IndexOfRanking(0), -1);
}

TEST(CribbageRankKey, AnEmptyKeyOrNoneLeavesTheInitialStateAndOnlyAKeyIsWritten)
{
    // Declared ahead of the play areas that use it, since the destructor of TCrbBa still writes to
    // it.
    MemoryKey key;
    {
        TCrbBa ba({}, &key);
        EXPECT_EQ(RankingOf(ba.YakuRank()), kInitial);
        TCrbBa alone;
        EXPECT_EQ(RankingOf(alone.YakuRank()), kInitial);
        EXPECT_TRUE(key.Values.isEmpty()) << "read on construction, written on destruction";
    }
    EXPECT_EQ(key.Values.size(), 2 * kYakuCount);
}

TEST(CribbageRankKey, SurvivesBeingSavedAndLoaded)
{
    MemoryKey key;
    {
        TCrbBa ba({}, &key);
        ba.YakuRank().SwapRanking(ykPair, ykFifteen);
        ba.YakuRank().SwapRanking(ykRun3, ykLastCard);
        ba.YakuRank().SetHated(ykFlush4, true);
        ba.YakuRank().SetHated(ykLastCard, true);
    } // saved here
    // The swaps left the pair, entry 0, with the fifteen's 10, and the last card, entry 11, with
    // the run's 6.
    EXPECT_EQ(key.ReadInteger("YakuRank_0"), 10);
    EXPECT_EQ(key.ReadInteger("YakuRank_11"), 6);
    EXPECT_EQ(key.ReadInteger("Hate_3"), 1);
    EXPECT_EQ(key.ReadInteger("Hate_4"), 0);
    TCrbBa again({}, &key);
    const TCrbYakuRank& rank = again.YakuRank();
    std::array<int, kYakuCount> want = kInitial;
    std::swap(want[ykPair], want[ykFifteen]);
    std::swap(want[ykRun3], want[ykLastCard]);
    EXPECT_EQ(RankingOf(rank), want);
    for (int k = 0; k < kYakuCount; ++k) EXPECT_EQ(rank.GetHated(k), k == ykFlush4 || k == ykLastCard) << k;
}

TEST(CribbageRankKey, ValuesEditedByHandAreTakenAsTheyAre)
{
    MemoryKey key;
    key.WriteInteger("YakuRank_0", 7);
    key.WriteInteger("YakuRank_5", 40);
    key.WriteInteger("Hate_2", 5); // any value but 0 is hated
    // the other values are missing and keep the initial state
    TCrbBa ba({}, &key);
    // Nothing is clamped or made unique: 40 lies beyond the twelve positions, 7 is now held twice
    // (entries 0 and 6) and position 1 by nobody.
    std::array<int, kYakuCount> want = kInitial;
    want[0] = 7;
    want[5] = 40;
    EXPECT_EQ(RankingOf(ba.YakuRank()), want);
    EXPECT_TRUE(ba.YakuRank().GetHated(2));
    EXPECT_EQ(ba.YakuRank().IndexOfRanking(1), -1);
}

using LearnTest = CribbageFixture;

// On 3 and 2, a sum of 5, the other 2 makes a pair, the 4 a run and the 10 a fifteen. Taking the
// fifteen, at position 10, swaps it with the pair at 1.
TEST_F(LearnTest, ChosenCombinationMovesAheadOfThoseGivenUp)
{
    PlayAll(Cards({"3S", "2H"})); // 5
    const int pair = Card("2D"), run = Card("4C"), fifteen = Card("10C");
    TCrbYakuRank& rank = Ba->YakuRank();
    rank.SetHated(ykFifteen, true);

    const std::vector<int> hand{pair, run, fifteen};
    LearnChoice(hand, fifteen, *Ba, rank);

    std::array<int, kYakuCount> want = kInitial;
    want[ykFifteen] = 1;
    want[ykPair] = 10;
    // The run is compared against the already improved position 1 and stays at 6.
    EXPECT_EQ(RankingOf(rank), want);
    EXPECT_FALSE(rank.GetHated(ykFifteen));
    EXPECT_FALSE(rank.GetHated(ykPair));
    EXPECT_EQ(Ba->GetPlayCount(), 2);
    EXPECT_EQ(Ba->GetSum(), 5);
}

TEST_F(LearnTest, ScoringNothingWhenScoringWasPossibleMarksTheChancesHated)
{
    PlayAll(Cards({"5S"}));
    const int pair = Card("5H"), fifteen = Card("10C"), nothing = Card("2D");
    TCrbYakuRank& rank = Ba->YakuRank();
    LearnChoice(std::vector<int>{pair, fifteen, nothing}, nothing, *Ba, rank);

    // A choice that scores nothing has no combination to move ahead, so only the flags change.
    EXPECT_EQ(RankingOf(rank), kInitial);
    for (int k = 0; k < kYakuCount; ++k) EXPECT_EQ(rank.GetHated(k), k == ykPair || k == ykFifteen) << k;

    // Taking the fifteen later clears its flag and leaves the pair avoided.
    LearnChoice(std::vector<int>{fifteen, nothing}, fifteen, *Ba, rank);
    EXPECT_FALSE(rank.GetHated(ykFifteen));
    EXPECT_TRUE(rank.GetHated(ykPair));
    EXPECT_FALSE(rank.GetHated(ykLastCard));
}

// The two cards would make 35 and 39, both over 31, so no chance was given up and no flag may be
// set.
TEST_F(LearnTest, NothingPossibleTeachesNothing)
{
    PlayAll(Cards({"KS", "KH", "KD"})); // 30: nothing but an ace fits
    const std::vector<int> hand = Cards({"5C", "9C"});
    LearnChoice(hand, hand[0], *Ba, Ba->YakuRank());
    EXPECT_EQ(RankingOf(Ba->YakuRank()), kInitial);
    for (int k = 0; k < kYakuCount; ++k) EXPECT_FALSE(Ba->YakuRank().GetHated(k));
}

struct MeTable : CribbageFixture {
    void Deal(TCrbMe& me, const std::vector<int>& cards)
    {
        me.Ba = this;
        for (int c : cards) ASSERT_TRUE(me.AddCard(c));
    }
};

TEST_F(MeTable, DiscardLearnsOnlyDuringThePlay)
{
    PlayAll(Cards({"5S"}));
    // With six or five cards in hand the human is still discarding. Were this learned, giving up
    // the pair and the fifteen for a 2 would mark both as hated.
    for (int held : {6, 5}) {
        TCrbMe me;
        std::vector<int> hand = Cards({"5H", "10C"});
        while (int(hand.size()) < held) hand.push_back(Card("2D"));
        Deal(me, hand);
        me.Discard(hand.back()); // gives up a pair and a fifteen while discarding: not learned
        EXPECT_EQ(me.HandCount(), held - 1);
        EXPECT_EQ(RankingOf(Ba->YakuRank()), kInitial);
        for (int k = 0; k < kYakuCount; ++k) EXPECT_FALSE(Ba->YakuRank().GetHated(k));
    }

    // Four cards mean the play has begun. On the 5 the 10 makes fifteen and the other 5 a pair, so
    // the two combinations trade positions 10 and 1.
    TCrbMe me;
    const std::vector<int> hand = Cards({"5D", "10D", "3H", "4H"});
    Deal(me, hand);
    me.Discard(hand[1]); // the fifteen, passing up the pair
    EXPECT_EQ(Ba->YakuRank().GetRanking(ykFifteen), 1);
    EXPECT_EQ(Ba->YakuRank().GetRanking(ykPair), 10);
    EXPECT_EQ(me.HandCount(), 3);
    EXPECT_EQ(std::vector<int>(me.Cards().begin(), me.Cards().end()), (std::vector<int>{hand[0], hand[2], hand[3]}));
}

} // namespace
