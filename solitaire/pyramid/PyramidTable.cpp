/*
 * Applies the rules of Pyramid: Deal lays the cards out, Click asks EffectOf what a press means
 * and then turns, selects or removes cards, and Recycle makes the waste the stock again. A
 * selected first card is remembered in PendingRank and PendingTag, with rank 0 meaning none.
 * InStock and OnWaste record whole piles while Place puts just the top of each on the table, so
 * they have to change together. Changes are reported through view_, and a true result from
 * RemoveFromTable travels up through Click as the win.
 */
#include "PyramidTable.h"

int PyramidTable::RowOf(int n)
{
    // Stops at the last row, so a stock card's number also gives that row.
    int row = 0;
    while (row + 1 < kRows && FirstOfRow(row + 1) <= n) ++row;
    return row;
}

void PyramidTable::Move(int n, PyramidPlace place)
{
    At(n).Place = place;
    view_.CardChanged(n);
}

int PyramidTable::WasteTop(int above) const
{
    // Stock cards are turned from the highest number down, so the lowest number on the waste is
    // its top and the next higher one lies beneath it.
    for (int n = above + 1; n <= kLastStock; ++n)
        if (OnWaste[n]) return n;
    return -1;
}

int PyramidTable::NextStock(int below) const
{
    for (int n = below - 1; n >= kFirstStock; --n)
        if (InStock[n]) return n;
    return -1;
}

// ---------------------------------------------------------------- games

void PyramidTable::Clear()
{
    Recycles = 0;
    PendingRank = 0;
    PendingTag = 0;
    WasteCount = 0;
    StockCount = kStockCards;
    view_.UpdateGauge();
    ClearTable();
}

void PyramidTable::Deal(const std::array<TCardRec, kCards>& deck, bool openMode)
{
    for (int n = 0; n < kCards; ++n) {
        PyramidCard& card = At(n);
        card.Suit = deck[std::size_t(n)].Suit;
        card.Rank = deck[std::size_t(n)].Rank;
        card.Selected = 0;
        // Cards above the bottom row start inactive because others cover them; open mode shows
        // their faces but does not make them playable.
        if (n < kFirstBottomCard) {
            card.FaceUp = openMode ? 1 : 0;
            card.Active = 0;
            card.Place = PyramidPlace::Pyramid;
        } else if (n < kPyramidCards) {
            card.FaceUp = 1;
            card.Active = 1;
            card.Place = PyramidPlace::Pyramid;
        } else {
            card.FaceUp = 0;
            card.Active = 1;
            InStock[n] = 1;
            OnWaste[n] = 0;
            // Just the first card to be turned is placed; the rest of the stock is off the table
            // and known by InStock alone.
            card.Place = n == kLastStock ? PyramidPlace::Stock : PyramidPlace::Off;
        }
        view_.CardChanged(n);
    }
    StockCount = kStockCards;
    WasteCount = 0;
    InPlay = true;
    view_.UpdateGauge();
}

void PyramidTable::Reset()
{
    InPlay = false;
    for (int n = 0; n < kCards; ++n)
        if (At(n).Active) {
            At(n).Active = 0;
            view_.CardChanged(n);
        }
    // With nothing pending the tag is 0, which is also the apex's number; the Selected test below
    // keeps that case from changing anything.
    PyramidCard& selected = At(PendingTag);
    PendingTag = 0;
    PendingRank = 0;
    if (selected.Selected) {
        selected.Selected = 0;
        view_.CardChanged(int(&selected - Cards.data()));
    }
}

void PyramidTable::ClearTable()
{
    for (int n = 0; n < kCards; ++n)
        if (At(n).Place != PyramidPlace::Off) Move(n, PyramidPlace::Off);
}

// ---------------------------------------------------------------- clicks

PyramidTable::Effect PyramidTable::EffectOf(int n) const
{
    const PyramidCard& card = Cards[std::size_t(n)];
    if (card.Place == PyramidPlace::Off) return Effect::OffTable;
    if (card.Active == 0) return Effect::Covered;
    // Comes before the pair test, so a second press on a selected card drops the selection instead
    // of matching the card with itself.
    if (card.Selected == 1) return Effect::Deselect;
    if (card.FaceUp == 0) return PendingRank == 0 ? Effect::Turn : Effect::TurnWhileSelected;
    if (PendingRank == 0) return card.Rank == kKing ? Effect::RemoveKing : Effect::Select;
    // With a 5 selected, an 8 makes thirteen and both go; a 9 is refused and the 5 stays selected.
    return PendingRank + card.Rank == kPairSum ? Effect::RemovePair : Effect::NotThirteen;
}

bool PyramidTable::Click(int n)
{
    switch (EffectOf(n)) {
    case Effect::Deselect: DeselectCard(n); return false;
    case Effect::Turn: TurnCard(n); return false;
    case Effect::Select:
    case Effect::RemoveKing: return SelectCard(n);
    case Effect::RemovePair: return RemovePair(n);
    default: return false; // refused: a selected first card stays selected
    }
}

