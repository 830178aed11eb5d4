/*
 * Pins the random sequence to exact numbers, so that a given seed repeats. Each draw first steps
 * the 32-bit seed to seed * 134775813 + 1, then scales it to the bound by the high half of a
 * 64-bit product. A separate generator object must follow the same sequence without moving the
 * shared seed.
 */
#include "core/Random.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

TEST(Random, LinearCongruentialStepAndScaling)
{
    SetRandSeed(0);
    EXPECT_EQ(Random(100), 0); // seed 1: (1 * 100) >> 32
    EXPECT_EQ(RandSeed(), 1u);
    EXPECT_EQ(Random(100), int((134775814ull * 100) >> 32));
    SetRandSeed(0xFFFFFFFFu);
    // Unsigned arithmetic wraps modulo 2^32 here, as the generator's own step does.
    const std::uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
    EXPECT_EQ(Random(52), int((std::uint64_t(next) * 52) >> 32));
    SetRandSeed(41);
    const double r = RandomReal();
    EXPECT_DOUBLE_EQ(r, RandSeed() / 4294967296.0);
}

TEST(Random, EnvironmentSeedFixesEveryRandomize)
{
    qputenv("PIKOTTO_SEED", "12345");
    SetRandSeed(7);
    Randomize();
    EXPECT_EQ(RandSeed(), 12345u);
    qunsetenv("PIKOTTO_SEED");
    Randomize();
    EXPECT_LT(RandSeed(), 86400000u); // milliseconds of the day
}

TEST(Random, AGeneratorOfItsOwnStepsAloneFromTheSameSeed)
{
    SetRandSeed(99);
    RandomGenerator own(99);
    EXPECT_EQ(own.Next(1000), 106); // (99 * 134775813 + 1) mod 2^32 = 457903600; * 1000 div 2^32
    EXPECT_EQ(RandSeed(), 99u) << "the program's generator has not moved";
    EXPECT_EQ(Random(1000), 106);
    EXPECT_EQ(own.Seed(), RandSeed());
    EXPECT_DOUBLE_EQ(own.NextReal(), RandomReal());
}
