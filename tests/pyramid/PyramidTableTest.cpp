/*
 * Checks the rules of Pyramid on the table alone, with a recording view in place of the window.
 * The tests deal a prepared deck, send card numbers through Click and then read Cards, the counts
 * and the selection. Cards 0 to 27 form the pyramid from the apex down, 28 to 51 the stock, and a
 * card keeps its number wherever it goes. The selection lives in PendingRank and PendingTag and
 * carries over from one click to the next, so the order of the clicks matters.
 */
#include "solitaire/pyramid/PyramidTable.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
using Place = PyramidPlace;

// Records what the rules tell the window.
struct RecordingView : PyramidTable::View {
    int gaugeUpdates = 0;
    int shows = 0;
    // Card changes are not recorded, since the tests read the cards from the table itself.
    void CardChanged(int) override {}
    void UpdateGauge() override { ++gaugeUpdates; }
    void ShowNow() override { ++shows; }
};

// A deck of aces of spades except where a test says otherwise: no accidental kings, no accidental 13.
struct DeckBuilder {
    std::array<TCardRec, 52> deck;
    // A filler ace adds up to 13 only with a rank of 12, so a test that deals a 12 would make
    // every filler card its partner.
    DeckBuilder() { deck.fill({0, 1}); }
    // Returns the builder itself so that calls chain; a later call for the same card replaces the
    // earlier rank.
    DeckBuilder& Rank(int n, int rank)
    {
        deck[std::size_t(n)] = {1, rank};
        return *this;
    }
};

// Places as words, in a fixed order, so a failing list reads as a list.
std::vector<std::string> Words(const std::vector<TablePlace>& places)
{
    std::vector<std::string> words;
    for (const TablePlace& p : places) switch (p.kind) {
        case TablePlace::Kind::Card: words.push_back("card " + std::to_string(p.index)); break;
        case TablePlace::Kind::Stock: words.push_back("stock"); break;
        case TablePlace::Kind::Button: words.push_back("recycle"); break;
        default: words.push_back("other"); break;
        }
    // The words sort as text: cards first, then recycle, then stock. An expected list has to be in
    // that order too.
    std::sort(words.begin(), words.end());
    return words;
}

// The members are public because the checks in the case tables reach them through a
// PyramidTableTest reference from inside a TEST_F body, which belongs to a derived class; C++
// refuses protected access that way.
class PyramidTableTest : public ::testing::Test {
public:
    RecordingView view;
    // Declared after view, which must exist before the table is built on it and must outlive it.
    PyramidTable table{view};

    // Clears first because several tests deal more than once on the same table.
    void Deal(const DeckBuilder& deck, bool open = false)
    {
        table.Clear();
        table.Deal(deck.deck, open);
    }
    const PyramidCard& C(int n) const { return table.Cards[std::size_t(n)]; }
    // Removes every pyramid card from the bottom up except the apex; all of them must be kings.
    void ClearPyramidBelowApex()
    {
        // The covers of a card have higher numbers than the card itself, so counting down from 27
        // has both of them gone before their card is clicked.
        for (int n = 27; n >= 1; --n) {
            if (C(n).FaceUp == 0) table.Click(n); // turned first in normal mode
            table.Click(n);
            // A failure here returns from this helper only; the test that called it goes on.
            ASSERT_EQ(C(n).Place, Place::Off) << "card " << n;
        }
    }
};

