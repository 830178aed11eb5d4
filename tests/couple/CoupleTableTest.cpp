#include "solitaire/couple/CoupleTable.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {
using Slide = std::pair<int, int>; // card, slot

// Records what the rules tell the window; slides arrive at once unless told to stop at one.
struct RecordingView : CoupleTable::View {
    std::vector<Slide> slides;
    int wins = 0;
    int failAtSlide = -1; // index in `slides` of the slide that is cut short
    std::function<void()> onWin;
    void CardChanged(int) override {}
    bool SlideCard(int k, int slot) override
    {
        slides.push_back({k, slot});
        // The slide just stored has index size - 1, so failAtSlide = 2 cuts the third slide short.
        // The default of -1 matches no index and lets them all arrive.
        return int(slides.size()) - 1 != failAtSlide;
    }
    void AllRemoved() override
    {
        ++wins;
        if (onWin) onWin();
    }
};

// Card k has rank 20 + k, so no two cards pair, except where a test gives ranks.
std::array<TCardRec, 52> Deck(std::initializer_list<std::pair<int, int>> ranks = {})
{
    std::array<TCardRec, 52> deck;
    for (int k = 0; k < 52; ++k) deck[std::size_t(k)] = {k % 4, 20 + k};
    // Ranks given by a test must stay below 20, or they could match a filler card and create a
    // pair nobody meant.
    for (auto [k, rank] : ranks) deck[std::size_t(k)].Rank = rank;
    return deck;
}

class CoupleTableTest : public ::testing::Test {
public:
    RecordingView view;
    // Must stay below view: members are initialised in the order of their declaration, and the
    // table is built with the view.
    CoupleTable table{view};

    void Deal(const std::array<TCardRec, 52>& deck)
    {
        table.Clear();
        table.Deal(deck);
    }
    const CoupleCard& C(int k) const { return table.Cards[std::size_t(k)]; }
    int Pos(int k) const { return table.CardPos[std::size_t(k)]; }
    int At(int slot) const { return table.Board[std::size_t(slot)]; }
    // Clicks the cards lying in two slots, in that order.
    void ClickSlots(int first, int second)
    {
        // Both card numbers are read before the first click, so a change of the board caused by
        // that click cannot redirect the second one.
        const int a = At(first), b = At(second);
        table.Click(a);
        table.Click(b);
    }
};

TEST_F(CoupleTableTest, DealFillsTheGridInDealOrderAndStocksTheRest)
{
    Deal(Deck({{7, 3}}));
    for (int k = 0; k < 52; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(Pos(k), k < 20 ? k : CoupleTable::kInStock);
        EXPECT_EQ(C(k).FaceUp, 1);
        EXPECT_EQ(C(k).Active, 1);
        EXPECT_EQ(C(k).Selected, 0);
        EXPECT_EQ(C(k).Suit, k % 4);
    }
    for (int s = 0; s < 20; ++s) EXPECT_EQ(At(s), s);
    EXPECT_EQ(C(7).Rank, 3);
    EXPECT_FALSE(table.Selecting);
    EXPECT_EQ(table.RemovedCount, 0);
}

TEST_F(CoupleTableTest, NeighboursTouchAcrossAndDiagonallyButNotAcrossARowEnd)
{
    // With 5 columns, neighbours differ by 1, 4, 5 or 6, but the difference alone does not decide.
    // Slots 4 and 5 differ by 1 and 4 and 10 by 6, yet they lie at opposite row ends; 15 and 19
    // differ by 4 inside one row.
    struct Row {
        int a, b;
        bool touching;
    } rows[] = {
        {0, 1, true},   {0, 5, true},    {0, 6, true},   {6, 0, true},   {7, 1, true},    {7, 13, true},
        {3, 9, true},   {19, 13, true},  {18, 14, true}, {0, 2, false},  {0, 10, false},  {4, 5, false},
        {9, 10, false}, {14, 15, false}, {4, 10, false}, {0, 12, false}, {15, 19, false},
    };
    for (const Row& r : rows) EXPECT_EQ(CoupleTable::Touching(r.a, r.b), r.touching) << r.a << " " << r.b;
}

