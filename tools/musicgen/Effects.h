#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace musicgen {

constexpr int kEffectRate = 44100;

// The program's sound effects by file name ("Click.wav", "knock.wav", "pass.wav"), as samples in
// [-1, 1] with their peak well below full scale.
std::vector<std::string> EffectNames();
std::vector<float> SynthesizeEffect(const std::string& name);

// A mono 16-bit PCM WAV file.
std::vector<uint8_t> WriteWave(const std::vector<float>& samples, int rate);

} // namespace musicgen
