/*
 * Solves the dealt sliding puzzle in memory, then plays the found line by keys. Solve rejects a
 * deal with the wrong parity and otherwise repeats a depth-first search under a growing bound; the
 * search works on a copy of the board, so the window changes only when the keys are pressed.
 */
#include "KeyPlans.h"
#include "PlayLine.h"

#include "solitaire/puzzle/TfNewPuzzle.h"

#include <cstdlib>

namespace {
using B = PuzzleBoard;

// An iterative-deepening search with the Manhattan distance of every card from its place, over the
// board's own moves.
class PuzzleSearch {
public:
    std::optional<std::vector<TablePlace>> Solve(B board)
    {
        if (!Solvable(board)) return std::nullopt;
        // Each retry uses the smallest estimate that went over the last bound. A move changes the
        // distance by one and the cost by one, so estimates grow by 0 or 2: after 30 comes 32. If
        // nothing went over within kLongest, next_ stays at 81 and the loop ends.
        for (int bound = Distance(board); bound <= kLongest; bound = next_) {
            next_ = kLongest + 1;
            if (Search(board, 0, bound, -1)) return line_;
        }
        return std::nullopt;
    }

private:
    static constexpr int kLongest = 80;

    // Every move swaps the empty place with a neighbour: it changes the parity of the arrangement and of
    // the empty place's distance from the bottom right together.
    static bool Solvable(const B& board)
    {
        std::array<int, B::kPlaces> home{};
        for (int p = 0; p < B::kPlaces; ++p) {
            const int card = board.Grid[std::size_t(p)];
            home[std::size_t(p)] = card == B::kEmpty ? B::kPlaces - 1 : board.Ranks[std::size_t(card)] - 1;
        }
        int swaps = 0;
        for (int p = 0; p < B::kPlaces; ++p)
            while (home[std::size_t(p)] != p) {
                // Each swap brings one card home, so the count has the parity of the arrangement.
                // A solved board with two cards exchanged gives 1 swap and empty distance 0, an
                // odd sum, and is rejected.
                std::swap(home[std::size_t(p)], home[std::size_t(home[std::size_t(p)])]);
                ++swaps;
            }
        const int e = board.EmptyPlace();
        const int emptyDistance = B::kColumns - 1 - B::Column(e) + B::kRows - 1 - B::Row(e);
        return (swaps + emptyDistance) % 2 == 0;
    }

    static int Distance(const B& board)
    {
        int sum = 0;
        for (int p = 0; p < B::kPlaces; ++p) {
            const int card = board.Grid[std::size_t(p)];
            // Counting the empty place would overestimate: a card one step from home needs 1 move,
            // but the sum would be 2.
            if (card == B::kEmpty) continue;
            const int home = board.Ranks[std::size_t(card)] - 1;
            sum += std::abs(B::Column(p) - B::Column(home)) + std::abs(B::Row(p) - B::Row(home));
        }
        return sum;
    }

    // Moves are made on the one board and undone on failure; on success line_ keeps the path. The
    // initial `last` of -1 matches no card.
    bool Search(B& board, int cost, int bound, int last)
    {
        const int estimate = cost + Distance(board);
        if (estimate > bound) {
            next_ = std::min(next_, estimate);
            return false;
        }
        if (board.Solved()) return true;
        for (const int card : board.MovableCards()) {
            if (card == last) continue; // straight back
            const int from = board.PlaceOf(card), to = board.EmptyPlace();
            board.Move(from, to);
            line_.push_back(TablePlace::OfCard(card));
            if (Search(board, cost + 1, bound, card)) return true;
            line_.pop_back();
            board.Move(to, from);
        }
        return false;
    }

    std::vector<TablePlace> line_;
    int next_ = 0;
};

} // namespace

TfBaseForm* OpenPuzzle() { return Form::Create<TfNewPuzzle>(); }

void PlayPuzzle(TfBaseForm& form)
{
    PlayFoundLine(form, [&] { return PuzzleSearch().Solve(static_cast<TfNewPuzzle&>(form).Board); });
}
