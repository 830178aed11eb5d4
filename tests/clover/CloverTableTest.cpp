/*
 * Plays the rules of a 48-card solitaire without a window: tests deal a fixed deck, click cards by
 * number and read the table's state back, while a view counts the notices it gets. Cards 0 to 15
 * fill the places, card 16 lies on the stock, and the later ones come up one by one as the stock
 * is drawn. Cards of one suit that sum to fifteen leave the table, and so do a jack, queen and
 * king of one suit. The last tests pin the shuffle to the shared random sequence and check the
 * script of the ending.
 */
#include "core/Random.h"
#include "solitaire/clover/CloverTable.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <vector>

namespace {
using Where = CloverWhere;
using Kind = CloverEndingFrame::Kind;
constexpr int S = kSpades, H = kHearts, D = kDiamonds, C = kClubs;

// Single card changes are ignored because the tests read the cards directly. The counts are not
// reset by a new deal, so a test that looks for a change compares with a value it kept.
struct RecordingView : CloverTable::View {
    int gauge = 0, cleared = 0;
    void CardChanged(int) override {}
    void GaugeChanged() override { ++gauge; }
    void TableCleared() override { ++cleared; }
};

// Gives tests a known deal and reads the outcome back as sets of card numbers.
class CloverTableTest : public ::testing::Test {
public:
    // Must stay above the table: members are built in the order they are declared, and the table
    // is handed the view when it is built.
    RecordingView view;
    CloverTable table{view};

