#pragma once
#include <cstdint>

// The program-wide pseudo-random generator. Every draw of the program goes through it, so a deal is
// reproduced by its seed: a 32-bit linear congruential step, seed := seed * 134775813 + 1.

// Seeds from the clock's time of day in universal time, in milliseconds; from PIKOTTO_SEED when that
// environment variable is set, so a deal can be fixed from outside the program.
void Randomize();

void SetRandSeed(std::uint32_t seed);
std::uint32_t RandSeed();

// A uniform integer in 0 .. n - 1: (seed * n) div 2^32 after one step. 0 when n <= 0.
int Random(int n);

// A uniform real in [0, 1): the new seed * 2^-32 after one step.
double RandomReal();
