#pragma once

// The Couple celebration without a screen: the removed pairs fly in one after another, A from the left
// at height 50 and B from the right at height 150, pass each other, circle the midpoint of their
// starting places at radius 50 until B is right of A again, and drop out of the window.

// Where the flight stands. It belongs to the run, not to a window: a later celebration goes on from
// the pair after the last one shown, and a pair cut short by a new game resumes where it stopped.
struct CouplePairFlight {
    int PairIndex = -2;     // index in Removed of the pair's first card; the next pair starts at 0
    int X1 = 0, Y1 = 10000; // card A
    int X2 = 0, Y2 = 10000; // card B; below any window, so the first tick begins a pair
};
extern CouplePairFlight PairFlight;

class CoupleFinale {
public:
    static constexpr int kPairs = 26;
    static constexpr int kStepPx = 10; // approach and fall, per tick
    static constexpr int kRadius = 50;
    static constexpr double kAngleStep = 0.2;
    static constexpr double kStartAngle = -1.4907963267948967; // -pi/2 + 0.08: B starts just past A's far side
    static constexpr int kTopA = 50, kTopB = 150;

    // The circle of the pair in flight; kept by the window from one celebration to the next.
    double Angle = 0;
    int CenterX = 0, CenterY = 0;

    // One tick of PairFlight in a client area of that size: once B has dropped below it the next pair
    // begins, then both cards move. cardWidth is the width of the card picture.
    void Step(int clientWidth, int clientHeight, int cardWidth);

    // The nearest integer, halves to even.
    static int Round(double v);
};
