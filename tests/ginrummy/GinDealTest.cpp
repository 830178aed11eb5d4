#include "GinTestSupport.h"
#include "ginrummy/GinDeal.h"

#include "platform/Random.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Records what the deal asks of the window, one line per call.
struct RecordingView : GinDeal::View {
    std::vector<std::string> log;
    QStringList notes;
    std::function<void()> onPause;

    void Pause(double seconds) override
    {
        log.push_back("pause " + std::to_string(seconds).substr(0, 1));
        if (onPause) onPause();
    }
    void CardTaken(const TMan& player, int card) override { log.push_back(Who(player) + " takes " + std::to_string(card)); }
    void CardDiscarded(const TMan& player, int card, int coveredTop, int closeUpFrom) override
    {
        log.push_back(Who(player) + " throws " + std::to_string(card) + " over " + std::to_string(coveredTop) +
                      " from " + std::to_string(closeUpFrom));
    }
    void KnockRefused() override { log.push_back("knock refused"); }
    void ComputerKnocks() override { log.push_back("computer knocks"); }
    void KnockSounds() override { log.push_back("knock sound"); }
    void HandsShown(const TMan&, const TMan&) override { log.push_back("hands shown"); }
    void Noted(const TManNote& note) override { notes << note.Text; }

    static std::string Who(const TMan& player) { return player.Side == 0 ? "human" : "computer"; }
};

TEST(GinTableState, TakesFromTheRightPlace)
{
    TGinTableState table;
    table.Deal();
    EXPECT_EQ(table.StockLeft, 31);
    EXPECT_EQ(table.PileTop(), 20);
    EXPECT_EQ(table.NextStock(), 21);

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
    for (int i = 0; i < 30; ++i) table.Take(table.NextStock());
    EXPECT_EQ(table.StockLeft, 0);
    EXPECT_EQ(table.NextStock(), -1);
}

// A few seeded deals of every pairing between characters: each ends by a knock that the showdown
// decides, or by a draw, and the same seed gives the same deals.
TEST(GinCharacterDeals, EveryPairingFinishesAndRepeats)
{
    RecordingView view;
    // The tournament's shuffle: the deals below depend on it only through the seed.
    auto shuffled = [] {
        std::array<TCardRec, 52> deck = IdentityDeck().cards;
        for (int i = 51; i > 0; --i) std::swap(deck[std::size_t(i)], deck[std::size_t(Random(i + 1))]);
        return deck;
    };
    auto play = [&](int first, int computer) {
        const auto deck = shuffled();
        const auto deal = GinDeal::ForCharacters(view, deck, first, computer);
        deal->Deal();
        return deal->PlayOut(400);
    };
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b) {
            SetRandSeed(77u + a * 5 + b);
            std::vector<int> first;
            for (int k = 0; k < 4; ++k) {
                const GinOutcome r = play(a, b);
                first.push_back(r.FirstSeatResult() * 1000 + r.Turns);
                ASSERT_GT(r.Turns, 0);
                ASSERT_TRUE(r.Over());
                if (r.How == GinOutcome::End::Knock) {
                    EXPECT_LE(r.Showdown.KnockerDeadwood, 10);
                    const int knockerWon = r.Showdown.Result;
                    EXPECT_EQ(r.FirstSeatResult(), r.FirstKnocked ? knockerWon : -knockerWon);
                } else {
                    EXPECT_EQ(r.FirstSeatResult(), 0);
                }
            }
            SetRandSeed(77u + a * 5 + b);
            for (int k = 0; k < 4; ++k) {
                const GinOutcome r = play(a, b);
                EXPECT_EQ(r.FirstSeatResult() * 1000 + r.Turns, first[std::size_t(k)]) << a << " " << b << " " << k;
            }
        }
    EXPECT_TRUE(view.notes.isEmpty()) << view.notes.join('\n').toStdString();
}

} // namespace
