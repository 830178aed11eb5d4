#pragma once
#include "GinTableState.h"
#include "TEnemy.h"
#include "TIam.h"
#include "core/TablePlace.h"

#include <memory>
#include <vector>

// How a deal ended. The first seat is the one that gets the odd card numbers and moves first: the
// human at the window.
struct GinOutcome {
    enum class End { None, StockOut, Knock, TurnLimit };

    End How = End::None;
    bool FirstKnocked = false;
    TShowdownResult Showdown; // the knocker's deadwood first
    int Turns = 0;            // discards made in the deal, both seats counted

    bool Over() const { return How != End::None; }
    // 1 when the first seat won, -1 when the computer won, 0 for a draw of any kind.
    int FirstSeatResult() const
    {
        if (How != End::Knock) return 0;
        return FirstKnocked ? Showdown.Result : -Showdown.Result;
    }
};

// One deal of Gin Rummy: the first seat (the human, or a character in a tournament) against a computer
// character, from the shuffled deck to the knock or the stock running out. It owns both players and
// the table state they share. Every move returns how the deal stands; a deal that is over takes no
// more moves, and the caller may then free it.
class GinDeal {
public:
    static constexpr int kKnockLimit = 10; // the most deadwood the human may knock with
    static constexpr double kThinkSeconds = 1, kDiscardSeconds = 3, kKnockSeconds = 1;
    static constexpr int kKnockButton = 0; // the Button place of のっく

    // What the deal shows or waits for. Each call comes at the moment the deal reaches that step.
    class View {
    public:
        // A timed pause in which the window goes on painting and taking events.
        virtual void Pause(double seconds) = 0;
        // `card` has come from the pile or the stock into `player`'s hand, which holds eleven now.
        virtual void CardTaken(const TMan& player, int card) = 0;
        // `card` lies on the pile over `coveredTop` (-1: the pile was empty); `player`'s row closes up
        // from slot `closeUpFrom` on, or stays as it was when that is -1 (the card taken was thrown).
        virtual void CardDiscarded(const TMan& player, int card, int coveredTop, int closeUpFrom) = 0;
        // The human asked to knock with more deadwood than allowed; the computer moves next.
        virtual void KnockRefused() = 0;
        // The computer knocks: it has discarded, and the card is not yet on the pile.
        virtual void ComputerKnocks() = 0;
        // The knock's sound, before the pause that leads to the showdown.
        virtual void KnockSounds() = 0;
        // Both hands carry the showdown's marks: melds 1, laid-off cards TMan::kLaidOff.
        virtual void HandsShown(const TMan& first, const TMan& computer) = 0;
        // A player's hand evaluation met something worth reporting.
        virtual void Noted(const TManNote& note) = 0;

    protected:
        ~View() = default;
    };

    // The window's deal: the human against character `enemyNo`. None for a number outside 1 to 5.
    static std::unique_ptr<GinDeal> ForHuman(View& view, TGinDeck deck, int enemyNo, ValueKey* learned);
    // Two characters against each other, `first` in the human's seat; the doppelganger has no store.
    // None for a bad number.
    static std::unique_ptr<GinDeal> ForCharacters(View& view, TGinDeck deck, int first, int computer);

    GinDeal(const GinDeal&) = delete;
    GinDeal& operator=(const GinDeal&) = delete;
    ~GinDeal();

    // Deals card numbers 0 to 19 in turn, the even ones to the computer; 20 is the up-card, the rest
    // the stock. The first seat moves next.
    void Deal();

    // --- the human's moves (only for a deal made ForHuman)
    // Whether the human may take `card`: it is the pile's top or the next stock card and the hand
    // holds ten.
    bool MayTake(int card) const;
    void Take(int card);
    // Whether the human may throw `card`: it is in the hand and the hand holds eleven.
    bool MayDiscard(int card) const;
    // The discard, then the requested knock or the computer's reply; the human has no move meanwhile.
    GinOutcome Discard(int card);
    // Asks to knock with the next discard; only between taking and discarding.
    void RequestKnock();
    // What the human may act on now: while a draw is due the pile (its top card) and the stock (its
    // next card); after it every card of the hand, and のっく until it has been asked for. Nothing
    // while the deal answers a discard or is over, or in a deal between characters.
    std::vector<TablePlace> ActionablePlaces() const;

    // --- two characters (a deal made ForCharacters)
    // Plays turns, the first seat first, until a knock, the stock running out at the start of a turn,
    // or `turnLimit` turns.
    GinOutcome PlayOut(int turnLimit);

    TIam* Me() const { return human_; } // none in a deal between characters
    TMan& First() const { return *first_; }
    TEnemy& Enemy() const { return *computer_; }
    const TGinTableState& Table() const { return table_; }

private:
    explicit GinDeal(View& view) : view_(view) {}
    void Seat(std::unique_ptr<TMan> first, std::unique_ptr<TEnemy> computer);

    GinOutcome ReplyToDiscard(int card);
    void TakeIntoHand(TMan& player, int card);
    void PutOnDiscardPile(TMan& player, int card);
    GinOutcome ComputerTurn(TEnemy& player, TMan& other);
    GinOutcome KnockShowdown(TMan& knocker, TMan& other);
    GinOutcome Ended(GinOutcome::End how);

    View& view_;
    TGinTableState table_; // before the players, which keep its address
    std::unique_ptr<TMan> first_;
    std::unique_ptr<TEnemy> computer_;
    TIam* human_ = nullptr;           // first_ when it is the human
    TEnemy* firstComputer_ = nullptr; // first_ when it is a character
    int turns_ = 0;
    bool over_ = false;
    bool replying_ = false; // from the human's discard until the deal has answered it
};
