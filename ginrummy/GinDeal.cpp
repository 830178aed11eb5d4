#include "GinDeal.h"

#include "GinCharacters.h"

#include <algorithm>

namespace {
constexpr int kDealtCards = 20;
} // namespace

GinDeal::~GinDeal() = default;

std::unique_ptr<GinDeal> GinDeal::ForHuman(View& view, TGinDeck deck, int enemyNo, ValueKey* learned)
{
    std::unique_ptr<GinDeal> deal(new GinDeal(view));
    auto human = NewPlayer<TIam>(deck, learned);
    auto computer = NewEnemy(enemyNo, deck, &deal->table_, learned);
    if (!computer) return nullptr;
    deal->human_ = human.get();
    deal->Seat(std::move(human), std::move(computer));
    return deal;
}

std::unique_ptr<GinDeal> GinDeal::ForCharacters(View& view, TGinDeck deck, int first, int computer)
{
    std::unique_ptr<GinDeal> deal(new GinDeal(view));
    // Without a unit LearnedDiscard finds nothing, so TMyself values its hand just as TKinoko
    // does.
    auto firstPlayer = NewEnemy(first, deck, &deal->table_, nullptr);
    auto computerPlayer = NewEnemy(computer, deck, &deal->table_, nullptr);
    if (!firstPlayer || !computerPlayer) return nullptr;
    deal->firstComputer_ = firstPlayer.get();
    deal->Seat(std::move(firstPlayer), std::move(computerPlayer));
    return deal;
}

void GinDeal::Seat(std::unique_ptr<TMan> first, std::unique_ptr<TEnemy> computer)
{
    first_ = std::move(first);
    computer_ = std::move(computer);
    // The callbacks capture this deal, which owns both players.
    for (TMan* player : {first_.get(), static_cast<TMan*>(computer_.get())})
        player->OnNote = [this](const TManNote& note) { view_.Noted(note); };
}

void GinDeal::Deal()
{
    for (int n = 0; n < kDealtCards; ++n) {
        TMan& player = n % 2 == 0 ? static_cast<TMan&>(*computer_) : *first_;
        player.TakeCard(n);
    }
    table_.Deal();
}

// ---------------------------------------------------------------- the human's moves

bool GinDeal::MayTake(int card) const
{
    return human_ && !over_ && !replying_ && !human_->HoldsEleven() && card != TGinTableState::kNoCard &&
           (card == table_.PileTop() || card == table_.NextStock());
}

void GinDeal::Take(int card)
{
    if (MayTake(card)) TakeIntoHand(*human_, card);
}

bool GinDeal::MayDiscard(int card) const
{
    return human_ && !over_ && !replying_ && human_->HoldsEleven() && card != TMan::kNoCard &&
           human_->FindSlot(card) != TMan::kNoCard;
}

GinOutcome GinDeal::Discard(int card)
{
    if (!MayDiscard(card)) return {};
    // The refused knock's message and the computer's pauses take clicks: none is a move of the human's
    // until the reply is over, or a take would give the human an eleventh card beside the computer's.
    replying_ = true;
    const GinOutcome outcome = ReplyToDiscard(card);
    replying_ = false;
    return outcome;
}

GinOutcome GinDeal::ReplyToDiscard(int card)
{
    human_->DiscardCard(card);
    PutOnDiscardPile(*human_, card);
    // With the stock gone the deal ends at the human's discard unless a knock was asked for.
    if (table_.StockLeft == 0 && human_->KnockRequested == 0) return Ended(GinOutcome::End::StockOut);
    if (human_->KnockRequested) {
        if (human_->BestMelds() <= kKnockLimit) return KnockShowdown(*human_, *computer_);
        human_->KnockRequested = 0;
        view_.KnockRefused();
    }
    return ComputerTurn(*computer_, *human_);
}

void GinDeal::RequestKnock()
{
    if (human_ && !over_ && !replying_ && human_->HoldsEleven()) human_->KnockRequested = 1;
}

