/*
 * Checks the Klondike rules and card bookkeeping on a KlondikeTable, with a recording view in
 * place of a window. A test deals the ordered deck or builds a position by hand, then presses,
 * drops, recycles or double-clicks and reads the cards back. Cards go by their index in the deck:
 * after a deal 0 to 27 fill the columns and 28 to 51 the stock. Child holds the index of the card
 * lying on top, or -1, and Left and Top say where a card lies. Hand-built cards are placed first
 * and linked afterwards, since placing clears the link.
 */
#include "solitaire/klondike/KlondikeTable.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {
constexpr QPoint kOff(-200, 0);

// The table reports through these callbacks, and the fake records them for the test to read
// afterwards. HasCard is the one that steers the table: a number put into missing stands for a
// card without a control, and with the set empty no card is missing.
struct FakeView : KlondikeTable::View {
    void CardChanged(int n) override { changed.push_back(n); }
    void UpdateGauge() override { ++gaugeUpdates; }
    bool HasCard(int n) const override { return !missing.contains(n); }
    void LinkedCardMissing(int child) override { missingLinks.push_back(child); }
    void CardMissing(int n) override { missingCards.push_back(n); }

    std::vector<int> changed;
    int gaugeUpdates = 0;
    std::set<int> missing;
    std::vector<int> missingLinks, missingCards;
    int wins = 0; // moves that said they won
};

// Card n of the unshuffled deck: spades 0..12, hearts 13..25, diamonds 26..38, clubs 39..51.
std::array<TCardRec, 52> OrderedDeck()
{
    std::array<TCardRec, 52> deck;
    // Suit by integer division, rank by remainder plus one: card 29 gives 29 / 13 = 2 and 29 % 13
    // + 1 = 4, the four of diamonds that several tests play.
    for (int i = 0; i < 52; ++i) deck[std::size_t(i)] = {i / 13, i % 13 + 1};
    return deck;
}

class KlondikeTableTest : public ::testing::Test {
protected:
    void Deal(const KlondikeGeometry& g = KlondikeGeometry::Big(), int turn = 3)
    {
        t.Geometry = g;
        t.NumOfTurnCard = turn;
        t.Deal(OrderedDeck());
    }
    const KlondikeCard& C(int n) const { return t.Cards[std::size_t(n)]; }
    QPoint At(int n) const { return {C(n).Left, C(n).Top}; }
    // Gives card n a face and a place, with nothing lying on it.
    void Put(int n, int suit, int rank, QPoint p, int faceUp = 1)
    {
        KlondikeCard& c = t.Cards[std::size_t(n)];
        c.Suit = suit;
        c.Rank = rank;
        c.FaceUp = std::uint8_t(faceUp);
        c.Active = 1;
        // Wipes any link the card had, so Link has to follow Put for the lower card. Front keeps
        // its old value, and a hand-built position therefore promises nothing about which card is
        // drawn on top.
        c.Child = -1;
        c.Left = p.x();
        c.Top = p.y();
    }
    void Link(int below, int above) { t.Cards[std::size_t(below)].Child = above; }
    // Empties the stock and waste and takes every card off the table, for hand-built positions.
    void ClearAll()
    {
        for (int n = 0; n < 52; ++n) Put(n, 0, 0, kOff, 0);
        // Setting the counts to zero is enough: the stock and waste lists keep their old numbers,
        // which the counts put out of use.
        t.StockCount = t.WasteCount = t.StockPassSize = 0;
    }
    std::vector<int> Waste() const { return {t.WasteList.begin(), t.WasteList.begin() + t.WasteCount}; }
    // StockPassSize minus StockCount is the number of cards turned in this pass and so the index
    // of the next: 24 - 21 = 3 picks card 31 after one turn of three. Needs StockCount above zero,
    // because at zero the index lies just past the cards of the pass.
    int NextStock() const { return t.StockList[std::size_t(t.StockPassSize - t.StockCount)]; }
    void TurnFromStockPlace()
    {
        for (int n = 0; n < 52; ++n)
            if (At(n) == t.Geometry.StockPlace()) {
                // A press on the stock turns cards and starts no drag, hence false. On failure
                // ASSERT_TRUE leaves only this helper; the calling test goes on.
                ASSERT_TRUE(t.Press(n) == false);
                return;
            }
        FAIL() << "no card on the stock place";
    }

    // Declared before the table, which is built on it: members are constructed in this order and
    // destroyed in the reverse, so the view outlives the table.
    FakeView view;
    KlondikeTable t{view};
};

// ---------------------------------------------------------------- the deal

