#include "core/Random.h"
#include "solitaire/gap/GapTable.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int S = 0, H = 1, D = 2, C = 3; // suits

// Records what the rules ask of the window.
struct RecordingView : GapTable::View {
    std::vector<std::string> log;
    std::vector<int> fronts;
    std::vector<int> off;
    int placed[52];
    int won = 0, usedUp = 0;
    std::vector<double> pauses;
    std::function<void()> onPause;

    RecordingView() { std::fill(std::begin(placed), std::end(placed), -1); }
    void PlaceCard(int n, int s) override { placed[n] = s; }
    void TakeOff(int n) override
    {
        off.push_back(n);
        placed[n] = -1;
    }
    void BringToFront(int n) override { fronts.push_back(n); }
    void CardDealt(int) override {}
    void IdentitiesChanged() override { log.push_back("identities"); }
    void Pause(double seconds) override
    {
        pauses.push_back(seconds);
        log.push_back("pause");
        if (onPause) onPause();
    }
    void ShowNow() override { log.push_back("show"); }
    void RedealsUsedUp() override { ++usedUp; }
    void Won() override { ++won; }
};

class GapRules : public testing::Test {
protected:
    // Card n in slot n, showing the code codes[n]; 0 leaves the slot empty (the card is then off).
    void Lay(const std::vector<int>& codes)
    {
        table.Clear();
        for (int s = 0; s < 52; ++s) {
            const int code = s < int(codes.size()) ? codes[std::size_t(s)] : 0;
            if (code == 0) continue;
            deck[std::size_t(s)] = {code / 100, code % 100};
            table.Slots[std::size_t(s)] = s;
        }
    }
    // Row 0: gap, 5H, gap, KS, gap ... ; row 1: 7D in column 0, gap; slots 20 and 21 gaps; every other
    // slot holds a card no gap takes.
    static std::vector<int> WithGaps()
    {
        std::vector<int> codes(52, 999);
        for (int s : {0, 2, 4, 14, 20, 21}) codes[std::size_t(s)] = 0;
        codes[1] = 105;
        codes[3] = 13;
        codes[13] = 207;
        return codes;
    }
    // A full table: every slot s holds card s showing `at(s)`.
    void LayAll(const std::function<int(int)>& at)
    {
        std::vector<int> codes(52);
        for (int s = 0; s < 52; ++s) codes[std::size_t(s)] = at(s);
        Lay(codes);
    }
    // Rows of 2 .. king in columns 0..11, suit by row, column 12 empty; every card where it belongs.
    void LaySolved()
    {
        table.Clear();
        const int suits[4] = {H, S, C, D};
        for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 12; ++column) {
                const int s = row * 13 + column;
                deck[std::size_t(s)] = {suits[row], column + 2};
                table.Slots[std::size_t(s)] = s;
            }
        for (int row = 0; row < 4; ++row) deck[std::size_t(row * 13 + 12)] = {suits[row], 1}; // aces, off
    }

    std::array<TCardRec, 52> deck{};
    RecordingView view;
    GapTable table{view, deck};
};
} // namespace

TEST(GapGridTest, SlotsAndPointsAtTheDefaultSize)
{
    const GapGrid grid = GapGrid::ForWindow(630, 470);
    EXPECT_EQ(grid.ColumnPitch, 45);
    EXPECT_EQ(grid.RowPitch, 94);
    EXPECT_EQ(QPoint(grid.SlotLeft(0), grid.SlotTop(0)), QPoint(10, 10));
    EXPECT_EQ(QPoint(grid.SlotLeft(14), grid.SlotTop(14)), QPoint(55, 104));
    EXPECT_EQ(QPoint(grid.SlotLeft(51), grid.SlotTop(51)), QPoint(550, 292));

    struct Case {
        int x, y;
        std::optional<int> slot;
    } cases[] = {
        {10, 10, 0},
        {9, 10, std::nullopt},            // left of the grid
        {10 + 13 * 45 - 1, 10, 12},       // last pixel of column 12
        {10 + 13 * 45, 10, std::nullopt}, // X - 10 exactly 13 * cw
        {54, 10, 0},
        {55, 10, 1},
        {20, 0, 0}, // above the first row counts as row 0
        {20, 103, 0},
        {20, 104, 13},
        {20, 10 + 4 * 94 - 1, 39},
        {20, 10 + 4 * 94, std::nullopt}, // row 4 is no row
        {20, -200, std::nullopt},        // far above: never a negative slot
    };
    for (const Case& c : cases) EXPECT_EQ(grid.SlotAt(c.x, c.y), c.slot) << c.x << ", " << c.y;
}

