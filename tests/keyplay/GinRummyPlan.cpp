#include "KeyDriver.h"
#include "KeyPlans.h"

#include "ginrummy/TfGinrami.h"
#include "platform/MessageBox.h"
#include "tests/ginrummy/GinTestSupport.h"

#include <gtest/gtest.h>

TfBaseForm* OpenGinRummy() { return Form::Create<TfGinrami>(); }

// The monkey chosen by keys; then every turn the stock's card (the pile's once the stock is gone), のっく
// whenever the discard that leaves the least deadwood leaves 10 or less, and that discard, until the
// deal ends.
void PlayGinRummy(TfBaseForm& form)
{
    auto& w = static_cast<TfGinrami&>(form);
    // The knocks and a draw are told in message boxes; a result of the deal in one would need an answer.
    SetMessageRecorder([](const QString&) {});
    OnNextDialog([](Form& choice) { Press(choice, Qt::Key_Return); }); // the first character
    StartByKeys(w);
    ASSERT_NE(w.Deal, nullptr) << "開始 and the opponent choice by their keys";
    EXPECT_EQ(w.EnemyNo, 1);
    constexpr int kMostTurns = 40;
    for (int turn = 0; w.Deal && turn < kMostTurns; ++turn) {
        const bool stockLeft = w.Deal->Table().StockLeft > 0;
        ASSERT_TRUE(ActOn(w, {stockLeft ? TablePlace::Kind::Stock : TablePlace::Kind::Pile, 0})) << "turn " << turn;
        const BestDiscard best = FindBestDiscard(*w.Deal->Me(), w.Deck);
        const bool knock = best.deadwood <= GinDeal::kKnockLimit;
        ASSERT_TRUE(!knock || ActOn(w, {TablePlace::Kind::Button, GinDeal::kKnockButton})) << "turn " << turn;
        ASSERT_TRUE(ActOn(w, TablePlace::OfCard(best.card))) << "turn " << turn;
    }
    EXPECT_EQ(w.Deal, nullptr) << "the deal has ended";
    // Seed 130: the human knocks on the third turn with 10 against the monkey's 28.
    EXPECT_EQ(LastAnnouncement(w), "You win ! 10 : 28");
    SetMessageRecorder(nullptr);
}
