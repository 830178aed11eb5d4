/*
 * Judges presses on cards and carries them out, keeping Board (card in each slot) and CardPos
 * (slot of each card) in step. Click acts on the verdict of EffectOf, and ActionablePlaces filters
 * by the same verdict, so it offers just the cards a press acts on. TakePair waits in the view for
 * each slide before it goes on. Clear has to come before a new game's first pair, since Deal
 * leaves RemovedCount alone.
 */
#include "CoupleTable.h"

#include <cstdlib>

bool CoupleTable::Touching(int a, int b)
{
    // Slots 4 and 5 follow each other but lie in columns 4 and 0, so they do not touch; slots 4
    // and 8 do.
    return std::abs(ColumnOf(a) - ColumnOf(b)) <= 1 && std::abs(RowOf(a) - RowOf(b)) <= 1;
}

void CoupleTable::Deal(const std::array<TCardRec, kCards>& deck)
{
    Selecting = false;
    Board.fill(kGap);
    for (int k = 0; k < kCards; ++k) {
        CoupleCard& card = At(k);
        card.Suit = deck[std::size_t(k)].Suit;
        card.Rank = deck[std::size_t(k)].Rank;
        card.FaceUp = 1;
        card.Active = 1;
        card.Selected = 0;
        if (k < kSlots) {
            Board[std::size_t(k)] = k;
            CardPos[std::size_t(k)] = k;
        } else {
            CardPos[std::size_t(k)] = kInStock;
        }
        view_.CardChanged(k);
    }
}

void CoupleTable::Reset()
{
    for (int k = 0; k < kCards; ++k)
        if (At(k).Active) {
            At(k).Active = 0;
            view_.CardChanged(k);
        }
}

int CoupleTable::SelectedCard() const
{
    for (const int k : Board)
        if (k != kGap && Cards[std::size_t(k)].Selected) return k;
    return -1;
}

void CoupleTable::Select(int k, bool on)
{
    At(k).Selected = on ? 1 : 0;
    Selecting = on;
    view_.CardChanged(k);
}

CoupleTable::Effect CoupleTable::EffectOf(int p) const
{
    if (p < 0 || p >= kCards) return Effect::NotOnGrid;
    const CoupleCard& card = Cards[std::size_t(p)];
    if (!card.Active || !IsSlot(CardPos[std::size_t(p)])) return Effect::NotOnGrid;
    // Tested before the pair rules: a card touches itself and shares its own rank, so it would
    // pair with itself.
    if (card.Selected) return Effect::Deselect;
    const int s = Selecting ? SelectedCard() : -1;
    if (s < 0) return Effect::Select;
    if (!Touching(CardPos[std::size_t(s)], CardPos[std::size_t(p)])) return Effect::NotTouching;
    return Cards[std::size_t(s)].Rank == card.Rank ? Effect::TakePair : Effect::OtherRank;
}

void CoupleTable::Click(int p)
{
    switch (EffectOf(p)) {
    case Effect::Deselect: Select(p, false); break;
    case Effect::Select: Select(p, true); break;
    case Effect::TakePair: TakePair(SelectedCard(), p); break;
    default: break; // a selected card stays selected
    }
}

std::vector<TablePlace> CoupleTable::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    for (const int k : Board)
        if (k != kGap && Acts(EffectOf(k))) places.push_back(TablePlace::OfCard(k));
    return places;
}

void CoupleTable::TakePair(int s, int p)
{
    for (const int k : {s, p}) {
        At(k).Selected = 0;
        Board[std::size_t(CardPos[std::size_t(k)])] = kGap;
        CardPos[std::size_t(k)] = kRemoved;
        view_.CardChanged(k);
    }
    Selecting = false;

    // Every card behind a gap moves forward one place in deal order; the stock follows the grid in
    // that order, so its first cards fill the last slots.
    for (int i = 0; i < kSlots; ++i) {
        // With cards 3 and 4 taken from a fresh deal, slot 3 looks from card 3, skips both and
        // gets card 5; slot 5 is refilled later in this pass, and slots 18 and 19 get cards 20 and
        // 21.
        if (Board[std::size_t(i)] != kGap) continue;
        // Card 0 can only ever lie in slot 0, so slot 0 looks from card 1.
        const int j = i > 0 ? Board[std::size_t(i - 1)] + 1 : 1;
        // A gap before, or the last card before: nothing follows.
        if (j == 0 || j == kCards) continue;
        for (int k = j; k < kCards; ++k)
            if (CardPos[std::size_t(k)] != kRemoved) {
                // Leaves before the pair is recorded: a new game may already own the grid and
                // Removed.
                if (!MoveCardTo(k, i)) return;
                break;
            }
    }

    Removed[std::size_t(RemovedCount)] = s;
    Removed[std::size_t(RemovedCount + 1)] = p;
    RemovedCount += 2;
    // Slot 0 takes the first card left, so a gap here means none remains.
    if (Board[0] == kGap) view_.AllRemoved();
}

bool CoupleTable::MoveCardTo(int k, int i)
{
    if (!view_.SlideCard(k, i)) return false;
    const int old = CardPos[std::size_t(k)];
    if (IsSlot(old)) Board[std::size_t(old)] = kGap;
    CardPos[std::size_t(k)] = i;
    Board[std::size_t(i)] = k;
    view_.CardChanged(k);
    return true;
}
