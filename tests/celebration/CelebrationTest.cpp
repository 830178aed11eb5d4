/*
 * Checks two moving parts of an ending animation: a run that crosses the window along one axis in
 * steps of 40, and a ball that changes its shape and colour as it moves. Both draw from the shared
 * random sequence, so fixed seeds pin how many numbers are drawn and in which order. Where a test
 * needs a given axis and direction, helpers search for a seed that yields them and then replay it.
 */
#include "framework/TEndingBall.h"
#include "framework/TLastRecord.h"
#include "core/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// A seed after which Restart on `record` gives the wanted axis and direction.
std::uint32_t SeedFor(TLastRecord record, int axis, int step)
{
    // The record is a copy, so the trial restarts leave the caller's own record as it was. A
    // return of 0 comes with a recorded test failure.
    for (std::uint32_t seed = 1; seed < 10000; ++seed) {
        SetRandSeed(seed);
        record.Restart();
        if (record.Axis == axis && record.Step() == step) return seed;
    }
    ADD_FAILURE() << "no seed gives axis " << axis << " step " << step;
    return 0;
}

// Sets the area first, because Restart takes the start and the limit from it. The search has moved
// the shared sequence on, so the found seed is set again: only then does Restart repeat the draws
// that matched.
TLastRecord RunOn(int width, int height, int axis, int step)
{
    TLastRecord record;
    record.SetArea(width, height);
    SetRandSeed(SeedFor(record, axis, step));
    record.Restart();
    return record;
}
} // namespace

// ---------------------------------------------------------------- TLastRecord

// What a seed gives, drawn in the stated order: the axis Random(2), the lane Random(9 or 15) + 1 times 40
// plus the jitter Random(30), the direction Random(2); and the seed after those four draws.
TEST(LastRecord, RestartDrawsAxisLaneJitterAndDirectionInThatOrder)
{
    // Lane 326 of seed 1 is (7 + 1) * 40 + 6, and lane 203 of seed 2024 is (4 + 1) * 40 + 3. The
    // jitter stays below 30, so a lane can be split in one way only.
    struct Row {
        std::uint32_t seed;
        int axis, lane, step;
        std::uint32_t after;
    } rows[] = {
        {1u, 0, 326, 40, 1172187917u},     {7u, 0, 327, -40, 2984843699u},       {99u, 0, 100, 40, 714127951u},
        {2024u, 1, 203, -40, 2453939716u}, {123456789u, 1, 251, 40, 145889505u}, {4000000000u, 0, 333, 40, 2147025052u},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.seed);
        TLastRecord record;
        record.SetArea(622, 440);
        record.X = record.Y = 12345; // whatever the last run left
        SetRandSeed(row.seed);
        record.Restart();
        EXPECT_EQ(RandSeed(), row.after) << "exactly four draws";
        EXPECT_EQ(record.Axis, row.axis);
        EXPECT_EQ(row.axis == 0 ? record.Y : record.X, row.lane);
        EXPECT_EQ(record.Step(), row.step);
        // With any speed across the axis the run would drift out of its lane.
        EXPECT_EQ(row.axis == 0 ? record.dY : record.dX, 0);
        EXPECT_EQ(record.Limit, row.axis == 0 ? 622 + 240 : 440 + 240);
    }
}

TEST(LastRecord, RunsStartJustOutsideTheAreaOnTheRaster)
{
    // A backward run starts 80 past the last multiple of 40 that fits: 622 gives 600 + 80 = 680. A
    // forward run starts at -80. Both are multiples of 40, so every later step of 40 stays on the
    // raster too.
    struct Case {
        int axis, step, start, limit;
    } cases[] = {
        {0, -40, 15 * 40 + 80, 862}, // 622 div 40 = 15
        {1, -40, 11 * 40 + 80, 680}, // 440 div 40 = 11
        {0, 40, -80, 862},
        {1, 40, -80, 680},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "axis " << c.axis << " step " << c.step);
        const TLastRecord r = RunOn(622, 440, c.axis, c.step);
        EXPECT_EQ(r.Position(), c.start);
        EXPECT_EQ(r.Limit, c.limit);
    }
}

TEST(LastRecord, AForwardRunNeeds24TicksToPassALimitOf862)
{
    TLastRecord r = RunOn(622, 440, 0, 40);
    const int lane = r.Y;
    int ticks = 0;
    // After 23 steps the position is -80 + 920 = 840, still within 862; the 24th makes it 880 and
    // ends the loop. A position equal to the limit would still take one more step.
    while (r.Position() <= r.Limit) {
        r.Advance();
        ++ticks;
        ASSERT_EQ(r.Y, lane) << "only the axis moves";
    }
    EXPECT_EQ(ticks, 24);
    EXPECT_EQ(r.X, 880);
}

