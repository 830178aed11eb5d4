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
    explicit Answering(bool& flag) : flag_(flag) { flag_ = true; }
    ~Answering() { flag_ = false; }
    Answering(const Answering&) = delete;
    Answering& operator=(const Answering&) = delete;

private:
    bool& flag_;
};
} // namespace

int CrbDealerValue(const TCardRec& card) { return ((card.Rank + 11) % 13) * 4 + (3 - card.Suit); }

bool CrbHumanDrawsDealer(const std::array<TCardRec, TCrbBa::kDeckSize>& deck, int pick)
{
    // The computer's card against itself is no win: the computer deals.
    return CrbDealerValue(deck[TCrbBa::kDeckSize - 1]) < CrbDealerValue(deck[std::size_t(pick)]);
}

std::array<TCardRec, TCrbBa::kDeckSize> CrbShuffledDeck()
{
    std::array<TCardRec, TCrbBa::kDeckSize> deck;
    for (int i = 0; i < TCrbBa::kDeckSize; ++i) deck[std::size_t(i)] = {i / 13, i % 13 + 1};
    ShuffleTopDown(std::span(deck));
    return deck;
}

TCrbMatch::TCrbMatch(TCrbMatchView& view, ValueKey* learned)
    : view_(view), ba_(std::make_unique<TCrbBa>([this](double seconds) { view_.Pause(seconds); }, learned))
{
    ba_->OnYaku = [this](TCrbBa*, int points, const QString& name) { Announce(points, name); };
}

TCrbMatch::~TCrbMatch() = default;

void TCrbMatch::NewMatch(std::unique_ptr<TCrbEnemy> enemy, std::unique_ptr<TCrbPerson> human)
{
    enemy_ = std::move(enemy);
    human_ = std::move(human);
    enemy_->Ba = this;
    human_->Ba = this;
    deals_ = 0;
    phase_ = Phase::Idle;
    ChooseDealer();
    SetScores(0, 0);
    ClearDeal();
}

void TCrbMatch::Deal(const std::array<TCardRec, TCrbBa::kDeckSize>& deck)
{
    ba_->CardTable = deck;
    for (int n = 0; n < 2 * kHandSize; ++n) (n < kHandSize ? *enemy_ : *human_).AddCard(n);
}

void TCrbMatch::Begin(std::unique_ptr<TCrbEnemy> enemy, std::unique_ptr<TCrbPerson> human)
{
    NewMatch(std::move(enemy), std::move(human));
    Deal(view_.NewDeck());
    view_.ShowDeal();
    StartDeal();
}

void TCrbMatch::EndMatch()
{
    enemy_.reset();
    human_.reset();
    phase_ = Phase::Idle;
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

void TCrbMatch::StartDeal()
{
    acting_ = TCrbSeat::Computer;
    view_.ShowSeatText(TCrbSeat::Computer, kDiscardPrompt);
    view_.Pause(kDealPauseSeconds);
    if (view_.Halted()) { // the start or quit that waited ends this match
        phase_ = Phase::Halted;
        return;
    }
    for (int i = 0; i < kDiscards; ++i) view_.ShowDiscarded(enemy_->TakeDiscard());
    phase_ = Phase::Discarding;
    acting_ = TCrbSeat::Human;
    view_.ShowSeatText(TCrbSeat::Computer, {});
    view_.ShowSeatText(TCrbSeat::Human, kDiscardPrompt);
}

void TCrbMatch::NextDeal()
{
    ClearDeal();
    ChooseDealer(); // a new draw every deal
    Deal(view_.NewDeck());
    view_.ShowDeal();
    StartDeal();
}

void TCrbMatch::HumanCard(int card)
{
    if (!AwaitsHuman()) return;
    const auto hand = human_->Cards();
    if (std::find(hand.begin(), hand.end(), card) == hand.end()) return;
    const Answering answering(answering_);
    if (phase_ == Phase::Discarding)
        HumanDiscard(card);
    else
        HumanPlay(card);
}

void TCrbMatch::HumanDiscard(int card)
{
    human_->Discard(card);
    view_.ShowDiscarded(card);
    if (human_->HandCount() != kKeptCards) return;
    phase_ = Phase::Playing;
    view_.ShowSeatText(TCrbSeat::Human, {});
    view_.Pause(kDealPauseSeconds);
    PlayCard(kStarter); // the starter scores nothing on its own
    // The dealer plays the first card after the starter.
    if (enemyIsDealer_) ComputerReply(kDealPauseSeconds);
}

void TCrbMatch::HumanPlay(int card)
{
    if (!Fits(card)) {
        view_.ShowSeatText(TCrbSeat::Human, kRefusal);
        view_.Pause(kRefusalSeconds);
        view_.ShowSeatText(TCrbSeat::Human, {});
        return;
    }
    human_->Discard(card);
    if (PlayCard(card)) ComputerReply(kReplyPauseSeconds);
}

void TCrbMatch::HumanPass()
{
    if (!AwaitsHuman() || phase_ != Phase::Playing) return;
    const Answering answering(answering_);
    // The human may pass holding a card that fits; the computer passes only when none does.
    if (PlayCard(-1)) ComputerReply(kReplyPauseSeconds);
}

void TCrbMatch::ComputerReply(double pauseSeconds)
{
    acting_ = TCrbSeat::Computer;
    view_.Pause(pauseSeconds);
    PlayCard(enemy_->TakePlay());
    acting_ = TCrbSeat::Human;
}

bool TCrbMatch::PlayCard(int card)
{
    if (card < 0) {
        if (passed_) { // the second pass in a row ends the deal, without a penalty
            EndDeal();
            return false;
        }
        view_.PassSound();
        passed_ = true;
        Announce(-1, PassName());
        return true;
    }
    passed_ = false;
    view_.ShowPlayed(card, ba_->GetPlayCount());
    ba_->Play(card, true);
    view_.ShowSum(ba_->GetSum(), false);
    if (ba_->GetSum() == TCrbBa::kMaxSum) {
        EndDeal();
        return false;
    }
    return true;
}

void TCrbMatch::Announce(int points, const QString& name)
{
    const TCrbSeat seat = acting_;
    int& score = scores_[std::size_t(seat)];
    score += points;
    view_.ShowScore(seat, score);
    view_.ShowAnnouncement(seat, name + ": " + QString::number(points) + " 点", score);
    view_.ShowSum(ba_->GetSum(), true);
    view_.Pause(kAnnounceSeconds);
    view_.ShowSeatText(seat, {});
}

void TCrbMatch::EndDeal()
{
    ++deals_;
    const int enemy = EnemyScore(), me = MyScore();
    // Scores are compared only here: a deal is played to its end, and equal scores play on.
    if (enemy != me && std::max(enemy, me) >= kWinningScore) {
        phase_ = Phase::Over;
        if (me > enemy) {
            enemy_.reset(); // the players go with a won match
            human_.reset();
            view_.MatchWon();
        } else {
            view_.MatchLost();
        }
        return;
    }
    if (view_.Halted()) {
        phase_ = Phase::Halted;
        return;
    }
    NextDeal();
}

void CrbPlayHumanSeat(TCrbMatch& match, TCrbEnemy& player)
{
    while (match.AwaitsHuman()) {
        if (match.CurrentPhase() == TCrbMatch::Phase::Discarding) {
            match.HumanCard(player.ChooseDiscard());
        } else if (const int card = player.ChoosePlay(); card >= 0) {
            match.HumanCard(card);
        } else {
            match.HumanPass();
        }
    }
}