std::vector<TablePlace> GinDeal::ActionablePlaces() const
{
    std::vector<TablePlace> places;
    if (!human_ || over_ || replying_) return places;
    if (!human_->HoldsEleven()) {
        if (MayTake(table_.PileTop())) places.push_back({TablePlace::Kind::Pile, 0});
        if (MayTake(table_.NextStock())) places.push_back({TablePlace::Kind::Stock, 0});
        return places;
    }
    for (int slot = 0; slot < TMan::kHandSlots; ++slot)
        if (const int card = human_->HavingCard[slot]; MayDiscard(card)) places.push_back(TablePlace::OfCard(card));
    if (human_->KnockRequested == 0) places.push_back({TablePlace::Kind::Button, kKnockButton});
    return places;
}

// ---------------------------------------------------------------- two characters

GinOutcome GinDeal::PlayOut(int turnLimit)
{
    if (!firstComputer_) return {};
    for (bool firstMoves = true;; firstMoves = !firstMoves) {
        // Each turn ends in one discard, so a limit of 3 allows the first seat two turns and the
        // computer one.
        if (turns_ >= turnLimit) return Ended(GinOutcome::End::TurnLimit);
        // Needed before each turn: with no stock ComputerTurn returns at once without counting a
        // turn, and the loop would never end.
        if (table_.StockLeft == 0) return Ended(GinOutcome::End::StockOut);
        const GinOutcome outcome =
            firstMoves ? ComputerTurn(*firstComputer_, *computer_) : ComputerTurn(*computer_, *first_);
        if (outcome.Over()) return outcome;
    }
}

// ---------------------------------------------------------------- the steps of a turn

void GinDeal::TakeIntoHand(TMan& player, int card)
{
    player.TakeCard(card);
    table_.Take(card);
    view_.CardTaken(player, card);
}

void GinDeal::PutOnDiscardPile(TMan& player, int card)
{
    // Read before the new card covers it.
    const int covered = table_.PileTop();
    table_.Discard(card);
    ++turns_;
    // A card thrown back leaves the row as it was; otherwise it changed from the lower of the slot the
    // taken card went to and the slot the thrown card left.
    const int closeUpFrom =
        card == player.LastTaken ? TMan::kNoCard : std::min(player.FindSlot(player.LastTaken), player.LastDiscardSlot);
    view_.CardDiscarded(player, card, covered, closeUpFrom);
}

// An empty stock at the start leaves the turn undone: the human's next discard then ends the deal.
GinOutcome GinDeal::ComputerTurn(TEnemy& player, TMan& other)
{
    if (table_.StockLeft == 0) return {};
    player.Thinking = 1;
    view_.Pause(kThinkSeconds);
    // Both decisions come before the card moves.
    const int top = table_.PileTop();
    // The pile's top is taken only if the character would then throw some other card. When
    // TakeTest answers with the top itself, the next stock card is drawn instead.
    const int taken = top != TGinTableState::kNoCard && player.TakeTest(top) != top ? top : table_.NextStock();
    // PlanDiscard takes the card into the hand on trial and removes it again, so TakeIntoHand
    // still has to do the real move.
    const int discard = player.PlanDiscard(taken);
    TakeIntoHand(player, taken);
    view_.Pause(kDiscardSeconds);
    player.DiscardCard(discard);
    // Asked when the hand is back to ten cards.
    const bool knocks = player.WantsKnock(); // before the discard lies on the pile
    if (knocks) view_.ComputerKnocks();
    // The discard goes on the pile even after a knock, so the turn is counted before the showdown
    // copies turns_.
    PutOnDiscardPile(player, discard);
    player.Thinking = 0;
    return knocks ? KnockShowdown(player, other) : GinOutcome{};
}

GinOutcome GinDeal::KnockShowdown(TMan& knocker, TMan& other)
{
    view_.KnockSounds();
    view_.Pause(kKnockSeconds);
    GinOutcome outcome = Ended(GinOutcome::End::Knock);
    // The showdown is reckoned from the knocker's side, so this flag tells FirstSeatResult whether
    // to turn the sign: a Result of 1 for a knocking computer becomes -1.
    outcome.FirstKnocked = &knocker == first_.get();
    outcome.Showdown = TMan::Showdown(knocker, other);
    // Comes after the showdown, which leaves the marks the view shows.
    view_.HandsShown(*first_, *computer_);
    return outcome;
}

GinOutcome GinDeal::Ended(GinOutcome::End how)
{
    over_ = true;
    GinOutcome outcome;
    outcome.How = how;
    outcome.Turns = turns_;
    return outcome;
}
