#pragma once
#include "ginrummy/TMan.h"

#include <cstdint>

class TGinUnit;

// One deal between two computer characters by the table's rules, without a window: deal ten each,
// turn the up-card, then each side in turn takes the pile's top or the next stock card by its own take
// decision, discards its planned card and knocks by its own rule. The stock running out is a draw.
struct TGinDealResult {
    static constexpr int kDraw = -1;

    int Winner = kDraw;      // seat 0 or 1
    int Knocker = kDraw;     // seat that knocked, if any
    bool StockOut = false;   // drawn because the stock ran out
    bool TurnLimit = false;  // drawn because both sides kept trading through the pile
    int Turns = 0;
    TShowdownResult Showdown; // knocker's deadwood first
};

// A deal in which neither side draws from the stock any more can go on for ever.
constexpr int kGinTurnLimit = 400;

// Shuffles with the program's generator (seed it first to repeat a deal). Seat 0 gets the even card
// numbers of the deal, as the table's computer does; seat 1 the odd ones, and seat 1 moves first.
TGinDealResult PlayGinDeal(int characterSeat0, int characterSeat1, TGinUnit* ginUnit = nullptr);
