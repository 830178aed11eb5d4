/*
 * Keeps the order of preference among combinations as positions counted from 1, with a mark for
 * avoided ones, and moves both to and from a key under numbered value names.
 */
#include "CrbYaku.h"

namespace {
QString RankValueName(int yaku) { return QStringLiteral("YakuRank_%1").arg(yaku); }
QString HateValueName(int yaku) { return QStringLiteral("Hate_%1").arg(yaku); }
} // namespace

TCrbYakuRank::TCrbYakuRank()
{
    for (int k = 0; k < kYakuCount; ++k) Ranking[k] = k + 1;
}

int TCrbYakuRank::IndexOfRanking(int rank) const
{
    // With a repeated position the highest index wins; an unused one gives -1.
    int found = -1;
    for (int k = 0; k < kYakuCount; ++k)
        if (Ranking[k] == rank) found = k;
    return found;
}

void TCrbYakuRank::LoadFrom(const ValueKey& key)
{
    for (int k = 0; k < kYakuCount; ++k) {
        // A missing value leaves the current position standing.
        if (const auto rank = key.ReadInteger(RankValueName(k))) Ranking[k] = *rank;
        if (const auto hated = key.ReadInteger(HateValueName(k))) Hated[k] = *hated != 0;
    }
}

void TCrbYakuRank::SaveTo(ValueKey& key) const
{
    for (int k = 0; k < kYakuCount; ++k) {
        key.WriteInteger(RankValueName(k), Ranking[k]);
        key.WriteInteger(HateValueName(k), Hated[k] ? 1 : 0);
    }
}
