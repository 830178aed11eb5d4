#pragma once
#include <cstdint>

// A place of a game's table in the rules' own terms, as the rules name what the player can act on
// now: a card by its number (the window's card control of that number), or another place of the
// game by kind and number (a slot of a grid, the stock, the pile, a foundation, a column, a button).
// The rules give the numbers their meaning; the window maps each place to where it shows it.
struct TablePlace {
    enum class Kind : std::uint8_t { Card, Slot, Stock, Pile, Foundation, Column, Button };
    Kind kind = Kind::Card;
    int index = 0;

    static constexpr TablePlace OfCard(int n) { return {Kind::Card, n}; }
    friend constexpr bool operator==(const TablePlace&, const TablePlace&) = default;
};
