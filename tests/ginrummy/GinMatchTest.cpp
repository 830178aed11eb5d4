/*
 * Checks the card bookkeeping of a dealt gin table move by move, then plays seeded deals between
 * players 1 to 5 in every pairing and compares each result with its own showdown. The second test
 * relies on a shared random seed and message recorder, so it sets the seed again before replaying
 * and removes the recorder at the end.
 */
#include "ginrummy/GinTableState.h"
#include "tools/ginrummy-tournament/GinMatch.h"

#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(GinTableState, TakesFromTheRightPlace)
{
    TGinTableState table;
    table.Deal();
    EXPECT_EQ(table.StockLeft, 31);
    EXPECT_EQ(table.PileTop(), 20);
    EXPECT_EQ(table.NextStock(), 21);

    // Card 21 is the next stock card, so its stock slot becomes -1 and 22 follows; the up-card
    // stays on the pile.
    table.Take(21);
    EXPECT_EQ(table.StockLeft, 30);
    EXPECT_EQ(table.Stock[0], -1);
    EXPECT_EQ(table.NextStock(), 22);
    EXPECT_EQ(table.DiscardCount, 1);

    table.Take(20);
    EXPECT_EQ(table.DiscardCount, 0);
    EXPECT_EQ(table.PileTop(), -1);
    table.Take(30); // neither the top nor the next stock card
    EXPECT_EQ(table.StockLeft, 30);

    table.Discard(5);
    table.Discard(7);
    EXPECT_EQ(table.DiscardCount, 2);
    EXPECT_EQ(table.DiscardPile[1], 5);
    EXPECT_EQ(table.PileTop(), 7);
    // The ignored take left 30 cards, so thirty takes empty the stock exactly.
    for (int i = 0; i < 30; ++i) table.Take(table.NextStock());
    EXPECT_EQ(table.StockLeft, 0);
    EXPECT_EQ(table.NextStock(), -1);
}

// A few seeded deals of every pairing through the tournament's code: each ends by a knock that the
// showdown decides, or by a draw, and the same seed gives the same deals.
TEST(GinHeadlessDeals, EveryPairingFinishesAndRepeats)
{
    QStringList messages;
    SetMessageRecorder([&](const QString& t) { messages << t; });
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b) {
            SetRandSeed(77u + a * 5 + b);
            std::vector<int> first;
            for (int k = 0; k < 4; ++k) {
                const TGinDealResult r = PlayGinDeal(a, b);
                // Packs both values into one number for the replay to compare: winner 1 after 23
                // turns gives 1023.
                first.push_back(r.Winner * 1000 + r.Turns);
                ASSERT_GT(r.Turns, 0);
                if (r.Knocker != TGinDealResult::kDraw) {
                    EXPECT_FALSE(r.StockOut || r.TurnLimit);
                    EXPECT_LE(r.Showdown.KnockerDeadwood, 10);
                    // Showdown.Result is seen from the knocker: 1 is a win, -1 a win for the other
                    // player, numbered 1 - Knocker.
                    const int expected = r.Showdown.Result == 1    ? r.Knocker
                                         : r.Showdown.Result == -1 ? 1 - r.Knocker
                                                                   : TGinDealResult::kDraw;
                    EXPECT_EQ(r.Winner, expected);
                } else {
                    EXPECT_TRUE(r.StockOut || r.TurnLimit);
                    EXPECT_EQ(r.Winner, TGinDealResult::kDraw);
                }
            }
            SetRandSeed(77u + a * 5 + b);
            for (int k = 0; k < 4; ++k) {
                const TGinDealResult r = PlayGinDeal(a, b);
                EXPECT_EQ(r.Winner * 1000 + r.Turns, first[k]) << a << " " << b << " " << k;
            }
        }
    SetMessageRecorder(nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

} // namespace
