/*
 * Checks the rules of a sliding puzzle without a window: eleven cards and one empty place on a
 * grid of four columns and three rows. Board tests deal a known order through Dealt, change it
 * with Move or by writing Grid, and then ask which cards may slide or whether the puzzle is
 * solved. Geometry tests compare pixel positions with worked values. The random parts are checked
 * by seeding the generator twice and repeating the expected draws by hand, or by counting results
 * over many draws.
 */
#include "core/Random.h"
#include "solitaire/puzzle/PuzzleBoard.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace {
using B = PuzzleBoard;

// A board dealt from ranks in place order: ranks[n] is the rank of card n, which lies on place n.
B Dealt(std::array<int, 11> ranks)
{
    std::array<TCardRec, 52> deck{};
    // The cards share one suit, as they do in a deal made by ShuffleDeck.
    for (int n = 0; n < 11; ++n) deck[std::size_t(n)] = {2, ranks[std::size_t(n)]};
    B board;
    board.Deal(deck);
    return board;
}
// Card n gets rank n + 1, which makes this deal the solved position.
constexpr std::array<int, 11> kInOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// Returned as a set, so the tests do not depend on the order in which MovableCards lists the
// cards.
std::set<int> Movable(const B& board)
{
    const auto cards = board.MovableCards();
    return {cards.begin(), cards.end()};
}

TEST(PuzzleBoard, PlacesLieInFourColumnsOfThreeRows)
{
    // Tiles start at (32, 19) and are 100 apart across and 126 down; a card lies 8 right of and 6
    // below its tile's corner. Place 6 is column 2 of row 1, so its tile is at (32 + 200, 19 +
    // 126) = (232, 145).
    struct Row {
        int place;
        QPoint tile, card;
    } rows[] = {{0, {32, 19}, {40, 25}},
                {3, {332, 19}, {340, 25}},
                {4, {32, 145}, {40, 151}},
                {6, {232, 145}, {240, 151}},
                {11, {332, 271}, {340, 277}}};
    for (const Row& r : rows) {
        EXPECT_EQ(B::TileAt(r.place), r.tile) << r.place;
        EXPECT_EQ(B::CardAt(r.place), r.card) << r.place;
    }
}

TEST(PuzzleBoard, DealLeavesTheBottomRightEmptyAndOnlyItsTwoNeighboursMovable)
{
    B board = Dealt(kInOrder);
    for (int p = 0; p < 11; ++p) EXPECT_EQ(board.Grid[std::size_t(p)], p);
    EXPECT_EQ(board.Grid[11], B::kEmpty);
    EXPECT_EQ(board.EmptyPlace(), 11);
    EXPECT_EQ(Movable(board), (std::set<int>{7, 10}));
    const auto places = board.ActionablePlaces();
    // Both kinds go into one set, so equality with a set holding just Card proves it for both.
    // at() throws if there are fewer than two places.
    EXPECT_EQ(std::set<TablePlace::Kind>({places.at(0).kind, places.at(1).kind}), std::set{TablePlace::Kind::Card});
    EXPECT_EQ(std::set<int>({places.at(0).index, places.at(1).index}), (std::set<int>{7, 10}));
    EXPECT_TRUE(B().ActionablePlaces().empty()) << "nothing before a deal";
}

TEST(PuzzleBoard, NeighboursFollowRowsAndColumnsNotPlaceNumbers)
{
    // Each row: where the empty place is, and the places whose cards may then slide.
    struct Row {
        int empty;
        std::set<int> places;
    } rows[] = {
        {0, {1, 4}},     {3, {2, 7}},       {4, {0, 5, 8}}, // place 3 is no neighbour of place 4
        {7, {3, 6, 11}},                                    // nor place 8 of place 7
        {8, {4, 9}},     {5, {1, 4, 6, 9}}, {10, {6, 9, 11}}, {11, {7, 10}},
    };
    for (const Row& r : rows) {
        B board = Dealt(kInOrder);
        // Bring the empty place to r.empty by swapping it with the card there.
        board.Grid[11] = board.Grid[std::size_t(r.empty)];
        board.Grid[std::size_t(r.empty)] = B::kEmpty;
        // MovableCards answers with cards, not places, so the expected places are looked up in the
        // changed grid. With the gap at 0, places 1 and 4 still hold cards 1 and 4, while card 0
        // lies at place 11.
        std::set<int> expected;
        for (int p : r.places) expected.insert(board.Grid[std::size_t(p)]);
        EXPECT_EQ(Movable(board), expected) << "empty place " << r.empty;
    }
}

