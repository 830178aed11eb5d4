#include "tools/randomplay/Invariants.h"
#include "tools/randomplay/RandomPlay.h"
#include "tools/tableshots/TableShots.h"

#include "cribbage/TfCribage.h"
#include "shell/GameCatalog.h"
#include "ginrummy/TfGinrami.h"
#include "platform/MessageBox.h"
#include "platform/Screen.h"
#include "platform/TimeScale.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"
#include "solitaire/clover/TfFifteen.h"
#include "solitaire/couple/TfNewCouple.h"
#include "solitaire/gap/TfNewGap.h"
#include "solitaire/klondike/TfCrondike.h"
#include "solitaire/puzzle/TfNewPuzzle.h"
#include "solitaire/pyramid/TfNewPyramid.h"

#include <QApplication>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Message boxes show and are answered like any dialog, not logged.
class WithMessageBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageRecorder(nullptr);
        SetScreenSizeForTesting({1024, 768});
    }
    void TearDown() override
    {
        SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
        SetScreenSizeForTesting({});
    }
};

class RandomPlayShortForm : public WithMessageBoxes, public ::testing::WithParamInterface<int> {};
} // namespace

TEST_P(RandomPlayShortForm, EveryInvariantHoldsThroughSeededRandomInput)
{
    const RandomPlayResult result = PlayRandomly({GetParam(), 7, 2500});
    EXPECT_TRUE(result.failure.isEmpty()) << qPrintable(result.failure) << "\nafter\n"
                                          << qPrintable(result.lastEvents.join('\n'));
    EXPECT_GE(result.events, 2500);
}

INSTANTIATE_TEST_SUITE_P(EachGame, RandomPlayShortForm, ::testing::Range(0, int(kGameCount)),
                         [](const auto& info) { return std::string(GameRow(GameTag(info.param)).Name); });

namespace {
// One fault planted in a dealt game's model or controls, and a word of what the checks must report.
struct Planted {
    GameTag game;
    const char* report;
    std::function<void(TfBaseForm&)> plant;
};
// What a case is called in the test's name: the game and what is reported.
void PrintTo(const Planted& p, std::ostream* os) { *os << GameRow(p.game).Name << ": " << p.report; }

template <class Window> std::function<void(TfBaseForm&)> On(std::function<void(Window&)> f)
{
    return [f](TfBaseForm& form) { f(static_cast<Window&>(form)); };
}

// The first slot from `from` on that holds a card: the aces leave gaps.
int Filled(const GapTable& table, int from)
{
    while (table.IsEmpty(from)) ++from;
    return from;
}

const Planted kPlanted[] = {
    {kPyramid, "the stock counts", On<TfNewPyramid>([](auto& w) { ++w.Table.StockCount; })},
    {kPyramid, "Card_30 shows", On<TfNewPyramid>([](auto& w) { w.CardAt(30).FaceUp ^= 1; })},
    {kGap, "lies at",
     On<TfNewGap>([](auto& w) { w.CardAt(w.Table.Slots[std::size_t(Filled(w.Table, 0))]).SetLeft(1); })},
    {kGap, "twice over", On<TfNewGap>([](auto& w) {
         const int first = Filled(w.Table, 0);
         w.Table.Slots[std::size_t(first)] = w.Table.Slots[std::size_t(Filled(w.Table, first + 1))];
     })},
    {kCouple, "holds another card", On<TfNewCouple>([](auto& w) { std::swap(w.Table.Board[0], w.Table.Board[1]); })},
    {kGinRami, "in no hand, stock or pile",
     On<TfGinrami>([](auto& w) { w.Deal->Me()->HavingCard[0] = w.Deal->Me()->HavingCard[1]; })},
    {kPuzzle, "on no place", On<TfNewPuzzle>([](auto& w) { w.Board.Grid[0] = w.Board.Grid[1]; })},
    {kFifteen, "selected ranks", On<TfFifteen>([](auto& w) { w.Table.SelSum += 3; })},
    {kCrondike, "links another card",
     On<TfCrondike>([](auto& w) { static_cast<TnewMAPaintBox&>(w.CardAt(0)).Link = 5; })},
    // A card of the human's hand on the table as well: played, and still held.
    {kCribage, "Card_6 twice over", On<TfCribage>([](auto& w) { w.Match->Ba().Play(6, false); })},
    {kCribage, "is there 0 times", On<TfCribage>([](auto& w) { w.CardAt(3).SetName("Card_4"); })},
};

class PlantedFaults : public WithMessageBoxes, public ::testing::WithParamInterface<Planted> {};
} // namespace

// The checks see a fault in each game's bookkeeping, and say nothing of a sound deal.
TEST_P(PlantedFaults, AreReported)
{
    SetTimeScale(0.001);
    SetMessageRecorder([](const QString&) {});
    qputenv("PIKOTTO_SEED", "20260103");
    const std::unique_ptr<TMainForm> launcher(CreateLauncher());
    launcher->IsMainForm = false;
    launcher->Show();
    const std::unique_ptr<TfBaseForm> game = OpenDealtGame(GetParam().game);
    ASSERT_EQ(CheckWindow(*game), QStringList());
    GetParam().plant(*game);
    const QStringList problems = CheckWindow(*game);
    EXPECT_TRUE(problems.join('\n').contains(GetParam().report)) << qPrintable(problems.join('\n'));
    game->Close();
    launcher->Close();
    qunsetenv("PIKOTTO_SEED");
    SetTimeScale(1);
}

INSTANTIATE_TEST_SUITE_P(OneEach, PlantedFaults, ::testing::ValuesIn(kPlanted), [](const auto& info) {
    return std::string(GameRow(GameTag(info.param.game)).Name) + std::to_string(info.index);
});
