/*
 * Checks the static helpers for sums, colours, rectangles, moving and tiling, and then the timed
 * wait. The wait tests set the global time scale first, because it decides how long a wait lasts
 * in real time. They let Qt timers fire inside the wait to show that events still run.
 */
#include "cards/SubUnit.h"
#include "cards/TMAPaintBox.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/TimeScale.h"

#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>
#include <ctime>

TEST(SubUnitHelpers, SumRangeColourPartsAndRectangles)
{
    const int values[] = {3, 5, 7};
    // Both bounds are indices and both count, so 1 to 2 gives 5 + 7 = 12; a first index past the
    // last gives an empty sum.
    EXPECT_EQ(TSubUnit::SumRange(values, 1, 2), 12);
    EXPECT_EQ(TSubUnit::SumRange(values, 2, 1), 0);
    EXPECT_EQ(TSubUnit::SumRange(values, 0, 0), 3);
    const QColor c(10, 20, 30);
    EXPECT_EQ(TSubUnit::GetColorPart(c, 0), 10);
    EXPECT_EQ(TSubUnit::GetColorPart(c, 1), 20);
    EXPECT_EQ(TSubUnit::GetColorPart(c, 2), 30);
    EXPECT_EQ(TSubUnit::GetColorPart(c, 3), 0);
    EXPECT_EQ(TSubUnit::GetColorPart(QColor(Qt::yellow), 2), 0);
    // Position and size go in, edges come out: 2 + 10 = 12 and 3 + 20 = 23.
    EXPECT_EQ(TSubUnit::MakeRect(2, 3, 10, 20), (Rect{2, 3, 12, 23}));
    int a = 1, b = 2;
    TSubUnit::Swap(a, b);
    EXPECT_EQ(a * 10 + b, 21);
}

TEST(SubUnitHelpers, MoveControlKeepsTheSize)
{
    Form form;
    TMAPaintBox card(&form);
    card.SetBounds(5, 5, 62, 82);
    TSubUnit::MoveControl(&card, kOffTableLeft, 0);
    EXPECT_EQ(card.BoundsRect(), QRect(-200, 0, 62, 82));
    EXPECT_EQ(card.FaceUp + card.Selected + card.Suit + card.Rank + card.Active, 0);
}

TEST(SubUnitHelpers, TileImageCoversTheClientWithWholeCopies)
{
    Form form;
    form.SetClientSize(402, 440);
    QImage tile(80, 100, QImage::Format_RGB32);
    tile.fill(Qt::red);
    tile.setPixel(0, 0, qRgb(1, 2, 3)); // marks each copy's corner
    TSubUnit::TileImage(&form, tile);
    int corners = 0;
    const QImage& p = form.BackingPicture();
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) corners += p.pixel(x, y) == qRgb(1, 2, 3);
    // 402 / 80 and 440 / 100 both round up. A copy that is cut off still counts, because its
    // marked corner is the top left one.
    EXPECT_EQ(corners, 30); // 6 columns x 5 rows, the last ones cut off
}

namespace {
// Processor time, not wall time: it hardly moves while the program sleeps, which is how a sleeping
// wait is told from a spinning one.
double CpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }
} // namespace

TEST(SubUnitWait, SleepsWithoutSpinningAndStillRunsTimers)
{
    SetTimeScale(1);
    TSubUnit unit;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    QElapsedTimer wall;
    wall.start();
    const double cpu = CpuSeconds();
    unit.Wait(0.3);
    // This leaves 10 ms of slack under the 300 ms asked for. About 15 ticks of 20 ms fit in, so
    // asking for 5 leaves room on a busy machine.
    EXPECT_GE(wall.elapsed(), 290);
    EXPECT_LT(CpuSeconds() - cpu, 0.05);
    EXPECT_GE(ticks, 5);
    EXPECT_FALSE(unit.Waiting);
}

TEST(SubUnitWait, NestedWaitEndsFirstAndClearsWaiting)
{
    SetTimeScale(0.01);
    TSubUnit unit;
    std::vector<std::string> order;
    bool waitingAfterInner = true;
    // Fires while the outer wait runs, so the inner one is nested in it. At scale 0.01 the inner
    // lasts about 5 ms and the outer about 20 ms.
    QTimer::singleShot(1, [&] {
        EXPECT_TRUE(unit.Waiting);
        unit.Wait(0.5);
        order.push_back("inner");
        // Both waits share one flag, and the inner one clears it although the outer one has not
        // ended.
        waitingAfterInner = unit.Waiting;
    });
    unit.Wait(2);
    order.push_back("outer");
    EXPECT_EQ(order, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_FALSE(waitingAfterInner);
    SetTimeScale(1);
}
