#include "PyramidFinale.h"

#include "core/Random.h"

int PyramidFinale::RowOf(int i)
{
    int k = 1;
    while (k * (k + 1) / 2 < i) ++k;
    return k;
}

int PyramidFinale::PositionOf(int i)
{
    const int k = RowOf(i);
    return i - k * (k - 1) / 2 - 1;
}

void PyramidFinale::Start()
{
    for (int i = 1; i <= kBlocks; ++i) {
        const int k = RowOf(i);
        BlockX[std::size_t(i - 1)] = HomeX(i);
        // The apex block starts 90..99 steps above its line, the bottom row 10..19.
        BlockY[std::size_t(i - 1)] = RowLine(k) - (Random(10) + 100 - 10 * k) * kStepPx;
    }
    shownY_.fill(std::nullopt);
    FinaleTick = 0;
}

PyramidFinale::Cue PyramidFinale::Step(std::vector<Move>& moves)
{
    ++FinaleTick;
    const bool fallingAway = FinaleTick >= kFallAwayTick;
    for (int i = kBlocks; i >= 1; --i) {
        const int line = RowLine(RowOf(i));
        int& y = BlockY[std::size_t(i - 1)];
        if (FinaleTick == kFallAwayTick) y = line - (Random(10) + 130 - (2 * line) / 5) * kStepPx;
        // Falling in, a block moves while it is at or above its line and so rests one step below it.
        // Falling away, it shows only once it has passed that resting place.
        const int limit = fallingAway ? kGoneBelow : line;
        const int floor = fallingAway ? line + kStepPx : kHiddenAbove;
        if (y > limit) continue;
        y += kStepPx;
        if (y > floor) {
            const int x = BlockX[std::size_t(i - 1)];
            moves.push_back({x, y});
            shownY_[std::size_t(i - 1)] = y;
        }
    }
    if (FinaleTick == kEndingTick) return Cue::Ending;
    if (FinaleTick == kRepriseTick) return Cue::Reprise;
    if (FinaleTick > kLastTick) return Cue::Over;
    return Cue::None;
}
