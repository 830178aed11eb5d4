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

// What a match needs shown, asked or paused. The table window implements it with its controls and
// dialogs; headless drivers record or skip.
class TCrbMatchView {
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
    // A combination or a pass scored for the seat, "ぺあ: 2 点", shown on the seat's line; `score` is
    // the seat's score with it, already shown. Base: the line of text.
    virtual void ShowAnnouncement(TCrbSeat seat, const QString& text, int /*score*/) { ShowSeatText(seat, text); }
    virtual void ShowScore(TCrbSeat seat, int score) = 0;
    // The running total after a card (shown only when the player asked for it) or with an announcement
    // (always shown); -1 clears it.
    virtual void ShowSum(int sum, bool announced) = 0;
    virtual void PassSound() = 0;
    virtual void Pause(double seconds) = 0;
    // A quit or a new start is waiting for the running step: the match begins no further deal.
    virtual bool Halted() const = 0;
    // The match is over: won (the players are gone) or lost (they stay, answering nothing).
    virtual void MatchWon() = 0;
    virtual void MatchLost() = 0;

protected:
    ~TCrbMatchView() = default;
};

// A card's place in the dealer draw: ((Rank + 11) mod 13) * 4 + (3 - Suit), so 2 is the lowest rank and
// Ace the highest, and within a rank spades beat hearts, hearts diamonds, diamonds clubs.
int CrbDealerValue(const TCardRec& card);
// The dealer draw without its dialog: the computer's card is the last of `deck`, the human turns entry
// `pick` (0 to 3); true when the human deals.
bool CrbHumanDrawsDealer(const std::array<TCardRec, TCrbBa::kDeckSize>& deck, int pick);
// A new deck shuffled top down with the program's random generator.
std::array<TCardRec, TCrbBa::kDeckSize> CrbShuffledDeck();

// A match of Cribbage against one computer character: a dealer draw before every deal, six cards each,
// two thrown away, the starter, alternate plays and passes until 31 or two passes in a row, and the
// match over after a deal that leaves one player at 60 or more with the scores apart. The computer's
// reply runs inside the human's action, after the view's pauses. The human's seat may also be taken
// by a computer character that a driver plays with the same calls a player's clicks make.
class TCrbMatch : public TCrbTableLink {
public:
    static constexpr int kStarter = 12;
    static constexpr int kWinningScore = 60;
    static constexpr int kHandSize = 6, kKeptCards = 4;
    static constexpr double kDealPauseSeconds = 1, kReplyPauseSeconds = 2, kAnnounceSeconds = 1, kRefusalSeconds = 2;
    static constexpr int kPassButton = 0; // the Button place of ぱす

    // Idle: no deal under way. Halted: a deal ended while the view was halted, and no other follows.
    enum class Phase { Idle, Discarding, Playing, Halted, Over };

    // `learned`: where the play area keeps its ranking (see TCrbBa); it outlives the match.
    explicit TCrbMatch(TCrbMatchView& view, ValueKey* learned = nullptr);
    ~TCrbMatch();
    TCrbMatch(const TCrbMatch&) = delete;
    TCrbMatch& operator=(const TCrbMatch&) = delete;

    // A new match between these players, from the dealer draw to the scores at 0. The first deal follows
    // with Deal and StartDeal (the table's common start shuffles and lays out in between), or with Begin.
    void NewMatch(std::unique_ptr<TCrbEnemy> enemy, std::unique_ptr<TCrbPerson> human);
    // Cards 0 to 5 of `deck` to the computer, 6 to 11 to the human, in card-number order.
    void Deal(const std::array<TCardRec, TCrbBa::kDeckSize>& deck);
    // The computer throws away its two cards; then the human's discards are awaited.
    void StartDeal();
    // NewMatch, then the first deal from the view's deck, for drivers without a common start.
    void Begin(std::unique_ptr<TCrbEnemy> enemy, std::unique_ptr<TCrbPerson> human);
    // The players go; no match runs.
    void EndMatch();

    // The human's actions, ignored unless AwaitsHuman. A card from the hand is thrown away while
    // discarding and played during the play; one that would take the total over 31 is refused.
    void HumanCard(int card);
    void HumanPass();
    // Whether the human's actions are answered now: not while the match is still answering one (its
    // announcements and the computer's reply pause, and a pause lets other handlers run).
    bool AwaitsHuman() const;
    // What the human may act on now: while discarding every card of the hand; during the play the
    // cards that fit under 31, and ぱす. Nothing while the human's actions go unanswered.
    std::vector<TablePlace> ActionablePlaces() const;

    // Continues the match from these scores.
    void SetScores(int enemy, int me);

    TCrbBa& Ba() { return *ba_; }
    const TCrbBa& Ba() const { return *ba_; }
    TCrbBa* CurrentBa() const override { return ba_.get(); }
    TCrbEnemy* Enemy() const { return enemy_.get(); }
    TCrbPerson* Me() const { return human_.get(); }
    Phase CurrentPhase() const { return phase_; }
    bool EnemyTurn() const { return acting_ == TCrbSeat::Computer; }
    bool EnemyIsDealer() const { return enemyIsDealer_; }
    int EnemyScore() const { return Score(TCrbSeat::Computer); }
    int MyScore() const { return Score(TCrbSeat::Human); }
    int Score(TCrbSeat seat) const { return scores_[std::size_t(seat)]; }
    int DealsPlayed() const { return deals_; }

private:
    void ClearDeal();
    void ChooseDealer();
    // The next deal: dealer draw, shuffle, deal, the computer's discards.
    void NextDeal();
    void HumanDiscard(int card);
    void HumanPlay(int card);
    // Whether `card` may go onto the table now without taking the total over 31.
    bool Fits(int card) const;
    // Plays `card` (-1: a pass) for the acting seat; false when the deal is over.
    bool PlayCard(int card);
    // The computer's card (or pass) after a pause; the human's turn again unless the deal ended.
    void ComputerReply(double pauseSeconds);
    void Announce(int points, const QString& name);
    void EndDeal();

    TCrbMatchView& view_;
    std::unique_ptr<TCrbBa> ba_;
    std::unique_ptr<TCrbEnemy> enemy_;
    std::unique_ptr<TCrbPerson> human_;
    std::array<int, 2> scores_{};
    TCrbSeat acting_ = TCrbSeat::Human;
    Phase phase_ = Phase::Idle;
    bool enemyIsDealer_ = false;
    bool passed_ = false;
    bool answering_ = false; // inside a human action, until it and the computer's reply are over
    int deals_ = 0;
};

// Plays the human's seat with a character's choices, through the calls the table makes for clicks,
// until the match awaits the human no more (over, halted, or never begun). `player` is the seat's
// occupant, handed to the match with NewMatch or Begin.
void CrbPlayHumanSeat(TCrbMatch& match, TCrbEnemy& player);
