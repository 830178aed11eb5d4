/*
 * Checks that 0.1 ms is raised to 1, and that a negative scale becomes 1.0.
 */
#include "platform/TimeScale.h"

#include <gtest/gtest.h>

TEST(TimeScale, ScalesIntervalsButKeepsThemPositive)
{
    SetTimeScale(0.01);
    EXPECT_EQ(ScaledMs(2000), 20);
    EXPECT_EQ(ScaledMs(10), 1);
    EXPECT_EQ(ScaledMs(0), 0);
    SetTimeScale(-3);
    EXPECT_EQ(TimeScale(), 1.0);
}