TEST_F(PyramidTableTest, DealLaysThePyramidAndOneStockCard)
{
    // Ranks at both ends of the deck, 5 on card 0 and 9 on card 51, show that deck position n
    // becomes card n.
    Deal(DeckBuilder().Rank(0, 5).Rank(51, 9));
    for (int n = 0; n < 28; ++n) {
        EXPECT_EQ(C(n).Place, Place::Pyramid);
        EXPECT_EQ(C(n).FaceUp, n >= 21 ? 1 : 0) << n;
        EXPECT_EQ(C(n).Active, n >= 21 ? 1 : 0) << n;
    }
    for (int n = 28; n < 52; ++n) {
        // Only the next stock card lies on the table. The 23 others have their place off it while
        // InStock still counts them in, so Off does not by itself mean removed.
        EXPECT_EQ(C(n).Place, n == 51 ? Place::Stock : Place::Off) << n;
        EXPECT_EQ(C(n).FaceUp, 0);
        EXPECT_EQ(C(n).Active, 1);
        EXPECT_EQ(table.InStock[n], 1);
        EXPECT_EQ(table.OnWaste[n], 0);
    }
    EXPECT_EQ(C(0).Rank, 5);
    EXPECT_EQ(C(51).Rank, 9);
    EXPECT_EQ(table.StockCount, 24);
    EXPECT_EQ(table.WasteCount, 0);

    Deal(DeckBuilder(), true);
    for (int n = 0; n < 28; ++n) EXPECT_EQ(C(n).FaceUp, 1) << "open mode, card " << n;
    EXPECT_EQ(C(15).Active, 0) << "open mode changes faces, not the rules";
}

TEST_F(PyramidTableTest, CoveringCardsAndRows)
{
    // The left cover is the card number plus its row plus one, the right cover one more: card 15
    // in row 5 gives 15 + 5 + 1 = 21, and 22.
    struct Row {
        int card, row, left, right;
    } rows[] = {{0, 0, 1, 2}, {1, 1, 3, 4}, {2, 1, 4, 5}, {15, 5, 21, 22}, {20, 5, 26, 27}, {10, 4, 15, 16}};
    for (const Row& r : rows) {
        EXPECT_EQ(PyramidTable::RowOf(r.card), r.row) << r.card;
        EXPECT_EQ(PyramidTable::LeftCover(r.card), r.left) << r.card;
        EXPECT_EQ(PyramidTable::RightCover(r.card), r.right) << r.card;
    }
    // Row 6 is the bottom row and nothing covers it, so only its row number is asked for.
    EXPECT_EQ(PyramidTable::RowOf(21), 6);
    EXPECT_EQ(PyramidTable::RowOf(27), 6);
}

// The click conditions are tried in order: not active, selected, face down, nothing pending, a pair.
TEST_F(PyramidTableTest, ClickConditionsInTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<int> before; // clicks made first
        int click;
        std::function<void(PyramidTableTest&)> check;
    };
    // Cards 21 and 51 add up to 13 on purpose: a click on 51 with 21 selected still does nothing,
    // which shows that face down is tried before the pair.
    const DeckBuilder deck = DeckBuilder().Rank(21, 6).Rank(22, 6).Rank(23, 7).Rank(51, 7).Rank(15, 7);
    // clang-format off
    const std::vector<Case> cases = {
        {"inactive face-down card: ignored, not turned", {}, 15,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(15).FaceUp, 0);
             EXPECT_EQ(t.C(15).Selected, 0);
         }},
        {"selected card: deselected", {21}, 21,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(21).Selected, 0);
             // PendingRank 0 means no selection, as ranks start at 1. PendingTag could not tell
             // this by itself, since 0 is also the number of the apex.
             EXPECT_EQ(t.table.PendingRank, 0);
         }},
        {"face-down stock card: turned onto the waste", {}, 51,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(51).Place, Place::Waste);
             EXPECT_EQ(t.C(51).FaceUp, 1);
             EXPECT_EQ(t.C(51).Selected, 0);
             EXPECT_EQ(t.C(50).Place, Place::Stock);
         }},
        {"face-down stock card with a card selected: nothing", {21}, 51,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(51).Place, Place::Stock);
             EXPECT_EQ(t.C(51).FaceUp, 0);
             EXPECT_EQ(t.C(21).Selected, 1);
             EXPECT_EQ(t.table.StockCount, 24);
         }},
        {"nothing pending: selected", {}, 21,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(21).Selected, 1);
             EXPECT_EQ(t.table.PendingRank, 6);
             EXPECT_EQ(t.table.PendingTag, 21);
         }},
        {"6 then 6: ignored, the first stays selected", {21}, 22,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(21).Selected, 1);
             EXPECT_EQ(t.C(22).Selected, 0);
             EXPECT_EQ(t.C(22).Place, Place::Pyramid);
             EXPECT_EQ(t.table.PendingRank, 6);
         }},
        {"6 then 7: both leave", {21}, 23,
         [](PyramidTableTest& t) {
             EXPECT_EQ(t.C(21).Place, Place::Off);
             EXPECT_EQ(t.C(23).Place, Place::Off);
             EXPECT_TRUE(t.table.IsRemoved(21));
             EXPECT_TRUE(t.table.IsRemoved(23));
             EXPECT_EQ(t.table.PendingRank, 0);
             EXPECT_EQ(t.table.PendingTag, 0);
             EXPECT_EQ(t.C(15).Active, 0) << "card 22 still covers card 15";
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deal(deck);
        for (int n : c.before) table.Click(n);
        table.Click(c.click);
        c.check(*this);
    }
}

