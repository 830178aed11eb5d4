/*
 * Checks the Japanese spoken name of a card, suit first and then rank, for a plain card record and
 * for a card control, which must give nothing away while it lies face down.
 */
#include "cards/CardNames.h"
#include "cards/TMAPaintBox.h"

#include <gtest/gtest.h>

TEST(CardNames, SuitThenRankAsAScreenReaderSaysThem)
{
    // The last three rows step just outside suits 0 to 3 and ranks 1 to 13, where the name is
    // empty.
    const struct {
        TCardRec card;
        const char* name;
    } rows[] = {
        {{0, 1}, "スペードのエース"},
        {{1, 2}, "ハートの2"},
        {{2, 10}, "ダイヤの10"},
        {{3, 11}, "クラブのジャック"},
        {{0, 12}, "スペードのクイーン"},
        {{1, 13}, "ハートのキング"},
        {{0, 0}, ""},
        {{4, 1}, ""},
        {{0, 14}, ""},
    };
    for (const auto& row : rows) EXPECT_EQ(CardSpokenName(row.card), QString::fromUtf8(row.name)) << row.name;
}

TEST(CardNames, AControlFaceDownHidesWhatItIs)
{
    TMAPaintBox card(nullptr);
    card.Suit = 2;
    card.Rank = 1;
    EXPECT_EQ(CardSpokenName(card), "裏向きのカード");
    card.FaceUp = 1;
    EXPECT_EQ(CardSpokenName(card), "ダイヤのエース");
}
