/*
 * Runs a match as a chain of calls started by the human's seat. HumanCard or HumanPass leads to
 * PlayCard, the play area reports each combination through OnYaku to Announce, which adds the
 * points, and ComputerReply then makes the other seat's move the same way. acting_ decides who
 * receives points, so it must be set before PlayCard runs. phase_ and answering_ decide which
 * calls are accepted, and EndDeal alone ends a deal or the match.
 */
#include "CrbMatch.h"

#include "core/Shuffle.h"

#include <algorithm>

namespace {
const QString kDiscardPrompt = QStringLiteral("カードを捨てて下さい");
const QString kRefusal = QStringLiteral("このカードは出せません");
constexpr int kDiscards = 2;

// Marks the match answering a human action for the action's whole run.
class Answering {
public:
    // The flag belongs to the match and is written again on destruction, so the match must outlive
    // the move it is answering.
    explicit Answering(bool& flag) : flag_(flag) { flag_ = true; }
    ~Answering() { flag_ = false; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

private:
    bool& flag_;
};
} // namespace

// Every card gets its own value from 0 to 51, so two different cards never tie. An Ace of suit 0
// gives 12 * 4 + 3 = 51, a King of suit 0 gives 11 * 4 + 3 = 47, a 2 of suit 3 gives 0.
int CrbDealerValue(const TCardRec& card) { return ((card.Rank + 11) % 13) * 4 + (3 - card.Suit); }

bool CrbHumanDrawsDealer(const std::array<TCardRec, TCrbBa::kDeckSize>& deck, int pick)
{
    // The computer's card against itself is no win: the computer deals.
    return CrbDealerValue(deck[TCrbBa::kDeckSize - 1]) < CrbDealerValue(deck[std::size_t(pick)]);
}

std::array<TCardRec, TCrbBa::kDeckSize> CrbShuffledDeck()
{
    std::array<TCardRec, TCrbBa::kDeckSize> deck;
    // Suits run 0 to 3 and ranks 1 to 13: entry 0 is {0, 1}, entry 25 is {1, 13}, entry 51 is {3,
    // 13}.
    for (int i = 0; i < TCrbBa::kDeckSize; ++i) deck[std::size_t(i)] = {i / 13, i % 13 + 1};
    ShuffleTopDown(std::span(deck));
    return deck;
}

std::unique_ptr<TCrbMatch> TCrbMatch::ForHuman(View& view, TCrbBa& ba, int enemyNo)
{
    auto enemy = CreateCrbEnemy(enemyNo);
    if (!enemy) return nullptr;
    std::unique_ptr<TCrbMatch> match(new TCrbMatch(view, &ba));
    match->Seat(std::move(enemy), std::make_unique<TCrbMe>());
    return match;
}

std::unique_ptr<TCrbMatch> TCrbMatch::ForCharacters(View& view, int first, int computer)
{
    auto firstPlayer = CreateCrbEnemy(first);
    auto computerPlayer = CreateCrbEnemy(computer);
    if (!firstPlayer || !computerPlayer) return nullptr;
    std::unique_ptr<TCrbMatch> match(new TCrbMatch(view, nullptr));
    // Taken before the move below empties firstPlayer; the object itself stays where it is, so the
    // pointer remains good while human_ owns it.
    match->firstComputer_ = firstPlayer.get();
    match->Seat(std::move(computerPlayer), std::move(firstPlayer));
    return match;
}

TCrbMatch::TCrbMatch(View& view, TCrbBa* ba) : view_(view)
{
    if (!ba) {
        ownBa_ = std::make_unique<TCrbBa>([this](double seconds) { view_.Pause(seconds); });
        ba = ownBa_.get();
    }
    ba_ = ba;
    // The handler holds `this`, which is why the destructor has to clear it.
    ba_->OnYaku = [this](TCrbBa*, int points, const QString& name) { Announce(points, name); };
}

TCrbMatch::~TCrbMatch() { ba_->OnYaku = {}; } // a window's play area outlives the match

void TCrbMatch::Seat(std::unique_ptr<TCrbEnemy> enemy, std::unique_ptr<TCrbPerson> human)
{
    enemy_ = std::move(enemy);
    human_ = std::move(human);
    // The links must be set before any card is dealt, because a character that sorts its hand
    // looks up points through them.
    enemy_->Ba = this;
    human_->Ba = this;
    ChooseDealer();
    SetScores(0, 0);
    ClearDeal();
}

void TCrbMatch::Deal(const std::array<TCardRec, TCrbBa::kDeckSize>& deck)
{
    GiveCards(deck);
    StartDiscards();
}

void TCrbMatch::GiveCards(const std::array<TCardRec, TCrbBa::kDeckSize>& deck)
{
    // The table comes first, since AddCard may already compare the new cards' points. Both hands
    // must be empty, as a full one refuses cards and the result isn't checked.
    ba_->CardTable = deck;
    for (int n = 0; n < 2 * kHandSize; ++n) (n < kHandSize ? *enemy_ : *human_).AddCard(n);
}

void TCrbMatch::DealFromView()
{
    GiveCards(view_.NewDeck());
    view_.ShowDeal();
    StartDiscards();
}

void TCrbMatch::SetScores(int enemy, int me)
{
    scores_ = {enemy, me};
    view_.ShowScore(TCrbSeat::Computer, enemy);
    view_.ShowScore(TCrbSeat::Human, me);
}

bool TCrbMatch::AwaitsHuman() const
{
    return human_ && !answering_ && acting_ == TCrbSeat::Human &&
           (phase_ == Phase::Discarding || phase_ == Phase::Playing);
}

std::vector<TablePlace> TCrbMatch::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    if (!AwaitsHuman()) return places;
    for (const int card : human_->Cards())
        if (phase_ == Phase::Discarding || Fits(card)) places.push_back(TablePlace::OfCard(card));
    if (phase_ == Phase::Playing) places.push_back({TablePlace::Kind::Button, kPassButton});
    return places;
}

