#include "platform/media/WaveFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

// An effect file as the mixer takes it: decoded, then resampled to the device's stereo.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto wave = ParseWave(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!wave) return 0;
    for (const float s : wave->samples)
        if (!(std::fabs(s) <= 1.0f)) __builtin_trap();
    const std::vector<float> stereo = ToStereo(*wave, 44100);
    if (stereo.size() % 2 != 0) __builtin_trap();
    return 0;
}