    // Deals cards onto places 0, 1, ... in order; every other card is the king of clubs.
    void Deal(std::vector<TCardRec> places)
    {
        std::array<TCardRec, 52> deck;
        // Kings of clubs make quiet filler. They add to no sum, and they complete a group only if
        // a test also deals the jack and queen of clubs.
        deck.fill({C, 13});
        for (std::size_t p = 0; p < places.size(); ++p) deck[p] = places[p];
        // This also works on a table already in play, which is how the loops over rows get a new
        // game for each row from one fixture.
        table.TakeDeck(deck);
        table.Start();
        table.Deal();
    }
    const CloverCard& Card(int n) const { return table.Cards[std::size_t(n)]; }
    std::set<int> Selected() const
    {
        std::set<int> s;
        for (int n = 0; n < 48; ++n)
            if (Card(n).Selected) s.insert(n);
        return s;
    }
    std::set<int> Removed() const // dealt to a place, now off the table
    {
        std::set<int> s;
        // Stops at 15 because cards 17 and up are Off as well while they wait in the stock.
        for (int n = 0; n < 16; ++n)
            if (Card(n).Where == Where::Off) s.insert(n);
        return s;
    }
    // Empties place p as if its card had been removed.
    void Empty(int p)
    {
        // The card number is read before the place is cleared, and the place and the card change
        // together so that they agree. Place p must hold a card, since its number is used as an
        // index.
        const int n = table.Places[std::size_t(p)];
        table.Places[std::size_t(p)] = CloverTable::kEmpty;
        table.Cards[std::size_t(n)].Where = Where::Off;
    }
    // Gives the number of the card lying on the stock, the one a click can draw, or -1 once the
    // stock is used up.
    int StockCard() const
    {
        for (int n = 0; n < 48; ++n)
            if (Card(n).Where == Where::Stock) return n;
        return -1;
    }
};

TEST_F(CloverTableTest, DealFillsTheSixteenPlacesAndPutsCardSixteenOnTheStock)
{
    Deal({});
    // The card shown on the stock counts too: 48 - 16 = 32.
    EXPECT_EQ(table.StockLeft, 32);
    EXPECT_EQ(table.SelSum, 0);
    for (int n = 0; n < 48; ++n) {
        const Where where = n < 16 ? Where::Place : n == 16 ? Where::Stock : Where::Off;
        EXPECT_EQ(Card(n).Where, where) << n;
        EXPECT_EQ(Card(n).FaceUp, n < 16 ? 1 : 0) << n;
        // Cards waiting off the table are Active as well; it is Where that tells them apart.
        EXPECT_EQ(Card(n).Active, 1) << n;
        if (n < 16) {
            EXPECT_EQ(Card(n).Place, n);
            EXPECT_EQ(table.Places[std::size_t(n)], n);
        }
    }
}

TEST_F(CloverTableTest, PicksRemoveSumsOfFifteenInOneSuitAndJackQueenKingTogether)
{
    // After a deal card n lies on place n, and no row draws from the stock, so clicks, removed and
    // selected share one numbering. The sum counts number cards only: 7 and 5 leave 12, a jack and
    // a queen leave 0, and a completed group brings it back to 0.
    struct Row {
        const char* what;
        std::vector<TCardRec> places;
        std::vector<int> clicks; // places clicked, in order
        std::set<int> removed, selected;
        int sum;
    } rows[] = {
        {"9 and 6", {{H, 9}, {H, 6}}, {0, 1}, {0, 1}, {}, 0},
        {"7, 5 and 3 go on the third", {{S, 7}, {S, 5}, {S, 3}}, {0, 1}, {}, {0, 1}, 12},
        {"7, 5 and 3", {{S, 7}, {S, 5}, {S, 3}}, {0, 1, 2}, {0, 1, 2}, {}, 0},
        {"ace, 5 and 9", {{D, 1}, {D, 5}, {D, 9}}, {2, 0, 1}, {0, 1, 2}, {}, 0},
        {"9 then 8 makes 17: refused", {{H, 9}, {H, 8}}, {0, 1}, {}, {0}, 9},
        {"another suit: refused", {{H, 9}, {S, 6}}, {0, 1}, {}, {0}, 9},
        {"a jack while a number is selected", {{H, 5}, {H, 11}}, {0, 1}, {}, {0}, 5},
        {"jack and queen, then the 5 refused, then the king",
         {{H, 11}, {H, 12}, {H, 5}, {H, 13}},
         {0, 1, 2, 3},
         {0, 1, 3},
         {},
         0},
        {"the king of another suit", {{H, 11}, {H, 12}, {S, 13}}, {0, 1, 2}, {}, {0, 1}, 0},
        {"deselecting a 4 lowers the sum by 4", {{C, 4}, {C, 3}}, {0, 1, 0}, {}, {1}, 3},
        {"deselecting a face card leaves the sum", {{C, 12}}, {0, 0}, {}, {}, 0},
        {"deselected cards count no more", {{H, 9}, {H, 8}, {H, 6}}, {0, 0, 1, 2}, {}, {1, 2}, 14},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Deal(r.places);
        for (int p : r.clicks) table.Click(table.Places[std::size_t(p)]);
        EXPECT_EQ(Removed(), r.removed);
        EXPECT_EQ(Selected(), r.selected);
        EXPECT_EQ(table.SelSum, r.sum);
        for (int n : r.removed) EXPECT_EQ(table.Places[std::size_t(n)], CloverTable::kEmpty);
        // At least twelve filler kings stay on the table in every row, so no row may report a win.
        EXPECT_EQ(view.cleared, 0);
    }
}

TEST_F(CloverTableTest, DrawingFillsTheLowestEmptyPlaceAndBringsTheNextCardToTheStock)
{
    Deal({{H, 9}, {S, 1}, {H, 6}});
    table.Click(0);
    table.Click(2); // places 0 and 2 are empty
    // Card 16 lies on the stock, so clicking it draws it. It goes to place 0 and not to 2, and
    // card 17 comes up behind it face down.
    table.Click(16);
    EXPECT_EQ(Card(16).Where, Where::Place);
    EXPECT_EQ(Card(16).Place, 0);
    EXPECT_EQ(Card(16).FaceUp, 1);
    EXPECT_EQ(table.Places[0], 16);
    EXPECT_EQ(StockCard(), 17);
    EXPECT_EQ(Card(17).FaceUp, 0);
    EXPECT_EQ(table.StockLeft, 31);

    table.Click(17);
    EXPECT_EQ(Card(17).Place, 2);
    EXPECT_EQ(StockCard(), 18);
    EXPECT_EQ(table.StockLeft, 30);

    // Both gaps are filled again, so this draw is refused. A refused draw must not announce a
    // change of the gauge, hence the count kept here.
    const int gauge = view.gauge;
    table.Click(18); // no place is empty
    EXPECT_EQ(StockCard(), 18);
    EXPECT_EQ(table.StockLeft, 30);
    EXPECT_EQ(view.gauge, gauge);
    EXPECT_EQ(view.cleared, 0) << "a draw is no pick";
}

TEST_F(CloverTableTest, AfterCardFortySevenIsDrawnTheStockIsEmpty)
{
    Deal({});
    // Place 0 is emptied before each draw to make room for it. StockLeft falls from 31 after card
    // 16 to 0 after card 47, 32 draws in all.
    for (int n = 16; n <= 47; ++n) {
        Empty(0);
        ASSERT_EQ(StockCard(), n);
        table.Click(n);
        ASSERT_EQ(table.Places[0], n);
        ASSERT_EQ(table.StockLeft, 47 - n);
    }
    EXPECT_EQ(StockCard(), -1);
}

TEST_F(CloverTableTest, ClearingEveryPlaceWinsEvenWithCardsLeftInTheStock)
{
    std::vector<TCardRec> places;
    // In every suit 9 + 6 and 8 + 7 make 15, so clicking the places in order clears two of them
    // with every second click. The eighth pair goes at p = 15, and that click alone reports the
    // win.
    for (int suit : {S, H, D, C})
        for (int rank : {9, 6, 8, 7}) places.push_back({suit, rank});
    Deal(places);
    for (int p = 0; p < 16; ++p) {
        table.Click(p);
        EXPECT_EQ(view.cleared, p == 15 ? 1 : 0) << p;
    }
    EXPECT_EQ(StockCard(), 16) << "the stock is still there";
    EXPECT_EQ(table.StockLeft, 32);
}

TEST_F(CloverTableTest, NoWinWhileCardFortySevenLiesOnTheStock)
{
    Deal({{H, 9}, {H, 6}});
    // Leaves only the 9 and the 6 on the table and puts card 47 on the stock in place of card 16.
    // Card 16 did not stop the win in the test above; the last card does.
    for (int p = 2; p < 16; ++p) Empty(p);
    table.Cards[16].Where = Where::Off;
    table.Cards[47].Where = Where::Stock;
    table.Click(0);
    table.Click(1);
    // Fourteen places were emptied by hand, and the pair makes sixteen.
    EXPECT_EQ(Removed().size(), 16u);
    EXPECT_EQ(view.cleared, 0);
}

TEST_F(CloverTableTest, AStartClearsASelectionLeftFromTheLastGame)
{
    Deal({{H, 4}, {S, 9}, {S, 6}});
    table.Click(0); // the 4 stays selected as the game stops
    table.Reset();
    Deal({{H, 4}, {S, 9}, {S, 6}});
    EXPECT_TRUE(Selected().empty());
    // Selects the 4 and takes it back. Had the old selection still counted, the sum would not
    // return to 0 and the 9 and 6 after it would not come to 15.
    table.Click(0);
    table.Click(0);
    EXPECT_EQ(table.SelSum, 0);
    table.Click(1);
    table.Click(2);
    EXPECT_EQ(Removed(), (std::set<int>{1, 2}));
}

TEST_F(CloverTableTest, ResetMakesEveryCardDeaf)
{
    Deal({{H, 9}, {H, 6}});
    table.Reset();
    for (int n = 0; n < 48; ++n) EXPECT_EQ(Card(n).Active, 0);
    // These two make 15 and would leave the table if the cards still listened.
    table.Click(0);
    table.Click(1);
    EXPECT_TRUE(Removed().empty());
    EXPECT_TRUE(Selected().empty());
}

// The keyboard reaches exactly what a press acts on; a refused press says why.
TEST_F(CloverTableTest, ActionablePlacesAreThePressesThatAct)
{
    using E = CloverTable::Effect;
    // 9, 6, 8, jack, queen of hearts, 7 of spades, 5 of hearts; the rest kings of clubs.
    const std::vector<TCardRec> dealt = {{H, 9}, {H, 6}, {H, 8}, {H, 11}, {H, 12}, {S, 7}, {H, 5}};
    // Turns the list into a set of card numbers and a flag for the stock, so the order of the
    // places does not matter here.
    auto places = [this] {
        std::set<int> cards;
        bool stock = false;
        for (const TablePlace& p : table.ActionablePlaces())
            if (p.kind == TablePlace::Kind::Stock)
                stock = true;
            else
                cards.insert(p.index);
        return std::pair(cards, stock);
    };
    auto range = [](int from, int to) {
        std::set<int> s;
        for (int n = from; n <= to; ++n) s.insert(n);
        return s;
    };
    struct Case {
        const char* name;
        std::vector<int> clicks;
        std::set<int> cards;
        bool stock;
        // Keyed by card number, and it covers refused presses too, where the effect is the reason:
        // with the 9 of hearts selected, the 8 of hearts would make 17 and gives OverFifteen.
        std::map<int, E> effects;
    };
    const std::vector<Case> cases = {
        {"the deal: every place, no stock while all are filled", {}, range(0, 15), false, {{16, E::NoEmptyPlace}}},
        {"a 9 selected: itself, the 6 that makes 15 and the 5 that stays under it",
         {0},
         {0, 1, 6},
         false,
         {{0, E::Deselect},
          {1, E::RemoveGroup},
          {6, E::Select},
          {2, E::OverFifteen},
          {3, E::NumbersSelected},
          {5, E::OtherSuit}}},
        {"a jack selected: itself and the queen", {3}, {3, 4}, false, {{0, E::FacesSelected}, {4, E::Select}}},
        {"9 and 6 gone: the rest and the stock", {0, 1}, range(2, 15), true, {{16, E::Draw}, {20, E::OffTable}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deal(dealt);
        for (int n : c.clicks) table.Click(n);
        EXPECT_EQ(places(), std::pair(c.cards, c.stock));
        // Several cards are asked about in a row, which relies on EffectOf leaving the table as it
        // is.
        for (auto [card, effect] : c.effects) EXPECT_EQ(table.EffectOf(card), effect) << "card " << card;
    }
    table.Reset();
    EXPECT_TRUE(table.ActionablePlaces().empty()) << "nothing between games";
}

TEST(CloverShuffle, FortyEightCardsWithoutTensInTheStatedDrawOrder)
{
    for (std::uint32_t seed : {5u, 8080u}) {
        SetRandSeed(seed);
        std::array<TCardRec, 52> deck{};
        deck[50] = {2, 10};
        CloverTable::ShuffleDeck(deck);
        // The number that follows the shuffle. Replaying the draws by hand must arrive at the same
        // one, which shows that both used equally many.
        const int next = Random(1000);

        std::set<std::pair<int, int>> cards;
        for (int n = 0; n < 48; ++n) {
            EXPECT_NE(deck[std::size_t(n)].Rank, 10);
            cards.insert({deck[std::size_t(n)].Suit, deck[std::size_t(n)].Rank});
        }
        EXPECT_EQ(cards.size(), 48u);
        // Pairs sort by suit and then by rank, so the first is an ace and the last a king.
        EXPECT_EQ(cards.begin()->second, 1);
        EXPECT_EQ(cards.rbegin()->second, 13);
        EXPECT_EQ(deck[50], (TCardRec{2, 10})) << "entries 48 to 51 are not part of it";

        // The same draws by hand: the ordered deck, then j from 47 down exchanged with Random(j + 1).
        SetRandSeed(seed);
        std::array<TCardRec, 48> expected{};
        // Rank 10 is skipped at index 36: index 35 gives 35 / 4 + 1 = 9, and index 36 gives 36 / 4
        // + 2 = 11.
        for (int i = 0; i < 48; ++i) expected[std::size_t(i)] = {i % 4, i < 36 ? i / 4 + 1 : i / 4 + 2};
        // The round with j = 0 swaps a card with itself but still draws a number, so there are 48
        // draws and not 47. Leaving it out would keep the cards and shift everything drawn later.
        for (int j = 47; j >= 0; --j) std::swap(expected[std::size_t(j)], expected[std::size_t(Random(j + 1))]);
        for (int n = 0; n < 48; ++n) EXPECT_EQ(deck[std::size_t(n)], expected[std::size_t(n)]) << n;
        EXPECT_EQ(Random(1000), next) << "48 numbers drawn";
    }
}

TEST(CloverEnding, ScriptOfTheThirtySeconds)
{
    // The background brightens by 4 a step. Then the grey of a text goes from 255 down to 55 and
    // back in 100 steps: step 51 gives 255 - 4 = 251, step 100 gives 255 - 200 = 55, and step 150
    // is at 255 again. The last text has only 50 steps and stops at its darkest.
    struct Row {
        int step;
        Kind kind;
        int amount, grey;
        const char* text;
    } rows[] = {
        {0, Kind::Brighten, 0, 0, ""},
        {1, Kind::Brighten, 4, 0, ""},
        {50, Kind::Brighten, 200, 0, ""},
        {51, Kind::Write, 0, 251, "Contest"},
        {100, Kind::Write, 0, 55, "Contest"},
        {150, Kind::Write, 0, 255, "Contest"},
        {151, Kind::Write, 0, 251, "じゃなくて・・・"},
        {200, Kind::Write, 0, 55, "じゃなくて・・・"},
        {250, Kind::Write, 0, 255, "じゃなくて・・・"},
        {251, Kind::Write, 0, 251, "Congratulation !"},
        {300, Kind::Write, 0, 55, "Congratulation !"},
        {301, Kind::Over, 0, 0, ""},
    };
    for (const Row& r : rows) {
        const CloverEndingFrame f = CloverEnding::Frame(r.step, "Contest");
        EXPECT_EQ(f.kind, r.kind) << r.step;
        EXPECT_EQ(f.amount, r.amount) << r.step;
        EXPECT_EQ(f.grey, r.grey) << r.step;
        EXPECT_EQ(f.text, QString::fromUtf8(r.text)) << r.step;
    }
}

TEST(CloverEnding, TheFirstWordIsEachOfThreeOneTimeInThree)
{
    SetRandSeed(12);
    std::map<QString, int> seen;
    for (int i = 0; i < 3000; ++i) ++seen[CloverEnding::ChooseFirstWord()];
    ASSERT_EQ(seen.size(), 3u);
    for (const char* word : {"ConConCon", "Connect", "Contest"}) {
        // 1000 of each are expected from 3000 choices, give or take a tenth.
        EXPECT_GT(seen[word], 900) << word;
        EXPECT_LT(seen[word], 1100) << word;
    }
    // In that order of Random(3).
    const QStringList words{"ConConCon", "Connect", "Contest"};
    // The same seed is set twice, so the test's own Random(3) and the one behind the word are the
    // same draw.
    for (std::uint32_t s = 1; s < 50; ++s) {
        SetRandSeed(s);
        const int k = Random(3);
        SetRandSeed(s);
        EXPECT_EQ(CloverEnding::ChooseFirstWord(), words[k]);
    }
}
} // namespace
