/*
 * Finds a full sequence of pair removals for the dealt Couple table and has it played on the form.
 * CoupleSearch tries pairs on scratch copies of the table, applying the rules through the same
 * Click and EffectOf calls, and collects two places per pair. PlayFoundLine receives the search as
 * a callable, so the form's table is read only when that callable runs.
 */
#include "KeyPlans.h"
#include "PlayLine.h"

#include "solitaire/couple/TfNewCouple.h"

#include <memory>
#include <unordered_set>

namespace {
struct QuietView : CoupleTable::View {
    void CardChanged(int) override {}
    bool SlideCard(int, int) override { return true; }
    void AllRemoved() override {}
};

// The rules' state on a view whose slides arrive at once, for trying pairs out.
struct Position {
    QuietView view;
    CoupleTable table{view};
    explicit Position(const CoupleTable& from)
    {
        // State is copied field by field so that the new table stays tied to its own quiet view.
        table.Cards = from.Cards;
        table.Board = from.Board;
        table.CardPos = from.CardPos;
        table.Selecting = from.Selecting;
        table.Removed = from.Removed;
        table.RemovedCount = from.RemovedCount;
    }
};

// A depth-first search over the pairs on the grid. The cards left always lie in deal order, the first
// twenty on the grid, so the removed cards alone tell a position.
class CoupleSearch {
public:
    // Use a new object for each search, since the line, seen positions and node count carry over.
    // An empty result can also mean that the budget ran out.
    std::optional<std::vector<TablePlace>> Solve(const CoupleTable& dealt)
    {
        Position start(dealt);
        if (Search(start.table)) return line_;
        return std::nullopt;
    }

private:
    static constexpr int kBudget = 2'000'000;

    bool Search(const CoupleTable& t)
    {
        if (t.RemovedCount == CoupleTable::kCards) return true;
        if (++nodes_ > kBudget || !seen_.insert(RemovedOf(t)).second) return false;
        for (const TablePlace& s : t.ActionablePlaces()) {
            Position selected(t);
            selected.table.Click(s.index);
            for (const TablePlace& p : selected.table.ActionablePlaces()) {
                // Each pair turns up from both of its cards; keeping only the order of rising
                // position tries it once, such as 3 then 8 but not 8 then 3.
                if (selected.table.EffectOf(p.index) != CoupleTable::Effect::TakePair ||
                    t.CardPos[std::size_t(p.index)] < t.CardPos[std::size_t(s.index)])
                    continue;
                // A separate copy keeps the selected state intact for the next partner.
                auto next = std::make_unique<Position>(selected.table);
                next->table.Click(p.index);
                line_.push_back(s);
                line_.push_back(p);
                if (Search(next->table)) return true;
                line_.resize(line_.size() - 2);
            }
        }
        return false;
    }

    // One bit per card, so kCards must not exceed 64.
    static std::uint64_t RemovedOf(const CoupleTable& t)
    {
        std::uint64_t removed = 0;
        for (int k = 0; k < CoupleTable::kCards; ++k)
            if (t.CardPos[std::size_t(k)] == CoupleTable::kRemoved) removed |= std::uint64_t(1) << k;
        return removed;
    }

    std::vector<TablePlace> line_;
    std::unordered_set<std::uint64_t> seen_;
    int nodes_ = 0;
};

} // namespace

TfBaseForm* OpenCouple() { return Form::Create<TfNewCouple>(); }

void PlayCouple(TfBaseForm& form)
{
    PlayFoundLine(form, [&] { return CoupleSearch().Solve(static_cast<TfNewCouple&>(form).Table); });
}