TEST_F(CoupleTableTest, ClicksSelectDeselectAndKeepTheFirstCardWhenNoPairIsMade)
{
    // Slot 4 and slot 5 share a rank but lie at the two ends of a row break; slot 1 has another rank.
    Deal(Deck({{4, 9}, {5, 9}, {9, 9}}));
    table.Click(4);
    EXPECT_EQ(C(4).Selected, 1);
    EXPECT_TRUE(table.Selecting);

    table.Click(5); // same rank, not touching
    EXPECT_EQ(C(4).Selected, 1);
    EXPECT_EQ(C(5).Selected, 0);
    table.Click(3); // touching, another rank
    EXPECT_EQ(C(4).Selected, 1);
    EXPECT_EQ(C(3).Selected, 0);
    EXPECT_TRUE(view.slides.empty());

    table.Click(4); // the selected card again
    EXPECT_EQ(C(4).Selected, 0);
    EXPECT_FALSE(table.Selecting);

    table.Click(5);
    EXPECT_EQ(table.SelectedCard(), 5);
    table.Click(20); // in the stock: off the table, so it cannot be pressed
    EXPECT_EQ(table.SelectedCard(), 5);
    EXPECT_EQ(Pos(20), CoupleTable::kInStock);
}

TEST_F(CoupleTableTest, InactiveCardsDoNotAnswer)
{
    Deal(Deck({{0, 2}, {1, 2}}));
    // Cards 0 and 1 would pair if they answered, but Reset has cleared Active on the whole deck,
    // so a click does not even select.
    table.Reset();
    for (int k = 0; k < 52; ++k) EXPECT_EQ(C(k).Active, 0) << k;
    table.Click(0);
    EXPECT_EQ(C(0).Selected, 0);
    EXPECT_FALSE(table.Selecting);
}

TEST_F(CoupleTableTest, DiagonalPairAtTheFrontShiftsTheGridAndDrawsTwoStockCards)
{
    Deal(Deck({{0, 5}, {6, 5}}));
    ClickSlots(6, 0); // the card clicked first is recorded first
    std::vector<Slide> expected;
    // Cards 1 to 5 have one gap in front of them and move one slot; cards 7 to 19 have two and
    // move two, so 7 goes to 5. The order counts too: front to back, stock cards last.
    for (int k = 1; k <= 5; ++k) expected.push_back({k, k - 1});
    for (int k = 7; k <= 19; ++k) expected.push_back({k, k - 2});
    expected.push_back({20, 18});
    expected.push_back({21, 19});
    EXPECT_EQ(view.slides, expected);

    for (int s = 0; s < 5; ++s) EXPECT_EQ(At(s), s + 1) << s;
    for (int s = 5; s < 18; ++s) EXPECT_EQ(At(s), s + 2) << s;
    EXPECT_EQ(At(18), 20);
    EXPECT_EQ(At(19), 21);
    for (int k = 1; k <= 21; ++k) {
        // Card 6 left with card 0, so its CardPos holds the removed mark and cannot be used as an
        // index into Board.
        if (k == 6) continue;
        EXPECT_EQ(table.Board[std::size_t(Pos(k))], k) << "CardPos and Board agree for " << k;
    }
    EXPECT_EQ(Pos(0), CoupleTable::kRemoved);
    EXPECT_EQ(Pos(6), CoupleTable::kRemoved);
    EXPECT_EQ(Pos(22), CoupleTable::kInStock);
    EXPECT_EQ(C(0).Selected, 0);
    EXPECT_EQ(C(6).Selected, 0);
    EXPECT_FALSE(table.Selecting);
    EXPECT_EQ(table.RemovedCount, 2);
    EXPECT_EQ(table.Removed[0], 6);
    EXPECT_EQ(table.Removed[1], 0);
    EXPECT_EQ(view.wins, 0);
}

