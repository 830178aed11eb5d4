#pragma once
#include "SubUnit.h"
#include "TMAPaintBox.h"

#include <QPoint>

// Puts a card as a game's rules keep it (a record with Suit, Rank, FaceUp and Active, and Selected where
// the game has one) onto its card control at `place`, repainting the control only when what it shows
// changed; the move itself repaints what it covers and uncovers.
template <class RuleCard> void ShowCard(TMAPaintBox* card, const RuleCard& c, QPoint place)
{
    bool looks = card->FaceUp != c.FaceUp || card->Suit != c.Suit || card->Rank != c.Rank;
    card->FaceUp = c.FaceUp;
    card->Suit = c.Suit;
    card->Rank = c.Rank;
    card->Active = c.Active;
    if constexpr (requires { c.Selected; }) {
        looks = looks || card->Selected != c.Selected;
        card->Selected = c.Selected;
    }
    TSubUnit::MoveControl(card, place.x(), place.y());
    if (looks) card->Invalidate();
}
