#include "KeyDriver.h"
#include "KeyPlans.h"

#include "solitaire/klondike/TfCrondike.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unordered_set>

// Klondike by keys: a depth-first search over KlondikeTable finds the moves to the win; each is made
// by Tab and Space (a card lifted and put on a column), or Tab and Return (a card to its foundation).
namespace {
struct KlondikeMove {
    enum class Kind { Turn, Stock, Recycle, Drop } kind;
    int card = -1;    // Turn, Drop
    TablePlace where; // Drop: a column or a foundation
};

constexpr int kNodeLimit = 100000;
using Kind = TablePlace::Kind;

struct NoView : KlondikeTable::View {
    void CardChanged(int) override {}
    void UpdateGauge() override {}
    bool HasCard(int) const override { return true; }
    void LinkedCardMissing(int) override {}
    void CardMissing(int) override {}
};

NoView& Quiet()
{
    static NoView view;
    return view;
}

// A table of the search's own, set to another's position.
struct Position {
    KlondikeTable table{Quiet()};

    explicit Position(const KlondikeTable& from)
    {
        table.Geometry = from.Geometry;
        table.Cards = from.Cards;
        table.StockList = from.StockList;
        table.WasteList = from.WasteList;
        table.StockCount = from.StockCount;
        table.WasteCount = from.WasteCount;
        table.StockPassSize = from.StockPassSize;
        table.NumOfTurnCard = from.NumOfTurnCard;
    }

    // Plays a move as the window's keys do; true when it has won.
    bool Play(const KlondikeMove& m)
    {
        KlondikeTable& t = table;
        switch (m.kind) {
        case KlondikeMove::Kind::Turn: t.Press(m.card); return false;
        case KlondikeMove::Kind::Stock: t.Press(t.StockList[std::size_t(t.StockPassSize - t.StockCount)]); return false;
        case KlondikeMove::Kind::Recycle: t.Recycle(); return false;
        case KlondikeMove::Kind::Drop:
            if (const int onto = t.CardAtPlace(m.where); onto != KlondikeTable::kNone)
                return t.DropOnCard(onto, m.card);
            const QPoint p = t.PlacePoint(m.where);
            t.DropOnTable(p.x(), p.y(), m.card);
            return false;
        }
        return false;
    }

    std::string Key() const
    {
        const KlondikeTable& t = table;
        std::string key;
        for (const KlondikeCard& c : t.Cards)
            for (int field : {c.Left, c.Top, int(c.FaceUp), c.Child}) key.append({char(field), char(field >> 8)});
        key += char(t.StockCount);
        key += char(t.WasteCount);
        for (int i = t.StockPassSize - t.StockCount; i < t.StockPassSize; ++i) key += char(t.StockList[std::size_t(i)]);
        for (int i = 0; i < t.WasteCount; ++i) key += char(t.WasteList[std::size_t(i)]);
        return key;
    }
};

class Search {
public:
    std::vector<KlondikeMove> Run(const KlondikeTable& from)
    {
        Position start(from);
        seen_.insert(start.Key());
        return Visit(start) ? path_ : std::vector<KlondikeMove>{};
    }

private:
    bool Visit(const Position& at)
    {
        if (++nodes_ > kNodeLimit) return false;
        for (const KlondikeMove& m : Moves(at.table)) {
            Position next = at;
            const bool won = next.Play(m);
            if (!seen_.insert(next.Key()).second) continue;
            path_.push_back(m);
            if (won || Visit(next)) return true;
            path_.pop_back();
        }
        return false;
    }

