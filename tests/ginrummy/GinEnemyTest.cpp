/*
 * Checks how the computer characters decide: which card they take, which they throw, when they
 * knock, and what marks they put on cards to get there. Each test builds a table state and a
 * ten-card hand from card names, asks one character, and compares its answer or marks. TakeTest
 * and PlanDiscard both answer with the card that would be thrown, so getting the offered card back
 * means it is not wanted. The characters keep a pointer to the table, so it must outlive them, and
 * changing it in place changes what they see.
 */
#include "GinTestSupport.h"
#include "ginrummy/GinCharacters.h"
#include "tests/support/MemoryKey.h"

#include "core/Random.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// Card numbers run suit by suit in the order S, H, D, C, thirteen to a suit: the nine of hearts is
// 13 + 8 = 21. MakeSituation relies on this when it turns numbers into names.
const IdentityDeck kDeck;
// With no spades here, a spade pair added to reach ten cards cannot link up with the filler. CK
// and CA do not count as neighbours.
const char* const kFiller = "H2 H9 D4 DJ CK C7 CA HQ"; // eight cards that make no meld and no pair

// The count is cleared after Deal because dealing lays an up-card on the pile. The names go on in
// order, so the last one is the top. The stock stays as dealt and may hold the same cards as the
// pile.
TGinTableState PileOf(const std::string& cards)
{
    TGinTableState table;
    table.Deal();
    table.DiscardCount = 0;
    for (int n : CardNos(cards)) table.Discard(n);
    return table;
}

std::unique_ptr<TEnemy> Character(TGinCharacter c, const TGinTableState* table, const ValueKey* learned = nullptr)
{
    return NewEnemy(static_cast<int>(c), kDeck.cards, table, learned);
}

// Empty slots are included, so comparing two results also shows a card that was left behind or
// moved to another slot.
std::vector<int> Slots(const TMan& man)
{
    std::vector<int> out;
    for (int i = 0; i < TMan::kHandSlots; ++i) out.push_back(man.HavingCard[i]);
    return out;
}

TEST(GinCharacters, NumbersChooseClassAndName)
{
    const TGinTableState table = PileOf("");
    const char* names[] = {"サル", "おばけ", "ろぼっと", "きのこ", "どっぺー"};
    for (int no = 1; no <= 5; ++no) {
        auto enemy = NewEnemy(no, kDeck.cards, &table, nullptr);
        ASSERT_TRUE(enemy) << no;
        EXPECT_EQ(enemy->Name, QString(names[no - 1]));
        EXPECT_EQ(enemy->Side, 1);
        EXPECT_EQ(enemy->Thinking, 0);
        EXPECT_EQ(enemy->TableState, &table);
        EXPECT_EQ(enemy->HavingCard[0], -1);
    }
    // The casts also fix the class tree: Myself must be a TKinoko, because it falls back on the
    // mushroom's play, while Obake must stay outside TBaEnemy.
    EXPECT_TRUE(dynamic_cast<TSaru*>(Character(TGinCharacter::Saru, &table).get()));
    EXPECT_TRUE(dynamic_cast<TRobot*>(Character(TGinCharacter::Robot, &table).get()));
    EXPECT_TRUE(dynamic_cast<TBaEnemy*>(Character(TGinCharacter::Kinoko, &table).get()));
    EXPECT_TRUE(dynamic_cast<TKinoko*>(Character(TGinCharacter::Myself, &table).get()));
    EXPECT_FALSE(dynamic_cast<TBaEnemy*>(Character(TGinCharacter::Obake, &table).get()));
    // Numbers outside 1 to 5 give a null pointer, so a caller has to check the result.
    EXPECT_FALSE(NewEnemy(0, kDeck.cards, &table, nullptr));
    EXPECT_FALSE(NewEnemy(6, kDeck.cards, &table, nullptr));
}

