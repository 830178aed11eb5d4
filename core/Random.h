#pragma once
#include <cstdint>

// The pseudo-random generator: a 32-bit linear congruential step, seed := seed * 134775813 + 1. The
// program-wide one below draws every deal, so a deal is reproduced by its seed; drawing that must not
// move the deals (the looks of a window) takes a generator of its own.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint32_t seed) : seed_(seed) {}

    // A uniform integer in 0 .. n - 1: (seed * n) div 2^32 after one step. 0 when n <= 0.
    int Next(int n);
    // A uniform real in [0, 1): the new seed * 2^-32 after one step.
    double NextReal();

    std::uint32_t Seed() const { return seed_; }
    void SetSeed(std::uint32_t seed) { seed_ = seed; }

private:
    void Step() { seed_ = seed_ * 134775813u + 1u; }

    std::uint32_t seed_;
};

// Seeds the program-wide generator from the clock's time of day in universal time, in milliseconds;
// from PIKOTTO_SEED when that environment variable is set, so a deal can be fixed from outside the program.
void Randomize();

void SetRandSeed(std::uint32_t seed);
std::uint32_t RandSeed();

// The program-wide generator's draws (RandomGenerator::Next and NextReal).
int Random(int n);
double RandomReal();