TEST_F(CoupleTableTest, PairAtTheEndOnlyRefillsFromTheStock)
{
    Deal(Deck({{18, 1}, {19, 1}}));
    ClickSlots(18, 19);
    EXPECT_EQ(view.slides, (std::vector<Slide>{{20, 18}, {21, 19}}));
    EXPECT_EQ(Pos(18), CoupleTable::kRemoved);
}

TEST_F(CoupleTableTest, WithTheStockEmptyAPairLeavesTheLastTwoSlotsEmpty)
{
    // Cards 0..31 are gone; 32..51 fill the grid, and 33 and 38 (slots 1 and 6) pair.
    Deal(Deck({{33, 4}, {38, 4}}));
    // These marks, the grid below and RemovedCount must describe one state: 32 removed and 20 on
    // the grid make 52, which leaves nothing in the stock to refill from.
    for (int k = 0; k < 32; ++k) table.CardPos[std::size_t(k)] = CoupleTable::kRemoved;
    for (int s = 0; s < 20; ++s) {
        table.Board[std::size_t(s)] = 32 + s;
        table.CardPos[std::size_t(32 + s)] = s;
    }
    table.RemovedCount = 32;
    ClickSlots(1, 6);
    std::vector<Slide> expected = {{34, 1}, {35, 2}, {36, 3}, {37, 4}};
    // Behind both gaps the shift is two slots: card 39 stood in slot 7 and goes to 5, card 51 goes
    // from 19 to 17.
    for (int k = 39; k <= 51; ++k) expected.push_back({k, k - 34});
    EXPECT_EQ(view.slides, expected);
    EXPECT_EQ(At(17), 51);
    EXPECT_EQ(At(18), CoupleTable::kGap);
    EXPECT_EQ(At(19), CoupleTable::kGap);
    EXPECT_EQ(table.RemovedCount, 34);
    EXPECT_EQ(view.wins, 0);

    // The next pair (32, 34 in slots 0 and 1) leaves four empty slots at the end.
    table.Cards[32].Rank = table.Cards[34].Rank = 8;
    view.slides.clear();
    ClickSlots(0, 1);
    // The grid held 18 cards; without the pair 16 remain, and each of them slides. The two slots
    // that were already empty cause no slide.
    EXPECT_EQ(view.slides.size(), 16u);
    EXPECT_EQ(At(0), 35);
    EXPECT_EQ(At(15), 51);
    for (int s = 16; s < 20; ++s) EXPECT_EQ(At(s), CoupleTable::kGap) << s;
}

TEST_F(CoupleTableTest, TheLastPairWinsAfterItIsRecorded)
{
    // Cards 2m and 2m + 1 share a rank, so the two front slots always hold a pair.
    std::array<TCardRec, 52> deck;
    // Ranks repeat after 26 cards, so 0, 1, 26 and 27 share rank 1. The front pair is still 2m and
    // 2m + 1, because each removal brings the next two cards to slots 0 and 1.
    for (int k = 0; k < 52; ++k) deck[std::size_t(k)] = {k % 4, k / 2 % 13 + 1};
    Deal(deck);
    int countAtWin = -1;
    // Reading the count inside the callback shows the order: both cards of the last pair are
    // recorded before AllRemoved is called.
    view.onWin = [&] { countAtWin = table.RemovedCount; };
    for (int pair = 0; pair < 26; ++pair) {
        ASSERT_EQ(view.wins, 0) << pair;
        ASSERT_EQ(At(0), 2 * pair);
        ASSERT_EQ(At(1), 2 * pair + 1);
        ClickSlots(1, 0);
    }
    EXPECT_EQ(view.wins, 1);
    EXPECT_EQ(countAtWin, 52);
    for (int s = 0; s < 20; ++s) EXPECT_EQ(At(s), CoupleTable::kGap);
    for (int k = 0; k < 52; ++k) EXPECT_EQ(Pos(k), CoupleTable::kRemoved);
    for (int pair = 0; pair < 26; ++pair) {
        EXPECT_EQ(table.Removed[std::size_t(2 * pair)], 2 * pair + 1);
        EXPECT_EQ(table.Removed[std::size_t(2 * pair + 1)], 2 * pair);
    }
}