TEST_F(KlondikeTableTest, DealLaysOutSevenColumnsAndTheStockForBothCardSizes)
{
    // The expected corners are written out as sums, apart from TableauPlace, so a wrong geometry
    // cannot confirm itself: column 6, row 6 is 30 + 570 = 600 and 120 + 114 = 234 for big cards,
    // 500 and 216 for mini ones.
    struct Row {
        KlondikeGeometry g;
        QPoint column6row6, stock;
    } rows[] = {{KlondikeGeometry::Big(), {30 + 6 * 95, 120 + 6 * 19}, {30, 5}},
                {KlondikeGeometry::Mini(), {20 + 6 * 80, 120 + 6 * 16}, {20, 5}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.g.CardWidth);
        Deal(r.g);
        int n = 0;
        for (int k = 0; k < 7; ++k)
            for (int row = 0; row <= k; ++row, ++n) {
                EXPECT_EQ(At(n), r.g.TableauPlace(k, row)) << n;
                const bool last = row == k;
                EXPECT_EQ(C(n).FaceUp, last ? 1 : 0) << n;
                EXPECT_EQ(C(n).Active, last ? 1 : 0) << n;
                EXPECT_EQ(C(n).Child, last ? -1 : n + 1) << n;
                if (n > 0) { EXPECT_GT(C(n).Front, C(n - 1).Front) << "later cards lie over earlier ones"; }
            }
        EXPECT_EQ(At(27), r.column6row6);
        EXPECT_EQ(At(28), r.stock);
        for (int s = 28; s < 52; ++s) {
            EXPECT_EQ(t.StockList[std::size_t(s - 28)], s);
            EXPECT_EQ(C(s).FaceUp, 0);
            // Unlike covered column cards, stock cards are active while face down, because a press
            // has to turn them.
            EXPECT_EQ(C(s).Active, 1);
            EXPECT_EQ(C(s).Child, -1);
            if (s > 28) { EXPECT_EQ(At(s), kOff) << s; }
        }
        EXPECT_EQ(C(51).Suit, 3);
        EXPECT_EQ(C(51).Rank, 13);
        EXPECT_EQ(t.StockCount, 24);
        EXPECT_EQ(t.WasteCount, 0);
        EXPECT_EQ(t.StockPassSize, 24);
    }
}

// Press returns whether a drag begins. False therefore covers two cases, a press that does nothing
// and one that turns a card, and the test tells them apart by FaceUp.
TEST_F(KlondikeTableTest, PressTurnsAColumnEndAndStartsDragsOnlyFromFreeCards)
{
    Deal();
    EXPECT_FALSE(t.Press(1)) << "a covered face-down card is inactive";
    EXPECT_EQ(C(1).FaceUp, 0);
    EXPECT_TRUE(t.Press(2)) << "a face-up column end";
    // A column end that is face down and active turns over on a press and starts no drag.
    t.Cards[2].FaceUp = 0;
    EXPECT_FALSE(t.Press(2));
    EXPECT_EQ(C(2).FaceUp, 1);
    // A face-up card inside a column drags its pile along.
    t.Cards[1].FaceUp = 1;
    // Card 1 still has card 2 as its Child. Inside a column that does not stop a drag, while the
    // waste fan further down refuses a card with another on it.
    t.Cards[1].Active = 1;
    EXPECT_TRUE(t.Press(1));

    t.Press(28); // turns three
    EXPECT_FALSE(t.Press(28)) << "a fan card with a card on it stays";
    EXPECT_FALSE(t.Press(29));
    EXPECT_TRUE(t.Press(30)) << "the fan's top card";
}

// ---------------------------------------------------------------- stock and waste

TEST_F(KlondikeTableTest, ThreeCardTurnFansTheCardsLinksThemAndShowsTheNextStockCard)
{
    Deal();
    t.Press(28);
    EXPECT_EQ(At(28), QPoint(125, 5));
    EXPECT_EQ(At(29), QPoint(125 + 19, 5));
    EXPECT_EQ(At(30), QPoint(125 + 38, 5));
    for (int n : {28, 29, 30}) EXPECT_EQ(C(n).FaceUp, 1) << n;
    EXPECT_EQ(C(28).Child, 29);
    EXPECT_EQ(C(29).Child, 30);
    EXPECT_EQ(C(30).Child, -1);
    EXPECT_LT(C(28).Front, C(29).Front);
    EXPECT_LT(C(29).Front, C(30).Front);
    EXPECT_EQ(At(31), QPoint(30, 5));
    EXPECT_EQ(C(31).FaceUp, 0);
    EXPECT_EQ(t.StockCount, 21);
    EXPECT_EQ(Waste(), (std::vector<int>{28, 29, 30}));

    // The next turn hides the whole previous fan, unlinked.
    view.gaugeUpdates = 0;
    t.Press(31);
    // Unlinking matters as well as hiding: a hidden card that kept its Child would still count as
    // covered when it comes back as the waste top.
    for (int n : {28, 29, 30}) {
        EXPECT_EQ(At(n), kOff) << n;
        EXPECT_EQ(C(n).Child, -1) << n;
    }
    EXPECT_EQ(At(31), QPoint(125, 5));
    EXPECT_EQ(At(33), QPoint(163, 5));
    EXPECT_EQ(At(34), QPoint(30, 5));
    EXPECT_EQ(view.gaugeUpdates, 1);
    EXPECT_EQ(t.StockCount, 18);
}

