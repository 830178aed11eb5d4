#include "KeyPlans.h"
#include "PlayLine.h"

#include "solitaire/pyramid/TfNewPyramid.h"

#include <memory>
#include <set>

namespace {
using Kind = TablePlace::Kind;

struct QuietView : PyramidTable::View {
    void CardChanged(int) override {}
    void UpdateGauge() override {}
    void ShowNow() override {}
};

// The rules' state on a view that shows nothing, for trying moves out.
struct Position {
    QuietView view;
    PyramidTable table{view};
    explicit Position(const PyramidTable& from)
    {
        table.Cards = from.Cards;
        table.PendingRank = from.PendingRank;
        table.PendingTag = from.PendingTag;
        table.StockCount = from.StockCount;
        table.WasteCount = from.WasteCount;
        table.InStock = from.InStock;
        table.OnWaste = from.OnWaste;
        table.InPlay = from.InPlay;
        table.Recycles = from.Recycles;
    }
    // What Space on the place does to the rules: the window's KeyAct without a window. True on a win.
    bool Act(const TablePlace& at)
    {
        switch (at.kind) {
        case Kind::Stock: return table.Click(table.NextStock());
        case Kind::Button: table.Recycle(); return false;
        default: return table.Click(at.index);
        }
    }
};

// A depth-first search over kings, pairs, turns of the stock and recycles, each position seen once. A
// covered card that comes free is turned at once: turning it only ever adds a card to play.
class PyramidSearch {
public:
    std::optional<std::vector<TablePlace>> Solve(const PyramidTable& dealt)
    {
        Position start(dealt);
        if (Search(start)) return line_;
        return std::nullopt;
    }

private:
    static constexpr int kBudget = 2'000'000;

    bool Search(Position& p)
    {
        const std::size_t depth = line_.size();
        for (int n = 0; n < PyramidTable::kPyramidCards; ++n)
            if (p.table.EffectOf(n) == PyramidTable::Effect::Turn) Play(p, TablePlace::OfCard(n));
        if (++nodes_ > kBudget || !seen_.insert(KeyOf(p.table)).second) return Undo(depth);
        const std::vector<TablePlace> places = p.table.ActionablePlaces();
        for (const TablePlace& a : places) {
            if (a.kind != Kind::Card) continue;
            const PyramidTable::Effect effect = p.table.EffectOf(a.index);
            if (effect == PyramidTable::Effect::RemoveKing && Try(p, {a})) return true;
            if (effect != PyramidTable::Effect::Select) continue;
            Position selected(p.table);
            selected.Act(a);
            for (const TablePlace& b : selected.table.ActionablePlaces())
                if (b.kind == Kind::Card && b.index > a.index &&
                    selected.table.EffectOf(b.index) == PyramidTable::Effect::RemovePair && Try(p, {a, b}))
                    return true;
        }
        for (const TablePlace& a : places)
            if (a.kind != Kind::Card && Try(p, {a})) return true;
        return Undo(depth);
    }

    // Plays `moves` on a copy of p and searches on from there.
    bool Try(const Position& p, std::initializer_list<TablePlace> moves)
    {
        const std::size_t depth = line_.size();
        auto next = std::make_unique<Position>(p.table);
        for (const TablePlace& m : moves)
            if (Play(*next, m)) return true;
        return Search(*next) || Undo(depth);
    }

    bool Play(Position& p, const TablePlace& at)
    {
        line_.push_back(at);
        return p.Act(at);
    }
    bool Undo(std::size_t depth)
    {
        line_.resize(depth);
        return false;
    }

    // Which cards are gone, where the stock stands and how often it was recycled tell a position.
    static std::pair<std::uint64_t, int> KeyOf(const PyramidTable& t)
    {
        std::uint64_t removed = 0;
        for (int n = 0; n < PyramidTable::kCards; ++n)
            if (t.IsRemoved(n)) removed |= std::uint64_t(1) << n;
        return {removed, t.NextStock() * 4 + t.Recycles};
    }

    std::vector<TablePlace> line_;
    std::set<std::pair<std::uint64_t, int>> seen_;
    int nodes_ = 0;
};

} // namespace

TfBaseForm* OpenPyramid() { return Form::Create<TfNewPyramid>(); }

void PlayPyramid(TfBaseForm& form)
{
    PlayFoundLine(form, [&] { return PyramidSearch().Solve(static_cast<TfNewPyramid&>(form).Table); });
}