    // The moves the rules allow, best first. A face-down card to turn and a card the foundations can
    // take without need for it in the columns are played alone; a column pile moves only when that
    // uncovers a card or empties the column for use; a card leaves a foundation never.
    static std::vector<KlondikeMove> Moves(const KlondikeTable& t)
    {
        std::vector<KlondikeMove> foundation, uncovering, fromWaste, stock;
        for (const TablePlace& place : t.ActionablePlaces()) {
            if (place == KlondikeTable::kStock) {
                stock.push_back({KlondikeMove::Kind::Stock, -1, {}});
                continue;
            }
            if (place == KlondikeTable::kRecycle) {
                stock.push_back({KlondikeMove::Kind::Recycle, -1, {}});
                continue;
            }
            const int n = place.index;
            const KlondikeCard& card = t.Cards[std::size_t(n)];
            if (card.FaceUp == 0) return {{KlondikeMove::Kind::Turn, n, {}}};
            if (t.FoundationOf(n) != KlondikeTable::kNone) continue;
            for (const TablePlace& to : t.DropPlaces(n)) {
                const KlondikeMove m{KlondikeMove::Kind::Drop, n, to};
                if (to.kind == Kind::Foundation) {
                    if (SafeOnFoundation(t, card)) return {m};
                    foundation.push_back(m);
                } else if (t.ColumnOf(n) == KlondikeTable::kNone) {
                    fromWaste.push_back(m);
                } else if (const int below = t.CardBelow(n); below != KlondikeTable::kNone) {
                    if (t.Cards[std::size_t(below)].FaceUp == 0) uncovering.push_back(m);
                } else if (card.Rank != KlondikeTable::kKing) {
                    uncovering.push_back(m); // empties its column
                }
            }
        }
        std::vector<KlondikeMove> moves = foundation;
        for (const auto* group : {&uncovering, &fromWaste, &stock})
            moves.insert(moves.end(), group->begin(), group->end());
        return moves;
    }

    // No card of the other colour may still want to lie on it: both foundations of the other colour
    // are at most one rank below.
    static bool SafeOnFoundation(const KlondikeTable& t, const KlondikeCard& card)
    {
        if (card.Rank <= 2) return true;
        int lowest = KlondikeTable::kKing;
        for (int suit = 0; suit < 4; ++suit) {
            if (KlondikeTable::SuitColor[std::size_t(suit)] == KlondikeTable::SuitColor[std::size_t(card.Suit)])
                continue;
            int top = 0;
            for (int f = 0; f < KlondikeTable::kFoundations; ++f)
                if (const int n = t.CardAtPlace(KlondikeTable::Foundation(f));
                    n != KlondikeTable::kNone && t.Cards[std::size_t(n)].Suit == suit)
                    top = t.Cards[std::size_t(n)].Rank;
            lowest = std::min(lowest, top);
        }
        return card.Rank <= lowest + 1;
    }

    std::vector<KlondikeMove> path_;
    std::unordered_set<std::string> seen_;
    int nodes_ = 0;
};
} // namespace

TfBaseForm* OpenKlondike() { return Form::Create<TfCrondike>(); }

void PlayKlondike(TfBaseForm& form)
{
    auto& klondike = static_cast<TfCrondike&>(form);
    StartByKeys(form);
    const std::vector<KlondikeMove> moves = Search().Run(klondike.Table);
    ASSERT_FALSE(moves.empty()) << "the search found no win for this deal";
    for (const KlondikeMove& m : moves) {
        switch (m.kind) {
        case KlondikeMove::Kind::Turn: ASSERT_TRUE(ActOn(form, TablePlace::OfCard(m.card))); break;
        case KlondikeMove::Kind::Stock: ASSERT_TRUE(ActOn(form, KlondikeTable::kStock)); break;
        case KlondikeMove::Kind::Recycle: ASSERT_TRUE(ActOn(form, KlondikeTable::kRecycle)); break;
        case KlondikeMove::Kind::Drop:
            if (m.where.kind == TablePlace::Kind::Foundation) {
                ASSERT_TRUE(FocusPlace(form, TablePlace::OfCard(m.card)));
                Press(form, Qt::Key_Return);
                if (klondike.Playing) { ASSERT_EQ(klondike.Table.FoundationOf(m.card), m.where.index) << m.card; }
            } else {
                ASSERT_TRUE(Move(form, TablePlace::OfCard(m.card), m.where)) << m.card;
            }
            break;
        }
    }
    EXPECT_FALSE(klondike.Playing);
}
