/*
 * Runs each game's plan as one parameterised test: the row's seed fixes the shuffle, its `open`
 * makes the window, and its `play` wins the deal by keys. The result is read from the shared
 * SubUnit's cleared flag for the row's tag.
 */
#include "KeyDriver.h"
#include "KeyPlans.h"

#include "framework/TfBaseForm.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {
// A row per game; each game adds its own.
// clang-format off
const std::vector<KeyPlayRow> kRows = {
    {"Pyramid", kPyramid, 5, OpenPyramid, PlayPyramid},
    {"Gap", kGap, 10, OpenGap, PlayGap},
    {"Couple", kCouple, 1, OpenCouple, PlayCouple},
    {"Puzzle", kPuzzle, 11, OpenPuzzle, PlayPuzzle},
    {"Clover", kFifteen, 1, OpenClover, PlayClover},
    {"Klondike", kCrondike, 15, OpenKlondike, PlayKlondike},
    {"GinRummy", kGinRami, 130, OpenGinRummy, PlayGinRummy},
    {"Cribbage", kCribage, 12, OpenCribbage, PlayCribbage},
};
// clang-format on
} // namespace

void PrintTo(const KeyPlayRow& row, std::ostream* out) { *out << row.name; }

class KeyPlay : public GameFixture, public ::testing::WithParamInterface<KeyPlayRow> {
protected:
    void TearDown() override
    {
        // Also runs after a failed assertion, so the seed does not leak into later tests; deleting
        // a null form is harmless.
        delete form;
        qunsetenv("PIKOTTO_SEED");
        GameFixture::TearDown();
    }
    TfBaseForm* form = nullptr;
};

TEST_P(KeyPlay, ASeededDealIsWonByKeysAloneAndRecordedAsAMouseWin)
{
    const KeyPlayRow& row = GetParam();
    // Has to be set before the plan starts its deal, since the plan relies on that shuffle.
    qputenv("PIKOTTO_SEED", QByteArray::number(row.seed));
    form = row.open();
    form->Show();
    // Without this, a flag that was already set would let the final check pass with no win.
    ASSERT_FALSE(SubUnit->ClearedGames[std::size_t(row.tag)]);
    row.play(*form);
    EXPECT_TRUE(SubUnit->ClearedGames[std::size_t(row.tag)]) << "the win is recorded for the launcher to store";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeyPlay);
INSTANTIATE_TEST_SUITE_P(EachGame, KeyPlay, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<KeyPlayRow>& info) { return std::string(info.param.name); });
