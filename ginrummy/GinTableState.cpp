/*
 * Keeps the record of stock and pile as cards move between them and the hands.
 */
#include "GinTableState.h"

void TGinTableState::Deal()
{
    StockLeft = kStockSize;
    for (int j = 0; j < kStockSize; ++j) Stock[j] = 21 + j;
    DiscardPile.fill(kNoCard);
    DiscardCount = 1;
    DiscardPile[1] = 20;
}

void TGinTableState::Take(int card)
{
    if (DiscardCount > 0 && DiscardPile[DiscardCount] == card) {
        DiscardPile[DiscardCount] = kNoCard;
        --DiscardCount;
    }
    // The index rises as the count falls: 31 left reads Stock[0], 30 left reads Stock[1]. A card
    // found in neither place changes nothing.
    if (StockLeft > 0 && Stock[kStockSize - StockLeft] == card) {
        Stock[kStockSize - StockLeft] = kNoCard;
        --StockLeft;
    }
}

void TGinTableState::Discard(int card)
{
    if (DiscardCount + 1 >= kPileCapacity) return; // cannot happen with 52 cards; keeps the record intact
    ++DiscardCount;
    DiscardPile[DiscardCount] = card;
}