TEST_F(GapRules, DealPutsCardNIntoSlotNAndTheAcesLeave)
{
    for (int n = 0; n < 52; ++n) deck[std::size_t(n)] = {n % 4, n / 4 + 1}; // aces are cards 0..3
    table.Clear();
    table.Deal();
    for (int s = 0; s < 52; ++s) ASSERT_EQ(table.Slots[std::size_t(s)], s);
    for (int n = 0; n < 52; ++n) ASSERT_EQ(view.placed[n], n);
    table.RemoveAces();
    EXPECT_EQ(view.off, (std::vector<int>{0, 1, 2, 3}));
    for (int s = 0; s < 52; ++s) EXPECT_EQ(table.IsEmpty(s), s < 4) << s;
    EXPECT_EQ(table.CardsOffTable(), (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(GapRules, WhatAGapAccepts)
{
    Lay(WithGaps());
    // Cards to drag, placed in slots out of the way (their own slot does not matter to the rule).
    struct Drag {
        int card, code;
    } drags[] = {{40, 2}, {41, 106}, {42, 107}, {43, 6}, {44, 208}, {45, 1}};
    for (const Drag& d : drags) deck[std::size_t(d.card)] = {d.code / 100, d.code % 100};

    struct Case {
        const char* what;
        int card, slot;
        bool accepted;
    } cases[] = {
        {"a 2 into an empty column-0 slot", 40, 0, true},
        {"a 2 elsewhere", 40, 2, false},
        {"not a 2 into column 0", 41, 0, false},
        {"the next higher of the same suit", 41, 2, true},
        {"two ranks higher", 42, 2, false},
        {"same rank, other suit", 43, 2, false},
        {"right of a king nothing fits", 45, 4, false},
        {"a filled slot takes nothing", 41, 1, false},
        {"the left neighbour at the start of row 1", 44, 14, true},
        {"a gap right of a gap takes nothing", 41, 21, false},
        {"its own slot is not empty", 41, 41, false},
    };
    for (const Case& c : cases) EXPECT_EQ(table.Accepts(c.card, c.slot), c.accepted) << c.what;

    // A 2 of any suit into column 0 of any row.
    deck[40] = {C, 2};
    EXPECT_TRUE(table.Accepts(40, 0));
    table.Slots[13] = GapTable::kEmpty;
    EXPECT_TRUE(table.Accepts(40, 13));
    // Column 0 never continues the end of the row above.
    deck[12] = {H, 10};
    deck[41] = {H, 11};
    EXPECT_FALSE(table.Accepts(41, 13));
}

TEST_F(GapRules, ThePlacesToActOnAndWhereEachCardMayGo)
{
    // Row 3 holds the cards to move.
    std::vector<int> codes = WithGaps();
    codes[40] = 302;
    codes[41] = 106;
    codes[42] = 208;
    codes[43] = 2;
    Lay(codes);
    deck[0] = {C, 2}; // a 2 off the grid: it would fit, but nothing lies there to pick up

    std::vector<TablePlace> onTheGrid;
    for (int s = 0; s < 52; ++s)
        if (!table.IsEmpty(s)) onTheGrid.push_back(TablePlace::OfCard(s));
    std::vector<TablePlace> all = onTheGrid;
    all.push_back(GapTable::kRedealButton);
    EXPECT_EQ(table.ActionablePlaces(), all) << "every card on the grid and the re-deal button";

    struct Case {
        const char* what;
        int card;
        std::vector<TablePlace> places;
    } cases[] = {
        {"a 2 goes to every column-0 gap", 40, {GapTable::Gap(0)}},
        {"a 2 of another suit too", 43, {GapTable::Gap(0)}},
        {"the next higher of the left neighbour's suit", 41, {GapTable::Gap(2)}},
        {"the row's first card continues into column 1", 42, {GapTable::Gap(14)}},
        {"a card no gap takes", 3, {}},
        {"a card off the grid", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(table.DropPlaces(c.card), c.places) << c.what;

    table.Slots[39] = GapTable::kEmpty; // a second column-0 gap
    EXPECT_EQ(table.DropPlaces(40), (std::vector<TablePlace>{GapTable::Gap(0), GapTable::Gap(39)}));

    table.RedealCount = GapTable::kRedeals;
    onTheGrid.erase(std::find(onTheGrid.begin(), onTheGrid.end(), TablePlace::OfCard(39)));
    EXPECT_EQ(table.ActionablePlaces(), onTheGrid) << "no re-deal left";
}

TEST_F(GapRules, ADropMovesTheCardAndBringsTheRunToItsRightToTheFront)
{
    // Row 0: 2H 3H gap 5H 6H gap 8H ... ; 4H waits in slot 30.
    std::vector<int> codes(52, 999);
    codes[0] = 102;
    codes[1] = 103;
    codes[2] = 0;
    codes[3] = 105;
    codes[4] = 106;
    codes[5] = 0;
    codes[6] = 108;
    codes[30] = 104;
    Lay(codes);
    ASSERT_TRUE(table.Accepts(30, 2));
    table.Drop(30, 2);
    EXPECT_EQ(table.Slots[2], 30);
    EXPECT_TRUE(table.IsEmpty(30)) << "the slot it came from is a gap";
    EXPECT_EQ(view.placed[30], 2);
    EXPECT_EQ(view.fronts, (std::vector<int>{30, 3, 4})) << "up to the next gap";
    EXPECT_EQ(view.log, (std::vector<std::string>{"show"}));
    EXPECT_EQ(view.won, 0);

    // At the end of a row the run stops at the row's end, not in the next row.
    view.fronts.clear();
    codes.assign(52, 999);
    codes[11] = 0;
    codes[10] = 111;
    codes[40] = 112;
    Lay(codes);
    table.Drop(40, 11);
    EXPECT_EQ(view.fronts, (std::vector<int>{40, 12}));
}

TEST_F(GapRules, CountingCardsInOrder)
{
    LaySolved();
    EXPECT_EQ(table.CardsInOrder(), 48);

    // Column 12 is not looked at.
    table.Slots[12] = 12;
    deck[12] = {H, 13};
    EXPECT_EQ(table.CardsInOrder(), 48);

    // A wrong suit in column 0 costs its whole row.
    LaySolved();
    deck[13] = {D, 2};
    EXPECT_EQ(table.CardsInOrder(), 48 - 11);

    // An empty column 0 keeps the run suit of the row above: row 1 then counts for hearts.
    LaySolved();
    table.Slots[13] = GapTable::kEmpty;
    EXPECT_EQ(table.CardsInOrder(), 36);
    for (int column = 1; column < 12; ++column) deck[std::size_t(13 + column)] = {H, column + 2};
    EXPECT_EQ(table.CardsInOrder(), 47);
}

TEST_F(GapRules, TheLastDropWinsOnce)
{
    LaySolved();
    // Take the king of diamonds out of place and drop it back.
    table.Slots[3 * 13 + 11] = GapTable::kEmpty;
    table.Slots[3 * 13 + 12] = 3 * 13 + 11;
    ASSERT_EQ(table.CardsInOrder(), 47);
    ASSERT_TRUE(table.Accepts(3 * 13 + 11, 3 * 13 + 11));
    table.Drop(3 * 13 + 11, 3 * 13 + 11);
    EXPECT_EQ(view.won, 1);
    EXPECT_TRUE(table.IsEmpty(3 * 13 + 12));
}

TEST_F(GapRules, ARedealKeepsEachRowsLeadingRunAndGathersTheRest)
{
    // Row 0: 2H 3H 4H 6H ...; row 1: 2S gap 4S ...; row 2 starts with a 5; row 3 all in order.
    LayAll([](int s) {
        const int row = s / 13, column = s % 13;
        switch (row) {
        case 0: return column < 3 ? 100 + column + 2 : column == 3 ? 106 : 300 + column;
        case 1: return column == 0 ? 2 : column == 1 ? 0 : column == 2 ? 4 : 200 + column;
        case 2: return column == 0 ? 305 : 300 + (column + 2) % 14;
        default: return column == 12 ? 213 : 200 + column + 2;
        }
    });
    std::vector<int> kept;
    view.onPause = [&] {
        if (!kept.empty()) return;
        for (int s = 0; s < 52; ++s)
            if (!table.IsEmpty(s)) kept.push_back(s);
    };
    SetRandSeed(99);
    table.Redeal();
    std::vector<int> expected = {0, 1, 2, 13, 15};
    for (int s = 39; s < 51; ++s) expected.push_back(s);
    EXPECT_EQ(kept, expected) << "2H 3H 4H; 2S and, after the gap, 4S; row 3 but its column 12";
}

TEST_F(GapRules, ARedealShufflesTheGatheredCardsIntoTheFreeSlotsInOrder)
{
    for (int n = 0; n < 52; ++n) deck[std::size_t(n)] = {n % 4, n / 4 + 1};
    table.Clear();
    table.Deal();
    table.RemoveAces();
    // Row 0 holds 2S in column 0 after a move; everything else is out of place.
    table.MoveCardToSlot(4, 0); // card 4 is the 2 of spades
    const auto before = deck;

    const std::uint32_t seed = 4242;
    SetRandSeed(seed);
    view.off.clear();
    view.fronts.clear();
    table.Redeal();

    // Everything but the 2 of spades was gathered (the gaps stay gaps) and dealt again.
    const std::vector<int> gathered = [&] {
        std::vector<int> l;
        for (int n = 0; n < 52; ++n)
            if (n != 4) l.push_back(n);
        return l;
    }();
    EXPECT_EQ(view.fronts, gathered) << "brought to the front in increasing order";
    auto expectedDeck = before;
    SetRandSeed(seed);
    for (int i = int(gathered.size()) - 1; i >= 0; --i) {
        const int j = Random(i + 1);
        std::swap(expectedDeck[std::size_t(gathered[std::size_t(i)])],
                  expectedDeck[std::size_t(gathered[std::size_t(j)])]);
    }
    EXPECT_EQ(deck, expectedDeck);
    EXPECT_EQ(deck[4], before[4]);
    // Dealt into the lowest free slots in list order, then the aces left again.
    int n = 0;
    for (int s = 1; s < 52; ++s, ++n) {
        const int card = gathered[std::size_t(n)];
        if (deck[std::size_t(card)].Rank == 1) {
            EXPECT_TRUE(table.IsEmpty(s)) << s;
        } else {
            EXPECT_EQ(table.Slots[std::size_t(s)], card) << s;
        }
    }
    EXPECT_EQ(view.pauses, (std::vector<double>{2, 1}));
    EXPECT_EQ(view.log, (std::vector<std::string>{"pause", "identities", "pause"}));
    EXPECT_EQ(table.RedealCount, 1);

    // Every card is in at most one slot and the off cards are exactly the aces.
    std::set<int> seen;
    for (int s = 0; s < 52; ++s)
        if (!table.IsEmpty(s)) { EXPECT_TRUE(seen.insert(table.Slots[std::size_t(s)]).second); }
    for (int off : table.CardsOffTable()) EXPECT_EQ(deck[std::size_t(off)].Rank, 1);
    EXPECT_EQ(table.CardsOffTable().size(), 4u);
}

TEST_F(GapRules, TheFifthRedealIsTheLast)
{
    for (int n = 0; n < 52; ++n) deck[std::size_t(n)] = {n % 4, n / 4 + 1};
    table.Clear();
    table.StartGame();
    table.Deal();
    table.RemoveAces();
    for (int i = 1; i <= 5; ++i) {
        table.Redeal();
        EXPECT_EQ(view.usedUp, i == 5 ? 1 : 0) << i;
    }
    table.StartGame();
    EXPECT_EQ(table.RedealCount, 0);
}