bool TCrbMatch::Fits(int card) const
{
    return ba_->GetSum() + CardPoint(ba_->CardTable[std::size_t(card)]) <= TCrbBa::kMaxSum;
}

void TCrbMatch::ClearDeal()
{
    ba_->Reset();
    passed_ = false;
    view_.ShowSum(-1, false);
    if (enemy_) enemy_->Clear();
    if (human_) human_->Clear();
}

void TCrbMatch::ChooseDealer() { enemyIsDealer_ = !view_.ChooseDealer(); }

void TCrbMatch::StartDiscards()
{
    // While this seat acts AwaitsHuman is false, so clicks during the pause go unanswered until
    // the computer's two cards are gone.
    acting_ = TCrbSeat::Computer;
    view_.ShowSeatText(TCrbSeat::Computer, kDiscardPrompt);
    view_.Pause(kDealPauseSeconds);
    for (int i = 0; i < kDiscards; ++i) view_.ShowDiscarded(enemy_->TakeDiscard());
    phase_ = Phase::Discarding;
    acting_ = TCrbSeat::Human;
    view_.ShowSeatText(TCrbSeat::Computer, {});
    view_.ShowSeatText(TCrbSeat::Human, kDiscardPrompt);
}

void TCrbMatch::NextDeal()
{
    if (phase_ != Phase::Idle || !human_) return;
    ClearDeal();
    ChooseDealer(); // a new draw every deal
    DealFromView();
}

CrbOutcome TCrbMatch::HumanCard(int card)
{
    // An ignored move returns End::None, just like a move after which the deal goes on.
    if (!AwaitsHuman()) return {};
    const auto hand = human_->Cards();
    if (std::find(hand.begin(), hand.end(), card) == hand.end()) return {};
    const Answering answering(answering_);
    return phase_ == Phase::Discarding ? HumanDiscard(card) : HumanPlay(card);
}

CrbOutcome TCrbMatch::HumanDiscard(int card)
{
    human_->Discard(card);
    view_.ShowDiscarded(card);
    // The hand goes from six to five, then to four; only the second discard starts the play.
    if (human_->HandCount() != kKeptCards) return {};
    phase_ = Phase::Playing;
    view_.ShowSeatText(TCrbSeat::Human, {});
    view_.Pause(kDealPauseSeconds);
    PlayCard(kStarter); // the starter scores nothing on its own, nor ends the deal
    // The dealer plays the first card after the starter.
    return enemyIsDealer_ ? ComputerReply(kDealPauseSeconds) : CrbOutcome{};
}

CrbOutcome TCrbMatch::HumanPlay(int card)
{
    if (!Fits(card)) {
        view_.ShowSeatText(TCrbSeat::Human, kRefusal);
        view_.Pause(kRefusalSeconds);
        view_.ShowSeatText(TCrbSeat::Human, {});
        return {};
    }
    // Discard must come before PlayCard: the human player learns by trying the hand against the
    // table as it stands before this card.
    human_->Discard(card);
    const CrbOutcome outcome = PlayCard(card);
    return outcome.How == CrbOutcome::End::None ? ComputerReply(kReplyPauseSeconds) : outcome;
}

