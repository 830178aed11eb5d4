/*
 * Joins a suit word and a rank word from two fixed tables; a suit outside 0..3 or a rank outside
 * 1..13 gives an empty string.
 */
#include "CardName.h"

#include <array>

QString CardName(const TCardRec& card)
{
    static const std::array<const char*, 4> suits{"スペード", "ハート", "ダイヤ", "クラブ"};
    // Entry 0 is filler, so a rank indexes directly.
    static const std::array<const char*, 14> ranks{"",  "エース", "2", "3",  "4",        "5",        "6",
                                                   "7", "8",      "9", "10", "ジャック", "クイーン", "キング"};
    if (card.Suit < 0 || card.Suit >= 4 || card.Rank < 1 || card.Rank > 13) return {};
    return QString::fromUtf8(suits[std::size_t(card.Suit)]) + "の" + QString::fromUtf8(ranks[std::size_t(card.Rank)]);
}
