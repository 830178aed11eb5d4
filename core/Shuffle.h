#pragma once
#include "core/Random.h"

#include <span>
#include <utility>

// The one shuffle of the program: Fisher-Yates from the top down. For i = size - 1 down to 0, item i
// swaps with item draw(i + 1), a number in 0 .. i; so n items take exactly n draws, in that order, and
// the last always swaps the first item with itself. The order of the draws is what makes a seed give
// the same deal everywhere: the common window's deck, Puzzle's and Clover's decks, Gap's re-deal,
// Puzzle's ending and the tournament tools all shuffle with it. `draw` is the program-wide Random
// unless a caller brings its own source.
template <class T, std::size_t N> void ShuffleTopDown(std::span<T, N> items, int (*draw)(int) = Random)
{
    for (int i = int(items.size()) - 1; i >= 0; --i) std::swap(items[std::size_t(i)], items[std::size_t(draw(i + 1))]);
}
