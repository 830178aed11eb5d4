/*
 * Tests how the play area scores a sequence of cards. The first card is the starter and scores
 * nothing; each later one is judged together with those before it, and the running total may not
 * pass 31. TryPlay and TryYaku work out a result without changing anything, while Play commits the
 * card, and both return -1 or an empty set for a card that does not fit. Announcements go through
 * OnYaku, each followed by a pause that the fixture records in Pauses.
 */
#include "CrbFixture.h"

#include <gtest/gtest.h>

namespace {

struct SequenceCase {
    const char* what;
    std::vector<const char*> cards; // the starter first; the last card is the one scored
    int points;
    std::vector<TCrbYaku> yaku; // in announcement order
    int sum;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.what; }

class SequenceTest : public CribbageFixture, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(SequenceTest, LastCardScores)
{
    const SequenceCase& c = GetParam();
    std::vector<int> cards;
    for (const char* t : c.cards) cards.push_back(Card(t));
    const int last = cards.back();
    cards.pop_back();
    PlayAll(cards);

    TCrbYakuSet expected;
    for (TCrbYaku y : c.yaku) expected[y] = true;
    EXPECT_EQ(Ba->TryYaku(last), expected);

    std::vector<QString> announced;
    // The listener is attached after the earlier cards are down, so only the last card's
    // announcements are collected.
    Ba->OnYaku = [&](TCrbBa* sender, int points, const QString& name) {
        EXPECT_EQ(sender, Ba.get());
        // On the second call one announcement and one pause must already be recorded. Equal sizes
        // at each call show that the pauses come between the announcements and not all at the end.
        EXPECT_EQ(Pauses.size(), announced.size()) << "each announcement is followed by its own pause";
        announced.push_back(name + ":" + QString::number(points));
    };
    EXPECT_EQ(Ba->Play(last, true), c.points);
    EXPECT_EQ(Ba->GetSum(), c.sum);

    std::vector<QString> want;
    for (TCrbYaku y : c.yaku) want.push_back(YakuName(y) + ":" + QString::number(YakuPoints[y]));
    EXPECT_EQ(announced, want);
    EXPECT_EQ(Pauses, std::vector<double>(c.yaku.size(), 2.0));
}

// Points add up over the combinations: three fives give 6 for the pair royal and 2 for fifteen, so
// 8. Only the longest run or flush counts, and it uses the latest cards, five at most. After 2 4 3
// 5 6 an ace leaves 4 3 5 6 A as the last five, which is no run, while A 2 3 4 5 6 ends in 2 to 6
// and scores 5. Court cards add ten to the sum but keep their own rank in runs.
const SequenceCase kSequences[] = {
    {"pair", {"5S", "5H"}, 2, {ykPair}, 10},
    {"pair royal with fifteen", {"5S", "5H", "5D"}, 8, {ykPairRoyal, ykFifteen}, 15},
    {"double pair royal", {"5S", "5H", "5D", "5C"}, 12, {ykDoublePairRoyal}, 20},
    {"pair breaks the run", {"3S", "4H", "4D"}, 2, {ykPair}, 11},
    {"run of three out of order", {"2S", "4H", "3D"}, 3, {ykRun3}, 9},
    {"run of four, not also three", {"2S", "4H", "3D", "5C"}, 4, {ykRun4}, 14},
    {"run of five", {"2S", "4H", "3D", "5C", "6S"}, 5, {ykRun5}, 20},
    {"ace after the run makes nothing", {"2S", "4H", "3D", "5C", "6S", "AH"}, 0, {}, 21},
    {"run of five and fifteen", {"AS", "2H", "3D", "4C", "5S"}, 7, {ykRun5, ykFifteen}, 15},
    {"sixth card of a run scores five", {"AS", "2H", "3D", "4C", "5S", "6H"}, 5, {ykRun5}, 21},
    {"face cards run", {"JS", "KH", "QD"}, 3, {ykRun3}, 30},
    {"queen king ace is no run", {"QS", "KD", "AC"}, 0, {}, 21},
    {"three of a suit is no flush", {"2S", "4S", "6S"}, 0, {}, 12},
    {"starter and three of its suit", {"2S", "4S", "6S", "8S"}, 4, {ykFlush4}, 20},
    {"fifth of a suit", {"2S", "4S", "6S", "8S", "AS"}, 5, {ykFlush5}, 21},
    {"sixth of a suit", {"2S", "4S", "6S", "8S", "AS", "3S"}, 5, {ykFlush5}, 24},
    {"his nob straight after the starter", {"4H", "JH"}, 1, {ykHisNob}, 14},
    {"his nob later in the deal", {"4H", "7S", "JH"}, 1, {ykHisNob}, 21},
    {"jack of another suit", {"4H", "7S", "JD"}, 0, {}, 21},
    {"jack starter gives his nob to nobody", {"JH", "JS"}, 2, {ykPair}, 20},
    {"his nob and a run", {"9H", "10S", "JH"}, 4, {ykHisNob, ykRun3}, 29},
    {"fifteen", {"10S", "5H"}, 2, {ykFifteen}, 15},
    {"no other total scores", {"10S", "6H"}, 0, {}, 16},
    {"thirty-one", {"10S", "KH", "QD", "AC"}, 4, {ykThirtyOne}, 31},
};

INSTANTIATE_TEST_SUITE_P(Cribbage, SequenceTest, ::testing::ValuesIn(kSequences));

using PlayAreaTest = CribbageFixture;

TEST_F(PlayAreaTest, StarterScoresNothingAndIsNotAnnounced)
{
    const int jack = Card("JH");
    int calls = 0;
    Ba->OnYaku = [&](TCrbBa*, int, const QString&) { ++calls; };
    // A jack matches its own suit, so it would earn his nob if the starter were scored like the
    // cards after it.
    EXPECT_EQ(Ba->Play(jack, true), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Ba->GetPlayCount(), 1);
    EXPECT_EQ(Ba->GetSum(), 10);
}

TEST_F(PlayAreaTest, CardFittingThirtyOneAndCardRefusedAbove)
{
    PlayAll(Cards({"10S", "KH", "5D"}));
    ASSERT_EQ(Ba->GetSum(), 25);
    const int seven = Card("7C");
    const int six = Card("6C");
    const int five = Card("5H");

    // 25 + 7 is 32, so the card is refused even with announcing switched on; -1 stands for no card
    // and is refused as well.
    EXPECT_EQ(Ba->Play(seven, true), -1);
    EXPECT_EQ(Ba->TryPlay(seven), -1);
    EXPECT_TRUE(Ba->TryYaku(seven).Empty());
    EXPECT_EQ(Ba->Play(-1, true), -1);
    EXPECT_EQ(Ba->GetSum(), 25);
    EXPECT_EQ(Ba->GetPlayCount(), 3);
    EXPECT_TRUE(Pauses.empty());

    // The counters were not touched either: the five still pairs.
    EXPECT_EQ(Ba->TryPlay(five), 2);
    EXPECT_EQ(Ba->Play(six, false), 4);
    EXPECT_EQ(Ba->GetSum(), 31);
}

TEST_F(PlayAreaTest, TryPlayLeavesTheStateAsItWas)
{
    // After each prefix a trial must score what the real play then scores, and change nothing.
    const std::vector<int> cards = Cards({"2S", "4S", "3S", "5S", "5H", "JS", "AC"});
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const int sum = Ba->GetSum(), count = Ba->GetPlayCount();
        const int tried = Ba->TryPlay(cards[i]);
        // A repeated trial gives the same points only if the first one undid its counting.
        EXPECT_EQ(Ba->TryPlay(cards[i]), tried) << "card " << i;
        EXPECT_EQ(Ba->GetSum(), sum);
        EXPECT_EQ(Ba->GetPlayCount(), count);
        EXPECT_EQ(Ba->Play(cards[i], false), tried) << "card " << i;
    }
    EXPECT_EQ(Ba->GetSum(), 30);
}