TEST_F(KlondikeTableTest, ThreeCardTurnWithTwoLeftTurnsBothAndLeavesTheStockPlaceEmpty)
{
    Deal(KlondikeGeometry::Mini());
    for (int turn = 0; turn < 7; ++turn) TurnFromStockPlace();
    ASSERT_EQ(t.StockCount, 3);
    TurnFromStockPlace();
    ASSERT_EQ(t.StockCount, 0) << "the eighth turn takes the last three";
    for (int n = 0; n < 52; ++n) EXPECT_NE(At(n), t.Geometry.StockPlace()) << n;

    // A second pass of twenty-three cards ends on a turn of two: one card of the first fan was played.
    Deal(KlondikeGeometry::Mini());
    t.Press(28); // 28 29 30; 30 is the five of diamonds
    // The end of column 6 becomes the six of spades so that the red five can go there; the waste
    // loses one card and the next pass has 23.
    t.Cards[27].Suit = 0;
    t.Cards[27].Rank = 6;
    t.DropOnCard(27, 30);
    while (t.StockCount > 0) TurnFromStockPlace();
    t.Recycle();
    ASSERT_EQ(t.StockCount, 23);
    // Seven turns use 21 of the 23 cards and leave 50 and 51. The last turn fans just these two,
    // at 20 + 80 = 100 and 116.
    for (int turn = 0; turn < 7; ++turn) TurnFromStockPlace();
    ASSERT_EQ(t.StockCount, 2);
    TurnFromStockPlace();
    EXPECT_EQ(t.StockCount, 0);
    EXPECT_EQ(At(50), QPoint(100, 5));
    EXPECT_EQ(At(51), QPoint(100 + 16, 5));
    EXPECT_EQ(C(50).Child, 51);
    EXPECT_EQ(C(51).Child, -1);
    for (int n = 0; n < 52; ++n) EXPECT_NE(At(n), t.Geometry.StockPlace()) << "the recycle icon shows";
}

TEST_F(KlondikeTableTest, OneCardModeShowsOneWasteCardAndPlayingItBringsBackThePreviousOne)
{
    Deal(KlondikeGeometry::Big(), 1);
    t.Press(28);
    t.Press(29);
    EXPECT_EQ(At(28), kOff);
    EXPECT_EQ(At(29), QPoint(125, 5));
    EXPECT_EQ(C(29).Child, -1);
    EXPECT_EQ(At(30), QPoint(30, 5));
    EXPECT_EQ(t.StockCount, 22);

    // Card 29 is the four of diamonds; column 6 ends in card 27, made a black five.
    t.Cards[27].Suit = 0;
    t.Cards[27].Rank = 5;
    ASSERT_TRUE(t.AcceptsOnCard(27, 29));
    t.DropOnCard(27, 29);
    // Card 27 lies in row 6, so the played card lands in row 7, one step of 19 further down: 120 +
    // 133 = 253.
    EXPECT_EQ(At(29), QPoint(30 + 6 * 95, 120 + 7 * 19));
    EXPECT_EQ(C(27).Child, 29);
    EXPECT_EQ(At(28), QPoint(125, 5)) << "the card turned before comes back";
    EXPECT_EQ(Waste(), std::vector<int>{28});
}

TEST_F(KlondikeTableTest, PlayingAFanCardByCardLeavesEachNewTopInPlaceThenBringsBackTheLastTurn)
{
    Deal();
    t.Press(28); // 28 29 30
    t.Press(31); // 31 32 33 on top, 28..30 hidden
    // Each fan card goes onto the one played before it, the first onto the end of column 6.
    const int targets[] = {27, 33, 32};
    // Column end 27 a red ten; the fan a black nine, a red eight and a black seven from the top.
    t.Cards[27].Suit = 1;
    t.Cards[27].Rank = 10;
    t.Cards[33].Suit = 0;
    t.Cards[33].Rank = 9;
    t.Cards[32].Suit = 2;
    t.Cards[32].Rank = 8;
    t.Cards[31].Suit = 3;
    t.Cards[31].Rank = 7;
    const QPoint fan[] = {{125, 5}, {144, 5}, {163, 5}};

    ASSERT_TRUE(t.AcceptsOnCard(targets[0], 33));
    t.DropOnCard(targets[0], 33);
    EXPECT_EQ(At(32), fan[1]) << "the new top has not moved";
    EXPECT_EQ(C(32).Child, -1);
    EXPECT_TRUE(t.Press(32)) << "and can be played";
    EXPECT_EQ(At(30), kOff);

    ASSERT_TRUE(t.AcceptsOnCard(targets[1], 32));
    t.DropOnCard(targets[1], 32);
    EXPECT_EQ(At(31), fan[0]);
    ASSERT_TRUE(t.AcceptsOnCard(targets[2], 31));
    t.DropOnCard(targets[2], 31);
    // Once the fan is used up, only the last card of the turn before returns, at the waste place
    // itself and not at its old fan offset; 29 stays hidden.
    EXPECT_EQ(At(30), fan[0]) << "the top of the previous turn is back at the waste place";
    EXPECT_EQ(C(30).Child, -1);
    EXPECT_TRUE(t.Press(30));
    EXPECT_EQ(Waste(), (std::vector<int>{28, 29, 30}));
    EXPECT_EQ(At(29), kOff);
}

