#pragma once
#include <array>
#include <optional>
#include <vector>

// The Pyramid finale without a screen: 45 sandstone blocks fall in 25-pixel steps into a pyramid of
// nine rows, and from tick 340 fall away again. Block i (1..45) lies in block row k (1..9) at position
// p (0..k - 1), i = k(k - 1)/2 + p + 1; its row line is 75 + 25k. Each step says which blocks moved,
// and the window draws them; which music to start comes back as a cue.
class PyramidFinale {
public:
    static constexpr int kBlocks = 45;
    static constexpr int kStepPx = 25;
    static constexpr int kBlockWidth = 40;
    static constexpr int kBlockHeight = 22;
    static constexpr int kFallAwayTick = 340; // every block gets a fresh start height above the window
    static constexpr int kEndingTick = 90;    // "PyramidE", once
    static constexpr int kRepriseTick = 350;  // "PyramidF" again
    static constexpr int kLastTick = 450;     // the finale ends on the tick after this
    static constexpr int kHiddenAbove = -50;  // while falling in, nothing is drawn at or above this
    static constexpr int kGoneBelow = 1000;   // falling away, a block stops below this

    enum class Cue { None, Ending, Reprise, Over };

    // A block moved to (x, y): the window erases (x, y - 25) and draws the block at (x, y).
    struct Move {
        int x, y;
        friend bool operator==(const Move&, const Move&) = default;
    };

    static int RowOf(int i);      // k
    static int PositionOf(int i); // p
    static int RowLine(int k) { return 75 + 25 * k; }
    static int HomeX(int i) { return 325 - 25 * RowOf(i) + 50 * PositionOf(i); }

    // Block i lies at [i - 1].
    std::array<int, kBlocks> BlockX{};
    std::array<int, kBlocks> BlockY{};
    int FinaleTick = 0;

    // Places the blocks above their lines, drawing Random(10) for blocks 1..45 in order; tick 0.
    void Start();
    // One tick: appends the blocks drawn on it to `moves`, in drawing order (block 45 first).
    Cue Step(std::vector<Move>& moves);

    // Where block i was last drawn, while its picture is there; nothing before its first draw.
    std::optional<int> ShownY(int i) const { return shownY_[std::size_t(i - 1)]; }

private:
    std::array<std::optional<int>, kBlocks> shownY_{};
};
