#pragma once
#include <QColor>
#include <QPoint>

#include <array>
#include <cstdint>

// v taken to the nearest integer, halves to even (2.5 gives 2, 3.5 gives 4, -2.5 gives -2), whatever
// the floating-point rounding mode.
int RoundHalfEven(double v);

// The ball of a finale: an ellipse of constant area 3000 that pulsates over ten ticks, blends its
// colour towards a new random one every 40 ticks, and is pushed away from three points (where the
// game draws its characters). The owner places the ball and its repellers, calls StepBall once a
// tick, keeps the ball inside its window with BounceX and BounceY, and draws it from X, Y, BallWidth,
// BallHeight and Color. A plain object: it knows no window, and the only state it keeps between
// games is its own, so a later finale goes on with the current colours, phase and speeds.
class TEndingBall {
public:
    struct RGB {
        std::uint8_t Red = 0, Green = 0, Blue = 0;
        friend constexpr bool operator==(const RGB&, const RGB&) = default;
    };

    static constexpr double kArea = 3000.0;
    static constexpr int kBlendSteps = 40;
    static constexpr int kPulseTicks = 10;

    // Draws, in this order: the six colour channels Random(256) (from red, green, blue, then to red,
    // green, blue), VX := Random(5) + 8, VY := Random(5) + 8. The ball starts as a circle of area
    // 3000 with Color the "from" colour; X, Y and the repellers are 0 until the owner sets them.
    TEndingBall();

    RGB ColorFrom;
    RGB ColorTo;
    int BlendStep = 0;     // 0 .. 40
    int PulsePhase = 0;    // 0 .. 9
    int X = 0, Y = 0;      // centre
    double VX = 0, VY = 0; // pixels a tick
    double BallWidth = 0;
    double BallHeight = 0; // always kArea / BallWidth
    std::array<QPoint, 3> Repellers{};
    QColor Color;

    // One tick: each repeller pushes (by 10 / distance, away from it, on each axis the ball does not
    // share with it), the ball moves by its rounded velocity, the colour blend and the pulse advance.
    // A new "to" colour is drawn (red, green, blue) when the blend wraps past 40.
    void StepBall();

    void BounceX() { VX = -VX; }
    void BounceY() { VY = -VY; }
};
