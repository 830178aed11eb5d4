/*
 * Builds a card's spoken name from two tables: the mask keeps the suit's index in 0..3, and rank
 * 12 gives face 1, クイーン.
 */
#include "CardName.h"

QString CardName(int suit, int rank)
{
    static const char* const kSuits[] = {"スペード", "ハート", "ダイヤ", "クラブ"};
    static const char* const kFaces[] = {"ジャック", "クイーン", "キング"};
    const QString suitName = QString::fromUtf8(kSuits[suit & 3]);
    if (rank == 1) return suitName + QStringLiteral("のエース");
    if (rank >= 11) return suitName + u'の' + QString::fromUtf8(kFaces[(rank - 11) % 3]);
    return suitName + u'の' + QString::number(rank);
}
