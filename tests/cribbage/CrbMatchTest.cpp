#include "tools/cribbage-tournament/CrbMatch.h"

#include "platform/Random.h"
#include "tests/support/StoreFixture.h"

#include <gtest/gtest.h>

namespace {

using CribbageMatchTest = StoreFixture;

TEST_F(CribbageMatchTest, SeededMatchesEndByTheRulesAndRepeat)
{
    const std::pair<int, int> pairings[] = {{1, 3}, {2, 5}, {4, 4}};
    for (const auto& [first, second] : pairings) {
        std::vector<double> pauses;
        SetRandSeed(4242);
        const CrbMatchResult r = CrbMatch(first, second, [&](double s) { pauses.push_back(s); }).Play();

        ASSERT_GE(r.Winner, 0) << first << " v " << second;
        EXPECT_GE(r.Scores[r.Winner], CrbMatch::kWinningScore);
        EXPECT_GT(r.Scores[r.Winner], r.Scores[1 - r.Winner]);
        EXPECT_EQ(r.Deals, r.ThirtyOnes + r.DoublePasses);
        EXPECT_GE(r.Penalties, r.DoublePasses); // a double pass starts with a penalised first pass
        EXPECT_EQ(r.Pauses, int(pauses.size()));
        for (double s : pauses) EXPECT_TRUE(s == 1 || s == 2) << s;

        SetRandSeed(4242);
        const CrbMatchResult again = CrbMatch(first, second, {}).Play();
        EXPECT_EQ(again.Scores, r.Scores);
        EXPECT_EQ(again.Deals, r.Deals);
    }
}

TEST_F(CribbageMatchTest, TheDealLimitLeavesTheMatchUndecided)
{
    SetRandSeed(7);
    const CrbMatchResult r = CrbMatch(3, 3, {}).Play(1);
    EXPECT_EQ(r.Deals, 1);
    EXPECT_EQ(r.Winner, -1); // nobody reaches 60 in one deal
}

} // namespace
