#include "Random.h"

#include <QDateTime>
#include <QTime>
#include <QtGlobal>

namespace {
std::uint32_t gSeed = 0;

void Step() { gSeed = gSeed * 134775813u + 1u; }
} // namespace

void Randomize()
{
    bool ok = false;
    const std::uint32_t fixed = qEnvironmentVariable("PIKOTTO_SEED").toUInt(&ok);
    if (ok) {
        gSeed = fixed;
        return;
    }
    const QTime t = QDateTime::currentDateTimeUtc().time();
    gSeed = std::uint32_t(((t.hour() * 60 + t.minute()) * 60 + t.second()) * 1000 + t.msec());
}

void SetRandSeed(std::uint32_t seed) { gSeed = seed; }

std::uint32_t RandSeed() { return gSeed; }

int Random(int n)
{
    Step();
    if (n <= 0) return 0;
    return int((std::uint64_t(gSeed) * std::uint32_t(n)) >> 32);
}

double RandomReal()
{
    Step();
    return gSeed / 4294967296.0;
}