TEST(PuzzleBoard, MoveTakesTheCardIntoTheEmptyPlace)
{
    B board = Dealt(kInOrder);
    board.Move(10, 11);
    EXPECT_EQ(board.Grid[11], 10);
    EXPECT_EQ(board.Grid[10], B::kEmpty);
    EXPECT_EQ(board.PlaceOf(10), 11);
    // The gap is now place 10. Card 10, at place 11, is beside it and may slide straight back.
    EXPECT_EQ(Movable(board), (std::set<int>{9, 6, 10}));
}

TEST(PuzzleBoard, SolvedOnlyWithAceToJackInOrderAndTheGapAtTheBottomRight)
{
    EXPECT_TRUE(Dealt(kInOrder).Solved());
    EXPECT_FALSE(Dealt({2, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}).Solved());
    EXPECT_FALSE(Dealt({1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 10}).Solved());

    B gapFirst = Dealt(kInOrder); // the same order read from place 1 on, the gap at place 0
    for (int p = 11; p > 0; --p) gapFirst.Grid[std::size_t(p)] = p - 1;
    gapFirst.Grid[0] = B::kEmpty;
    EXPECT_FALSE(gapFirst.Solved());

    // Read across the gap, the ranks still run from 1 to 11; only the gap at place 10 instead of
    // 11 makes this unsolved.
    B gapInside = Dealt(kInOrder);
    gapInside.Move(10, 11);
    EXPECT_FALSE(gapInside.Solved());
}

TEST(PuzzleBoard, SlideFramesStepTowardsTheEmptyPlaceAndStopShortOfIt)
{
    // A slide is cut into fifths, rounded down: 100 across gives 20 a frame, 126 down gives 25.
    // Going down from 151, frame 4 is at 151 + 100 = 251, so the final jump to 277 is 26, one more
    // than the others.
    struct Row {
        int from, to, step;
        QPoint at;
    } rows[] = {
        {10, 11, 1, {260, 277}}, {10, 11, 4, {320, 277}}, // right, 20 a frame
        {11, 10, 4, {260, 277}},                          // left
        {7, 11, 1, {340, 176}},  {7, 11, 4, {340, 251}},  // down, 25 a frame
        {11, 7, 2, {340, 227}},                           // up
    };
    for (const Row& r : rows)
        EXPECT_EQ(B::SlideFrame(r.from, r.to, r.step), r.at) << r.from << "->" << r.to << " step " << r.step;
    EXPECT_EQ(B::SlideFrame(10, 11, 4).x() + 20, B::CardAt(11).x()) << "the last frame is one step short";
}

TEST(PuzzleBoard, ZoomGrowsAroundTheCardToThreeTimesItsSize)
{
    const QPoint corner = B::CardAt(5); // (140, 151)
    // Step s adds s fifths of the card's size, rounded down, with half of it on the left and top.
    // Step 1 adds 84 / 5 = 16 and 108 / 5 = 21, so the corner moves by 8 and 10, from (140, 151)
    // to (132, 141).
    EXPECT_EQ(B::ZoomRect(corner, 1), QRect(132, 141, 84 + 16, 108 + 21));
    EXPECT_EQ(B::ZoomRect(corner, 5), QRect(98, 97, 168, 216));
    const QRect last = B::ZoomRect(corner, 10);
    EXPECT_EQ(last, QRect(56, 43, 252, 324));
    EXPECT_EQ(last.left() + last.width() / 2, corner.x() + 42) << "centred on the card";
    EXPECT_EQ(last.top() + last.height() / 2, corner.y() + 54);
}