TEST_F(PyramidTableTest, KingsLeaveOnOneClickFromTheBottomRowAndTheWaste)
{
    Deal(DeckBuilder().Rank(24, 13).Rank(51, 13).Rank(50, 4));
    table.Click(24);
    EXPECT_EQ(C(24).Place, Place::Off);
    EXPECT_EQ(C(24).Selected, 0);
    EXPECT_EQ(table.PendingRank, 0);
    EXPECT_EQ(table.PendingTag, 0);

    table.Click(51); // turn the king onto the waste
    table.Click(51);
    EXPECT_EQ(C(51).Place, Place::Off);
    EXPECT_EQ(table.WasteCount, 0);
    EXPECT_EQ(table.OnWaste[51], 0);
    EXPECT_EQ(table.PendingRank, 0);
    // Card 50 became the next stock card when 51 was turned, so taking the king off the waste must
    // not disturb it.
    EXPECT_EQ(C(50).Place, Place::Stock) << "the stock goes on under it";
}

TEST_F(PyramidTableTest, UncoveredCardBecomesActiveOnlyWhenBothCoversAreGone)
{
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "open mode" : "normal mode");
        Deal(DeckBuilder().Rank(21, 13).Rank(22, 13).Rank(15, 4), open);
        table.Click(21);
        EXPECT_EQ(C(15).Active, 0) << "one cover is still there";
        table.Click(15);
        EXPECT_EQ(C(15).Selected, 0);
        EXPECT_EQ(C(15).FaceUp, open ? 1 : 0);

        table.Click(22);
        EXPECT_EQ(C(15).Active, 1);
        EXPECT_EQ(C(15).FaceUp, open ? 1 : 0) << "uncovering does not turn the card";
        // Card 14 ends row 4, one row above card 15, and its covers are 19 and 20.
        EXPECT_EQ(C(14).Active, 0) << "card 14 is still covered by card 20";
        // Open mode saves the turning click: there the first click on the uncovered card selects
        // it, in normal mode the second does.
        if (!open) {
            table.Click(15);
            EXPECT_EQ(C(15).FaceUp, 1);
            EXPECT_EQ(C(15).Selected, 0) << "the first click only turns it";
        }
        table.Click(15);
        EXPECT_EQ(C(15).Selected, 1);
        EXPECT_EQ(table.PendingRank, 4);
    }
}

TEST_F(PyramidTableTest, FaceDownUncoveredCardIsNotTurnedWhileACardIsSelected)
{
    Deal(DeckBuilder().Rank(21, 13).Rank(22, 13).Rank(23, 3));
    // The two kings uncover card 15 without leaving a selection behind, so the 3 at 23 is the only
    // card selected when 15 is clicked.
    table.Click(21);
    table.Click(22);
    table.Click(23);
    table.Click(15);
    EXPECT_EQ(C(15).FaceUp, 0);
    EXPECT_EQ(C(23).Selected, 1);
}

TEST_F(PyramidTableTest, StockTurnsFromTheHighestIndexAndTheWasteShowsItsTop)
{
    Deal(DeckBuilder());
    table.Click(51);
    table.Click(50);
    table.Click(49);
    EXPECT_EQ(C(49).Place, Place::Waste);
    // Waste cards below the top are off the table, like the stock cards below theirs, but
    // WasteCount still counts them.
    EXPECT_EQ(C(50).Place, Place::Off);
    EXPECT_EQ(C(51).Place, Place::Off);
    EXPECT_EQ(C(48).Place, Place::Stock);
    EXPECT_EQ(table.WasteTop(), 49);
    EXPECT_EQ(table.NextStock(), 48);
    EXPECT_EQ(table.StockCount, 21);
    EXPECT_EQ(table.WasteCount, 3);
}