TEST(LastRecord, LanesStayInTheirRangesAndOnTheTilePhase)
{
    TLastRecord r;
    r.SetArea(622, 440);
    SetRandSeed(31);
    int seen[2] = {0, 0};
    for (int i = 0; i < 2000; ++i) {
        r.Restart();
        ++seen[r.Axis];
        const int lane = r.Axis == 0 ? r.Y : r.X;
        ASSERT_GE(lane, 40);
        // The upper ends are 9 * 40 + 29 = 389 for a run along x and 15 * 40 + 29 = 629 for one
        // along y.
        ASSERT_LE(lane, r.Axis == 0 ? 389 : 629);
        // The largest jitter just fits: 29 + 11 = 40.
        ASSERT_LT(lane % 40, 30) << "leaves room for the 11-pixel band inside one 40-pixel tile";
        ASSERT_EQ(r.Position() % 40, 0);
    }
    // About 1000 runs on each axis are expected out of 2000, so 800 fails only if the choice is
    // clearly lopsided.
    EXPECT_GT(seen[0], 800);
    EXPECT_GT(seen[1], 800);
}

// ---------------------------------------------------------------- TEndingBall

// Seed 77's eight draws: the colours Random(256) six times, then the speeds Random(5) + 8 twice.
TEST(EndingBall, CreationDrawsBothColoursThenTheSpeeds)
{
    SetRandSeed(77);
    const TEndingBall ball;
    EXPECT_EQ(RandSeed(), 1571521061u) << "exactly eight draws";
    EXPECT_EQ(ball.ColorFrom, (TEndingBall::RGB{106, 234, 40}));
    EXPECT_EQ(ball.ColorTo, (TEndingBall::RGB{158, 249, 126}));
    EXPECT_EQ(ball.VX, 9);
    EXPECT_EQ(ball.VY, 9);
    // At blend step 0 the colour shown is ColorFrom with nothing of ColorTo mixed in.
    EXPECT_EQ(ball.Color, QColor(106, 234, 40));
    EXPECT_EQ(ball.BlendStep, 0);
    EXPECT_EQ(ball.PulsePhase, 0);
    EXPECT_EQ(QPoint(ball.X, ball.Y), QPoint(0, 0));
    // This is the square root of 3000, so width times height is 3000, the area that the pulse has
    // to keep.
    EXPECT_NEAR(ball.BallWidth, 54.772255750516614, 1e-12);
    EXPECT_NEAR(ball.BallHeight, ball.BallWidth, 1e-12);
}

TEST(EndingBall, TheAreaStaysTheSameAtEveryPulsePhase)
{
    SetRandSeed(5);
    TEndingBall ball; // ball and repellers all at (0, 0): no push
    // The speeds drawn at creation are cleared so that the ball stays on its repellers; once it
    // moved off them they would push it.
    ball.VX = ball.VY = 0;
    double narrowest = 1e9, widest = 0;
    for (int tick = 1; tick <= 20; ++tick) {
        ball.StepBall();
        SCOPED_TRACE(tick);
        // The phase runs from 1 to 9 and back to 0, so 20 ticks cover two whole pulses and end on
        // the circle.
        EXPECT_EQ(ball.PulsePhase, tick % 10);
        EXPECT_NEAR(ball.BallWidth * ball.BallHeight, 3000.0, 1e-9);
        narrowest = std::min(narrowest, ball.BallWidth);
        widest = std::max(widest, ball.BallWidth);
    }
    EXPECT_NEAR(ball.BallWidth, 54.772255750516614, 1e-9) << "phase 0 is a circle again";
    EXPECT_NEAR(ball.BallHeight, 54.772255750516614, 1e-9);
    // 27.38 and 82.16 are about half and one and a half times the circle's width of 54.77. The
    // width must come close to both and go past neither.
    EXPECT_GT(narrowest, 27.38);
    EXPECT_LT(narrowest, 30);
    EXPECT_LT(widest, 82.16);
    EXPECT_GT(widest, 80);
    EXPECT_NEAR(ball.BallHeight, 3000.0 / ball.BallWidth, 1e-12);
}

