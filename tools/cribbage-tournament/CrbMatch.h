#pragma once
#include "cribbage/CrbBa.h"
#include "cribbage/CrbEnemies.h"

#include <array>
#include <memory>

// One match between two computer characters, run by the table's rules without a window: a dealer draw
// before every deal, six cards each, two thrown away, the starter, alternate plays and passes until 31
// or two passes in a row, and the match over after a deal that leaves one player at 60 or more with
// the scores different.
//
// Seat 0 takes the place of the table's computer (cards 0 to 5, throws away first, drawn the dealer
// dialog's fixed card), seat 1 the human's (cards 6 to 11, picks one of the four face-down cards).
struct CrbMatchResult {
    std::array<int, 2> Scores{};
    int Winner = -1; // seat; -1 when the deal limit ended the match
    int Deals = 0;
    int ThirtyOnes = 0;   // deals ended by a total of 31
    int DoublePasses = 0; // deals ended by two passes in a row
    int Penalties = 0;    // first passes, one point each
    int Pauses = 0;       // timed pauses the table and the play area asked for
    double PausedSeconds = 0; // their length before the time scale
};

class CrbMatch : public TCrbTableLink {
public:
    static constexpr int kWinningScore = 60;
    static constexpr int kDefaultMaxDeals = 1000;

    // `wait` is the program's timed pause, used for the play area's announcements and the table's own pauses.
    CrbMatch(int seat0Character, int seat1Character, TCrbBa::TWait wait);

    CrbMatchResult Play(int maxDeals = kDefaultMaxDeals);

    TCrbBa* CurrentBa() const override { return Ba.get(); }

private:
    void Pause(double seconds);
    void ChooseDealer();
    void ShuffleDeck();
    void DealCards();
    void PlayDeal();
    // A card or -1 from the acting seat; false when the deal is over.
    bool PlayCard(int card);
    void Announce(int points);

    TCrbBa::TWait Wait;
    std::unique_ptr<TCrbBa> Ba;
    std::array<std::unique_ptr<TCrbEnemy>, 2> Players;
    std::array<TCardRec, TCrbBa::kDeckSize> Deck{};
    CrbMatchResult Result;
    int Acting = 0;
    int Dealer = 0;
    bool Passed = false;
};
