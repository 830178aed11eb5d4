/*
 * Builds the spoken name of a card from its suit and rank, empty when either is out of range. A
 * face-down control gets one fixed phrase, so its suit and rank stay hidden.
 */
#include "CardNames.h"

#include "TMAPaintBox.h"

#include <array>

namespace {
const std::array<QString, 4> kSuitNames{"スペード", "ハート", "ダイヤ", "クラブ"};
const QString kAce = QStringLiteral("エース");
const std::array<QString, 3> kCourtNames{"ジャック", "クイーン", "キング"};
const QString kFaceDown = QStringLiteral("裏向きのカード");
} // namespace

QString CardSpokenName(const TCardRec& card)
{
    if (card.Suit < 0 || card.Suit > 3 || card.Rank < 1 || card.Rank > 13) return {};
    // Court names start at rank 11: a queen, 12, takes entry 1.
    const QString rank = card.Rank == 1   ? kAce
                         : card.Rank > 10 ? kCourtNames[std::size_t(card.Rank - 11)]
                                          : QString::number(card.Rank);
    return kSuitNames[std::size_t(card.Suit)] + "の" + rank;
}

QString CardSpokenName(const TMAPaintBox& card)
{
    return card.FaceUp ? CardSpokenName(TCardRec{card.Suit, card.Rank}) : kFaceDown;
}
