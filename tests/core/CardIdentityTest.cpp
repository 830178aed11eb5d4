/*
 * Checks that a card and its integer code convert both ways, suit times 100 plus rank, and that a
 * queen counts 10 points, an ace 1.
 */
#include "core/CardRec.h"

#include <gtest/gtest.h>

TEST(CardIdentity, CodesRoundTripAndNoCardIsZero)
{
    struct Row {
        TCardRec card;
        int code;
    } rows[] = {{{0, 1}, 1}, {{0, 13}, 13}, {{1, 1}, 101}, {{2, 12}, 212}, {{3, 13}, 313}, {{0, 0}, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(CardCode(r.card), r.code);
        EXPECT_EQ(DecodeCard(r.code), r.card);
    }
    // A king's code plus one is no card's code.
    EXPECT_EQ(DecodeCard(CardCode({1, 13}) + 1).Rank, 14);
    EXPECT_EQ(CardPoint({0, 12}), 10);
    EXPECT_EQ(CardPoint({0, 1}), 1);
}