CrbOutcome TCrbMatch::HumanPass()
{
    if (!AwaitsHuman() || phase_ != Phase::Playing) return {};
    const Answering answering(answering_);
    // The human may pass holding a card that fits; the computer passes only when none does.
    const CrbOutcome outcome = PlayCard(-1);
    return outcome.How == CrbOutcome::End::None ? ComputerReply(kReplyPauseSeconds) : outcome;
}

CrbOutcome TCrbMatch::ComputerReply(double pauseSeconds)
{
    acting_ = TCrbSeat::Computer;
    view_.Pause(pauseSeconds);
    // TakePlay has finished before PlayCard starts, which matters because a won match destroys the
    // enemy inside PlayCard.
    const CrbOutcome outcome = PlayCard(enemy_->TakePlay());
    acting_ = TCrbSeat::Human;
    return outcome;
}

CrbOutcome TCrbMatch::PlayCard(int card)
{
    if (card < 0) {
        // passed_ is shared by both seats and cleared by any card, so the two passes come from
        // different seats or follow each other without a card between.
        if (passed_) return EndDeal(); // the second pass in a row ends the deal, without a penalty
        view_.PassSound();
        passed_ = true;
        Announce(-1, PassName());
        return {};
    }
    passed_ = false;
    // The play count is the new card's position only until Play appends it: the starter is shown
    // at 0, the next card at 1.
    view_.ShowPlayed(card, ba_->GetPlayCount());
    // The returned points are not added here, because Announce has already added them one
    // combination at a time.
    ba_->Play(card, true);
    view_.ShowSum(ba_->GetSum(), false);
    return ba_->GetSum() == TCrbBa::kMaxSum ? EndDeal() : CrbOutcome{};
}

void TCrbMatch::Announce(int points, const QString& name)
{
    const TCrbSeat seat = acting_;
    int& score = scores_[std::size_t(seat)];
    // A pass comes in as -1 and nothing stops at zero, so a seat at 0 that passes stands at -1.
    score += points;
    view_.ShowScore(seat, score);
    view_.ShowAnnouncement(seat, name + ": " + QString::number(points) + " 点", score);
    view_.ShowSum(ba_->GetSum(), true);
    view_.Pause(kAnnounceSeconds);
    view_.ShowSeatText(seat, {});
}

CrbOutcome TCrbMatch::EndDeal()
{
    ++deals_;
    phase_ = Phase::Idle;
    // At 61 to 58 the match is over; at 60 to 60 or 59 to 40 another deal follows.
    const int enemy = EnemyScore(), me = MyScore();
    // Scores are compared only here: a deal is played to its end, and equal scores play on.
    if (enemy == me || std::max(enemy, me) < kWinningScore) return {CrbOutcome::End::DealEnded};
    phase_ = Phase::Over;
    if (me < enemy) return {CrbOutcome::End::Lost}; // the players stay, answering nothing
    enemy_.reset();                                 // the players go with a won match
    human_.reset();
    // It pointed into human_, destroyed just above; cleared, it also makes a later PlayOut return
    // at once.
    firstComputer_ = nullptr;
    return {CrbOutcome::End::Won};
}

// ---------------------------------------------------------------- two characters

CrbOutcome TCrbMatch::PlayOut(int dealLimit)
{
    if (!firstComputer_ || phase_ != Phase::Idle) return {};
    if (deals_ == 0)
        DealFromView(); // the first deal's dealer draw came with the match
    else
        NextDeal();
    for (;;) {
        CrbOutcome outcome;
        while (AwaitsHuman()) outcome = FirstSeatMove();
        if (outcome.How != CrbOutcome::End::DealEnded) return outcome;
        // Checked after a deal, so even a limit of 0 plays one. deals_ counts the whole match, not
        // this call.
        if (deals_ >= dealLimit) return {CrbOutcome::End::DealLimit};
        NextDeal();
    }
}

CrbOutcome TCrbMatch::FirstSeatMove()
{
    // Uses the Choose methods, not the Take ones: HumanCard ignores a card no longer in the hand
    // and removes it itself.
    if (phase_ == Phase::Discarding) return HumanCard(firstComputer_->ChooseDiscard());
    const int card = firstComputer_->ChoosePlay();
    return card >= 0 ? HumanCard(card) : HumanPass();
}
