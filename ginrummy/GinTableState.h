#pragma once
#include <array>
#include <cstdint>

// What the Gin Rummy table shares with its computer player: the stock and the discard pile, as card
// numbers. The table owns it and changes it; the players only read DiscardCount and DiscardPile.
struct TGinTableState {
    static constexpr int kStockSize = 31;    // cards left after dealing 20 and turning the up-card
    static constexpr int kPileCapacity = 34; // index 0 unused; the pile never holds more than 32 cards
    static constexpr int kNoCard = -1;

    std::int32_t StockLeft = 0;
    std::int32_t DiscardCount = 0;
    std::array<std::int32_t, kStockSize> Stock{};          // drawn in index order; a drawn entry becomes -1
    std::array<std::int32_t, kPileCapacity> DiscardPile{}; // [1] the bottom, [DiscardCount] the top

    // After the deal of card numbers 0 to 19: card 20 is the up-card, 21 to 51 are the stock.
    void Deal();

    int PileTop() const { return DiscardCount > 0 ? DiscardPile[DiscardCount] : kNoCard; }
    int NextStock() const { return StockLeft > 0 ? Stock[kStockSize - StockLeft] : kNoCard; }

    // Takes `card` off the pile if it is the top, or off the stock if it is the next card there.
    void Take(int card);
    void Discard(int card);
};
