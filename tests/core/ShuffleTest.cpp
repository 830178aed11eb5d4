/*
 * Fixes how the shuffle consumes random draws, first with a scripted source and then with the
 * seeded generator, because one draw more or less would change the order a seed gives.
 */
#include "core/Shuffle.h"

#include <gtest/gtest.h>
#include <array>
#include <vector>

namespace {
std::vector<int> asked; // the bounds each draw was asked for, in order
int FirstOfAll(int n)
{
    asked.push_back(n);
    return 0;
}
} // namespace

TEST(Shuffle, DrawsOneNumberPerItemFromTheTopDown)
{
    asked.clear();
    std::array<int, 5> items{0, 1, 2, 3, 4};
    // Drawing 0 each time gives 41230, 31240, 21340, 12340; the last draw, with bound 1, moves
    // nothing.
    ShuffleTopDown(std::span(items), FirstOfAll);
    EXPECT_EQ(asked, (std::vector<int>{5, 4, 3, 2, 1}));
    EXPECT_EQ(items, (std::array<int, 5>{1, 2, 3, 4, 0})) << "each item from the top swapped with the first";

    asked.clear();
    std::span<int> none;
    ShuffleTopDown(none, FirstOfAll);
    EXPECT_TRUE(asked.empty());
}

TEST(Shuffle, TheProgramGeneratorsSeedGivesTheSameOrderEveryTime)
{
    struct Row {
        std::uint32_t seed;
        std::vector<int> order;
    } rows[] = {
        {1, {2, 3, 5, 9, 6, 4, 8, 1, 7, 0}},
        {2026, {9, 7, 3, 1, 2, 0, 4, 6, 8, 5}},
    };
    for (const Row& row : rows) {
        SetRandSeed(row.seed);
        std::vector<int> items{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        ShuffleTopDown(std::span(items));
        EXPECT_EQ(items, row.order) << row.seed;
    }
}