TEST(GinMonkey, DrawsFromStockAndKeepsOnlyRuns)
{
    const TGinTableState table = PileOf("S7");
    auto monkey = Character(TGinCharacter::Saru, &table);
    GiveHand(*monkey, "SA S5 S6 H2 H9 D4 DJ CK C7 HQ");
    // PlanDiscard weighs the offered card as an eleventh one; the comparison below checks that the
    // hand is back to the same ten cards in the same slots.
    const auto hand = Slots(*monkey);

    // S7 would complete S5 S6 S7, yet it is refused.
    EXPECT_EQ(monkey->TakeTest(CardNo("S7")), CardNo("S7"));    // never takes the pile
    EXPECT_EQ(monkey->PlanDiscard(CardNo("S4")), CardNo("SA")); // lowest code outside the run
    EXPECT_EQ(monkey->SavedRunMark[CardNo("S4")], 100);
    EXPECT_EQ(monkey->PlanDiscard(CardNo("D9")), CardNo("D9")); // worth nothing: thrown back
    EXPECT_EQ(Slots(*monkey), hand);
    EXPECT_FALSE(monkey->HoldsEleven());
    // No melds here, so the deadwood is 64, far above the knock limit of 10.
    EXPECT_FALSE(monkey->WantsKnock());
}

TEST(GinGhost, TakesTheCardThatMakesThreeOfAKind)
{
    const TGinTableState table = PileOf("S9");
    auto ghost = Character(TGinCharacter::Obake, &table);
    GiveHand(*ghost, "H9 D9 SA S3 H5 HK D2 DJ C4 C7");
    // S9 joins H9 and D9, so the ghost gives up the ace instead. C8 below finds no other eight,
    // and its neighbour C7 does not tempt the ghost.
    EXPECT_EQ(ghost->TakeTest(CardNo("S9")), CardNo("SA"));
    EXPECT_EQ(ghost->PlanDiscard(CardNo("S9")), CardNo("SA"));
    EXPECT_EQ(ghost->SavedSetMark[CardNo("S9")], 10);
    EXPECT_EQ(ghost->TakeTest(CardNo("C8")), CardNo("C8"));
}

TEST(GinRobot, LowCardBonusSkipsTheAce)
{
    const TGinTableState table = PileOf("");
    auto robot = Character(TGinCharacter::Robot, &table);
    GiveHand(*robot, "SA S2 S3 ST SJ SQ SK H5 H9 D4");
    robot->LowCardBonus();
    // The weight is 10 minus the rank for two to nine, so a two gets 8 and a nine gets 1; tens and
    // court cards get nothing. It goes into the run marks and the set marks alike.
    const std::vector<std::pair<const char*, int>> expected = {{"SA", 0}, {"S2", 8}, {"S3", 7}, {"ST", 0}, {"SJ", 0},
                                                               {"SQ", 0}, {"SK", 0}, {"H5", 5}, {"H9", 1}, {"D4", 6}};
    for (const auto& [card, w] : expected) {
        EXPECT_EQ(robot->RunMark[CardNo(card)], w) << card;
        EXPECT_EQ(robot->SetMark[CardNo(card)], w) << card;
    }
}

TEST(GinRobot, TakesOnlyForRunsAndOpenPairs)
{
    const TGinTableState table = PileOf("");
    auto robot = Character(TGinCharacter::Robot, &table);
    GiveHand(*robot, "H9 D9 S5 H2 HK D4 DJ CK C7 CA");
    EXPECT_EQ(robot->TakeTest(CardNo("S9")), CardNo("S9")); // a set does not tempt it
    EXPECT_NE(robot->TakeTest(CardNo("S6")), CardNo("S6")); // an open pair does
    // The two and three of diamonds make an open pair; king and ace are worth nothing and the king
    // lies in the lower slot.
    GiveHand(*robot, "S5 S6 S7 H9 D9 C9 HK D2 CA C4");
    EXPECT_EQ(robot->PlanDiscard(CardNo("D3")), CardNo("HK"));
    // A three brings the low-card weight 10 - 3 = 7; the other 500 is for the open pair.
    EXPECT_EQ(robot->SavedRunMark[CardNo("D3")], 507);
}

struct IsolatedRow {
    const char* hand;
    const char* first; // the pair's first card
    // 0 means two neighbours standing alone, 10 means the card does not start such a pair. A pile
    // watcher can give values between: the mushroom gives 1 for S4 S5 when S3 lies in the pile.
    int expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const IsolatedRow& r, std::ostream* os) { *os << r.hand; }

class GinIsolatedPairTest : public ::testing::TestWithParam<IsolatedRow> {};

