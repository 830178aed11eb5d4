/*
 * Records each human discard in two lists that run in parallel, pattern and card code, until they
 * are written to the learned store.
 */
#include "TIam.h"

void TIam::InitPlayer()
{
    TMan::InitPlayer();
    Side = 0;
    Name = QStringLiteral("貴方");
    KnockRequested = 0;
    DiscardPatterns.clear();
    DiscardCodes.clear();
}

void TIam::DiscardCard(int card)
{
    // Recorded before the base class removes the card, so the pattern describes the hand it was
    // thrown from.
    DiscardPatterns.push_back(HandPattern().left(kPatternLength));
    DiscardCodes.push_back(Code(card));
    TMan::DiscardCard(card);
}

void TIam::SaveDiscardRecords()
{
    if (Learned)
        for (std::size_t i = 0; i < DiscardCodes.size(); ++i)
            Learned->WriteInteger(DiscardPatterns[i], DiscardCodes[i]);
    DiscardPatterns.clear();
    DiscardCodes.clear();
}
