#include "CrbFixture.h"
#include "cribbage/CrbMatch.h"

#include "core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string CardText(const TCardRec& c)
{
    static const char* const ranks[] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return std::string(ranks[c.Rank]) + "SHDC"[c.Suit];
}

// Records what the match asks of the table; the dealer draw and the shuffle are made the way the
// headless tournament makes them, so a seed fixes the whole match.
struct RecordingView final : TCrbMatch::View {
    const TCrbMatch* match = nullptr;
    std::vector<std::string> log;
    std::array<int, 2> announced{}; // points announced per seat
    std::array<int, 2> shownScore{};
    int draws = 0, discarded = 0;
    std::vector<double> pauses;
    std::optional<bool> humanDeals; // the draws' outcome when set, else drawn as the tournament draws
    std::function<void()> onPause;

    bool ChooseDealer() override
    {
        ++draws;
        const bool human = humanDeals ? *humanDeals : CrbHumanDrawsDealer(CrbShuffledDeck(), Random(4));
        log.push_back(std::string("deal ") + (human ? "H" : "C"));
        return human;
    }
    std::array<TCardRec, TCrbBa::kDeckSize> NewDeck() override { return CrbShuffledDeck(); }
    void ShowDeal() override {}
    void ShowDiscarded(int) override { ++discarded; }
    void ShowPlayed(int card, int position) override
    {
        const char* who = position == 0 ? "S" : match->EnemyTurn() ? "C" : "H";
        log.push_back(std::string(who) + " " + CardText(match->Ba().CardTable[std::size_t(card)]));
    }
    void ShowSeatText(TCrbSeat seat, const QString& text) override
    {
        if (text.contains(" 点")) {
            announced[std::size_t(seat)] += text.section(": ", 1).section(' ', 0, 0).toInt();
            log.push_back(std::string(seat == TCrbSeat::Computer ? "  C " : "  H ") + text.toStdString());
        }
    }
    void ShowScore(TCrbSeat seat, int score) override { shownScore[std::size_t(seat)] = score; }
    void ShowSum(int, bool) override {}
    void PassSound() override {}
    void Pause(double seconds) override
    {
        pauses.push_back(seconds);
        if (onPause) onPause();
    }
};

class CribbageMatchTest : public ::testing::Test {
protected:
    // The table's computer is `computer`; the human's seat is played by `human` through the calls the
    // table makes for clicks, for at most `dealLimit` deals (none: the match is only made).
    TCrbMatch& Play(int computer, int human, std::optional<int> dealLimit = 1000)
    {
        view = {};
        match = TCrbMatch::ForCharacters(view, human, computer);
        view.match = match.get();
        outcome = dealLimit ? match->PlayOut(*dealLimit) : CrbOutcome{};
        return *match;
    }
    void TearDown() override { match.reset(); }

    RecordingView view;
    TCrbBa windowBa{[this](double seconds) { view.Pause(seconds); }}; // a table's play area, for ForHuman
    std::unique_ptr<TCrbMatch> match;
    CrbOutcome outcome;
};

TEST_F(CribbageMatchTest, SeededMatchesEndWithTheExpectedScores)
{
    // The final scores of whole matches. The first row was checked by hand: its log (view.log, one line
    // per card and per announcement; seven deals) was read deal by deal, every card's combinations
    // worked out on paper from the sequence before it, each pass checked against the hand that could
    // not play, the dealer seen to lead, and the points added up per seat (61 to 30, the computer
    // past 60 after the seventh deal). The other rows were recorded from runs of this code.
    struct Row {
        std::uint32_t seed;
        int computer, human;
        int enemyScore, myScore, deals;
    } rows[] = {
        {49, kCrbRobot, kCrbObake, 61, 30, 7},       {4242, kCrbSaru, kCrbRobot, 50, 63, 26},
        {4242, kCrbObake, kCrbManeMane, 45, 60, 20}, {7, kCrbKinoko, kCrbKinoko, 52, 64, 24},
        {99, kCrbRobot, kCrbSaru, 60, 25, 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.seed) + ": " + std::to_string(row.computer) + " v " +
                     std::to_string(row.human));
        SetRandSeed(row.seed);
        const TCrbMatch& match = Play(row.computer, row.human);

        EXPECT_EQ(match.CurrentPhase(), TCrbMatch::Phase::Over);
        EXPECT_EQ(match.EnemyScore(), row.enemyScore);
        EXPECT_EQ(match.MyScore(), row.myScore);
        EXPECT_EQ(match.DealsPlayed(), row.deals);
        // Every point came from an announcement, and the boxes were told each change.
        EXPECT_EQ(view.announced, (std::array{match.EnemyScore(), match.MyScore()}));
        EXPECT_EQ(view.shownScore, view.announced);
        EXPECT_EQ(view.draws, row.deals);
        EXPECT_EQ(view.discarded, 4 * row.deals);
        const bool humanWon = match.MyScore() > match.EnemyScore();
        EXPECT_EQ(outcome.How, humanWon ? CrbOutcome::End::Won : CrbOutcome::End::Lost);
        EXPECT_EQ(match.Me() == nullptr, humanWon) << "the players go with a won match only";
    }
}

