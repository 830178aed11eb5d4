#include "GapTable.h"

#include "core/Shuffle.h"

#include <algorithm>
#include <vector>

namespace {
constexpr int kAce = 1;
constexpr int kTwo = 2;
constexpr int kNoSuit = -1;

// The rank a card needs in `column` to stand in its final place.
constexpr int RankFor(int column) { return column + 2; }
} // namespace

int GapGrid::SlotLeft(int s) const { return GapTable::ColumnOf(s) * ColumnPitch + kMargin; }
int GapGrid::SlotTop(int s) const { return GapTable::RowOf(s) * RowPitch + kMargin; }

std::optional<int> GapGrid::SlotAt(int x, int y) const
{
    if (x < kMargin || x - kMargin >= GapTable::kColumns * ColumnPitch) return std::nullopt;
    const int column = (x - kMargin) / ColumnPitch;
    const int row = (y - kMargin) / RowPitch; // truncates: a point just above row 0 is in it
    const int s = row * GapTable::kColumns + column;
    // Far above the grid the row would be -1; the window never reports such a point, but a slot
    // number below 0 must not index the grid either.
    if (s < 0 || s >= GapTable::kSlots) return std::nullopt;
    return s;
}

void GapTable::Clear() { Slots.fill(kEmpty); }

void GapTable::PlaceCard(int n, int s)
{
    if (n != kEmpty) view_.PlaceCard(n, s);
}

void GapTable::Deal()
{
    for (int n = 0; n < kCards; ++n) {
        PlaceCard(n, n);
        view_.CardDealt(n);
        Slots[std::size_t(n)] = n;
    }
}

void GapTable::RemoveAces()
{
    for (int s = 0; s < kSlots; ++s)
        if (!IsEmpty(s) && CardIn(s).Rank == kAce) {
            view_.TakeOff(Slots[std::size_t(s)]);
            Slots[std::size_t(s)] = kEmpty;
        }
}

bool GapTable::Accepts(int d, int s) const
{
    if (!IsEmpty(s)) return false;
    const TCardRec& card = deck_[std::size_t(d)];
    if (ColumnOf(s) == 0) return card.Rank == kTwo;
    // A king's code plus 1 is no card's code, so a gap right of a king takes nothing.
    return !IsEmpty(s - 1) && CardCode(CardIn(s - 1)) + 1 == CardCode(card);
}

void GapTable::MoveCardToSlot(int d, int s)
{
    PlaceCard(d, s);
    for (int& slot : Slots)
        if (slot == d) slot = kEmpty;
    Slots[std::size_t(s)] = d;
}

void GapTable::Drop(int d, int s)
{
    MoveCardToSlot(d, s);
    // Each card must lie above its left neighbour: the run to the right comes to the front again.
    const int rowEnd = (RowOf(s) + 1) * kColumns;
    for (int t = s; t < rowEnd && !IsEmpty(t); ++t) view_.BringToFront(Slots[std::size_t(t)]);
    view_.ShowNow();
    if (CardsInOrder() == kInOrderToWin) view_.Won();
}

int GapTable::CardsInOrder() const
{
    // The run suit carries over from row to row; only a card in column 0 sets it. Column 12 is not
    // looked at: 48 cards in order leave it empty in every row.
    int suit = 0, count = 0;
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns - 1; ++column) {
            const int s = row * kColumns + column;
            if (IsEmpty(s)) continue;
            const TCardRec& card = CardIn(s);
            if (column == 0) suit = card.Suit;
            if (card.Rank == RankFor(column) && card.Suit == suit) ++count;
        }
    return count;
}

std::vector<TablePlace> GapTable::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    for (int s = 0; s < kSlots; ++s)
        if (!IsEmpty(s)) places.push_back(TablePlace::OfCard(Slots[std::size_t(s)]));
    if (RedealCount < kRedeals) places.push_back(kRedealButton);
    return places;
}

std::vector<TablePlace> GapTable::DropPlaces(int d) const
{
    std::vector<TablePlace> places;
    if (!SlotOf(d)) return places;
    for (int s = 0; s < kSlots; ++s)
        if (Accepts(d, s)) places.push_back(Gap(s));
    return places;
}

std::optional<int> GapTable::SlotOf(int d) const
{
    const auto it = std::find(Slots.begin(), Slots.end(), d);
    if (it == Slots.end()) return std::nullopt;
    return int(it - Slots.begin());
}

std::vector<int> GapTable::CardsOffTable() const
{
    std::vector<int> off;
    for (int n = 0; n < kCards; ++n)
        if (!SlotOf(n)) off.push_back(n);
    return off;
}

void GapTable::Redeal()
{
    // Keep or gather. The run suit is set once, before row 0, and carries over a gap.
    int suit = 0;
    for (int s = 0; s < kSlots; ++s) {
        if (IsEmpty(s)) continue;
        const TCardRec& card = CardIn(s);
        if (ColumnOf(s) == 0) suit = card.Suit;
        if (card.Suit == suit && card.Rank == RankFor(ColumnOf(s))) continue;
        suit = kNoSuit;
        view_.TakeOff(Slots[std::size_t(s)]);
        Slots[std::size_t(s)] = kEmpty;
    }
    view_.Pause(kRedealGatherPause);

    const std::vector<int> gathered = CardsOffTable();
    for (int n : gathered) view_.BringToFront(n);
    // The gathered cards' identities are shuffled among themselves; the cards keep their numbers.
    std::vector<TCardRec> identities;
    for (int n : gathered) identities.push_back(deck_[std::size_t(n)]);
    ShuffleTopDown(std::span(identities));
    for (std::size_t k = 0; k < gathered.size(); ++k) deck_[std::size_t(gathered[k])] = identities[k];
    view_.IdentitiesChanged();
    // As many free slots as gathered cards: each card in at most one slot.
    for (int n : gathered) {
        const auto free = std::find(Slots.begin(), Slots.end(), kEmpty);
        if (free == Slots.end()) break;
        const int s = int(free - Slots.begin());
        *free = n;
        PlaceCard(n, s);
    }
    view_.Pause(kRedealShowPause);

    if (++RedealCount == kRedeals) view_.RedealsUsedUp();
    RemoveAces();
}