TEST_P(GinIsolatedPairTest, OutsideThePileWatchers)
{
    const IsolatedRow& row = GetParam();
    // These are the two outer cards of S4 S5, so the 0 expected for that pair holds only while the
    // robot does not look at the pile.
    const TGinTableState table = PileOf("S3 S6");
    auto robot = Character(TGinCharacter::Robot, &table); // ignores the pile
    GiveHand(*robot, row.hand);
    EXPECT_EQ(robot->IsolatedPair(robot->FindSlot(CardNo(row.first))), row.expected);
}

// The third row asks about the middle of a run: the card below counts as well as the one above. SQ
// SK still gives 0, since the edge of the ranks is left to the pair bonuses.
INSTANTIATE_TEST_SUITE_P(Hands, GinIsolatedPairTest,
                         ::testing::Values(IsolatedRow{"S4 S5 H2 H9 D4 DJ CK C7 CA HQ", "S4", 0},
                                           IsolatedRow{"S4 S5 S6 H2 H9 D4 DJ CK C7 CA", "S4", 10},
                                           IsolatedRow{"S3 S4 S5 H2 H9 D4 DJ CK C7 CA", "S4", 10},
                                           IsolatedRow{"S4 S6 H2 H9 D4 DJ CK C7 CA HQ", "S4", 10},
                                           IsolatedRow{"SQ SK H2 H9 D4 DJ CK C7 CA HQ", "SQ", 0}));

struct PairBonusRow {
    TGinCharacter character;
    const char* pair; // two cards added to the filler
    const char* pile;
    int expected; // RunMark of both pair cards after OpenPairBonus(1000), GapPairBonus(100), EdgePairBonus(10)
};

void PrintTo(const PairBonusRow& r, std::ostream* os)
{
    *os << "character " << static_cast<int>(r.character) << " " << r.pair << " pile " << r.pile;
}

class GinPairBonusTest : public ::testing::TestWithParam<PairBonusRow> {};

TEST_P(GinPairBonusTest, WhichBonusAPairEarns)
{
    const PairBonusRow& row = GetParam();
    const TGinTableState table = PileOf(row.pile);
    auto enemy = Character(row.character, &table);
    GiveHand(*enemy, std::string(row.pair) + " " + kFiller);
    // Each weight has its own decimal place, so the sum tells which bonuses were paid: 1000 is the
    // open pair alone, while 1010 would mean a pair was paid twice.
    enemy->OpenPairBonus(1000);
    enemy->GapPairBonus(100);
    enemy->EdgePairBonus(10);
    for (int card : CardNos(row.pair)) EXPECT_EQ(enemy->RunMark[card], row.expected);
    int others = 0;
    for (int card : CardNos(kFiller)) others += enemy->RunMark[card];
    EXPECT_EQ(others, 0);
}

// The edge of the ranks and a dead outer card each turn an open pair into an edge pair. The two
// ways of being fully dead differ: S4 S5 without S3 and S6 still earns 10, SA S2 without S3 earns
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Pairs, GinPairBonusTest,
    ::testing::Values(PairBonusRow{TGinCharacter::Saru, "S4 S5", "S3", 1000}, // the pile does not count
                      PairBonusRow{TGinCharacter::Kinoko, "S4 S5", "", 1000},
                      PairBonusRow{TGinCharacter::Kinoko, "S4 S5", "S3", 10},    // one dead end
                      PairBonusRow{TGinCharacter::Kinoko, "S4 S5", "S3 S6", 10}, // both dead
                      PairBonusRow{TGinCharacter::Saru, "SA S2", "", 10},        // edge of the ranks
                      PairBonusRow{TGinCharacter::Saru, "SQ SK", "", 10},
                      PairBonusRow{TGinCharacter::Kinoko, "SA S2", "S3", 0}, // edge and dead: nothing
                      PairBonusRow{TGinCharacter::Kinoko, "SQ SK", "SJ", 0},
                      PairBonusRow{TGinCharacter::Saru, "S4 S6", "S5", 100}, // gap pair
                      PairBonusRow{TGinCharacter::Kinoko, "S4 S6", "", 100},
                      PairBonusRow{TGinCharacter::Kinoko, "S4 S6", "S5", 0})); // its middle is gone

