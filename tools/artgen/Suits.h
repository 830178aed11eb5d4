#pragma once
#include <QColor>
#include <QPainterPath>
#include <QRectF>

namespace artgen {

// The palette shared by every picture of the cards.
namespace ink {
inline const QColor kWhite(255, 255, 255);
inline const QColor kBlack(16, 16, 16);
inline const QColor kRed(206, 18, 32);
inline const QColor kBlue(32, 66, 160);
inline const QColor kGold(242, 190, 40);
inline const QColor kSkin(252, 220, 184);
inline const QColor kFrame(40, 40, 40);
} // namespace ink

// Suits as in the card model: 0 spades, 1 hearts, 2 diamonds, 3 clubs.
inline bool IsRed(int suit) { return suit == 1 || suit == 2; }
inline const QColor& SuitInk(int suit) { return IsRed(suit) ? ink::kRed : ink::kBlack; }

// The outline of a suit symbol filling `box`, symmetric about the box's vertical centre line.
QPainterPath SuitPath(int suit, const QRectF& box);

} // namespace artgen
