#include "KeyPlans.h"
#include "PlayLine.h"

#include "core/Random.h"
#include "solitaire/clover/TfFifteen.h"

#include <memory>
#include <set>

namespace {
struct QuietView : CloverTable::View {
    bool cleared = false;
    void CardChanged(int) override {}
    void GaugeChanged() override {}
    void TableCleared() override { cleared = true; }
};

struct Position {
    QuietView view;
    CloverTable table{view};
    explicit Position(const CloverTable& from)
    {
        table.Cards = from.Cards;
        table.Places = from.Places;
        table.SelSum = from.SelSum;
        table.StockLeft = from.StockLeft;
    }
};

// A depth-first search over the groups on the table. Every empty place is filled from the stock at
// once: a card more on the table only adds groups. Which cards are gone and where the stock stands
// tell a position.
class CloverSearch {
public:
    std::optional<std::vector<TablePlace>> Solve(const CloverTable& dealt)
    {
        Position start(dealt);
        if (Search(start)) return line_;
        return std::nullopt;
    }

private:
    static constexpr int kBudget = 1'000'000;

    bool Search(Position& p)
    {
        const std::size_t depth = line_.size();
        while (p.table.StockCard() >= 0 && p.table.EffectOf(p.table.StockCard()) == CloverTable::Effect::Draw) {
            p.table.Click(p.table.StockCard());
            line_.push_back({TablePlace::Kind::Stock, 0});
        }
        if (++nodes_ > kBudget || !seen_.insert(KeyOf(p.table)).second) return Undo(depth);
        for (const std::vector<int>& group : Groups(p.table)) {
            auto next = std::make_unique<Position>(p.table);
            for (const int n : group) {
                next->table.Click(n);
                line_.push_back(TablePlace::OfCard(n));
            }
            if (next->view.cleared || Search(*next)) return true;
            line_.resize(line_.size() - group.size());
        }
        return Undo(depth);
    }

    bool Undo(std::size_t depth)
    {
        line_.resize(depth);
        return false;
    }

    // The groups that can go now: the jack, queen and king of a suit, and every set of number cards of
    // one suit that makes 15.
    static std::vector<std::vector<int>> Groups(const CloverTable& t)
    {
        std::vector<std::vector<int>> groups;
        for (int suit = 0; suit < 4; ++suit) {
            std::vector<int> numbers, faces;
            for (const int n : t.Places)
                if (n != CloverTable::kEmpty && t.Cards[std::size_t(n)].Suit == suit)
                    (t.IsFaceCard(n) ? faces : numbers).push_back(n);
            if (faces.size() == 3) groups.push_back(faces);
            for (unsigned set = 1; set < (1u << numbers.size()); ++set) {
                std::vector<int> group;
                int sum = 0;
                for (std::size_t i = 0; i < numbers.size(); ++i)
                    if (set & (1u << i)) {
                        group.push_back(numbers[i]);
                        sum += t.Cards[std::size_t(numbers[i])].Rank;
                    }
                if (sum == CloverTable::kSum) groups.push_back(group);
            }
        }
        return groups;
    }

    static std::pair<std::uint64_t, int> KeyOf(const CloverTable& t)
    {
        std::uint64_t gone = 0;
        for (int n = 0; n < CloverTable::kCards; ++n)
            if (t.Cards[std::size_t(n)].Where == CloverWhere::Off) gone |= std::uint64_t(1) << n;
        return {gone, t.StockCard()};
    }

    std::vector<TablePlace> line_;
    std::set<std::pair<std::uint64_t, int>> seen_;
    int nodes_ = 0;
};

} // namespace

TfBaseForm* OpenClover() { return Form::Create<TfFifteen>(); }

void PlayClover(TfBaseForm& form)
{
    // This game's shuffle goes on from the program's sequence without seeding it: seeded here as the
    // program seeds it at start-up, the seed fixes the deal.
    Randomize();
    PlayFoundLine(form, [&] { return CloverSearch().Solve(static_cast<TfFifteen&>(form).Table); });
}