TEST(PuzzleBoard, ShuffleDealsAceToJackOfOneSuitInTheStatedDrawOrder)
{
    std::set<int> suits;
    for (std::uint32_t seed : {1u, 2u, 77u, 123456u}) {
        SetRandSeed(seed);
        std::array<TCardRec, 52> deck{};
        deck[20] = {3, 9}; // entries past the eleventh stay as they were
        B::ShuffleDeck(deck);

        // Repeats the draws with the same seed: first the suit, then one for each swap from the
        // last entry down to the first. Another order of draws would give another deal for the
        // same seed.
        SetRandSeed(seed);
        const int suit = Random(4);
        std::array<int, 11> ranks{};
        for (int n = 0; n < 11; ++n) ranks[std::size_t(n)] = n + 1;
        for (int i = 10; i >= 0; --i) std::swap(ranks[std::size_t(i)], ranks[std::size_t(Random(i + 1))]);

        for (int n = 0; n < 11; ++n) {
            EXPECT_EQ(deck[std::size_t(n)].Suit, suit) << seed;
            EXPECT_EQ(deck[std::size_t(n)].Rank, ranks[std::size_t(n)]) << seed << " entry " << n;
        }
        EXPECT_EQ(deck[20], (TCardRec{3, 9}));
        suits.insert(suit);
    }
    // The comparisons above would also pass if the suit were the same for each seed; two different
    // suits rule that out.
    EXPECT_GT(suits.size(), 1u);
}

TEST(PuzzleBoard, AboutHalfOfTheDealsCanBeSolved)
{
    // With the gap fixed at the bottom right only even permutations of the goal can be sorted; the deal
    // does not avoid the others.
    SetRandSeed(4242);
    int even = 0;
    constexpr int kDeals = 2000;
    for (int d = 0; d < kDeals; ++d) {
        std::array<TCardRec, 52> deck{};
        B::ShuffleDeck(deck);
        // Counts pairs with the higher rank in front; an even count is an even permutation, and 2,
        // 1, 3 has one such pair, so it is odd. Each slide swaps a card with the gap, and the gap
        // returns to its corner only after an even number of slides, so play cannot change the
        // parity.
        int inversions = 0;
        for (int i = 0; i < 11; ++i)
            for (int j = i + 1; j < 11; ++j) inversions += deck[std::size_t(i)].Rank > deck[std::size_t(j)].Rank;
        even += inversions % 2 == 0;
    }
    // A fair shuffle gives about 1000 even deals of 2000, with a standard deviation of about 22.
    // The bounds 900 and 1100 are more than four of those away, and the fixed seed makes the count
    // repeatable.
    EXPECT_GT(even, kDeals * 45 / 100);
    EXPECT_LT(even, kDeals * 55 / 100);
}

TEST(PuzzleBoard, EndingOrderIsAShuffleOfTheElevenCards)
{
    SetRandSeed(99);
    const auto order = B::EndingOrder();
    // The same swaps as for the ranks, but over card numbers 0 to 10 and with no suit drawn first.
    SetRandSeed(99);
    std::array<int, 11> expected{};
    for (int n = 0; n < 11; ++n) expected[std::size_t(n)] = n;
    for (int i = 10; i >= 0; --i) std::swap(expected[std::size_t(i)], expected[std::size_t(Random(i + 1))]);
    EXPECT_EQ(order, expected);
}

TEST(PuzzleBoard, OneEndingInAHundredShowsTheOtherMessage)
{
    // A seed whose first draw of 100 is 0, and one whose first draw is not.
    std::uint32_t rare = 0, usual = 0;
    // Zero means not found yet, which is why the seeds start at 1. A later hit may overwrite an
    // earlier one; either will do.
    for (std::uint32_t s = 1; rare == 0 || usual == 0; ++s) {
        SetRandSeed(s);
        (Random(100) == 0 ? rare : usual) = s;
    }
    SetRandSeed(rare);
    EXPECT_EQ(B::EndMessage(), "妊婦終了！");
    SetRandSeed(usual);
    EXPECT_EQ(B::EndMessage(), "任務終了！");

    SetRandSeed(31337);
    int others = 0;
    for (int i = 0; i < 10000; ++i) others += B::EndMessage() == "妊婦終了！";
    // About 100 of 10000 are expected, with a standard deviation near 10, so the bounds leave four
    // of them on each side.
    EXPECT_GT(others, 60);
    EXPECT_LT(others, 140);
}
} // namespace
