#pragma once
#include "CrbBa.h"
#include "CrbEnemies.h"
#include "CrbPlayers.h"
#include "core/TablePlace.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

// The two seats of a match. The computer's seat holds cards 0 to 5 and throws away first; the human's
// holds cards 6 to 11 and turns one of the dealer draw's four cards.
enum class TCrbSeat : int { Computer = 0, Human = 1 };

// A card's place in the dealer draw: ((Rank + 11) mod 13) * 4 + (3 - Suit), so 2 is the lowest rank and
// Ace the highest, and within a rank spades beat hearts, hearts diamonds, diamonds clubs.
int CrbDealerValue(const TCardRec& card);
// The dealer draw without its dialog: the computer's card is the last of `deck`, the human turns entry
// `pick` (0 to 3); true when the human deals.
bool CrbHumanDrawsDealer(const std::array<TCardRec, TCrbBa::kDeckSize>& deck, int pick);
// A new deck shuffled top down with the program's random generator.
std::array<TCardRec, TCrbBa::kDeckSize> CrbShuffledDeck();

// How a move of the human's seat left the match. The human's seat is the first seat.
struct CrbOutcome {
    // DealEnded: the deal is over and the match goes on; the next deal waits for NextDeal. DealLimit: a
    // match between characters was called off.
    enum class End { None, DealEnded, Won, Lost, DealLimit };

    End How = End::None;

    bool Over() const { return How == End::Won || How == End::Lost; }
};

// A match of Cribbage against one computer character: a dealer draw before every deal, six cards each,
// two thrown away, the starter, alternate plays and passes until 31 or two passes in a row, and the
// match over after a deal that leaves one player at 60 or more with the scores apart. The computer's
// reply runs inside the human's move, after the view's pauses; every move returns how the match stands.
// A deal that has ended waits for NextDeal, so a caller that will not go on simply stops there. The
// human's seat may also be taken by a character, played with the same calls a player's clicks make.
class TCrbMatch : public TCrbTableLink {
public:
    static constexpr int kStarter = 12;
    static constexpr int kWinningScore = 60;
    static constexpr int kHandSize = 6, kKeptCards = 4;
    static constexpr double kDealPauseSeconds = 1, kReplyPauseSeconds = 2, kAnnounceSeconds = 1, kRefusalSeconds = 2;
    static constexpr int kPassButton = 0; // the Button place of ぱす

    // Idle: no deal under way.
    enum class Phase { Idle, Discarding, Playing, Over };

    // What a match needs shown, asked or paused. The table window implements it with its controls and
    // dialogs; headless drivers record or skip.
    class View {
    public:
        // The dealer draw before every deal; true when the human deals.
        virtual bool ChooseDealer() = 0;
        // A freshly shuffled deck for the next deal.
        virtual std::array<TCardRec, TCrbBa::kDeckSize> NewDeck() = 0;
        // Cards 0 to 11 have gone to the hands: lay them out.
        virtual void ShowDeal() = 0;
        // A card thrown away leaves the table.
        virtual void ShowDiscarded(int card) = 0;
        // `card` goes onto the table as entry `position` of the play sequence (0 is the starter).
        virtual void ShowPlayed(int card, int position) = 0;
        // The seat's line of text; empty clears it.
        virtual void ShowSeatText(TCrbSeat seat, const QString& text) = 0;
        // A combination or a pass scored for the seat, "ぺあ: 2 点", shown on the seat's line; `score`
        // is the seat's score with it, already shown. Base: the line of text.
        virtual void ShowAnnouncement(TCrbSeat seat, const QString& text, int /*score*/) { ShowSeatText(seat, text); }
        virtual void ShowScore(TCrbSeat seat, int score) = 0;
        // The running total after a card (shown only when the player asked for it) or with an
        // announcement (always shown); -1 clears it.
        virtual void ShowSum(int sum, bool announced) = 0;
        virtual void PassSound() = 0;
        virtual void Pause(double seconds) = 0;

    protected:
        ~View() = default;
    };

    // The window's match: the human against character `enemyNo` on the window's play area, which
    // outlives the match and keeps the learned ranking; from the dealer draw to the scores at 0. None
    // for a number outside 1 to 5.
    static std::unique_ptr<TCrbMatch> ForHuman(View& view, TCrbBa& ba, int enemyNo);
    // Two characters against each other, `first` in the human's seat, on a play area of their own with
    // the initial ranking. None for a bad number.
    static std::unique_ptr<TCrbMatch> ForCharacters(View& view, int first, int computer);

