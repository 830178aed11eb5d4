#pragma once
#include <cstdint>

// One card: suits 0 spades, 1 hearts, 2 diamonds, 3 clubs (1 and 2 are red); ranks 1 (ace) .. 13 (king).
// Suit 0 with rank 0 stands for no card.
struct TCardRec {
    std::int32_t Suit = 0;
    std::int32_t Rank = 0;
    friend constexpr bool operator==(const TCardRec&, const TCardRec&) = default;
};

enum Suits : int { kSpades = 0, kHearts = 1, kDiamonds = 2, kClubs = 3 };

constexpr bool IsRedSuit(int suit) { return suit == kHearts || suit == kDiamonds; }

// The counting value of a card: its rank, with jack, queen and king counted as 10.
constexpr int CardPoint(const TCardRec& card) { return card.Rank > 10 ? 10 : card.Rank; }

// A card as one integer, Suit * 100 + Rank (0 no card): within a suit code + 1 is the next higher
// rank, and a king's code + 1 is no card's.
constexpr int CardCode(const TCardRec& card) { return card.Suit * 100 + card.Rank; }
constexpr TCardRec DecodeCard(int code) { return {code / 100, code % 100}; }
