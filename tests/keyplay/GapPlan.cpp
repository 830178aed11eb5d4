#include "KeyDriver.h"
#include "KeyPlans.h"

#include "solitaire/gap/TfNewGap.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

// Gap by keys: a search over GapTable finds, from each layout, the drops that win or else leave the
// most for the next re-deal to keep; each drop is made by Tab and Space, then the re-deal button.
namespace {
struct GapDrop {
    int card, slot;
};

constexpr int kNodeLimit = 200000;

// A view that shows nothing: the search plays on a table of its own.
struct NoView : GapTable::View {
    void PlaceCard(int, int) override {}
    void TakeOff(int) override {}
    void BringToFront(int) override {}
    void CardDealt(int) override {}
    void IdentitiesChanged() override {}
    void Pause(double) override {}
    void ShowNow() override {}
    void RedealsUsedUp() override {}
    void Won() override {}
};

class Search {
public:
    Search(const GapTable& from, const std::array<TCardRec, GapTable::kCards>& deck) : deck_(deck), table_(view_, deck_)
    {
        table_.Slots = from.Slots;
    }

    std::vector<GapDrop> Run()
    {
        best_ = Kept();
        Visit();
        return bestPath_;
    }

private:
    // What a re-deal keeps: each row's leading run of 2, 3, 4 ... of one suit; a gap does not end it.
    int Kept() const
    {
        int kept = 0;
        for (int row = 0; row < GapTable::kRows; ++row) {
            int suit = -1;
            for (int column = 0; column < GapTable::kColumns; ++column) {
                const int s = row * GapTable::kColumns + column;
                if (table_.IsEmpty(s)) continue;
                const TCardRec& card = table_.CardIn(s);
                if (column == 0) suit = card.Suit;
                if (card.Suit != suit || card.Rank != column + 2) break;
                ++kept;
            }
        }
        return kept;
    }

    // Depth first over every drop the rules allow, each layout once; stops at a win.
    bool Visit()
    {
        if (table_.CardsInOrder() == GapTable::kInOrderToWin) {
            bestPath_ = path_;
            return true;
        }
        if (++nodes_ > kNodeLimit) return false;
        for (int s = 0; s < GapTable::kSlots; ++s) {
            if (!table_.IsEmpty(s)) continue;
            for (int d : Candidates(s)) {
                const int from = *table_.SlotOf(d);
                table_.MoveCardToSlot(d, s);
                if (seen_.insert(Key()).second) {
                    path_.push_back({d, s});
                    if (const int kept = Kept(); kept > best_) {
                        best_ = kept;
                        bestPath_ = path_;
                    }
                    if (Visit()) return true;
                    path_.pop_back();
                }
                table_.MoveCardToSlot(d, from);
            }
        }
        return false;
    }

    // The cards that gap s takes, by the rules; a 2 already at a row's start stays there.
    std::vector<int> Candidates(int s) const
    {
        std::vector<int> cards;
        for (int t = 0; t < GapTable::kSlots; ++t) {
            if (table_.IsEmpty(t)) continue;
            const int n = table_.Slots[std::size_t(t)];
            if (GapTable::ColumnOf(t) == 0 && deck_[std::size_t(n)].Rank == 2) continue;
            if (table_.Accepts(n, s)) cards.push_back(n);
        }
        return cards;
    }

    std::string Key() const { return {table_.Slots.begin(), table_.Slots.end()}; }

    std::array<TCardRec, GapTable::kCards> deck_;
    NoView view_;
    GapTable table_;
    std::vector<GapDrop> path_, bestPath_;
    std::unordered_set<std::string> seen_;
    int best_ = 0;
    int nodes_ = 0;
};
} // namespace

TfBaseForm* OpenGap() { return Form::Create<TfNewGap>(); }

void PlayGap(TfBaseForm& form)
{
    auto& gap = static_cast<TfNewGap&>(form);
    StartByKeys(form);
    ASSERT_TRUE(gap.Playing);
    while (gap.Playing) {
        for (const GapDrop& drop : Search(gap.Table, gap.Deck).Run())
            ASSERT_TRUE(Move(form, TablePlace::OfCard(drop.card), GapTable::Gap(drop.slot)))
                << drop.card << " into " << drop.slot;
        if (!gap.Playing) break;
        ASSERT_LT(gap.Table.RedealCount, GapTable::kRedeals) << "no win found with the re-deals left";
        const int redeals = gap.Table.RedealCount;
        ASSERT_TRUE(ActOn(form, GapTable::kRedealButton));
        ASSERT_EQ(gap.Table.RedealCount, redeals + 1);
    }
}
