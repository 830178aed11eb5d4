#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace musicgen {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kPeak = 0.7; // headroom: the effects are mixed over the music

// A fixed noise source, so the generated files are the same on every build.
struct Noise {
    uint32_t state = 0x1234567u;
    double Next()
    {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 23) - 1.0;
    }
};

std::vector<float> Buffer(double seconds) { return std::vector<float>(size_t(seconds * kEffectRate), 0.0f); }

// A struck partial: a sine at `hz` (gliding towards `endHz`) with an exponential decay.
void AddPartial(std::vector<float>* out, double start, double hz, double endHz, double decay, double amp)
{
    double phase = 0;
    const size_t first = size_t(start * kEffectRate);
    for (size_t i = first; i < out->size(); ++i) {
        const double t = double(i - first) / kEffectRate;
        const double f = endHz + (hz - endHz) * std::exp(-t / 0.03);
        phase += 2 * kPi * f / kEffectRate;
        (*out)[i] += float(amp * std::exp(-t / decay) * std::sin(phase));
    }
}

// A burst of low-passed noise: the contact of a hit.
void AddNoise(std::vector<float>* out, double start, double decay, double amp, double smoothing)
{
    Noise noise;
    double low = 0;
    const size_t first = size_t(start * kEffectRate);
    for (size_t i = first; i < out->size(); ++i) {
        const double t = double(i - first) / kEffectRate;
        low += smoothing * (noise.Next() - low);
        (*out)[i] += float(amp * std::exp(-t / decay) * low);
    }
}

// Smooth edges (no click at either end), then scale to the peak.
void Finish(std::vector<float>* out)
{
    const size_t fadeIn = kEffectRate / 2000, fadeOut = kEffectRate / 100;
    for (size_t i = 0; i < std::min(fadeIn, out->size()); ++i) (*out)[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < std::min(fadeOut, out->size()); ++i)
        (*out)[out->size() - 1 - i] *= float(i) / float(fadeOut);
    float peak = 0;
    for (float v : *out) peak = std::max(peak, std::fabs(v));
    if (peak > 0)
        for (float& v : *out) v = float(v * kPeak / peak);
}
} // namespace

std::vector<std::string> EffectNames() { return {"Click.wav", "knock.wav", "pass.wav"}; }

std::vector<float> SynthesizeEffect(const std::string& name)
{
    std::vector<float> out;
    if (name == "Click.wav") {
        // A light tick, like a key of a wooden toy: two high partials and a touch of noise.
        out = Buffer(0.06);
        AddPartial(&out, 0, 2400, 2000, 0.008, 0.8);
        AddPartial(&out, 0, 4100, 3900, 0.004, 0.3);
        AddNoise(&out, 0, 0.003, 0.5, 0.5);
    } else if (name == "knock.wav") {
        // Two knocks of a knuckle on the table: a low thump with a woody partial above it.
        out = Buffer(0.42);
        for (double at : {0.0, 0.16}) {
            const double amp = at == 0 ? 1.0 : 0.85;
            AddPartial(&out, at, 190, 140, 0.045, amp);
            AddPartial(&out, at, 620, 560, 0.02, 0.35 * amp);
            AddNoise(&out, at, 0.006, 0.6 * amp, 0.25);
        }
    } else if (name == "pass.wav") {
        // A soft falling two-note chime: "no move".
        out = Buffer(0.55);
        AddPartial(&out, 0, 1318.5, 1318.5, 0.12, 0.6);
        AddPartial(&out, 0, 2637, 2637, 0.05, 0.12);
        AddPartial(&out, 0.14, 987.8, 987.8, 0.16, 0.7);
        AddPartial(&out, 0.14, 1975.5, 1975.5, 0.06, 0.14);
    } else {
        throw std::invalid_argument("unknown effect " + name);
    }
    Finish(&out);
    return out;
}

std::vector<uint8_t> WriteWave(const std::vector<float>& samples, int rate)
{
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
    };
    // Byte by byte: inserting a list into the empty vector makes GCC 12 at -O3 warn of an overflow
    // that cannot happen (-Wstringop-overflow).
    auto tag = [&](std::string_view text) {
        for (char c : text) out.push_back(uint8_t(c));
    };
    tag("RIFF");
    put(36 + dataBytes, 4);
    tag("WAVEfmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(uint32_t(rate), 4);
    put(uint32_t(rate * 2), 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float v : samples) put(uint32_t(uint16_t(int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)))), 2);
    return out;
}

} // namespace musicgen