TEST(GinPileWatchers, DeadEndsCountsTheOuterCardsInThePile)
{
    TGinTableState table = PileOf("S3 H7 S6");
    auto mushroom = Character(TGinCharacter::Kinoko, &table);
    GiveHand(*mushroom, std::string("S4 S5 ") + kFiller);
    // Slot 0 holds S4, whose pair with S5 needs S3 or S6. H7 lies in the pile too but has the
    // wrong suit.
    EXPECT_EQ(mushroom->DeadEnds(0), 2);
    table = PileOf("S3");
    EXPECT_EQ(mushroom->DeadEnds(0), 1);
    EXPECT_EQ(mushroom->IsolatedPair(0), 1);
    EXPECT_TRUE(mushroom->MiddleAlive(0));
    table = PileOf("S5");
    EXPECT_EQ(mushroom->DeadEnds(0), 0);
    // The middle is the card one above the slot's card, here S5, and it is looked for in the pile.
    EXPECT_FALSE(mushroom->MiddleAlive(0));
}

TEST(GinSetBonus, EveryCardOfAKindGainsOnceOutsideRuns)
{
    const TGinTableState table = PileOf("");
    auto ghost = Character(TGinCharacter::Obake, &table);
    GiveHand(*ghost, "S9 H9 D9 C9 SA H3 D5 C7 SJ HK");
    ghost->SetBonus(10);
    // Four nines contain more than one group of three, but each card gets 10 once, not 10 for
    // every group it fits.
    EXPECT_EQ(CardsMarked(*ghost, ghost->SetMark, 10), CardNos("S9 H9 D9 C9"));
    EXPECT_EQ(CardsMarked(*ghost, ghost->SetMark, 0).size(), 6u);

    // The spade nine belongs to a run: its window is skipped.
    GiveHand(*ghost, "S7 S8 S9 H9 D9 SA H3 D5 CJ HK");
    // Runs must be marked first. In the other order S9 would still be free and the three nines
    // would get their 10 each.
    ghost->MarkRuns(100);
    ghost->SetBonus(10);
    EXPECT_EQ(CardsMarked(*ghost, ghost->SetMark, 0).size(), 10u);
}

TEST(GinMushroom, BestTotalSearchChoosesTheSetThatKeepsTheRun)
{
    const TGinTableState table = PileOf("");
    auto mushroom = Character(TGinCharacter::Kinoko, &table);
    // S5 fits both the run and the fives. Putting it in the set would mark four cards and break
    // the run; leaving it in the run marks six, S5 S6 S7 and H5 D5 C5.
    GiveHand(*mushroom, "S5 H5 D5 C5 S6 S7 HK DQ C2 CJ");
    EXPECT_EQ(mushroom->PlanDiscard(CardNo("H9")), CardNo("H9"));
    EXPECT_EQ(CardsMarked(*mushroom, mushroom->SavedRunMark, 5000), CardNos("S5 S6 S7"));
    EXPECT_EQ(CardsMarked(*mushroom, mushroom->SavedSetMark, 5000), CardNos("H5 D5 C5"));
}

TEST(GinMushroom, KnocksLateOnlyWithGin)
{
    struct Row {
        const char* hand;
        int pile;
        bool knocks;
    };
    // The first hand has deadwood 10, only DT being loose, and may knock up to a pile of 14. The
    // third has 1 + 2 + 8 = 11, too much at any time. The fourth is gin and knocks even at 15.
    const Row rows[] = {{"SA S2 S3 H9 D9 C9 HK DK CK DT", 14, true},
                        {"SA S2 S3 H9 D9 C9 HK DK CK DT", 15, false},
                        {"SA S2 S3 S4 H9 D9 C9 HA D2 C8", 3, false},
                        {"SA S2 S3 S4 H9 D9 C9 HK DK CK", 15, true}};
    for (const Row& row : rows) {
        TGinTableState table = PileOf("");
        // Only the count is set, since the length of the pile is what tells the mushroom how late
        // it is.
        table.DiscardCount = row.pile;
        auto mushroom = Character(TGinCharacter::Kinoko, &table);
        GiveHand(*mushroom, row.hand);
        EXPECT_EQ(mushroom->WantsKnock(), row.knocks) << row.hand << " " << row.pile;
    }
    TGinTableState table = PileOf("");
    table.DiscardCount = 20;
    // The monkey has no such limit: deadwood 10 is enough for it even with 20 cards in the pile.
    auto monkey = Character(TGinCharacter::Saru, &table);
    GiveHand(*monkey, "SA S2 S3 H9 D9 C9 HK DK CK DT");
    EXPECT_TRUE(monkey->WantsKnock());
}

