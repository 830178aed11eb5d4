#pragma once
#include "TMan.h"
#include "core/ValueKey.h"

#include <vector>

// The human player. Every discard is recorded with the pattern of the hand it came from; the records
// reach the learned-discard key (the window's TGinUnit) when the game is reset. The list grows with
// the game: a deal in which both sides keep taking from the pile has no bound on the number of discards.
class TIam : public TMan {
public:
    static constexpr int kPatternLength = 15;

    TIam(TGinDeck deck, ValueKey* learned) : TMan(deck), Learned(learned) {}

    void DiscardCard(int card) override;
    void InitPlayer() override;
    // Writes every record under its pattern (a later one overwrites an earlier one), then forgets them.
    void SaveDiscardRecords();

    int DiscardRecordCount() const { return static_cast<int>(DiscardCodes.size()); }

    std::vector<QString> DiscardPatterns;
    std::vector<std::int32_t> DiscardCodes;
    std::uint8_t KnockRequested = 0;
    ValueKey* Learned = nullptr; // may be none: then nothing is saved
};