    ~TCrbMatch();
    TCrbMatch(const TCrbMatch&) = delete;
    TCrbMatch& operator=(const TCrbMatch&) = delete;

    // The first deal: cards 0 to 5 of `deck` to the computer, 6 to 11 to the human, in card-number
    // order; the computer throws away its two cards, then the human's discards are awaited.
    void Deal(const std::array<TCardRec, TCrbBa::kDeckSize>& deck);
    // After a deal that ended: a new dealer draw, and a deal from the view's deck.
    void NextDeal();

    // --- the human's moves, ignored unless AwaitsHuman. A card from the hand is thrown away while
    // discarding and played during the play; one that would take the total over 31 is refused.
    CrbOutcome HumanCard(int card);
    CrbOutcome HumanPass();
    // Whether the human's moves are answered now: not while the match is still answering one (its
    // announcements and the computer's reply pause, and a pause lets other handlers run).
    bool AwaitsHuman() const;
    // What the human may act on now: while discarding every card of the hand; during the play the
    // cards that fit under 31, and ぱす. Nothing while the human's moves go unanswered.
    std::vector<TablePlace> ActionablePlaces() const;

    // --- two characters (a match made ForCharacters)
    // Deals from the view's deck and plays the human's seat with its character's choices, deal after
    // deal, until the match is over or `dealLimit` deals have been played.
    CrbOutcome PlayOut(int dealLimit);

    // Continues the match from these scores.
    void SetScores(int enemy, int me);

    TCrbBa& Ba() { return *ba_; }
    const TCrbBa& Ba() const { return *ba_; }
    TCrbBa* CurrentBa() const override { return ba_; }
    TCrbEnemy* Enemy() const { return enemy_.get(); } // none once the human has won
    TCrbPerson* Me() const { return human_.get(); }   // likewise
    Phase CurrentPhase() const { return phase_; }
    bool EnemyTurn() const { return acting_ == TCrbSeat::Computer; }
    bool EnemyIsDealer() const { return enemyIsDealer_; }
    int EnemyScore() const { return Score(TCrbSeat::Computer); }
    int MyScore() const { return Score(TCrbSeat::Human); }
    int Score(TCrbSeat seat) const { return scores_[std::size_t(seat)]; }
    int DealsPlayed() const { return deals_; }

private:
    // On `ba`, or on a play area of its own when that is none.
    TCrbMatch(View& view, TCrbBa* ba);
    // The players sit down; the dealer draw, and the scores at 0.
    void Seat(std::unique_ptr<TCrbEnemy> enemy, std::unique_ptr<TCrbPerson> human);
    void ClearDeal();
    void ChooseDealer();
    void GiveCards(const std::array<TCardRec, TCrbBa::kDeckSize>& deck);
    // A deal from the view's deck, laid out, up to the human's discards.
    void DealFromView();
    // The computer throws away its two cards; then the human's discards are awaited.
    void StartDiscards();
    CrbOutcome HumanDiscard(int card);
    CrbOutcome HumanPlay(int card);
    // The human's seat's move when a character sits there.
    CrbOutcome FirstSeatMove();
    // Whether `card` may go onto the table now without taking the total over 31.
    bool Fits(int card) const;
    // Plays `card` (-1: a pass) for the acting seat; End::None while the deal goes on.
    CrbOutcome PlayCard(int card);
    // The computer's card (or pass) after a pause; the human's turn again unless the deal ended.
    CrbOutcome ComputerReply(double pauseSeconds);
    void Announce(int points, const QString& name);
    CrbOutcome EndDeal();

    View& view_;
    std::unique_ptr<TCrbBa> ownBa_;
    TCrbBa* ba_; // ownBa_ or the window's
    std::unique_ptr<TCrbEnemy> enemy_;
    std::unique_ptr<TCrbPerson> human_;
    TCrbEnemy* firstComputer_ = nullptr; // human_ when a character sits there
    std::array<int, 2> scores_{};
    TCrbSeat acting_ = TCrbSeat::Human;
    Phase phase_ = Phase::Idle;
    bool enemyIsDealer_ = false;
    bool passed_ = false;
    bool answering_ = false; // inside a human move, until it and the computer's reply are over
    int deals_ = 0;
};