std::vector<TablePlace> PyramidTable::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    if (!InPlay) return places;
    for (int n = 0; n < kCards; ++n) {
        const PyramidPlace at = Cards[std::size_t(n)].Place;
        if ((at == PyramidPlace::Pyramid || at == PyramidPlace::Waste) && Acts(EffectOf(n)))
            places.push_back(TablePlace::OfCard(n));
    }
    // The stock is offered as one place, whatever card is next, and the recycle button takes its
    // turn once no stock card is left.
    if (const int next = NextStock(); next >= 0) {
        if (Acts(EffectOf(next))) places.push_back({TablePlace::Kind::Stock, 0});
    } else if (Recycles < kRecycles) {
        places.push_back({TablePlace::Kind::Button, 0});
    }
    return places;
}

bool PyramidTable::SelectCard(int n)
{
    PyramidCard& card = At(n);
    card.Selected = 1;
    view_.CardChanged(n);
    PendingTag = n;
    if (card.Rank != kKing) {
        PendingRank = card.Rank;
        return false;
    }
    // A king is never left selected.
    const bool won = RemoveFromTable(n);
    PendingTag = 0;
    return won;
}

void PyramidTable::DeselectCard(int n)
{
    At(n).Selected = 0;
    PendingRank = 0;
    view_.CardChanged(n);
}

void PyramidTable::TurnCard(int n)
{
    if (PendingRank != 0) return;
    At(n).FaceUp = 1;
    if (n < kPyramidCards) {
        view_.CardChanged(n);
        return;
    }
    // The last stock card is turned first, onto an empty waste. Any later one sends the old top
    // off the table, but that card keeps its OnWaste mark so it can come up again.
    if (n != kLastStock)
        if (const int top = WasteTop(n); top >= 0) Move(top, PyramidPlace::Off);
    Move(n, PyramidPlace::Waste);
    --StockCount;
    ++WasteCount;
    InStock[n] = 0;
    OnWaste[n] = 1;
    view_.UpdateGauge();
    if (n != kFirstStock)
        if (const int next = NextStock(n); next >= 0) Move(next, PyramidPlace::Stock);
}

bool PyramidTable::RemovePair(int n)
{
    // The partner is taken before anything is shown, so it is the card the pair was made with.
    const int partner = PendingTag;
    // Removing the apex wins at once: the win clears the table, partner and all.
    bool won = RemoveFromTable(n);
    view_.ShowNow();
    if (!won) won = RemoveFromTable(partner);
    PendingRank = 0;
    PendingTag = 0;
    return won;
}

// Takes one card out of the game, brings up what lay under it, and returns true when it was the
// apex.
bool PyramidTable::RemoveFromTable(int n)
{
    PyramidCard& card = At(n);
    card.Selected = 0;
    PendingRank = 0;
    card.Place = PyramidPlace::Off;
    card.Suit = 0;
    card.Rank = 0;
    view_.CardChanged(n);
    if (n >= kFirstStock) {
        // It was the waste top: the card below it comes up.
        --WasteCount;
        OnWaste[n] = 0;
        if (const int below = WasteTop(n); below >= 0) Move(below, PyramidPlace::Waste);
    }
    // Looks at every card that can be covered, so no way back from a card to those it covers is
    // needed. One half-free card stays inactive until its other cover goes too.
    for (int m = 0; m < kFirstBottomCard; ++m) {
        PyramidCard& covered = At(m);
        if (covered.Active == 0 && At(LeftCover(m)).Place == PyramidPlace::Off &&
            At(RightCover(m)).Place == PyramidPlace::Off) {
            // Uncovered, but its face stays as it was: in normal mode the player turns it first.
            covered.Active = 1;
            view_.CardChanged(m);
        }
    }
    view_.ShowNow();
    return n == 0;
}

void PyramidTable::Recycle()
{
    // A selected waste top is going back into the stock, where it can be neither seen nor paired:
    // its selection ends here, or a later pair would take it out of the stock and miscount both piles.
    if (PendingRank != 0 && PendingTag >= kFirstStock) DeselectCard(PendingTag);
    bool first = true;
    // Going from the highest number down makes the first card found the new stock top, so the
    // remaining cards come out in the same order as before.
    for (int j = kLastStock; j >= kFirstStock; --j) {
        if (IsRemoved(j)) continue;
        PyramidCard& card = At(j);
        card.FaceUp = 0;
        card.Place = first ? PyramidPlace::Stock : PyramidPlace::Off;
        first = false;
        InStock[j] = 1;
        OnWaste[j] = 0;
        view_.CardChanged(j);
    }
    // Plain assignment relies on the stock having run out, which is when ActionablePlaces offers
    // the button: 15 waste cards become a stock of 15.
    StockCount = WasteCount;
    WasteCount = 0;
    ++Recycles;
    view_.UpdateGauge();
}
