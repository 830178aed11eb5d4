/*
 * Moves, recolours and reshapes one ball per StepBall call. Each step adds the repellers' push to
 * the velocity before moving the centre, then advances colour and shape. Reordering the calls of
 * Random would change which draw goes where.
 */
#include "TEndingBall.h"

#include "core/Random.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace {
constexpr double kRepulsion = 10.0;
constexpr double kPulseDepth = 0.5; // of the circle's diameter
constexpr int kMinSpeed = 8, kSpeedSpread = 5;

TEndingBall::RGB RandomRGB()
{
    TEndingBall::RGB c;
    c.Red = std::uint8_t(Random(256));
    c.Green = std::uint8_t(Random(256));
    c.Blue = std::uint8_t(Random(256));
    return c;
}

int Blend(int from, int to, int step)
{
    // Mixes in whole numbers: from 0 to 200 at step 10 gives 2000 / 40 = 50.
    return ((TEndingBall::kBlendSteps - step) * from + step * to) / TEndingBall::kBlendSteps;
}

double CircleDiameter() { return std::sqrt(TEndingBall::kArea); }
} // namespace

int RoundHalfEven(double v)
{
    const double r = std::round(v); // halves away from zero
    // An exact half: 2.5 becomes 2 * round(1.25) = 2, and 3.5 becomes 2 * round(1.75) = 4.
    if (std::abs(v - std::trunc(v)) == 0.5) return int(2.0 * std::round(v / 2.0));
    return int(r);
}

TEndingBall::TEndingBall()
{
    ColorFrom = RandomRGB();
    ColorTo = RandomRGB();
    VX = Random(kSpeedSpread) + kMinSpeed;
    VY = Random(kSpeedSpread) + kMinSpeed;
    BallWidth = CircleDiameter();
    BallHeight = kArea / BallWidth;
    Color = QColor(ColorFrom.Red, ColorFrom.Green, ColorFrom.Blue);
}

void TEndingBall::StepBall()
{
    for (const QPoint& p : Repellers) {
        const std::int64_t dx = std::int64_t(X) - p.x(), dy = std::int64_t(Y) - p.y();
        const double d = std::sqrt(double(dx * dx + dy * dy));
        // An axis the ball shares with the point gets no push; on both at once d would be 0.
        if (dx != 0) VX += kRepulsion * double(dx) / (d * d);
        if (dy != 0) VY += kRepulsion * double(dy) / (d * d);
    }

    X += RoundHalfEven(VX);
    Y += RoundHalfEven(VY);

    // At step 40 the colour equals ColorTo, which becomes the next ColorFrom at step 0, so the
    // colour does not jump.
    if (++BlendStep > kBlendSteps) {
        BlendStep = 0;
        ColorFrom = ColorTo;
        ColorTo = RandomRGB();
    }
    Color = QColor(Blend(ColorFrom.Red, ColorTo.Red, BlendStep), Blend(ColorFrom.Green, ColorTo.Green, BlendStep),
                   Blend(ColorFrom.Blue, ColorTo.Blue, BlendStep));

    PulsePhase = (PulsePhase + 1) % kPulseTicks;
    // The sine lies within -1..1, so the width stays between 0.5 and 1.5 diameters and the
    // division below never meets 0.
    BallWidth = CircleDiameter() + std::sin(PulsePhase * 2.0 * std::numbers::pi * 0.1) * CircleDiameter() * kPulseDepth;
    BallHeight = kArea / BallWidth;
}
