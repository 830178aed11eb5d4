#include "GinTestSupport.h"
#include "ginrummy/GinDeal.h"

#include "core/Shuffle.h"
#include "core/Random.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

using Deck = std::array<TCardRec, 52>;

// "S4" for the card the deck holds under number n.
std::string NameOf(const Deck& deck, int n)
{
    const TCardRec& c = deck[std::size_t(n)];
    return {"SHDC"[c.Suit], "A23456789TJQK"[c.Rank - 1]};
}

// Records what the deal asks of the window, one line per call, cards by name when it knows the deck.
struct RecordingView : GinDeal::View {
    explicit RecordingView(const Deck* d = nullptr) : deck(d) {}
    const Deck* deck;
    std::vector<std::string> log;
    std::vector<TManNote::Kind> notes;
    std::function<void()> onPause;
    std::function<void()> onRefusal;

    void Pause(double seconds) override
    {
        log.push_back("pause " + std::to_string(int(seconds)));
        if (onPause) onPause();
    }
    void CardTaken(const TMan& player, int card) override { log.push_back(Who(player) + " takes " + Name(card)); }
    void CardDiscarded(const TMan& player, int card, int coveredTop, int closeUpFrom) override
    {
        log.push_back(Who(player) + " throws " + Name(card) + " over " + Name(coveredTop) + " from " +
                      std::to_string(closeUpFrom));
    }
    void KnockRefused() override
    {
        log.push_back("knock refused");
        if (onRefusal) onRefusal();
    }
    void ComputerKnocks() override { log.push_back("computer knocks"); }
    void KnockSounds() override { log.push_back("knock sound"); }
    void HandsShown(const TMan&, const TMan&) override { log.push_back("hands shown"); }
    void Noted(const TManNote& note) override { notes.push_back(note.What); }

    std::string Name(int n) const { return n < 0 ? "none" : deck ? NameOf(*deck, n) : std::to_string(n); }
    static std::string Who(const TMan& player) { return player.Side == 0 ? "human" : "computer"; }
};

// A deal against character `enemy` from `deck`, dealt, the human to move.
struct HumanDeal {
    HumanDeal(int enemy, const Deck& d) : deck(d), view(&deck), deal(GinDeal::ForHuman(view, deck, enemy, nullptr))
    {
        deal->Deal();
    }
    int No(std::string_view name) const { return NumberIn(deck, name); }

    // Plays the human's moves: S takes the stock card, P the pile's top, K asks to knock, t throws the
    // card just taken, a card's name throws that card. Gives how the last discard left the deal.
    GinOutcome Play(const std::string& script)
    {
        GinOutcome outcome;
        std::istringstream in(script);
        for (std::string move; in >> move;) {
            const TGinTableState& table = deal->Table();
            if (move == "S" || move == "P") {
                const int card = move == "S" ? table.NextStock() : table.PileTop();
                EXPECT_TRUE(deal->MayTake(card)) << move;
                deal->Take(card);
            } else if (move == "K") {
                deal->RequestKnock();
            } else {
                const int card = move == "t" ? deal->Me()->LastTaken : No(move);
                EXPECT_TRUE(deal->MayDiscard(card)) << move;
                outcome = deal->Discard(card);
            }
        }
        return outcome;
    }

    Deck deck;
    RecordingView view;
    std::unique_ptr<GinDeal> deal;
};

// No run and no pair of ranks, whatever single card comes: the monkey throws back every card it draws,
// and its deadwood never falls to a knock.
const std::string kDeadHand = "SK ST S7 S4 HQ H9 H6 H3 DJ D8";

