/*
 * Steps the generator and scales its 32-bit state to a range; the free functions all work on one
 * program-wide instance.
 */
#include "Random.h"

#include <QDateTime>
#include <QTime>
#include <QtGlobal>

namespace {
RandomGenerator gProgram(0);
} // namespace

int RandomGenerator::Next(int n)
{
    // Stepping before the check makes a call with n <= 0 use up a draw too.
    Step();
    if (n <= 0) return 0;
    // The product needs 64 bits: seed 2^31 with n = 52 gives 26.
    return int((std::uint64_t(seed_) * std::uint32_t(n)) >> 32);
}

double RandomGenerator::NextReal()
{
    Step();
    return seed_ / 4294967296.0;
}

void Randomize()
{
    bool ok = false;
    const std::uint32_t fixed = qEnvironmentVariable("PIKOTTO_SEED").toUInt(&ok);
    if (ok) {
        gProgram.SetSeed(fixed);
        return;
    }
    const QTime t = QDateTime::currentDateTimeUtc().time();
    gProgram.SetSeed(std::uint32_t(((t.hour() * 60 + t.minute()) * 60 + t.second()) * 1000 + t.msec()));
}

void SetRandSeed(std::uint32_t seed) { gProgram.SetSeed(seed); }

std::uint32_t RandSeed() { return gProgram.Seed(); }

int Random(int n) { return gProgram.Next(n); }

double RandomReal() { return gProgram.NextReal(); }