// A pair with the waste top, either card clicked first, brings up the card that lay below it.
TEST_F(PyramidTableTest, PairWithTheWasteTopBringsUpTheCardBelow)
{
    for (bool wasteFirst : {false, true}) {
        SCOPED_TRACE(wasteFirst ? "waste top first" : "pyramid card first");
        // Turning 51, 50 and 49 puts the 8 on top with the 2 and the 11 under it. The 8 goes with
        // the 5 at 25, then the 2 with the 11 at 26, and the 11 at 51 is left.
        Deal(DeckBuilder().Rank(49, 8).Rank(50, 2).Rank(51, 11).Rank(25, 5).Rank(26, 11));
        table.Click(51);
        table.Click(50);
        table.Click(49);
        table.Click(wasteFirst ? 49 : 25);
        table.Click(wasteFirst ? 25 : 49);
        EXPECT_TRUE(table.IsRemoved(49));
        EXPECT_TRUE(table.IsRemoved(25));
        EXPECT_EQ(C(50).Place, Place::Waste);
        EXPECT_EQ(table.WasteTop(), 50);
        EXPECT_EQ(table.WasteCount, 2);
        EXPECT_EQ(table.StockCount, 21);
        EXPECT_EQ(C(48).Place, Place::Stock);

        // The next pair takes the new top and brings up the one below it.
        table.Click(50);
        table.Click(26);
        EXPECT_EQ(C(51).Place, Place::Waste);
        EXPECT_EQ(table.WasteCount, 1);
    }
}

TEST_F(PyramidTableTest, RecycleSkipsRemovedCardsAndCountsTheWaste)
{
    // Kings at 51, 40, 29 and 28 are removed from the waste as they come up.
    Deal(DeckBuilder().Rank(51, 13).Rank(40, 13).Rank(29, 13).Rank(28, 13));
    for (int n = 51; n >= 28; --n) {
        table.Click(n); // turn
        // The second click is for kings alone: any other card would be selected by it, and the
        // stock does not turn while a card is selected.
        if (C(n).Rank == 13) table.Click(n);
    }
    EXPECT_EQ(table.StockCount, 0);
    // 24 stock cards less 4 kings leave 20, and with 29 and 28 gone the last card turned that
    // remains is 30.
    EXPECT_EQ(table.WasteCount, 20);
    EXPECT_EQ(table.WasteTop(), 30);

    const int gaugeBefore = view.gaugeUpdates;
    table.Recycle();
    EXPECT_GT(view.gaugeUpdates, gaugeBefore);
    EXPECT_EQ(table.StockCount, 20);
    EXPECT_EQ(table.WasteCount, 0);
    EXPECT_EQ(C(50).Place, Place::Stock) << "the highest card left, since 51 is gone";
    for (int n = 28; n < 52; ++n) {
        const bool removed = n == 51 || n == 40 || n == 29 || n == 28;
        EXPECT_EQ(table.IsRemoved(n), removed) << n;
        EXPECT_EQ(table.InStock[n], removed ? 0 : 1) << n;
        EXPECT_EQ(table.OnWaste[n], 0) << n;
        if (!removed) { EXPECT_EQ(C(n).FaceUp, 0) << n; }
        if (n != 50) { EXPECT_EQ(C(n).Place, Place::Off) << n; }
    }
    // The rebuilt stock turns in the same order and steps over the removed card.
    for (int n = 50; n >= 41; --n) table.Click(n);
    EXPECT_EQ(C(39).Place, Place::Stock);
    // Ten of the 20 cards, 50 to 41, have been turned, and with 40 gone the next is 39.
    EXPECT_EQ(table.StockCount, 10);
}

