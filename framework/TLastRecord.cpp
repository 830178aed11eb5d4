#include "TLastRecord.h"

#include "core/Random.h"

namespace {
constexpr int kLaneRaster = 40;
constexpr int kLaneJitter = 30;
constexpr int kAcrossLanes = 9;   // y from 40 to 389
constexpr int kDownLanes = 15;    // x from 40 to 629
constexpr int kLimitBeyond = 240; // the trail runs this far behind the head
constexpr int kForwardStart = -80;
constexpr int kBackwardBeyond = 80;
} // namespace

void TLastRecord::SetArea(int width, int height)
{
    AreaWidth = width;
    AreaHeight = height;
}

void TLastRecord::Restart()
{
    Axis = Random(2);
    // Each lane's two draws are separate statements: their order is fixed, whatever the compiler does.
    if (Axis == 0) {
        const int lane = Random(kAcrossLanes) + 1;
        Y = lane * kLaneRaster + Random(kLaneJitter);
        Limit = AreaWidth + kLimitBeyond;
    } else {
        const int lane = Random(kDownLanes) + 1;
        X = lane * kLaneRaster + Random(kLaneJitter);
        Limit = AreaHeight + kLimitBeyond;
    }
    const int step = kStepPx * (1 - 2 * Random(2));
    const int size = Axis == 0 ? AreaWidth : AreaHeight;
    const int start = step > 0 ? kForwardStart : (size / kStepPx) * kStepPx + kBackwardBeyond;
    if (Axis == 0) {
        dX = step;
        dY = 0;
        X = start;
    } else {
        dX = 0;
        dY = step;
        Y = start;
    }
}

void TLastRecord::Advance()
{
    if (Axis == 0)
        X += dX;
    else
        Y += dY;
}