TEST_F(CoupleTableTest, ASlideCutShortStopsTheGapClosingWithoutRecordingThePair)
{
    Deal(Deck({{0, 5}, {1, 5}}));
    view.failAtSlide = 2; // card 4 heading for slot 2
    ClickSlots(0, 1);
    EXPECT_EQ(view.slides, (std::vector<Slide>{{2, 0}, {3, 1}, {4, 2}}));
    // Cards 2 and 3 arrived, so the board shows them in slots 0 and 1, and slot 2 is the gap that
    // card 2 left. Card 4 is not entered in slot 2, since the board follows a slide only after it
    // has succeeded.
    EXPECT_EQ(At(0), 2);
    EXPECT_EQ(At(1), 3);
    EXPECT_EQ(At(2), CoupleTable::kGap);
    EXPECT_EQ(At(4), 4) << "the card whose slide was cut short keeps its old place";
    EXPECT_EQ(Pos(4), 4);
    EXPECT_EQ(table.RemovedCount, 0);
    EXPECT_EQ(view.wins, 0);
}

TEST_F(CoupleTableTest, ANewDealForgetsTheSelection)
{
    Deal(Deck());
    table.Click(3);
    ASSERT_TRUE(table.Selecting);
    Deal(Deck({{3, 6}, {8, 6}}));
    EXPECT_FALSE(table.Selecting);
    EXPECT_EQ(C(3).Selected, 0);
    table.Click(8);
    EXPECT_EQ(C(8).Selected, 1) << "the first click of the new deal selects";
    table.Click(3);
    EXPECT_EQ(Pos(3), CoupleTable::kRemoved);
}
// The keyboard reaches what a press acts on: every card while none is selected, then the selected card
// and its touching partners only; a refused press says why.
TEST_F(CoupleTableTest, ActionablePlacesFollowTheSelection)
{
    using E = CoupleTable::Effect;
    auto cards = [](const std::vector<TablePlace>& places) {
        std::vector<int> ks;
        for (const TablePlace& p : places) {
            EXPECT_EQ(p.kind, TablePlace::Kind::Card);
            ks.push_back(p.index);
        }
        std::sort(ks.begin(), ks.end());
        return ks;
    };
    // Fives in slots 6, 0 and 12 (touching) and 4 and 8 (slot 8 touches, slot 4 does not).
    Deal(Deck({{6, 5}, {0, 5}, {12, 5}, {4, 5}, {8, 5}}));
    std::vector<int> all(20);
    for (int k = 0; k < 20; ++k) all[std::size_t(k)] = k;
    EXPECT_EQ(cards(table.ActionablePlaces()), all);

    table.Click(6);
    EXPECT_EQ(cards(table.ActionablePlaces()), (std::vector<int>{0, 6, 12}));
    struct Case {
        int card;
        E effect;
    } cases[] = {{6, E::Deselect},    {0, E::TakePair},  {12, E::TakePair}, {4, E::NotTouching},
                 {8, E::NotTouching}, {7, E::OtherRank}, {30, E::NotOnGrid}};
    for (const Case& c : cases) EXPECT_EQ(table.EffectOf(c.card), c.effect) << "card " << c.card;

    table.Click(12);
    EXPECT_EQ(cards(table.ActionablePlaces()).size(), 20u) << "the stock refilled the grid, nothing selected";
    table.Reset();
    EXPECT_TRUE(table.ActionablePlaces().empty()) << "nothing between games";
}
} // namespace
