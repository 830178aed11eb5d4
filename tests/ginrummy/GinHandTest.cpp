/*
 * Checks how a gin player's hand is sorted, split into melds, compared at a showdown, turned into
 * a pattern string and recorded for learning. Players come from NewPlayer and mostly get their
 * cards through GiveHand, which empties the hand, clears the run and set marks and takes the cards
 * one by one. The methods tried leave much of their result in the player's own arrays; CardsMarked
 * reads the marks back in hand order, so expected cards must be written by suit S, H, D, C and
 * then by rank. Cases that send notes are followed through a NoteLog.
 */
#include "GinTestSupport.h"
#include "ginrummy/TIam.h"
#include "tests/support/MemoryKey.h"

#include <QStringList>
#include <set>
#include <gtest/gtest.h>

namespace {

// In this deck a card's number follows from its suit and rank (S4 is 3, H7 is 13 + 6 = 19), so
// slots can be compared with CardNo directly.
const IdentityDeck kDeck;

// Collects what one player notes.
struct NoteLog {
    // The handler captures this object's address. A copy of the log would stay empty, since the
    // notes would still go to the first one.
    explicit NoteLog(TMan& man)
    {
        man.OnNote = [this](const TManNote& note) {
            texts << note.Text;
            kinds.push_back(note.What);
        };
    }
    QStringList texts;
    std::vector<TManNote::Kind> kinds;
};

// Holes are kept as -1, so comparing the result also checks where the holes lie.
std::vector<int> Slots(const TMan& man)
{
    std::vector<int> out;
    for (int i = 0; i < TMan::kHandSlots; ++i) out.push_back(man.HavingCard[i]);
    return out;
}

struct RunRow {
    const char* hand;
    const char* setMarked; // a card marked as in a set before the runs are marked, or ""
    const char* expected;  // the cards marked as runs
};

// GoogleTest finds this overload through the row's namespace and prints the row with it when a
// case fails, instead of dumping its bytes.
void PrintTo(const RunRow& r, std::ostream* os) { *os << r.hand << (*r.setMarked ? " set " : "") << r.setMarked; }

class GinMarkRunsTest : public ::testing::TestWithParam<RunRow> {};

TEST_P(GinMarkRunsTest, MarksExactlyTheRunCards)
{
    const RunRow& row = GetParam();
    auto man = NewPlayer<TMan>(kDeck.cards);
    GiveHand(*man, row.hand);
    // The test for "" matters: CardNo reads two characters and must not be given an empty name.
    if (*row.setMarked) man->SetMark[CardNo(row.setMarked)] = 1;
    man->MarkRuns(7);
    EXPECT_EQ(CardsMarked(*man, man->RunMark, 7), CardNos(row.expected));
    // Every held card must be marked 0 or 7; a card left with some third value would make the sum
    // too small.
    EXPECT_EQ(CardsMarked(*man, man->RunMark, 0).size() + CardsMarked(*man, man->RunMark, 7).size(),
              static_cast<std::size_t>(man->CardsInHand()));
}

// With S6 in a set, S4 S5 and S7 S8 remain, each too short for a run of three. With S4 in a set,
// the four cards from S5 on still stand.
INSTANTIATE_TEST_SUITE_P(Hands, GinMarkRunsTest,
                         ::testing::Values(RunRow{"S4 S5 S6 S7 H2 H9 D4 DJ CK C7", "", "S4 S5 S6 S7"},
                                           // the five and six followed in hand order by another suit's seven
                                           RunRow{"S5 S6 H7 H9 D4 DJ CK C7 CA HQ", "", ""},
                                           RunRow{"SA S2 SK H5 H9 D4 DJ CK C7 HQ", "", ""}, // king and ace do not join
                                           RunRow{"SA S2 S3 H5 H9 D4 DJ CK C7 HQ", "", "SA S2 S3"},
                                           RunRow{"SA H2 H9 D4 DJ CA C7 CJ CQ CK", "", "CJ CQ CK"},    // slots 7 .. 9
                                           RunRow{"SA H2 H9 HQ D4 DJ CA C7 CJ CQ CK", "", "CJ CQ CK"}, // slots 8 .. 10
                                           RunRow{"S4 S5 S6 S7 S8 H2 H9 D4 DJ CK", "S6", ""}, // set card splits
                                           RunRow{"S4 S5 S6 S7 S8 H2 H9 D4 DJ CK", "S4", "S5 S6 S7 S8"}));

struct MeldRow {
    const char* hand;
    int deadwood;
    const char* runCards;
    const char* setCards;
};

void PrintTo(const MeldRow& r, std::ostream* os) { *os << r.hand; }

class GinBestMeldsTest : public ::testing::TestWithParam<MeldRow> {};

TEST_P(GinBestMeldsTest, DeadwoodAndTheMeldsShown)
{
    const MeldRow& row = GetParam();
    auto man = NewPlayer<TMan>(kDeck.cards);
    GiveHand(*man, row.hand);
    // BestMelds has to run before the marks are read: it returns the points left over and leaves
    // the chosen melds marked 1.
    EXPECT_EQ(man->BestMelds(), row.deadwood);
    EXPECT_EQ(CardsMarked(*man, man->RunMark, 1), CardNos(row.runCards));
    EXPECT_EQ(CardsMarked(*man, man->SetMark, 1), CardNos(row.setCards));
}

// An ace counts 1 and a face card 10. In the first row the run leaves H7 and D7, the sevens leave
// S6 and S8: 14 either way, plus 35 for the other five cards. In the fours-and-run case, a set of
// all four fives would strand S6 and S7 and cost 13 points more than the 32 expected.
INSTANTIATE_TEST_SUITE_P(
    Hands, GinBestMeldsTest,
    ::testing::Values(
        // Both choices leave 14 points beside the filler; runs alone are tried first and keep the tie.
        MeldRow{"S6 S7 S8 H7 D7 H2 D4 C9 CK HJ", 49, "S6 S7 S8", ""},
        MeldRow{"SA S2 S3 S4 H9 D9 C9 HK DK CK", 0, "SA S2 S3 S4", "H9 HK D9 DK C9 CK"},
        MeldRow{"SA S3 S5 S7 S9 HJ D2 D6 CQ C4", 57, "", ""},
        // The four fives: only the set without the spade five leaves the run standing.
        MeldRow{"S5 H5 D5 C5 S6 S7 HK DQ C2 CJ", 32, "S5 S6 S7", "H5 D5 C5"},
        MeldRow{"S9 H9 D9 C9 SA H3 D5 C7 SJ HK", 36, "", "S9 H9 D9 C9"}));

TEST(GinCandidateSets, FourOfAKindGivesEverySubsetOfThree)
{
    auto man = NewPlayer<TMan>(kDeck.cards);
    GiveHand(*man, "S9 H9 D9 C9 SA H3 D5 C7 SJ HK");
    man->FindCandidateSets();
    ASSERT_EQ(man->CandidateCount, 4);
    // Sets of sets ignore the order of cards within a candidate, so four distinct entries mean
    // that no triple is repeated.
    std::set<std::set<int>> subsets;
    for (int k = 0; k < 4; ++k)
        subsets.insert({man->CandidateSets[k][0], man->CandidateSets[k][1], man->CandidateSets[k][2]});
    EXPECT_EQ(subsets.size(), 4u);
    // Entries past CandidateCount must hold -1.
    for (int k = 4; k < TMan::kMaxCandidates; ++k) EXPECT_EQ(man->CandidateSets[k][0], -1);

    const std::vector<int> nines = CardNos("S9 H9 D9 C9");
    // Bit k of the mask chooses candidate k, so a single bit marks exactly one triple.
    for (unsigned mask : {1u, 2u, 4u, 8u}) {
        man->ClearSetMarks();
        man->MarkChosenSets(mask, 3);
        EXPECT_EQ(CardsMarked(*man, man->SetMark, 3).size(), 3u) << mask;
    }
    // Two different triples out of four cards cover all four between them, so each pair of bits
    // must mark the whole four of a kind, shared cards included.
    for (unsigned mask : {3u, 5u, 9u, 6u, 10u, 12u}) {
        man->ClearSetMarks();
        man->MarkChosenSets(mask, 3);
        EXPECT_EQ(CardsMarked(*man, man->SetMark, 3), nines) << mask;
    }
}

// In the first hand the only possible triple needs the club nine in slot 10, so nothing is found.
// In the second, S9 H9 D9 stands without it and counts once; including slot 10 would give four
// triples.
TEST(GinCandidateSets, SlotTenNeverJoinsACandidate)
{
    auto man = NewPlayer<TMan>(kDeck.cards);
    // The club nine has the highest code, so it lies in slot 10.
    GiveHand(*man, "S9 H9 SA S3 H5 H7 D2 DJ CA C3 C9");
    ASSERT_EQ(man->HavingCard[10], CardNo("C9"));
    man->FindCandidateSets();
    EXPECT_EQ(man->CandidateCount, 0);

    GiveHand(*man, "S9 H9 D9 S3 H5 H7 D2 CA C3 C7 C9");
    ASSERT_EQ(man->HavingCard[10], CardNo("C9"));
    man->FindCandidateSets();
    EXPECT_EQ(man->CandidateCount, 1);
}

struct ShowdownRow {
    // Also used as the test's name suffix, so it must be unique and made of ASCII letters and
    // digits.
    const char* name;
    const char* knocker;
    const char* other;
    // The result is 1 when the knocker has less deadwood, 0 when both are equal and -1 when the
    // other player has less; kd and od are the points after laying off.
    int result, kd, od;
    const char* laidOffOnRuns;
    const char* laidOffOnSets;
};

void PrintTo(const ShowdownRow& r, std::ostream* os) { *os << r.name; }

class GinShowdownTest : public ::testing::TestWithParam<ShowdownRow> {};

TEST_P(GinShowdownTest, ComparesAfterLayOffs)
{
    const ShowdownRow& row = GetParam();
    auto knocker = NewPlayer<TMan>(kDeck.cards);
    auto other = NewPlayer<TMan>(kDeck.cards);
    GiveHand(*knocker, row.knocker);
    GiveHand(*other, row.other);
    const TShowdownResult r = TMan::Showdown(*knocker, *other);
    EXPECT_EQ(r.Result, row.result);
    EXPECT_EQ(r.KnockerDeadwood, row.kd);
    EXPECT_EQ(r.OtherDeadwood, row.od);
    // Laid-off cards are marked on the player who gives them away, with kLaidOff in place of an
    // ordinary meld mark.
    EXPECT_EQ(CardsMarked(*other, other->RunMark, TMan::kLaidOff), CardNos(row.laidOffOnRuns));
    EXPECT_EQ(CardsMarked(*other, other->SetMark, TMan::kLaidOff), CardNos(row.laidOffOnSets));
    EXPECT_TRUE(CardsMarked(*knocker, knocker->RunMark, TMan::kLaidOff).empty());
}

// In the first deal S8 extends the run and only then does S9 fit; S9 would suit the nines too, but
// is expected on the run. In the draw, S4 and S9 go, leaving C3 and HA for 4 points against the
// knocker's D4.
INSTANTIATE_TEST_SUITE_P(Deals, GinShowdownTest,
                         ::testing::Values(ShowdownRow{"ChainOffTheRun", "S5 S6 S7 H9 D9 C9 HK DK CK D2",
                                                       "S8 S9 HA H3 D4 D6 C2 CQ H7 DJ", 1, 2, 43, "S8 S9", ""},
                                           ShowdownRow{"OwnMeldStays", "S5 S6 S7 H9 D9 C9 HK DK CK D2",
                                                       "S8 S9 ST HA H3 D4 D6 C2 CQ H7", 1, 2, 33, "", ""},
                                           ShowdownRow{"EqualIsADraw", "SA S2 S3 H9 D9 C9 HK DK CK D4",
                                                       "S4 S9 H5 H6 H7 D5 D6 D7 C3 HA", 0, 4, 4, "S4", "S9"},
                                           ShowdownRow{"Undercut", "SA S2 S3 H9 D9 C9 HK DK CK DT",
                                                       "H2 H3 H4 D5 D6 D7 C6 C7 C8 CA", -1, 10, 1, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GinSortHand, MovesHolesToTheEndInCodeOrder)
{
    auto man = NewPlayer<TMan>(kDeck.cards);
    const std::vector<int> before = {CardNo("H3"), -1, CardNo("S5"), CardNo("SA"), -1, CardNo("DK"),
                                     CardNo("S2"), -1, -1,           -1,           -1};
    // The slots are written directly because TakeCard would already put the cards in order.
    for (int i = 0; i < TMan::kHandSlots; ++i) man->HavingCard[i] = before[i];
    man->SortHand();
    std::vector<int> expected = CardNos("SA S2 S5 H3 DK");
    expected.resize(TMan::kHandSlots, -1);
    EXPECT_EQ(Slots(*man), expected);
    // The cells just before and after the hand can be read as well, and sorting must leave both at
    // -1.
    EXPECT_EQ(man->HavingCard[-1], -1);
    EXPECT_EQ(man->HavingCard[11], -1);
}

TEST(GinSortHand, ReportsACorruptSlotAndStops)
{
    auto man = NewPlayer<TMan>(kDeck.cards);
    NoteLog log(*man);
    GiveHand(*man, "SA S2 S3 H9 D9 C9 HK DK CK DT");
    EXPECT_TRUE(log.texts.isEmpty());
    EXPECT_TRUE(man->SortHand());
    man->HavingCard[3] = 77;
    EXPECT_FALSE(man->SortHand());
    EXPECT_EQ(log.texts, QStringList{"HavingCard[3] = 77"});

    // Only the texts are cleared; the kinds go on collecting, which is why two are expected at the
    // end.
    log.texts.clear();
    GiveHand(*man, "SA S2 S3 H9 D9 C9 HK DK CK DT");
    // Slot 10 is beyond the ten cards held, yet its value is still checked.
    man->HavingCard[10] = 60; // never read as a card
    EXPECT_FALSE(man->SortHand());
    EXPECT_EQ(log.texts, QStringList{"HavingCard[10] = 60"});
    EXPECT_EQ(log.kinds, std::vector<TManNote::Kind>(2, TManNote::Kind::CorruptSlot));
}

TEST(GinHand, TakeAndDiscardKeepHandOrder)
{
    auto man = NewPlayer<TMan>(kDeck.cards);
    GiveHand(*man, "SA S2 S3 H9 D9 C9 HK DK CK DT");
    man->TakeCard(CardNo("H5"));
    EXPECT_EQ(man->LastTaken, CardNo("H5"));
    EXPECT_EQ(man->FindSlot(CardNo("H5")), 3);
    EXPECT_TRUE(man->HoldsEleven());
    man->DiscardCard(CardNo("D9"));
    // The slot is the one D9 had before it left: SA S2 S3 H5 H9 HK come ahead of it. The cards
    // behind it then close up.
    EXPECT_EQ(man->LastDiscardSlot, 6);
    EXPECT_EQ(Slots(*man), [] {
        auto v = CardNos("SA S2 S3 H5 H9 HK DT DK C9 CK");
        v.push_back(-1);
        return v;
    }());

    const auto before = Slots(*man);
    man->DiscardCard(CardNo("S9")); // not in the hand
    EXPECT_EQ(man->LastDiscardSlot, -1);
    EXPECT_EQ(Slots(*man), before);
}

struct PatternRow {
    const char* hand;
    const char* pattern;
    const char* weights; // the debug message
};

void PrintTo(const PatternRow& r, std::ostream* os) { *os << r.hand; }

class GinHandPatternTest : public ::testing::TestWithParam<PatternRow> {};

TEST_P(GinHandPatternTest, GroupsSuitsByWeight)
{
    const PatternRow& row = GetParam();
    auto man = NewPlayer<TMan>(kDeck.cards);
    NoteLog log(*man);
    GiveHand(*man, row.hand);
    EXPECT_EQ(man->HandPattern(), QString(row.pattern));
    EXPECT_EQ(log.texts, QStringList{row.weights});
    EXPECT_EQ(log.kinds, std::vector<TManNote::Kind>{TManNote::Kind::SuitWeights});
}

// A suit weighs 100 per card plus its ranks, with the jack as 11: D8 D9 DT DJ give 400 + 38 = 438.
// The message lists weights in suit order, while the pattern puts the heaviest suit first,
// separates suits with 0 and skips empty ones.
INSTANTIATE_TEST_SUITE_P(
    Hands, GinHandPatternTest,
    ::testing::Values(PatternRow{"SA S2 S3 H4 H5 H6 H7 D8 D9 DT DJ", "89TJ045670123", "306 422 438 0 "},
                      // the same shape in other suits gives the same pattern
                      PatternRow{"HA H2 H3 C4 C5 C6 C7 S8 S9 ST SJ", "89TJ045670123", "438 306 0 422 "},
                      // equal weights keep suit order
                      PatternRow{"S2 S3 S4 H2 H3 H4 D2 D3 D4 CQ CK", "234023402340QK", "309 309 309 225 "}));

TEST(GinHandPattern, BadRankAddsNoCharacter)
{
    IdentityDeck deck;
    // The changed card adds no character but still adds weight: the four spades come before the
    // diamonds' 327, whereas SA S2 S3 alone would weigh 306 and come last.
    deck.cards[CardNo("SK")].Rank = 14;
    auto man = NewPlayer<TMan>(deck.cards);
    GiveHand(*man, "SA S2 S3 H4 H5 H6 H7 D8 D9 DT SK");
    NoteLog log(*man);
    EXPECT_EQ(man->HandPattern(), QString("45670123089T"));
    EXPECT_EQ(log.kinds, (std::vector<TManNote::Kind>{TManNote::Kind::SuitWeights, TManNote::Kind::BadRank}));
    EXPECT_EQ(log.texts.back(), "DataFormat の value の値が不正です");
}

TEST(GinLearningRecords, DiscardsReachTheLearnedKeyOnSave)
{
    // Declared before the player so that it outlives the player that writes to it.
    MemoryKey learned;
    auto me = NewPlayer<TIam>(kDeck.cards, &learned);
    EXPECT_EQ(me->Name, QString("貴方"));
    EXPECT_EQ(me->Side, 0);
    GiveHand(*me, "SA S2 S3 H4 H5 H6 H7 D8 D9 DT");
    me->TakeCard(CardNo("DJ"));
    me->DiscardCard(CardNo("S2"));
    ASSERT_EQ(me->DiscardRecordCount(), 1);
    // The pattern describes all eleven cards, before the discard leaves the hand. The code is suit
    // * 100 + rank: S2 gives 2, DJ gives 211.
    EXPECT_EQ(me->DiscardPatterns[0], QString("89TJ045670123"));
    EXPECT_EQ(me->DiscardCodes[0], 2);
    EXPECT_EQ(me->CardsInHand(), 10);

    // The same pattern again: the later record wins.
    me->TakeCard(CardNo("S2"));
    me->DiscardCard(CardNo("DJ"));
    me->SaveDiscardRecords();
    EXPECT_EQ(me->DiscardRecordCount(), 0);
    EXPECT_EQ(learned.Values, (QMap<QString, int>{{"89TJ045670123", 211}}));
}

TEST(GinLearningRecords, KeepsEveryDiscardOfALongGame)
{
    MemoryKey learned;
    auto me = NewPlayer<TIam>(kDeck.cards, &learned);
    GiveHand(*me, "SA S2 S3 H4 H5 H6 H7 D8 D9 DT");
    const std::vector<int> offered = CardNos("DJ CA C2 C3 C4 C5 C6 C7 C8 C9");
    // Each round throws away the card just taken, so the hand returns to the same ten cards. The
    // ten offered cards come round four times, and repeated patterns still count as separate
    // records until the save.
    for (int round = 0; round < 40; ++round) {
        const int card = offered[round % offered.size()];
        me->TakeCard(card);
        me->DiscardCard(card);
    }
    EXPECT_EQ(me->DiscardRecordCount(), 40);
    me->SaveDiscardRecords();
    EXPECT_EQ(learned.ReadInteger("89TJ045670123"), std::optional<int>(211));
    EXPECT_EQ(learned.ReadInteger("4567089T012309"), std::optional<int>(309));
}

} // namespace
