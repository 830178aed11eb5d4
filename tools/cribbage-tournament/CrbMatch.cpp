/*
 * Plays a cribbage match between two computer characters, deal by deal, and gathers scores and
 * counts in Result. Each deal draws for the dealer, shuffles, deals, lets both seats discard and
 * then alternates plays until PlayCard returns false. Points arrive through the table's OnYaku
 * callback and go to the seat in Acting, so Acting must be set before a card is played.
 */
#include "CrbMatch.h"

#include "platform/Random.h"

#include <stdexcept>
#include <utility>

namespace {
// Positions 0 to 5 go to seat 0 and 6 to 11 to seat 1, so 12 is the first card left over.
constexpr int kStarter = 12;
constexpr int kSeatHand = 6;
constexpr int kDiscards = 2;

// The dealer draw's order: 2 lowest, Ace highest; spades, hearts, diamonds, clubs within a rank.
int DealerValue(const TCardRec& card) { return ((card.Rank + 11) % 13) * 4 + (3 - card.Suit); }

void ShuffleInto(std::array<TCardRec, TCrbBa::kDeckSize>& deck)
{
    // Index 14 becomes suit 1, rank 2.
    for (int i = 0; i < TCrbBa::kDeckSize; ++i) deck[i] = {i / 13, i % 13 + 1};
    for (int i = TCrbBa::kDeckSize - 1; i >= 0; --i) std::swap(deck[i], deck[Random(i + 1)]);
}
} // namespace

CrbMatch::CrbMatch(int seat0Character, int seat1Character, TCrbBa::TWait wait) : Wait(std::move(wait))
{
    // Both callbacks hold this, so the match must stay at its address while the table can call
    // them.
    Ba = std::make_unique<TCrbBa>([this](double seconds) { Pause(seconds); });
    Ba->OnYaku = [this](TCrbBa*, int points, const QString&) { Announce(points); };
    Players = {CreateCrbEnemy(seat0Character), CreateCrbEnemy(seat1Character)};
    for (auto& p : Players) {
        if (!p) throw std::invalid_argument("character numbers are 1 to 5");
        p->Ba = this;
    }
}

void CrbMatch::Pause(double seconds)
{
    ++Result.Pauses;
    Result.PausedSeconds += seconds;
    if (Wait) Wait(seconds);
}

CrbMatchResult CrbMatch::Play(int maxDeals)
{
    Result = {};
    while (Result.Deals < maxDeals) {
        Ba->Reset();
        Passed = false;
        for (auto& p : Players) p->Clear();
        ChooseDealer();
        ShuffleDeck();
        DealCards();
        PlayDeal();
        ++Result.Deals;

        const auto [a, b] = Result.Scores;
        // Looked at only after a whole deal; a tie at or above the winning score leads to another
        // deal.
        if (a != b && std::max(a, b) >= kWinningScore) {
            Result.Winner = a > b ? 0 : 1;
            break;
        }
    }
    return Result;
}

void CrbMatch::ChooseDealer()
{
    // The dialog deals its own deck: its last card is the computer's, the player picks one of the first four.
    std::array<TCardRec, TCrbBa::kDeckSize> draw;
    ShuffleInto(draw);
    const TCardRec& picked = draw[Random(4)];
    // No tie can occur, as the two cards differ. A last card of 2 of clubs (0) against a picked
    // ace of spades (51) makes seat 1 the dealer.
    Dealer = DealerValue(draw[TCrbBa::kDeckSize - 1]) < DealerValue(picked) ? 1 : 0;
}

void CrbMatch::ShuffleDeck()
{
    ShuffleInto(Deck);
    Ba->CardTable = Deck;
}

void CrbMatch::DealCards()
{
    for (int n = 0; n < 2 * kSeatHand; ++n) Players[n / kSeatHand]->AddCard(n);
}

void CrbMatch::PlayDeal()
{
    // Seat 0 throws away first, after the table's pause, then seat 1.
    Acting = 0;
    Pause(1);
    for (int i = 0; i < kDiscards; ++i) Players[0]->TakeDiscard();
    Acting = 1;
    for (int i = 0; i < kDiscards; ++i) Players[1]->TakeDiscard();
    Pause(1);
    PlayCard(kStarter); // scores nothing

    // The dealer plays the first card after the starter.
    Acting = Dealer;
    Pause(1);
    while (PlayCard(Players[Acting]->TakePlay())) {
        Acting ^= 1;
        Pause(2);
    }
}

// A negative card is a pass. The first costs the acting seat a point; a second in a row ends the
// deal without a charge, and so does reaching kMaxSum exactly.
bool CrbMatch::PlayCard(int card)
{
    if (card < 0) {
        if (Passed) {
            ++Result.DoublePasses;
            return false;
        }
        Passed = true;
        ++Result.Penalties;
        Announce(-1);
        return true;
    }
    Passed = false;
    if (Ba->Play(card, true) < 0) throw std::logic_error("a player chose a card that does not fit");
    if (Ba->GetSum() == TCrbBa::kMaxSum) {
        ++Result.ThirtyOnes;
        return false;
    }
    return true;
}

void CrbMatch::Announce(int points)
{
    Result.Scores[Acting] += points;
    Pause(1);
}