TEST_F(CribbageMatchTest, ADealThatEndedBeginsNoOtherUnasked)
{
    // Seed 49, robot against ghost (the hand-checked match above). Its second deal ends with the
    // computer's reply 3D, making 31.
    struct Row {
        const char* when;
        std::optional<int> dealLimit;
        CrbOutcome::End how;
        int deals, draws, discarded, enemyScore, myScore;
        const char* lastLine;
    } rows[] = {
        {"called off after the second deal", 2, CrbOutcome::End::DealLimit, 2, 2, 8, 20, 10,
         "  C さーてぃーわん: 4 点"},
        {"a match made and not dealt", std::nullopt, CrbOutcome::End::None, 0, 1, 0, 0, 0, "deal C"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.when);
        SetRandSeed(49);
        Play(kCrbRobot, kCrbObake, row.dealLimit);

        EXPECT_EQ(outcome.How, row.how);
        EXPECT_EQ(match->CurrentPhase(), TCrbMatch::Phase::Idle);
        EXPECT_FALSE(match->AwaitsHuman());
        EXPECT_TRUE(match->ActionablePlaces().empty());
        EXPECT_EQ(match->DealsPlayed(), row.deals);
        EXPECT_EQ(view.draws, row.draws) << "no dealer draw for a deal not asked for";
        EXPECT_EQ(view.discarded, row.discarded) << "no computer discard either";
        EXPECT_EQ(match->EnemyScore(), row.enemyScore);
        EXPECT_EQ(match->MyScore(), row.myScore);
        EXPECT_EQ(view.log.back(), row.lastLine);
        EXPECT_EQ(match->HumanPass().How, CrbOutcome::End::None);
        EXPECT_EQ(view.log.back(), row.lastLine) << "and nothing answers";
    }
}

// The places the human may act on, by card ("10S") or "pass", sorted.
std::vector<std::string> PlacesOf(const TCrbMatch& match)
{
    std::vector<std::string> names;
    for (const TablePlace& place : match.ActionablePlaces())
        names.push_back(place.kind == TablePlace::Kind::Card ? CardText(match.Ba().CardTable[std::size_t(place.index)])
                        : place == TablePlace{TablePlace::Kind::Button, TCrbMatch::kPassButton} ? "pass"
                                                                                                : "?");
    std::sort(names.begin(), names.end());
    return names;
}

// The human deals and keeps four tens against the robot's low clubs: the places follow the phase, a
// card over 31 is left out (and refused when clicked all the same), nothing is offered before the
// deal or while the match pauses.
TEST_F(CribbageMatchTest, ActionablePlacesAreWhatTheMatchTakesNow)
{
    using Names = std::vector<std::string>;
    std::array<TCardRec, TCrbBa::kDeckSize> deck{};
    const char* dealt[] = {"2C", "3C", "4C", "5C", "6C", "7C", "10S", "JS", "QS", "KS", "5H", "AC", "KD"};
    for (std::size_t n = 0; n < std::size(dealt); ++n) deck[n] = ParseCard(dealt[n]);
    for (std::size_t n = std::size(dealt); n < deck.size(); ++n) deck[n] = {0, int(n % 9) + 1}; // never dealt

    view = {};
    view.humanDeals = true;
    match = TCrbMatch::ForHuman(view, windowBa, kCrbRobot);
    view.match = match.get();
    std::vector<Names> duringPauses;
    view.onPause = [&] { duringPauses.push_back(PlacesOf(*match)); };
    EXPECT_EQ(PlacesOf(*match), Names{}) << "before the deal";
    match->Deal(deck);
    EXPECT_EQ(PlacesOf(*match), (Names{"10S", "5H", "AC", "JS", "KS", "QS"})) << "every card may go to the crib";

    match->HumanCard(10); // 5H
    match->HumanCard(11); // AC: the starter follows, and the human, dealing, plays first
    EXPECT_EQ(PlacesOf(*match), (Names{"10S", "JS", "KS", "QS", "pass"}));

    match->HumanCard(6); // 10S makes 20; the robot answers with its highest fitting card, 5C (25)
    EXPECT_EQ(view.log.back(), "C 5C");
    EXPECT_EQ(PlacesOf(*match), Names{"pass"}) << "no ten fits under 31";
    const auto pausesBefore = view.pauses.size();
    match->HumanCard(7); // JS all the same: refused, and the hand stays
    EXPECT_EQ(view.pauses.size(), pausesBefore + 1);
    EXPECT_EQ(match->Me()->HandCount(), 3);

    for (const Names& names : duringPauses) EXPECT_EQ(names, Names{});
    EXPECT_GE(duringPauses.size(), 4u); // the computer's discards, the starter, the reply, the refusal
}

} // namespace