TEST_F(PyramidTableTest, RecycleEndsTheSelectionOfTheWasteTopButNotOfAPyramidCard)
{
    Deal(DeckBuilder().Rank(28, 6).Rank(21, 7).Rank(22, 5));
    for (int n = 51; n >= 28; --n) table.Click(n);
    table.Click(28); // the waste top, a 6
    ASSERT_EQ(table.PendingRank, 6);
    table.Recycle();
    EXPECT_EQ(C(28).Selected, 0);
    EXPECT_EQ(table.PendingRank, 0);
    // Pairing the 7 now only selects it; the recycled 6 stays in the stock and the counts stay true.
    table.Click(21);
    EXPECT_EQ(C(21).Selected, 1);
    EXPECT_FALSE(table.IsRemoved(28));
    EXPECT_EQ(table.StockCount, 24);
    EXPECT_EQ(table.WasteCount, 0);

    // A selected pyramid card is left alone.
    table.Click(21);
    // The click before this one ends the selection of card 21; the stock cards would not turn with
    // it pending.
    for (int n = 51; n >= 28; --n) table.Click(n);
    table.Click(21);
    table.Recycle();
    EXPECT_EQ(C(21).Selected, 1);
    EXPECT_EQ(table.PendingRank, 7);
    EXPECT_EQ(table.StockCount, 24);
}