TEST_F(PlayAreaTest, TryYakuOfARefusedCardIsEmptyAfterAnEarlierTrial)
{
    PlayAll(Cards({"10S", "5H", "10D"})); // 25
    TCrbYakuSet thirtyOne;
    thirtyOne[ykThirtyOne] = true;
    EXPECT_EQ(Ba->TryYaku(Card("6H")), thirtyOne);
    // The king would make 35. The result must be empty and not the thirty-one left over from the
    // six tried just before.
    EXPECT_TRUE(Ba->TryYaku(Card("KC")).Empty());
    // These flags belong to the last real play, the 10D, which scored nothing; trials must not
    // show up here.
    EXPECT_TRUE(Ba->GetYakuFlags().Empty());
}

TEST_F(PlayAreaTest, NineCardsFillTheSequence)
{
    PlayAll(Cards({"AS", "AH", "AD", "AC", "2S", "2H", "2D", "2C", "3S"}));
    EXPECT_EQ(Ba->GetPlayCount(), 9);
    EXPECT_EQ(Ba->GetSum(), 15);
    // The sum would be only 18, so it is the limit of nine cards that refuses the three.
    EXPECT_EQ(Ba->Play(Card("3H"), false), -1);
    EXPECT_EQ(Ba->GetPlayCount(), 9);
}

TEST_F(PlayAreaTest, ResetStartsANewSequence)
{
    PlayAll(Cards({"5S", "5H", "10D"}));
    Ba->Reset();
    EXPECT_EQ(Ba->GetSum(), 0);
    EXPECT_EQ(Ba->GetPlayCount(), 0);
    // A five after the reset is a new starter, not a pair with the old five, and the old starter's suit is gone.
    EXPECT_EQ(Ba->Play(Card("5D"), false), 0);
    EXPECT_EQ(Ba->Play(Card("JS"), false), 2); // fifteen, no his nob: the starter is now a diamond
}

TEST_F(PlayAreaTest, AnnouncementsNeedBothTheFlagAndAListener)
{
    PlayAll(Cards({"5S", "5H"}));
    const int five = Card("5D");
    EXPECT_EQ(Ba->TryPlay(five), 8); // no listener and no announcement: no pause either
    // Without a listener the points and flags are still set, 6 for the pair royal and 2 for the
    // fifteen, but nothing pauses.
    EXPECT_EQ(Ba->Play(five, true), 8);
    EXPECT_TRUE(Pauses.empty());
    EXPECT_TRUE(Ba->GetYakuFlags()[ykPairRoyal]);
    EXPECT_TRUE(Ba->GetYakuFlags()[ykFifteen]);
}

TEST(CribbageNames, PassNameFirstThenTheCombinations)
{
    EXPECT_EQ(PassName(), QStringLiteral("ぱす"));
    EXPECT_EQ(YakuName(ykPair), QStringLiteral("ぺあ"));
    EXPECT_EQ(YakuName(ykThirtyOne), QStringLiteral("さーてぃーわん"));
    EXPECT_EQ(YakuName(ykLastCard), QStringLiteral("らすとかーど"));
}

} // namespace