TEST(EndingBall, TheBlendRunsTo40ThenWrapsWithoutAJump)
{
    SetRandSeed(11);
    TEndingBall ball;
    const TEndingBall::RGB from = ball.ColorFrom, to = ball.ColorTo;
    for (int step = 1; step <= 40; ++step) {
        ball.StepBall();
        ASSERT_EQ(ball.BlendStep, step);
        // Whole-number division after the weighted sum. Going from 106 to 158, step 10 gives (30 *
        // 106 + 10 * 158) / 40 = 119. Dividing each part first would lose more to rounding and
        // give other values.
        const QColor expected(((40 - step) * from.Red + step * to.Red) / 40,
                              ((40 - step) * from.Green + step * to.Green) / 40,
                              ((40 - step) * from.Blue + step * to.Blue) / 40);
        ASSERT_EQ(ball.Color, expected) << step;
    }
    EXPECT_EQ(ball.Color, QColor(to.Red, to.Green, to.Blue));

    ball.StepBall(); // the next three draws of seed 11, after the ball's eight
    EXPECT_EQ(ball.BlendStep, 0);
    // Only the target is drawn afresh; the old target becomes the start, so the sequence moves on
    // by three numbers here and not by six.
    EXPECT_EQ(ball.ColorFrom, to);
    EXPECT_EQ(ball.ColorTo, (TEndingBall::RGB{245, 165, 103}));
    EXPECT_EQ(ball.Color, QColor(to.Red, to.Green, to.Blue)) << "the new blend starts where the old one ended";
    ball.StepBall();
    EXPECT_EQ(ball.BlendStep, 1);
}

TEST(EndingBall, RepellersPushAwayOnlyOnTheAxesTheyDoNotShare)
{
    // Each point adds 10 * offset / squared distance to each speed. A ball at (0, 0) and a point
    // at (3, 4) give -30 / 25 = -1.2 and -40 / 25 = -1.6. Points a row does not need are put on
    // the ball itself, where they push nothing.
    struct Case {
        const char* what;
        QPoint ball;
        std::array<QPoint, 3> repellers;
        double dvx, dvy;
    } cases[] = {
        {"same x: pushed along y only", {100, 50}, {{{100, 10}, {100, 10}, {100, 10}}}, 0, 3 * 10.0 * 40 / 1600},
        {"same y: pushed along x only", {100, 50}, {{{60, 50}, {100, 50}, {100, 50}}}, 10.0 * 40 / 1600, 0},
        {"on the point: no push, no division by zero", {7, 9}, {{{7, 9}, {7, 9}, {7, 9}}}, 0, 0},
        {"inverse of the distance, away from the point", {0, 0}, {{{3, 4}, {0, 0}, {0, 0}}}, -1.2, -1.6},
        {"three points add up", {200, 100}, {{{150, 100}, {200, 100}, {250, 100}}}, 0.2 + -0.2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetRandSeed(3);
        TEndingBall ball;
        ball.X = c.ball.x();
        ball.Y = c.ball.y();
        ball.Repellers = c.repellers;
        // The starting speeds are random, so the push is measured as a difference.
        const double vx = ball.VX, vy = ball.VY;
        ball.StepBall();
        EXPECT_NEAR(ball.VX - vx, c.dvx, 1e-12);
        EXPECT_NEAR(ball.VY - vy, c.dvy, 1e-12);
        EXPECT_FALSE(std::isnan(ball.VX) || std::isnan(ball.VY));
    }
}

TEST(EndingBall, MovesByItsVelocityRoundedHalfToEven)
{
    // Exact halves go to the even neighbour: 8.5 moves by 8, 9.5 by 10 and -2.5 by -2. 8.49 and
    // -8.51 are not halves and go to the nearest number.
    struct Case {
        double vx, vy;
        int dx, dy;
    } cases[] = {{8.5, -2.5, 8, -2}, {9.5, 10.5, 10, 10}, {8.49, -8.51, 8, -9}, {-11.5, 12.0, -12, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vx << ", " << c.vy);
        TEndingBall ball; // at (0, 0) on all three repellers: no push
        ball.VX = c.vx;
        ball.VY = c.vy;
        ball.StepBall();
        EXPECT_EQ(QPoint(ball.X, ball.Y), QPoint(c.dx, c.dy));
    }
}

TEST(EndingBall, RoundHalfEvenTable)
{
    // 2.4999 and 2.5001 sit on either side of a half and show that evenness matters for the exact
    // half alone.
    struct Case {
        double v;
        int expected;
    } cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},     {-0.5, 0},    {-1.5, -2}, {-2.5, -2},
                 {2.4999, 2}, {2.5001, 3}, {27.386, 27}, {54.772, 55}, {-3.7, -4}};
    for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.v), c.expected) << c.v;
}