TEST_F(KlondikeTableTest, RecyclingGivesTheCardsAgainInTheOrderOfTheFirstPass)
{
    for (int turn : {1, 3}) {
        SCOPED_TRACE(turn);
        Deal(KlondikeGeometry::Big(), turn);
        t.Recycle();
        ASSERT_EQ(t.StockCount, 24) << "an empty waste recycles nothing";
        std::vector<int> firstPass;
        while (t.StockCount > 0) TurnFromStockPlace();
        firstPass = Waste();
        ASSERT_EQ(firstPass.size(), 24u);

        t.Recycle();
        EXPECT_EQ(t.StockCount, 24);
        EXPECT_EQ(t.StockPassSize, 24);
        EXPECT_EQ(t.WasteCount, 0);
        EXPECT_EQ(At(28), QPoint(30, 5));
        for (int n = 28; n < 52; ++n) {
            EXPECT_EQ(C(n).FaceUp, 0) << n;
            if (n != 28) { EXPECT_EQ(At(n), kOff) << n; }
            EXPECT_EQ(C(n).Child, -1) << n;
        }
        while (t.StockCount > 0) TurnFromStockPlace();
        EXPECT_EQ(Waste(), firstPass);
    }
}

TEST_F(KlondikeTableTest, RecyclingAfterPlaysKeepsTheRemainingOrderAndCoveredCardsInactive)
{
    Deal(KlondikeGeometry::Big(), 1);
    t.Press(28);
    t.Press(29);
    // The four of diamonds (29) goes to a black five at the end of column 6.
    t.Cards[27].Suit = 0;
    t.Cards[27].Rank = 5;
    t.DropOnCard(27, 29);
    while (t.StockCount > 0) TurnFromStockPlace();
    t.Recycle();
    EXPECT_EQ(t.StockCount, 23);
    // The new pass has 23 cards, so the index is 23 - 23 = 0 and then, after one turn, 23 - 22 =
    // 1, where 30 now follows 28 directly.
    EXPECT_EQ(NextStock(), 28);
    TurnFromStockPlace();
    EXPECT_EQ(NextStock(), 30) << "29 stays in the column";
    // Card 1 lies face down under card 2 in column 1; the recycle must reset stock cards and leave
    // column cards alone.
    EXPECT_EQ(C(1).Active, 0) << "a covered face-down card stays out of reach";
}

// ---------------------------------------------------------------- drop rules

