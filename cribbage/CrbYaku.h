#pragma once
#include "core/ValueKey.h"

#include <QString>
#include <array>
#include <cstdint>
#include <utility>

// The scoring combinations a card can make when it is added to the play sequence. The index is the
// position in every twelve-entry array of Cribbage and the number in the stored value names.
enum TCrbYaku : int {
    ykPair = 0,
    ykPairRoyal,
    ykDoublePairRoyal,
    ykFlush4,
    ykFlush5,
    ykRun3,
    ykRun4,
    ykRun5,
    ykHisNob,
    ykFifteen,
    ykThirtyOne,
    ykLastCard, // named and ranked like the others, but no rule ever awards it
};

inline constexpr int kYakuCount = 12;

inline constexpr std::array<int, kYakuCount> YakuPoints{2, 6, 12, 4, 5, 3, 4, 5, 1, 2, 4, 0};

// The pass name first, then the twelve combination names in index order (UTF-8).
inline constexpr std::array<const char*, kYakuCount + 1> YakuNames{
    "ぱす",   "ぺあ",   "ぺあろいやる", "だぶるぺあろいやる", "４ふらっしゅ",   "５ふらっしゅ", "３らん",
    "４らん", "５らん", "ひず・のっぶ", "ふぃふてぃーん",     "さーてぃーわん", "らすとかーど",
};

inline constexpr int kPassNameIndex = 0;

inline QString PassName() { return QString::fromUtf8(YakuNames[kPassNameIndex]); }
inline QString YakuName(TCrbYaku yaku) { return QString::fromUtf8(YakuNames[yaku + 1]); }

// A set of combinations, twelve booleans in index order.
struct TCrbYakuSet {
    std::array<bool, kYakuCount> Flags{};

    bool operator[](int yaku) const { return Flags[yaku]; }
    bool& operator[](int yaku) { return Flags[yaku]; }
    void Clear() { Flags.fill(false); }
    bool Empty() const
    {
        for (bool f : Flags)
            if (f) return false;
        return true;
    }
    TCrbYakuSet& operator|=(const TCrbYakuSet& other)
    {
        for (int k = 0; k < kYakuCount; ++k) Flags[k] = Flags[k] || other.Flags[k];
        return *this;
    }
    friend bool operator==(const TCrbYakuSet&, const TCrbYakuSet&) = default;
};

// The learned preference order over the combinations: Ranking[k] is combination k's position (1 the
// most preferred), Hated[k] whether the human was last seen avoiding it. Learning only ever swaps two
// positions, but values edited by hand in the store are taken as they are.
class TCrbYakuRank {
public:
    // The key the window hands the play area.
    static constexpr const char* kStoreKey = "Software\\Tamaq\\Pikotto\\Cribage\\Ba";

    TCrbYakuRank(); // Ranking k + 1 for combination k, nothing hated

    int GetRanking(int yaku) const { return Ranking[yaku]; }
    void SetRanking(int yaku, int value) { Ranking[yaku] = value; }
    void SwapRanking(int yaku1, int yaku2) { std::swap(Ranking[yaku1], Ranking[yaku2]); }
    // The combination at position `rank`: the last one that holds it, -1 when none does.
    int IndexOfRanking(int rank) const;
    bool GetHated(int yaku) const { return Hated[yaku]; }
    void SetHated(int yaku, bool hated) { Hated[yaku] = hated; }

    // Reads "YakuRank_n" and "Hate_n" (non-zero: hated) from the key; a missing value keeps what is held.
    void LoadFrom(const ValueKey& key);
    // Writes all twenty-four values.
    void SaveTo(ValueKey& key) const;

private:
    std::array<std::int32_t, kYakuCount> Ranking{};
    std::array<bool, kYakuCount> Hated{};
};