TEST(GinDeal, ATurnTakesThrowsThenTheComputerPausesDrawsPausesAndThrows)
{
    HumanDeal d(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5 C5"));
    const TEnemy& monkey = d.deal->Enemy();
    std::vector<int> thinking;
    d.view.onPause = [&] { thinking.push_back(monkey.Thinking); };

    // Ten cards: only the pile's top and the next stock card may be taken, and nothing thrown or knocked.
    EXPECT_FALSE(d.deal->MayDiscard(d.No("SA")));
    EXPECT_FALSE(d.deal->MayTake(d.No("C5")));
    EXPECT_TRUE(d.deal->MayTake(d.No("C4")));
    d.deal->RequestKnock();
    EXPECT_EQ(d.deal->Me()->KnockRequested, 0);

    // The five of spades sorts in after the three (slot 3); the two leaves slot 1: the row closes up
    // from slot 1.
    d.Play("S");
    EXPECT_FALSE(d.deal->MayTake(d.No("C4")));    // eleven cards: no second take
    EXPECT_FALSE(d.deal->MayDiscard(d.No("SK"))); // the computer's card
    EXPECT_FALSE(d.Play("S2").Over());
    EXPECT_EQ(d.view.log,
              (std::vector<std::string>{"human takes S5", "human throws S2 over C4 from 1", "pause 1",
                                        "computer takes C5", "pause 3", "computer throws C5 over S2 from -1"}));
    EXPECT_EQ(thinking, (std::vector<int>{1, 1}));
    EXPECT_EQ(monkey.Thinking, 0);
    EXPECT_EQ(d.deal->Table().StockLeft, 29);
    EXPECT_EQ(d.deal->Table().DiscardCount, 3);
    // Every human discard works out the hand's pattern, whose suit weights the window may show.
    EXPECT_EQ(d.view.notes, std::vector<TManNote::Kind>{TManNote::Kind::SuitWeights});
}

// The window shows the refused knock in a message box, whose loop takes clicks, and pauses for the
// computer: until the reply to a discard is over, the human may neither take, throw nor knock.
TEST(GinDeal, TheHumanHasNoMoveWhileTheDealRepliesToADiscard)
{
    HumanDeal d(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5 C5"));
    std::vector<std::string> allowed;
    const auto tryMoves = [&] {
        const TGinTableState& table = d.deal->Table();
        for (const int card : {table.PileTop(), table.NextStock()})
            if (d.deal->MayTake(card)) allowed.push_back("take " + d.view.Name(card));
        d.deal->Take(table.NextStock());
        d.deal->RequestKnock();
        for (int slot = 0; slot < TMan::kHandSlots; ++slot)
            if (const int card = d.deal->Me()->HavingCard[slot]; card >= 0 && d.deal->MayDiscard(card))
                allowed.push_back("throw " + d.view.Name(card));
    };
    d.view.onRefusal = tryMoves;
    d.view.onPause = tryMoves;

    EXPECT_FALSE(d.Play("S K t").Over());
    EXPECT_EQ(allowed, std::vector<std::string>{});
    EXPECT_EQ(d.deal->Me()->CardsInHand(), 10);
    EXPECT_EQ(d.deal->Enemy().CardsInHand(), 10);
    EXPECT_EQ(d.deal->Me()->KnockRequested, 0);
    // The reply over, the human moves again.
    EXPECT_TRUE(d.deal->MayTake(d.deal->Table().NextStock()));
}

// The places the human may act on, as names in a fixed order: "pile", "stock", "knock" or a card's name.
std::vector<std::string> PlacesOf(const HumanDeal& d)
{
    std::vector<std::string> names;
    for (const TablePlace& place : d.deal->ActionablePlaces()) {
        switch (place.kind) {
        case TablePlace::Kind::Pile: names.push_back("pile"); break;
        case TablePlace::Kind::Stock: names.push_back("stock"); break;
        case TablePlace::Kind::Button:
            names.push_back(place.index == GinDeal::kKnockButton ? "knock" : "button?");
            break;
        case TablePlace::Kind::Card: names.push_back(d.view.Name(place.index)); break;
        default: names.push_back("?");
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Every place the deal offers is one whose move it takes, and nothing else: the draw, the discard and
// the knock as the turn goes on, nothing while it answers a discard, only the pile once the stock is
// gone, nothing once the deal is over.
TEST(GinDeal, ActionablePlacesFollowTheTurn)
{
    using Names = std::vector<std::string>;
    const Names draw{"pile", "stock"};
    const Names eleven{"C4", "CT", "D2", "D3", "DA", "H2", "H4", "HA", "S2", "S3", "SA"};
    Names withKnock = eleven;
    withKnock.insert(withKnock.begin(), "knock");
    std::sort(withKnock.begin(), withKnock.end());

    HumanDeal d(1, StackedDeck(kDeadHand, "SA S2 S3 HA H2 H4 DA D2 D3 CT", "C4", "S5 C5"));
    std::vector<Names> duringReply;
    d.view.onPause = [&] { duringReply.push_back(PlacesOf(d)); };
    d.view.onRefusal = d.view.onPause;

    EXPECT_EQ(PlacesOf(d), draw);
    d.Play("P");
    EXPECT_EQ(PlacesOf(d), withKnock);
    d.Play("K");
    EXPECT_EQ(PlacesOf(d), eleven) << "のっく asked for is not offered again";
    d.Play("t"); // refused (deadwood 30), then the computer's turn
    EXPECT_EQ(duringReply, (std::vector<Names>{{}, {}, {}}));
    EXPECT_EQ(PlacesOf(d), draw);

    // Each card offered is one the deal takes as a discard.
    d.Play("S");
    for (const TablePlace& place : d.deal->ActionablePlaces())
        EXPECT_TRUE(place.kind != TablePlace::Kind::Card || d.deal->MayDiscard(place.index));

    std::string tillLastCard; // the first 30 stock cards, each taken and thrown back
    for (int i = 0; i < 15; ++i) tillLastCard += "S t ";
    HumanDeal last(1, StackedDeck(kDeadHand, "SA S2 S5 HA H8 HK DA D4 D7 CT", "C4"));
    last.Play(tillLastCard + "S K t");
    EXPECT_EQ(last.deal->Table().StockLeft, 0);
    EXPECT_EQ(PlacesOf(last), Names{"pile"});
    EXPECT_TRUE(last.Play("P t").Over());
    EXPECT_EQ(PlacesOf(last), Names{});

    RecordingView view;
    const IdentityDeck deck; // the deal keeps a view of the cards, not a copy
    const auto characters = GinDeal::ForCharacters(view, deck.cards, 1, 2);
    characters->Deal();
    EXPECT_TRUE(characters->ActionablePlaces().empty()) << "no human seat";
}

// How a deal ends, played through the deal alone: the knocks, their showdown with lay-offs, the refused
// knock and the stock running out.
TEST(GinDeal, EndsByAKnockOrTheStockRunningOut)
{
    std::string tillLastCard; // the first 30 stock cards, each taken and thrown back
    for (int i = 0; i < 15; ++i) tillLastCard += "S t ";
    const struct {
        const char* name;
        std::string his, mine, up, stock, script;
        GinOutcome::End how;
        int result, knockerDeadwood, otherDeadwood; // result and deadwood for a knock only
        std::vector<std::string> said;              // knock notices, in order
    } rows[] = {
        // clang-format off
        // The computer's six of clubs lays off onto the human's seven to nine: 2 against 0.
        {"human knock undercut", "S4 S5 S6 H7 H8 H9 D2 D3 D4 C6", "C7 C8 C9 ST HT DT CJ CQ CK C2", "SA", "C3",
         "S K C3", GinOutcome::End::Knock, -1, 2, 0, {"knock sound", "hands shown"}},
        // The monkey draws the six of diamonds, throws the nine of clubs and knocks with the king.
        {"computer knock beaten", "S4 S5 S6 H7 H8 H9 D4 D5 CK C9", "SA S2 S3 HJ HQ HK DT DJ DQ C2", "SJ", "CQ D6",
         "S CQ", GinOutcome::End::Knock, 1, 10, 2, {"computer knocks", "knock sound", "hands shown"}},
        {"computer knock equalled", "S4 S5 S6 H7 H8 H9 D4 D5 CK C9", "SA S2 S3 HJ HQ HK DT DJ DQ CT", "SJ", "CQ D6",
         "S CQ", GinOutcome::End::Knock, 0, 10, 10, {"computer knocks", "knock sound", "hands shown"}},
        // Deadwood 30: refused, and the deal goes on with the computer's turn.
        {"knock refused", kDeadHand, "SA S2 S3 HA H2 H4 DA D2 CT CJ", "C4", "", "S K t", GinOutcome::End::None, 0, 0, 0,
         {"knock refused"}},
        {"stock out", kDeadHand, "SA S2 S5 HA H8 HK DA D4 D7 CT", "C4", "", tillLastCard + "S t",
         GinOutcome::End::StockOut, 0, 0, 0, {}},
        // A knock asked for on the last stock card keeps the deal going: refused, the computer finds no
        // stock and does nothing, and the human's next discard ends the deal.
        {"refused on the last card", kDeadHand, "SA S2 S5 HA H8 HK DA D4 D7 CT", "C4", "", tillLastCard + "S K t P t",
         GinOutcome::End::StockOut, 0, 0, 0, {"knock refused"}},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        HumanDeal d(1, StackedDeck(row.his, row.mine, row.up, row.stock));
        const GinOutcome outcome = d.Play(row.script);
        EXPECT_EQ(outcome.How, row.how);
        EXPECT_EQ(outcome.FirstSeatResult(), row.result);
        std::vector<std::string> said;
        for (const std::string& line : d.view.log)
            if (line.find("knock") != std::string::npos || line == "hands shown") said.push_back(line);
        EXPECT_EQ(said, row.said);
        if (row.how == GinOutcome::End::Knock) {
            EXPECT_EQ(outcome.Showdown.KnockerDeadwood, row.knockerDeadwood);
            EXPECT_EQ(outcome.Showdown.OtherDeadwood, row.otherDeadwood);
        }
        if (row.how == GinOutcome::End::None) {
            EXPECT_EQ(d.deal->Me()->KnockRequested, 0);
            EXPECT_EQ(d.view.log.back(), "computer throws S6 over S5 from -1"); // the monkey drew and threw
        }
        if (row.how == GinOutcome::End::StockOut) {
            EXPECT_EQ(d.deal->Table().StockLeft, 0);
            EXPECT_EQ(d.view.log.back().rfind("human throws", 0), 0u); // the computer made no move
        }
        if (outcome.Over()) {
            EXPECT_FALSE(d.deal->MayTake(d.deal->Table().PileTop())); // no more moves
        }
    }
}

// The deck the window deals for a seed (PIKOTTO_SEED): the identity deck shuffled top down.
Deck SeededDeck(std::uint32_t seed)
{
    SetRandSeed(seed);
    Deck deck = IdentityDeck().cards;
    ShuffleTopDown(std::span(deck));
    return deck;
}

// Whole deals against the monkey from seeded decks. The human draws from the stock every turn, throws
// the card whose loss leaves the least deadwood (the last such card in hand order) and asks to knock
// whenever that deadwood is 10 or less. The expectations were worked out by hand from the dealt
// hands (computer / human, in hand order; up-card; stock from its top):
//
// 162: SA S4 H4 H5 DA D2 DJ DQ DK C4 / S9 SJ H3 H6 H7 H8 HK C8 CQ CK; up H9; stock D6 C7 ...
//   The human draws D6; only H6-H8 melds, so throwing a ten-point card leaves 56, and CK is the last
//   of them. The monkey never takes the pile: it draws C7, which makes no run, throws it back, and
//   knocks: DJ-DK and the three fours leave SA DA D2 H5 = 9. Nothing of the human extends a diamond
//   run or is a four: 9 against 56, the computer wins.
// 130: SA S2 S4 ST D2 D3 D4 D5 C3 C8 / SJ H7 H8 H9 HT HK DA DT DK CK; up D9; stock C9 C5 H6 ...
//   The human draws C9: H7-HT and three kings leave SJ DA DT C9 = 30, less SJ or DT (20): DT goes,
//   no knock. The monkey draws C5 and throws it back; D2-D5 leaves 28, no knock. The human draws H6:
//   H6-HT and the kings leave SJ DA C9 = 20, 10 without SJ: SJ goes with a knock. No heart or king of
//   the monkey lays off: 10 against 28, the human wins.
// 298: S2 S4 S7 ST SK H5 DA D2 DQ C5 / SJ H2 HJ D3 D4 D5 D7 D8 D9 CK; up C3; stock DJ ...
//   The human draws DJ: D3-D5, D7-D9 and three jacks leave H2 CK; CK goes and the human knocks with 2
//   on the first turn. The monkey melds nothing (56); D2 lays off onto D3-D5 and DA onto D2, while DQ
//   stays, for the jack of diamonds sits in a set: 2 against 53, the human wins.
// 380: S2 S9 ST SJ H5 H6 H7 H8 D5 C5 / S4 S5 HA H9 HT HQ DA D8 DJ C9; up C3; stock HJ S8 ...
//   The human draws HJ: H9-HQ leaves 38, DJ goes (28). The monkey draws S8, keeps it for S8-SJ and
//   throws its lowest card outside the runs, S2; the three fives with H6-H8 and S8-SJ are gin. The
//   human's S5 lays off onto the fives, his H9 stays in his own run: 0 against 23, the computer wins.
TEST(GinDeal, SeededDealsEndWithTheScoresWorkedOutByHand)
{
    const struct {
        std::uint32_t seed;
        bool humanKnocked;
        int result, knockerDeadwood, otherDeadwood, turns;
    } rows[] = {
        // clang-format off
        {162, false, -1, 9, 56, 2},
        {130, true, 1, 10, 28, 3},
        {298, true, 1, 2, 53, 1},
        {380, false, -1, 0, 23, 2},
    };
    // clang-format on
    for (const auto& row : rows) {
        SCOPED_TRACE(row.seed);
        HumanDeal d(1, SeededDeck(row.seed));
        TIam& me = *d.deal->Me();
        GinOutcome outcome;
        while (!outcome.Over() && me.DiscardRecordCount() < 20) {
            d.deal->Take(d.deal->Table().NextStock());
            const BestDiscard best = FindBestDiscard(me, d.deck);
            if (best.deadwood <= GinDeal::kKnockLimit) d.deal->RequestKnock();
            outcome = d.deal->Discard(best.card);
        }
        ASSERT_EQ(outcome.How, GinOutcome::End::Knock);
        EXPECT_EQ(outcome.FirstKnocked, row.humanKnocked);
        EXPECT_EQ(outcome.FirstSeatResult(), row.result);
        EXPECT_EQ(outcome.Showdown.KnockerDeadwood, row.knockerDeadwood);
        EXPECT_EQ(outcome.Showdown.OtherDeadwood, row.otherDeadwood);
        EXPECT_EQ(outcome.Turns, row.turns);
    }
}

TEST(GinTableState, TakesFromTheRightPlace)
{
    TGinTableState table;
    table.Deal();
    EXPECT_EQ(table.StockLeft, 31);
    EXPECT_EQ(table.PileTop(), 20);
    EXPECT_EQ(table.NextStock(), 21);

    table.Take(21);
    EXPECT_EQ(table.StockLeft, 30);
    EXPECT_EQ(table.Stock[0], -1);
    EXPECT_EQ(table.NextStock(), 22);
    EXPECT_EQ(table.DiscardCount, 1);

    table.Take(20);
    EXPECT_EQ(table.DiscardCount, 0);
    EXPECT_EQ(table.PileTop(), -1);
    table.Take(30); // neither the top nor the next stock card
    EXPECT_EQ(table.StockLeft, 30);

    table.Discard(5);
    table.Discard(7);
    EXPECT_EQ(table.DiscardCount, 2);
    EXPECT_EQ(table.DiscardPile[1], 5);
    EXPECT_EQ(table.PileTop(), 7);
    for (int i = 0; i < 30; ++i) table.Take(table.NextStock());
    EXPECT_EQ(table.StockLeft, 0);
    EXPECT_EQ(table.NextStock(), -1);
}

// A few seeded deals of every pairing between characters: each ends by a knock that the showdown
// decides, or by a draw, and the same seed gives the same deals.
TEST(GinCharacterDeals, EveryPairingFinishesAndRepeats)
{
    RecordingView view;
    auto play = [&](int first, int computer) {
        Deck deck = IdentityDeck().cards;
        ShuffleTopDown(std::span(deck));
        const auto deal = GinDeal::ForCharacters(view, deck, first, computer);
        deal->Deal();
        return deal->PlayOut(400);
    };
    for (int a = 1; a <= 5; ++a)
        for (int b = 1; b <= 5; ++b) {
            SetRandSeed(77u + a * 5 + b);
            std::vector<int> first;
            for (int k = 0; k < 4; ++k) {
                const GinOutcome r = play(a, b);
                first.push_back(r.FirstSeatResult() * 1000 + r.Turns);
                ASSERT_GT(r.Turns, 0);
                ASSERT_TRUE(r.Over());
                if (r.How == GinOutcome::End::Knock) {
                    EXPECT_LE(r.Showdown.KnockerDeadwood, 10);
                    const int knockerWon = r.Showdown.Result;
                    EXPECT_EQ(r.FirstSeatResult(), r.FirstKnocked ? knockerWon : -knockerWon);
                } else {
                    EXPECT_EQ(r.FirstSeatResult(), 0);
                }
            }
            SetRandSeed(77u + a * 5 + b);
            for (int k = 0; k < 4; ++k) {
                const GinOutcome r = play(a, b);
                EXPECT_EQ(r.FirstSeatResult() * 1000 + r.Turns, first[std::size_t(k)]) << a << " " << b << " " << k;
            }
        }
    EXPECT_TRUE(view.notes.empty());
}

} // namespace
