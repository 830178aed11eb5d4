/*
 * Keeps one process-wide factor, read from the environment at first use, and applies it to
 * millisecond intervals.
 */
#include "TimeScale.h"

#include <QString>
#include <algorithm>
#include <cmath>

namespace {
double ReadScale()
{
    bool ok = false;
    const double v = qEnvironmentVariable("PIKOTTO_TIME_SCALE").toDouble(&ok);
    return ok && v > 0 ? v : 1.0;
}

double& Scale()
{
    static double scale = ReadScale();
    return scale;
}
} // namespace

double TimeScale() { return Scale(); }

void SetTimeScale(double scale) { Scale() = scale > 0 ? scale : 1.0; }

int ScaledMs(double ms)
{
    if (ms <= 0) return 0;
    // At scale 0.01, 30 ms gives 0.3, which rounds to 0 and is raised to 1.
    return std::max(1, int(std::lround(ms * Scale())));
}