// The click that takes the apex away wins, whether the apex leaves alone or as either card of a pair;
// no earlier click does. When the apex goes first the partner is left for the win to clear.
TEST_F(PyramidTableTest, TheClickThatTakesTheApexWins)
{
    struct Case {
        const char* name;
        int apexRank;
        int wasteRank;
        bool apexFirst;
    } cases[] = {{"apex king alone", 13, 4, true},
                 {"apex first, then the waste top", 6, 7, true},
                 {"waste top first, then the apex", 6, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckBuilder deck;
        // Kings leave one by one without a partner, so nothing is pending when the apex is
        // reached.
        for (int n = 1; n < 28; ++n) deck.Rank(n, 13);
        deck.Rank(0, c.apexRank).Rank(51, c.wasteRank);
        Deal(deck);
        ClearPyramidBelowApex();
        ASSERT_FALSE(table.Click(51)); // turn the partner onto the waste
        std::vector<int> clicks;
        // Each list opens with 0 to turn the apex. In the last case that has to come before 51 is
        // selected, because a face-down card does not turn while another one is pending.
        if (c.apexRank == 13)
            clicks = {0, 0}; // turn, then it leaves on one click
        else if (c.apexFirst)
            clicks = {0, 0, 51};
        else
            clicks = {0, 51, 0}; // turn only, then the pair
        std::vector<bool> won;
        for (int n : clicks) won.push_back(table.Click(n));
        std::vector<bool> expected(clicks.size(), false);
        // Click returns true for a win. Comparing the whole list also shows that no earlier click
        // of the case returned it.
        expected.back() = true;
        EXPECT_EQ(won, expected);
        EXPECT_TRUE(table.IsRemoved(0));
        EXPECT_EQ(table.StockCount, 23) << "a win does not need the stock";
        // Here the apex is the card clicked and 51 the pending one: the click reports the win with
        // the apex gone and 51 not removed.
        if (c.apexRank != 13 && !c.apexFirst) { EXPECT_FALSE(table.IsRemoved(51)) << "the partner is left to the win"; }
        EXPECT_EQ(table.PendingRank, 0);
        EXPECT_EQ(table.PendingTag, 0);
    }
}

// What the keyboard may reach: exactly the places a press acts on now.
TEST_F(PyramidTableTest, ActionablePlacesAreWhatAPressActsOnNow)
{
    struct Case {
        const char* name;
        std::vector<int> clicks; // -1: recycle
        std::vector<std::string> places;
    };
    // Kings at 21 and 22 uncover card 15 (a 3); card 23 is a 4, card 24 a 9, card 51 a 10.
    const DeckBuilder deck = DeckBuilder().Rank(21, 13).Rank(22, 13).Rank(15, 3).Rank(23, 4).Rank(24, 9).Rank(51, 10);
    std::vector<int> wholeStock;
    for (int n = 51; n >= 28; --n) wholeStock.push_back(n);
    const std::vector<std::string> bottomRow = {"card 21", "card 22", "card 23", "card 24",
                                                "card 25", "card 26", "card 27"};
    // Takes the list by value so that bottomRow stays as it is, and sorts again because Words
    // returns its list sorted.
    auto with = [](std::vector<std::string> a, std::initializer_list<const char*> b) {
        a.insert(a.end(), b.begin(), b.end());
        std::sort(a.begin(), a.end());
        return a;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the deal: the bottom row and the stock", {}, with(bottomRow, {"stock"})},
        {"a 4 selected: itself and the 9 only, no stock", {23}, {"card 23", "card 24"}},
        {"the first turn: the waste top joins", {51}, with(bottomRow, {"card 51", "stock"})},
        {"an uncovered face-down card can be turned", {21, 22},
         {"card 15", "card 23", "card 24", "card 25", "card 26", "card 27", "stock"}},
        {"but not while a card is selected", {21, 22, 23}, {"card 23", "card 24"}},
        {"the stock gone through: the waste top and the recycle button", wholeStock,
         with(bottomRow, {"card 28", "recycle"})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deal(deck);
        for (int n : c.clicks)
            if (n < 0)
                table.Recycle();
            else
                table.Click(n);
        EXPECT_EQ(Words(table.ActionablePlaces()), c.places);
    }

    // The recycle button is offered after the first pass through the 24 stock cards. After two
    // recycles and a third pass it is not, and only the waste top joins the bottom row.
    Deal(deck);
    for (int n : wholeStock) table.Click(n);
    table.Recycle();
    for (int n : wholeStock) table.Click(n);
    table.Recycle();
    for (int n : wholeStock) table.Click(n);
    EXPECT_EQ(Words(table.ActionablePlaces()), with(bottomRow, {"card 28"})) << "the third pass ends the stock";

    table.Reset();
    EXPECT_TRUE(table.ActionablePlaces().empty()) << "nothing between games";
    PyramidTable fresh{view};
    EXPECT_TRUE(fresh.ActionablePlaces().empty()) << "nothing before the first deal";
}

// A press that does nothing says why, in the order the click conditions are tried.
TEST_F(PyramidTableTest, EffectOfARefusedPressSaysWhy)
{
    using E = PyramidTable::Effect;
    struct Case {
        const char* name;
        std::vector<int> clicks;
        int card;
        E effect;
    } cases[] = {
        {"off the table", {}, 40, E::OffTable},
        {"covered", {}, 15, E::Covered},
        {"the stock with a card selected", {23}, 51, E::TurnWhileSelected},
        {"4 and 4", {23}, 25, E::NotThirteen},
        {"4 and 9", {23}, 24, E::RemovePair},
        {"a king", {}, 21, E::RemoveKing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One deck serves all cases: with the 4 at 23 selected, card 24 makes 4 + 9 = 13 and card
        // 25 only 4 + 4 = 8.
        Deal(DeckBuilder().Rank(21, 13).Rank(23, 4).Rank(24, 9).Rank(25, 4));
        for (int n : c.clicks) table.Click(n);
        EXPECT_EQ(table.EffectOf(c.card), c.effect);
        // Of the six cases the last two are presses that change the table and the first four are
        // refused; Acts has to tell them apart by the effect alone.
        EXPECT_EQ(PyramidTable::Acts(c.effect), c.effect == E::RemovePair || c.effect == E::RemoveKing);
    }
}

TEST_F(PyramidTableTest, ResetCancelsTheSelectionAndDeactivatesEveryCard)
{
    Deal(DeckBuilder().Rank(23, 4));
    table.Click(23);
    table.Reset();
    EXPECT_EQ(C(23).Selected, 0);
    EXPECT_EQ(table.PendingRank, 0);
    EXPECT_EQ(table.PendingTag, 0);
    for (int n = 0; n < 52; ++n) EXPECT_EQ(C(n).Active, 0) << n;
    // With every card inactive, the first of the click conditions already turns this click away.
    table.Click(23);
    EXPECT_EQ(C(23).Selected, 0) << "no card answers between games";
}
} // namespace
