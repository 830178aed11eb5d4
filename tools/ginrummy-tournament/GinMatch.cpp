/*
 * Plays a deal in one loop: seat 1 starts and the turn flips between the seats until a knock, an
 * empty stock or the turn limit. The table object tracks stock and pile while the players hold the
 * hands, so a take or discard must be told to both.
 */
#include "GinMatch.h"

#include "ginrummy/GinCharacters.h"
#include "platform/Random.h"

#include <array>

TGinDealResult PlayGinDeal(int characterSeat0, int characterSeat1, TGinUnit* ginUnit)
{
    std::array<TCardRec, 52> deck{};
    for (int n = 0; n < 52; ++n) deck[n] = {n / 13, n % 13 + 1};
    for (int i = 51; i > 0; --i) std::swap(deck[i], deck[Random(i + 1)]);

    TGinTableState table;
    std::unique_ptr<TEnemy> seats[2] = {NewEnemy(characterSeat0, deck, &table, ginUnit),
                                        NewEnemy(characterSeat1, deck, &table, ginUnit)};
    TGinDealResult result;
    // A character that could not be created gives back the default result: a draw with zero turns.
    if (!seats[0] || !seats[1]) return result;
    for (int card = 0; card < 20; ++card) seats[card % 2]->TakeCard(card);
    table.Deal();

    for (int seat = 1; result.Turns < kGinTurnLimit; seat ^= 1) {
        // Tested before the take, so an empty stock ends the deal even if the player would have
        // wanted the pile's top.
        if (table.StockLeft == 0) {
            result.StockOut = true;
            return result;
        }
        ++result.Turns;
        TEnemy& player = *seats[seat];
        player.Thinking = 1;
        // Both decisions come before the card moves, as at the table.
        const int top = table.PileTop();
        int taken, discard;
        // TakeTest naming the offered card itself means the player leaves it; another answer takes
        // it.
        if (top != TGinTableState::kNoCard && player.TakeTest(top) != top) {
            taken = top;
            discard = player.PlanDiscard(top);
        } else {
            taken = table.NextStock();
            discard = player.PlanDiscard(taken);
        }
        player.TakeCard(taken);
        table.Take(taken);
        player.DiscardCard(discard);
        const bool knocks = player.WantsKnock(); // before the discard lies on the pile
        table.Discard(discard);
        player.Thinking = 0;
        if (knocks) {
            result.Knocker = seat;
            // The knocker goes first, so 1 is the knocker's win and -1 the other seat's.
            result.Showdown = TMan::Showdown(player, *seats[seat ^ 1]);
            if (result.Showdown.Result == 1) result.Winner = seat;
            if (result.Showdown.Result == -1) result.Winner = seat ^ 1;
            return result;
        }
    }
    result.TurnLimit = true;
    return result;
}
