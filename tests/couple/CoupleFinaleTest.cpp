/*
 * Steps the flying pair tick by tick in a 402 by 400 window with cards 62 wide and checks its
 * course: approach, half circle, fall, next pair. The positions live in the global PairFlight, not
 * in the CoupleFinale object, so the fixture resets it before and after each test. A step that
 * finds card B below the window starts the next pair and moves it once in the same tick.
 */
#include "solitaire/couple/CoupleFinale.h"

#include <gtest/gtest.h>
#include <cmath>
#include <numbers>

namespace {
constexpr int kWidth = 402, kHeight = 400, kCard = 62;

class CoupleFinaleTest : public ::testing::Test {
protected:
    void SetUp() override { PairFlight = {}; }
    void TearDown() override { PairFlight = {}; }
    void Step() { finale.Step(kWidth, kHeight, kCard); }

    CoupleFinale finale;
    const CouplePairFlight& f = PairFlight;
};

TEST_F(CoupleFinaleTest, StartsBelowAnyWindowSoTheFirstTickBeginsThePairAtIndexZero)
{
    EXPECT_EQ(f.PairIndex, -2);
    EXPECT_EQ(f.Y2, 10000);
    Step();
    EXPECT_EQ(f.PairIndex, 0);
    EXPECT_EQ(finale.CenterX, 170);
    EXPECT_EQ(finale.CenterY, 100);
    EXPECT_DOUBLE_EQ(finale.Angle, -std::numbers::pi / 2 + 0.08);
    // Already moved once: A in from the left at 50, B from the right at 150.
    EXPECT_EQ((std::array{f.X1, f.Y1, f.X2, f.Y2}), (std::array{-52, 50, 392, 150}));
}

TEST_F(CoupleFinaleTest, APairApproachesCirclesHalfATurnFallsAndTheNextBegins)
{
    Step();
    int approach = 1;
    while (true) {
        const int x1 = f.X1, x2 = f.X2;
        Step();
        if (f.Y1 != 50) break;
        ASSERT_EQ(f.X1, x1 + 10);
        ASSERT_EQ(f.X2, x2 - 10);
        ASSERT_EQ(f.Y2, 150);
        ++approach;
    }
    // A sets out from -62 and B from 402. After 23 steps they stand at 168 and 172, after 24 at
    // 178 and 162, so the 25th step is the first on the circle.
    EXPECT_EQ(approach, 24) << "until they have passed each other";
    EXPECT_EQ((std::array{f.X1, f.Y1, f.X2, f.Y2}), (std::array{184, 52, 156, 148})) << "first step of the circle";

    int circle = 1;
    // Rounding can shift the difference on each axis by up to 1, so the distance may be off by
    // about 1.41, which the tolerance of 1.5 covers.
    while (f.X2 <= f.X1) {
        // Opposite each other on the circle of radius 50 round the centre.
        ASSERT_NEAR(std::hypot(f.X2 - f.X1, f.Y2 - f.Y1), 100, 1.5) << circle;
        ASSERT_NEAR((f.X1 + f.X2) / 2.0, 170, 1) << circle;
        ASSERT_NEAR((f.Y1 + f.Y2) / 2.0, 100, 1) << circle;
        Step();
        ++circle;
    }
    EXPECT_EQ(circle, 16);
    EXPECT_GT(f.Y1, f.Y2) << "A now below B, about half a turn on";

    int fall = 0;
    while (f.Y2 <= kHeight) {
        const auto before = std::array{f.X1, f.Y1, f.X2, f.Y2};
        Step();
        ASSERT_EQ(f.PairIndex, 0);
        ASSERT_EQ((std::array{f.X1, f.Y1, f.X2, f.Y2}),
                  (std::array{before[0], before[1] + 10, before[2], before[3] + 10}));
        ++fall;
    }
    // B leaves the circle at height 50. After 35 steps it is at 400, which still counts as inside,
    // and the 36th takes it to 410.
    EXPECT_EQ(fall, 36);
    Step();
    EXPECT_EQ(f.PairIndex, 2);
    EXPECT_EQ((std::array{f.X1, f.Y1, f.X2, f.Y2}), (std::array{-52, 50, 392, 150}));
}

TEST_F(CoupleFinaleTest, AfterTheTwentySixthPairTheListStartsAgain)
{
    // Y2 is still 10000 from the reset, so the next step moves on to a new pair: 50 + 2 = 52 is
    // past the deck and becomes 0.
    PairFlight.PairIndex = 50;
    Step();
    EXPECT_EQ(f.PairIndex, 0);
}

TEST_F(CoupleFinaleTest, AFlightCutShortResumesWhereItStoodEvenInANewWindow)
{
    for (int i = 0; i < 10; ++i) Step();
    const CouplePairFlight mid = PairFlight;
    CoupleFinale another; // a window opened later in the same run
    another.Step(kWidth, kHeight, kCard);
    EXPECT_EQ(f.PairIndex, mid.PairIndex);
    EXPECT_EQ(f.X1, mid.X1 + 10);
    EXPECT_EQ(f.X2, mid.X2 - 10);
}

TEST_F(CoupleFinaleTest, RoundsHalvesToEven)
{
    // Rounding halves away from zero would give 1 for 0.5, 3 for 2.5 and -1 for -0.5.
    const std::pair<double, int> rows[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},  {-0.5, 0},
                                           {-1.5, -2}, {2.4999, 2}, {-2.6, -3}};
    for (auto [v, r] : rows) EXPECT_EQ(CoupleFinale::Round(v), r) << v;
}
} // namespace