// Deals a random ten-card hand, an offered card and a pile of up to eight cards from one shuffle.
struct RandomSituation {
    std::string hand;
    int offered = -1;
    TGinTableState table;
};

RandomSituation MakeSituation()
{
    std::vector<int> cards(52);
    std::iota(cards.begin(), cards.end(), 0);
    // Random(i + 1) gives 0 to i, so a card may also stay in its place.
    for (int i = 51; i > 0; --i) std::swap(cards[i], cards[Random(i + 1)]);
    RandomSituation s;
    // The first letter has to be a string: two plain chars would be added as numbers.
    for (int i = 0; i < 10; ++i) s.hand += std::string(1, "SHDC"[cards[i] / 13]) + "A23456789TJQK"[cards[i] % 13] + " ";
    s.offered = cards[10];
    s.table = PileOf("");
    // Zero to eight cards, taken from index 11 on, behind the hand and the offered card, so no
    // card appears twice.
    for (int i = 0, n = Random(9); i < n; ++i) s.table.Discard(cards[11 + i]);
    return s;
}

TEST(GinDoppelganger, WithoutAStoredPatternPlaysLikeTheMushroom)
{
    MemoryKey learned;
    SetRandSeed(2024);
    for (int deal = 0; deal < 60; ++deal) {
        const RandomSituation s = MakeSituation();
        auto mushroom = Character(TGinCharacter::Kinoko, &s.table);
        auto myself = Character(TGinCharacter::Myself, &s.table, &learned);
        GiveHand(*mushroom, s.hand);
        GiveHand(*myself, s.hand);
        EXPECT_EQ(myself->TakeTest(s.offered), mushroom->TakeTest(s.offered)) << s.hand;
        EXPECT_EQ(myself->PlanDiscard(s.offered), mushroom->PlanDiscard(s.offered)) << s.hand;
        // The marks are compared too, so that an equal discard reached by different weights does
        // not pass.
        EXPECT_EQ(myself->SavedRunMark, mushroom->SavedRunMark);
        EXPECT_EQ(myself->SavedSetMark, mushroom->SavedSetMark);
    }
}

TEST(GinDoppelganger, KeepsTheCardTheHumanThrewFromTheSamePattern)
{
    MemoryKey learned;
    const TGinTableState table = PileOf("");
    const std::string hand = "S5 H5 D5 C5 S6 S7 HK DQ C2 CJ";
    const int offered = CardNo("H9");
    auto myself = Character(TGinCharacter::Myself, &table, &learned);
    GiveHand(*myself, hand);
    ASSERT_EQ(myself->PlanDiscard(offered), offered); // the mushroom's choice

    // The pattern is that of eleven cards, while the character holds ten between calls, so a
    // separate player holds the hand with the offered card.
    auto eleven = NewPlayer<TMan>(kDeck.cards);
    GiveHand(*eleven, hand + " H9");
    const QString pattern = eleven->HandPattern();

    // A stored card of another suit is not in the hand: still the mushroom's choice.
    learned.WriteInteger(pattern, 9); // the spade nine
    EXPECT_EQ(myself->PlanDiscard(offered), offered);

    // Stored cards are written as suit times 100 plus rank, not as deck numbers: H9 is 109 here
    // but 21 in the deck.
    learned.WriteInteger(pattern, 109); // the heart nine
    const int discard = myself->PlanDiscard(offered);
    EXPECT_NE(discard, offered);
    EXPECT_EQ(discard, CardNo("HK")); // the next card worth nothing
    // The learned value goes into both marks.
    EXPECT_EQ(myself->SavedRunMark[offered], TMyself::kLearnedValue);
    EXPECT_EQ(myself->SavedSetMark[offered], TMyself::kLearnedValue);
    EXPECT_NE(myself->TakeTest(offered), offered); // the take decision follows it too

    // The pattern is worked out once to test for the value and once to read it.
    std::vector<TManNote::Kind> notes;
    // Set only now, so the notes of the earlier plans are not counted.
    myself->OnNote = [&](const TManNote& note) { notes.push_back(note.What); };
    myself->PlanDiscard(offered);
    EXPECT_EQ(notes, std::vector<TManNote::Kind>(2, TManNote::Kind::SuitWeights));
}

} // namespace
