/*
 * Checks the animation that follows a win as plain arithmetic, with no window: where its 45 blocks
 * stand, which random numbers they take and what comes out of each tick. Start sets the heights;
 * after that Step advances FinaleTick by one, adds the blocks to draw to the caller's vector and
 * returns a cue. The random generator is shared state, so the test that predicts heights seeds it
 * again and repeats the draws in the same order.
 */
#include "core/Random.h"
#include "solitaire/pyramid/PyramidFinale.h"

#include <gtest/gtest.h>
#include <map>

namespace {
using Cue = PyramidFinale::Cue;

int Line(int i) { return PyramidFinale::RowLine(PyramidFinale::RowOf(i)); }

TEST(PyramidFinale, BlocksAreNumberedRowByRowFromTheApex)
{
    struct Row {
        int block, k, p, x;
    } rows[] = {{1, 1, 0, 300}, {2, 2, 0, 275}, {3, 2, 1, 325}, {4, 3, 0, 250}, {37, 9, 0, 100}, {45, 9, 8, 500}};
    for (const Row& r : rows) {
        EXPECT_EQ(PyramidFinale::RowOf(r.block), r.k) << r.block;
        EXPECT_EQ(PyramidFinale::PositionOf(r.block), r.p) << r.block;
        EXPECT_EQ(PyramidFinale::HomeX(r.block), r.x) << r.block;
    }
    EXPECT_EQ(PyramidFinale::RowLine(1), 100);
    EXPECT_EQ(PyramidFinale::RowLine(9), 300);
}

// The start heights take Random(10) for blocks 1..45 in order; at tick 340 for blocks 45..1.
TEST(PyramidFinale, RandomDrawsFollowTheBlockOrder)
{
    PyramidFinale finale;
    SetRandSeed(4321);
    finale.Start();
    SetRandSeed(4321);
    // A block of row 9 starts 10 to 19 steps of 25 above its line, the apex in row 1 starts 90 to
    // 99 steps above.
    for (int i = 1; i <= 45; ++i) {
        const int k = PyramidFinale::RowOf(i);
        EXPECT_EQ(finale.BlockY[std::size_t(i - 1)], Line(i) - (Random(10) + 100 - 10 * k) * 25) << i;
        EXPECT_EQ(finale.BlockX[std::size_t(i - 1)], PyramidFinale::HomeX(i));
    }
    std::vector<PyramidFinale::Move> moves;
    while (finale.FinaleTick < 339) finale.Step(moves);
    const std::uint32_t seed = RandSeed();
    finale.Step(moves);
    SetRandSeed(seed);
    std::map<int, int> expected;
    // For row 9 the line is 300 and 130 - 600 / 5 is 10, the same offset as at the start. The last
    // + 25 is there because the tick that draws the heights also moves each block one step.
    for (int i = 45; i >= 1; --i) expected[i] = Line(i) - (Random(10) + 130 - (2 * Line(i)) / 5) * 25 + 25;
    for (int i = 1; i <= 45; ++i) EXPECT_EQ(finale.BlockY[std::size_t(i - 1)], expected[i]) << i;
}

TEST(PyramidFinale, BlocksFallInRestOneStepBelowTheirLinesThenFallAway)
{
    PyramidFinale finale;
    SetRandSeed(99);
    finale.Start();
    std::map<int, Cue> cues;
    std::array<int, 46> arrival{}, leaving{};
    bool drewAboveTheWindow = false, drewPastItsRest = false;
    for (int tick = 1; tick <= 451; ++tick) {
        std::vector<PyramidFinale::Move> moves;
        const Cue cue = finale.Step(moves);
        ASSERT_EQ(finale.FinaleTick, tick);
        if (cue != Cue::None) cues[tick] = cue;
        // Drawing order is block 45 first: x positions tell which block moved.
        for (const auto& m : moves) {
            // An x comes back on every second row (blocks 1 and 5 both stand at 300), so y has to
            // match as well.
            for (int i = 1; i <= 45; ++i) {
                if (finale.BlockX[std::size_t(i - 1)] != m.x || finale.BlockY[std::size_t(i - 1)] != m.y) continue;
                if (tick < 340) {
                    drewAboveTheWindow |= m.y <= -50;
                    drewPastItsRest |= m.y > Line(i) + 25;
                    if (m.y == Line(i) + 25) arrival[std::size_t(i)] = tick;
                } else if (leaving[std::size_t(i)] == 0) {
                    leaving[std::size_t(i)] = tick;
                    EXPECT_EQ(m.y, Line(i) + 50) << "block " << i << " leaves from its resting place";
                }
            }
        }
        if (tick == 339) {
            for (int i = 1; i <= 45; ++i) EXPECT_EQ(finale.ShownY(i), Line(i) + 25) << "block " << i << " at rest";
        }
    }
    EXPECT_FALSE(drewAboveTheWindow);
    EXPECT_FALSE(drewPastItsRest);
    for (int i = 1; i <= 45; ++i) {
        EXPECT_GT(arrival[std::size_t(i)], 0) << i;
        EXPECT_GT(leaving[std::size_t(i)], 340) << i;
    }
    // The bottom row arrives first and leaves first; the apex block does both last.
    for (int i = 37; i <= 45; ++i) {
        EXPECT_LT(arrival[std::size_t(i)], arrival[1]);
        EXPECT_LT(leaving[std::size_t(i)], leaving[1]);
    }
    // 90 to 99 steps bring the apex to its line and one more to its rest, hence 91 to 100. The
    // Ending cue at 90 comes just before the earliest of these.
    EXPECT_GE(arrival[1], 91);
    EXPECT_LE(arrival[1], 100);
    EXPECT_EQ(cues, (std::map<int, Cue>{{90, Cue::Ending}, {350, Cue::Reprise}, {451, Cue::Over}}));
}
} // namespace
