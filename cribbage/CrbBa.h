#pragma once
#include "CrbYaku.h"
#include "core/CardRec.h"

#include <QString>
#include <array>
#include <functional>

// What lies on the table during one deal: the play sequence (the starter first, then the cards both
// players add), its running total, which may not pass 31, and the trailing rank and suit counts from
// which each new card's combinations are found. It owns the learned ranking, read from the key it is
// given on construction and written back on destruction; without a key it starts from the initial
// ranking and keeps it nowhere.
//
// Cards are card numbers 0..51, looked up in CardTable (the owner copies its deck there after every
// shuffle). A trial play works on the real state and is undone from one saved copy, so trials never
// nest, and nothing may call Play or TryPlay from inside OnYaku.
class TCrbBa {
public:
    static constexpr int kDeckSize = 52;
    static constexpr int kMaxPlayed = 9; // the starter and the four cards each player keeps
    static constexpr int kMaxSum = 31;
    static constexpr double kAnnouncePauseSeconds = 2;

    // A timed pause in seconds, given by whoever shows the table.
    using TWait = std::function<void(double seconds)>;
    // Sender, the combination's points, its name from YakuNames.
    using TYakuEvent = std::function<void(TCrbBa* sender, int points, const QString& name)>;

    // An empty `wait` makes announcements without a pause. `learned` outlives the play area.
    explicit TCrbBa(TWait wait = {}, ValueKey* learned = nullptr);
    ~TCrbBa();
    TCrbBa(const TCrbBa&) = delete;
    TCrbBa& operator=(const TCrbBa&) = delete;

    // Empties the sequence for a new deal.
    void Reset();
    // Appends `card` and returns its points; -1 (nothing changed) for -1 or a card that would pass 31.
    // With `announce` every combination goes to OnYaku, each followed by a pause.
    int Play(int card, bool announce);
    // The points `card` would score now, or -1; the state is left as it was.
    int TryPlay(int card);
    // The combinations `card` would make now (empty when it can't be played); YakuFlags then holds them too.
    TCrbYakuSet TryYaku(int card);
    // The points of the newest card, each combination found going through Score.
    int Evaluate(bool announce);
    // Announces (when asked and someone listens) and pauses, marks the combination, returns `points`.
    int Score(int points, TCrbYaku yaku, bool announce);
    // Whether the ranks of the last k cards, in any order, are k consecutive ranks (Ace low only).
    bool IsRun(int k) const;

    int GetSum() const { return Sum; }
    int GetPlayCount() const { return PlayCount; }
    // Card number at position i of the sequence (0 is the starter), i < GetPlayCount().
    int GetPlayed(int i) const { return Played[i]; }
    const TCrbYakuSet& GetYakuFlags() const { return YakuFlags; }
    TCrbYakuRank& YakuRank() { return Rank; }
    const TCrbYakuRank& YakuRank() const { return Rank; }

    std::array<TCardRec, kDeckSize> CardTable{};
    TYakuEvent OnYaku;

private:
    int PointsOf(int card) const { return CardPoint(CardTable[card]); }

    TWait Wait;
    ValueKey* Learned;
    int PlayCount = 0;
    std::array<int, kMaxPlayed> Played{};
    int Sum = 0;
    int LastRank = 0, SavedLastRank = 0;
    int RankRun = 0, SavedRankRun = 0;
    int LastSuit = 0, SavedLastSuit = 0;
    int SuitRun = 0, SavedSuitRun = 0;
    TCrbYakuSet YakuFlags;
    TCrbYakuRank Rank;
};