TEST_F(KlondikeTableTest, CardDropRules)
{
    const KlondikeGeometry g = KlondikeGeometry::Big();
    // The place of the target decides which rule applies: falling rank and changing colour in a
    // column, rising rank within a suit on a foundation, and no drop at all on the waste.
    const QPoint tableau = g.TableauPlace(2, 3), foundation = g.FoundationPlace(1), waste = g.WastePlace();
    struct Row {
        const char* what;
        QPoint targetPlace;
        int targetSuit, targetRank, targetFaceUp;
        int draggedSuit, draggedRank;
        // draggedCovered lays a card on the dragged one and so makes it a pile; targetCovered lays
        // one on the target.
        bool draggedCovered, targetCovered;
        bool accept;
    } rows[] = {
        {"red seven on a black eight", tableau, 0, 8, 1, 1, 7, false, false, true},
        {"red seven on a black (club) eight", tableau, 3, 8, 1, 2, 7, false, false, true},
        {"black seven on a red eight", tableau, 1, 8, 1, 3, 7, false, false, true},
        {"black seven on a black eight", tableau, 0, 8, 1, 3, 7, false, false, false},
        {"red six on a black eight", tableau, 0, 8, 1, 1, 6, false, false, false},
        {"a pile moves onto a tableau card", tableau, 0, 8, 1, 1, 7, true, false, true},
        {"onto a face-down card", tableau, 0, 8, 0, 1, 7, false, false, false},
        {"onto a covered card", tableau, 0, 8, 1, 1, 7, false, true, false},
        {"a two on its ace", foundation, 2, 1, 1, 2, 2, false, false, true},
        {"a two of another suit on an ace", foundation, 2, 1, 1, 1, 2, false, false, false},
        {"a seven on a foundation eight", foundation, 0, 8, 1, 1, 7, false, false, false},
        {"a nine of the suit on a foundation eight", foundation, 0, 8, 1, 0, 9, false, false, true},
        {"a card with cards on it to a foundation", foundation, 0, 8, 1, 0, 9, true, false, false},
        {"onto the waste", waste, 0, 8, 1, 1, 7, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        t.Geometry = g;
        ClearAll();
        Put(0, r.targetSuit, r.targetRank, r.targetPlace, r.targetFaceUp);
        Put(1, r.draggedSuit, r.draggedRank, g.TableauPlace(5, 2));
        if (r.draggedCovered) {
            Put(2, 0, 5, g.TableauPlace(5, 3));
            Link(1, 2);
        }
        if (r.targetCovered) {
            Put(3, 1, 7, r.targetPlace + QPoint(0, g.CardStep));
            Link(0, 3);
        }
        EXPECT_EQ(t.AcceptsOnCard(0, 1), r.accept);
    }
}

TEST_F(KlondikeTableTest, TableDropRules)
{
    // The points sit on the edges of the places. Across, the left edge counts and the right does
    // not: 30 to 113 for a big card 84 wide. Down, the top line itself is refused too: a column
    // takes 121 to 227 and a foundation 6 to 112. Mini cards, 62 by 82, give 201 and 86 as the
    // last lines.
    struct Row {
        const char* what;
        bool mini;
        int rank, x, y;
        bool accept;
    } rows[] = {
        {"king on the first place of column 0", false, 13, 30, 121, true},
        {"king on the first place of column 6", false, 13, 30 + 6 * 95 + 83, 227, true},
        {"king on the top edge of the place", false, 13, 40, 120, false},
        {"king below the first place", false, 13, 40, 228, false},
        {"king between columns", false, 13, 30 + 84, 150, false},
        {"king left of the margin", false, 13, 29, 150, false},
        {"king right of the last column", false, 13, 30 + 7 * 95, 150, false},
        {"queen on an empty column", false, 12, 40, 150, false},
        {"ace on foundation 0", false, 1, 30 + 3 * 95, 6, true},
        {"ace on foundation 3", false, 1, 30 + 6 * 95 + 83, 112, true},
        {"ace above the foundations", false, 1, 30 + 3 * 95, 5, false},
        {"ace on the waste place", false, 1, 30 + 95, 50, false},
        {"ace in an empty column", false, 1, 40, 150, false},
        {"two on an empty foundation", false, 2, 30 + 3 * 95, 50, false},
        {"mini: king on column 1", true, 13, 20 + 80 + 61, 201, true},
        {"mini: king between columns", true, 13, 20 + 80 + 62, 150, false},
        {"mini: ace on foundation 1", true, 1, 20 + 4 * 80, 86, true},
        {"mini: ace under the foundation place", true, 1, 20 + 4 * 80, 87, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        t.Geometry = r.mini ? KlondikeGeometry::Mini() : KlondikeGeometry::Big();
        ClearAll();
        Put(0, 1, r.rank, t.Geometry.TableauPlace(4, 2));
        EXPECT_EQ(t.AcceptsOnTable(r.x, r.y, 0), r.accept);
    }
}

// ---------------------------------------------------------------- places to act on

TEST_F(KlondikeTableTest, ThePlacesToActOnAndWhereEachCardMayGo)
{
    const KlondikeGeometry g = KlondikeGeometry::Big();
    t.Geometry = g;
    ClearAll();
    constexpr int S = 0, H = 1, D = 2, C = 3;
    Put(0, S, 3, g.TableauPlace(0, 0), 0); // a face-down column end: a press turns it
    Put(1, D, 4, g.TableauPlace(1, 0), 0);
    t.Cards[1].Active = 0; // covered face-down
    Put(2, S, 8, g.TableauPlace(1, 1));
    Link(1, 2);
    // column 2 empty
    Put(3, H, 10, g.TableauPlace(3, 0));
    Put(5, H, 13, g.TableauPlace(4, 0));
    Put(6, C, 9, g.TableauPlace(5, 0));
    Put(7, H, 8, g.TableauPlace(5, 1));
    Link(6, 7);
    Put(8, H, 7, g.TableauPlace(6, 0));
    Put(40, H, 1, g.FoundationPlace(0));
    Put(41, S, 1, g.FoundationPlace(1));
    // A three-card fan on the waste, the two of hearts on top; an earlier turn waits off the table.
    Put(30, C, 5, g.WastePlace());
    Put(31, D, 6, g.WastePlace() + QPoint(19, 0));
    Put(32, H, 2, g.WastePlace() + QPoint(38, 0));
    Link(30, 31);
    Link(31, 32);
    Put(34, C, 12, kOff);
    // Oldest first: card 34 belongs to an earlier turn and is hidden, 30 to 32 form the fan. The
    // counts must agree with the cards put on the table.
    t.WasteList[0] = 34;
    t.WasteList[1] = 30;
    t.WasteList[2] = 31;
    t.WasteList[3] = 32;
    t.WasteCount = 4;
    Put(33, D, 12, g.StockPlace(), 0);
    t.StockList[0] = 33;
    t.StockCount = t.StockPassSize = 1;

    const auto cards = [](std::initializer_list<int> numbers) {
        std::vector<TablePlace> places;
        for (int n : numbers) places.push_back(TablePlace::OfCard(n));
        return places;
    };
    std::vector<TablePlace> expected = {KlondikeTable::kStock};
    for (const TablePlace& p : cards({0, 2, 3, 5, 6, 7, 8, 32, 40, 41})) expected.push_back(p);
    // The comparison includes the order. Left out are card 1, face down and covered, the fan cards
    // 30 and 31 under the top, and the hidden 34.
    EXPECT_EQ(t.ActionablePlaces(), expected)
        << "the stock, the card a press turns, the column cards, the fan's top and the foundation tops";

    // The face-down black three in column 0 matches the two of hearts by colour and rank, yet the
    // fan's top is offered only its ace.
    struct Case {
        const char* what;
        int card;
        std::vector<TablePlace> places;
    } cases[] = {
        {"a red seven onto a black eight", 8, {KlondikeTable::Column(1)}},
        {"a pile onto a red ten", 6, {KlondikeTable::Column(3)}},
        {"a king into the empty column, not its own", 5, {KlondikeTable::Column(2)}},
        {"the fan's top onto its ace", 32, {KlondikeTable::Foundation(0)}},
        {"an ace to the empty foundations", 40, {KlondikeTable::Foundation(2), KlondikeTable::Foundation(3)}},
        {"a card nothing takes", 2, {}},
        {"a covered fan card", 31, {}},
        {"a face-down card", 0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(t.DropPlaces(c.card), c.places) << c.what;

    // Where a drop onto those places lands: the free end, the top, or the empty place itself.
    EXPECT_EQ(t.CardAtPlace(KlondikeTable::Column(1)), 2);
    EXPECT_EQ(t.CardAtPlace(KlondikeTable::Column(5)), 7);
    EXPECT_EQ(t.CardAtPlace(KlondikeTable::Foundation(0)), 40);
    EXPECT_EQ(t.CardAtPlace(KlondikeTable::Column(2)), -1);
    // PlacePoint has to give a point that AcceptsOnTable takes, so it cannot be the corner of the
    // place, whose top line is refused.
    const QPoint column2 = t.PlacePoint(KlondikeTable::Column(2));
    EXPECT_TRUE(t.AcceptsOnTable(column2.x(), column2.y(), 5));
    const QPoint foundation3 = t.PlacePoint(KlondikeTable::Foundation(3));
    EXPECT_TRUE(t.AcceptsOnTable(foundation3.x(), foundation3.y(), 40));

    // The stock used up: the recycle icon while the waste holds cards, then neither.
    t.StockCount = 0;
    EXPECT_EQ(t.ActionablePlaces().front(), KlondikeTable::kRecycle);
    t.WasteCount = 0;
    EXPECT_EQ(t.ActionablePlaces().front(), TablePlace::OfCard(0));
}

// ---------------------------------------------------------------- drops

TEST_F(KlondikeTableTest, KingDroppedOnAnEmptyColumnBringsItsPileAndFreesTheCardBelow)
{
    Deal();
    // Column 3 (cards 6..9): 8 and 9 face up, the king of hearts 8 with the queen of spades 9 on it.
    t.Cards[8] = {1, 13, 1, 1, 9, t.Cards[8].Left, t.Cards[8].Top, 0};
    t.Cards[9].Suit = 0;
    t.Cards[9].Rank = 12;
    // Column 0 emptied: its one card lies off the table.
    t.Cards[0].Left = -200;
    t.Cards[0].Top = 0;
    // The point 40, 130 lies inside column 0. The drop itself then uses x 90, still within 30 to
    // 113, to show that the card snaps to the corner of the column.
    ASSERT_TRUE(t.AcceptsOnTable(40, 130, 8));
    t.DropOnTable(40 + 50, 130, 8);
    EXPECT_EQ(At(8), QPoint(30, 120)) << "to the column under the drop point";
    EXPECT_EQ(At(9), QPoint(30, 139));
    EXPECT_GT(C(9).Front, C(8).Front);
    EXPECT_EQ(C(8).Child, 9);
    // The card under the king loses its link and becomes active, but stays face down: turning it
    // takes a press of its own, which again starts no drag.
    EXPECT_EQ(C(7).Child, -1);
    EXPECT_EQ(C(7).Active, 1);
    EXPECT_EQ(C(7).FaceUp, 0);
    EXPECT_FALSE(t.Press(7));
    EXPECT_EQ(C(7).FaceUp, 1) << "the uncovered card turns over";
}

TEST_F(KlondikeTableTest, FoundationDropsStackAndALiftedCardUncoversTheOneBelow)
{
    const KlondikeGeometry g = KlondikeGeometry::Big();
    t.Geometry = g;
    ClearAll();
    Put(0, 2, 1, g.TableauPlace(0, 0));
    Put(1, 2, 2, g.TableauPlace(1, 1));
    Put(2, 1, 3, g.TableauPlace(1, 0));
    // The two lies on a card of its own colour, which no legal move would give; just the link is
    // needed, to see it cleared when the two leaves.
    Link(2, 1);
    t.StockCount = 1; // no win to count

    ASSERT_TRUE(t.AcceptsOnTable(g.FoundationPlace(2).x() + 3, 20, 0));
    t.DropOnTable(g.FoundationPlace(2).x() + 3, 20, 0);
    EXPECT_EQ(At(0), g.FoundationPlace(2));
    ASSERT_TRUE(t.AcceptsOnCard(0, 1));
    t.DropOnCard(0, 1);
    EXPECT_EQ(At(1), g.FoundationPlace(2));
    EXPECT_EQ(At(0), kOff) << "the lower foundation card waits off the table";
    EXPECT_EQ(C(0).Child, 1);
    EXPECT_EQ(C(2).Child, -1);
    EXPECT_EQ(C(2).Active, 1);

    // Back from the foundation: not onto a red three, onto a black one.
    EXPECT_FALSE(t.AcceptsOnCard(2, 1));
    // Recolouring the three to spades lets the red two return to the column it came from, one step
    // below the three: 120 + 19 = 139.
    t.Cards[2].Suit = 0;
    ASSERT_TRUE(t.AcceptsOnCard(2, 1));
    t.DropOnCard(2, 1);
    EXPECT_EQ(At(0), g.FoundationPlace(2)) << "the ace shows again";
    EXPECT_EQ(C(0).Child, -1);
    EXPECT_EQ(At(1), g.TableauPlace(1, 1));
    EXPECT_EQ(t.WasteCount, 0) << "a foundation card is no waste card";
}

// ---------------------------------------------------------------- double-click

TEST_F(KlondikeTableTest, DoubleClickedAcesGoToTheFirstFreeFoundation)
{
    const KlondikeGeometry g = KlondikeGeometry::Mini();
    t.Geometry = g;
    ClearAll();
    t.StockCount = 1;
    Put(0, 0, 1, g.TableauPlace(0, 0));
    Put(1, 1, 1, g.TableauPlace(1, 0));
    Put(2, 2, 1, g.FoundationPlace(2));
    Put(3, 3, 5, g.TableauPlace(3, 0));
    Put(4, 3, 1, g.TableauPlace(3, 1));
    Link(3, 4);

    // The search runs from foundation 0 upwards and skips taken places: 0, then 1, then 3 because
    // the ace of diamonds lies on 2.
    t.DoubleClick(0);
    EXPECT_EQ(At(0), g.FoundationPlace(0));
    t.DoubleClick(1);
    EXPECT_EQ(At(1), g.FoundationPlace(1)) << "the first is taken";
    t.DoubleClick(4);
    EXPECT_EQ(At(4), g.FoundationPlace(3)) << "the third is taken too";
    EXPECT_EQ(C(3).Child, -1);

    // An ace already on a foundation moves to the first free one.
    t.Cards[0].Left = -200;
    t.Cards[0].Top = 0;
    t.DoubleClick(2);
    EXPECT_EQ(At(2), g.FoundationPlace(0));
    // With all four taken it stays.
    Put(0, 0, 1, g.FoundationPlace(2));
    t.DoubleClick(1);
    EXPECT_EQ(At(1), g.FoundationPlace(1));
}

TEST_F(KlondikeTableTest, DoubleClickSendsACardOntoItsFoundationFourOnly)
{
    const KlondikeGeometry g = KlondikeGeometry::Big();
    t.Geometry = g;
    ClearAll();
    t.StockCount = 1;
    Put(10, 1, 4, g.TableauPlace(2, 0)); // the four of hearts, still in a column
    Put(11, 1, 5, g.TableauPlace(4, 0));
    Put(20, 2, 4, g.FoundationPlace(2));
    Put(12, 2, 5, g.TableauPlace(5, 0)); // fits onto its four, but the four of spades lies on it
    Put(13, 0, 4, g.TableauPlace(5, 1));
    Link(12, 13);
    t.DoubleClick(11);
    EXPECT_EQ(At(11), g.TableauPlace(4, 0)) << "the four is not on a foundation";

    Put(10, 1, 4, g.FoundationPlace(3));
    t.DoubleClick(12);
    EXPECT_EQ(At(12), g.TableauPlace(5, 0)) << "a card with a card on it stays";
    // Turned face down although its four is ready, so that only the hidden face can keep the card
    // in place.
    t.Cards[11].FaceUp = 0;
    t.DoubleClick(11);
    EXPECT_EQ(At(11), g.TableauPlace(4, 0)) << "a face-down card stays";
    t.Cards[11].FaceUp = 1;
    t.DoubleClick(11);
    EXPECT_EQ(At(11), g.FoundationPlace(3));
    EXPECT_EQ(At(10), kOff);
    EXPECT_EQ(C(10).Child, 11);
}

// ---------------------------------------------------------------- winning and failures

class KlondikeEndgame : public KlondikeTableTest {
protected:
    // Aces to queens on the four foundations, the kings alone at the top of columns 0..3.
    void SetUp() override
    {
        t.Geometry = KlondikeGeometry::Big();
        ClearAll();
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 1; rank <= 12; ++rank) {
                // Same numbering as the ordered deck: the queen of hearts is 13 + 12 - 1 = 24 and
                // her king 25.
                const int n = suit * 13 + rank - 1;
                Put(n, suit, rank, rank == 12 ? t.Geometry.FoundationPlace(suit) : kOff);
                if (rank > 1) Link(n - 1, n);
            }
            Put(suit * 13 + 12, suit, 13, t.Geometry.TableauPlace(suit, 0));
        }
    }
};

TEST_F(KlondikeEndgame, TheLastKingOnItsQueenWinsOnce)
{
    for (int suit = 0; suit < 4; ++suit) {
        EXPECT_EQ(view.wins, 0) << suit;
        // DoubleClick says whether the move won. The sum takes false as 0 and true as 1, so it
        // must stay 0 through three kings and reach 1 with the fourth.
        view.wins += t.DoubleClick(suit * 13 + 12);
        EXPECT_EQ(At(suit * 13 + 12), t.Geometry.FoundationPlace(suit));
    }
    EXPECT_EQ(view.wins, 1);
    EXPECT_TRUE(view.missingCards.empty());
}

TEST_F(KlondikeEndgame, NoWinWhileTheStockOrTheWasteHoldsCards)
{
    for (auto [stock, waste] : {std::pair{1, 0}, std::pair{0, 1}}) {
        // Called by hand for the second round, since the kings have moved. It also clears the
        // counts, so these are set after it.
        SetUp();
        t.StockCount = stock;
        t.WasteCount = waste;
        for (int suit = 0; suit < 4; ++suit) view.wins += t.DoubleClick(suit * 13 + 12);
        EXPECT_EQ(view.wins, 0);
    }
}

TEST_F(KlondikeEndgame, AMissingCardControlIsReportedAndTheGameIsNotWon)
{
    for (int suit = 0; suit < 3; ++suit) view.wins += t.DoubleClick(suit * 13 + 12);
    ASSERT_TRUE(view.missingCards.empty());
    // Card 5, the six of spades, now has no control. The foundations are complete, yet the win is
    // refused and that number reported once.
    view.missing = {5};
    view.wins += t.DoubleClick(3 * 13 + 12);
    EXPECT_EQ(view.wins, 0);
    EXPECT_EQ(view.missingCards, std::vector<int>{5});
}

TEST_F(KlondikeTableTest, ALinkToAMissingCardStopsThePileThere)
{
    const KlondikeGeometry g = KlondikeGeometry::Big();
    t.Geometry = g;
    ClearAll();
    Put(0, 0, 9, g.TableauPlace(0, 0));
    Put(1, 1, 8, g.TableauPlace(0, 1));
    Put(2, 0, 7, g.TableauPlace(0, 2));
    Link(0, 1);
    Link(1, 2);
    view.missing = {2};
    // Only the bottom card is moved by hand; MoveChildren then follows the links and lays each
    // card one step below the one before. It places card 1 at 30 + 285 = 315 and 120 + 19 = 139,
    // and stops at card 2.
    t.Cards[0].Left = g.TableauPlace(3, 0).x();
    t.MoveChildren(0);
    EXPECT_EQ(At(1), g.TableauPlace(3, 1));
    EXPECT_EQ(At(2), g.TableauPlace(0, 2)) << "the rest stays";
    EXPECT_EQ(view.missingLinks, std::vector<int>{2});
}

// The two calls are checked one after the other: Reset for links and activity, ClearTable for the
// places. Card 27 was a face-up column end, which a press could drag until the reset.
TEST_F(KlondikeTableTest, ResetUnlinksAndDeactivatesEveryCard)
{
    Deal();
    t.Press(28);
    t.Reset();
    for (int n = 0; n < 52; ++n) {
        EXPECT_EQ(C(n).Child, -1) << n;
        EXPECT_EQ(C(n).Active, 0) << n;
    }
    EXPECT_FALSE(t.Press(27));
    t.ClearTable();
    for (int n = 0; n < 52; ++n) EXPECT_EQ(At(n), kOff) << n;
}
} // namespace
