#include "CoupleFinale.h"

#include <cmath>

CouplePairFlight PairFlight;

int CoupleFinale::Round(double v) { return int(std::nearbyint(v)); }

void CoupleFinale::Step(int clientWidth, int clientHeight, int cardWidth)
{
    CouplePairFlight& f = PairFlight;
    if (clientHeight < f.Y2) {
        f.X1 = -cardWidth;
        f.Y1 = kTopA;
        f.X2 = clientWidth;
        f.Y2 = kTopB;
        f.PairIndex = (f.PairIndex + 2) % (2 * kPairs);
        Angle = kStartAngle;
        CenterX = (f.X1 + f.X2) / 2;
        CenterY = (f.Y1 + f.Y2) / 2;
    }
    if (f.X2 > f.X1 && f.Y2 - f.Y1 == kTopB - kTopA) {
        // Approach: only before the pair has passed is B exactly 100 below A.
        f.X1 += kStepPx;
        f.X2 -= kStepPx;
    } else if (f.X2 > f.X1) {
        // B is right of A again after the circle: fall.
        f.Y1 += kStepPx;
        f.Y2 += kStepPx;
    } else {
        Angle += kAngleStep;
        const double c = std::cos(Angle) * kRadius, s = std::sin(Angle) * kRadius;
        f.X1 = Round(c + CenterX);
        f.Y1 = Round(s + CenterY);
        f.X2 = Round(CenterX - c);
        f.Y2 = Round(CenterY - s);
    }
}
