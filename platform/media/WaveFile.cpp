/*
 * Turns the bytes of a WAV file into float samples, then into stereo at a wanted rate. ParseWave
 * walks the chunks, takes the layout from the format chunk and returns at the first data chunk, so
 * the format must come first. ToStereo relies on the whole frames that ParseWave guarantees.
 */
#include "WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
// Reads little-endian, last byte first: 44 AC gives 0xAC44, which is 44100. At most 4 bytes fit
// the result.
uint32_t Le(const unsigned char* p, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::optional<WaveData> Fail(QString* error, const char* why)
{
    if (error) *error = QString::fromLatin1(why);
    return std::nullopt;
}
} // namespace

std::optional<WaveData> ParseWave(const QByteArray& data, QString* error)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData());
    const int64_t size = data.size();
    if (size < 12 || std::string_view(data.constData(), 4) != "RIFF" ||
        std::string_view(data.constData() + 8, 4) != "WAVE")
        return Fail(error, "not a WAV file");
    WaveData wave;
    int format = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    for (int64_t at = 12; at + 8 <= size;) {
        const std::string_view id(data.constData() + at, 4);
        const int64_t len = Le(p + at + 4, 4);
        const int64_t body = at + 8;
        // Compared by subtraction in 64 bits, so even the largest 32-bit length can't overflow,
        // and all reads of the body stay inside the data.
        if (len > size - body) return Fail(error, "truncated chunk");
        if (id == "fmt ") {
            if (len < 16) return Fail(error, "bad format chunk");
            format = int(Le(p + body, 2));
            wave.channels = int(Le(p + body + 2, 2));
            wave.rate = int(Le(p + body + 4, 4));
            blockAlign = int(Le(p + body + 12, 2));
            wave.bits = int(Le(p + body + 14, 2));
            if (format == 0xfffe && len >= 26) format = int(Le(p + body + 24, 2)); // extensible: sub-format
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "data before format");
            const bool pcm = format == 1 && (wave.bits == 8 || wave.bits == 16 || wave.bits == 24 || wave.bits == 32);
            wave.isFloat = format == 3 && wave.bits == 32;
            if (!pcm && !wave.isFloat) return Fail(error, "unsupported sample format");
            // A rate too large for int has turned negative and fails the lower bound. The block
            // size must match tightly packed samples, such as 4 for 16-bit stereo, because the
            // loop below steps by sample size alone.
            if (wave.channels < 1 || wave.rate < 1000 || wave.rate > 384000 ||
                blockAlign != wave.channels * wave.bits / 8)
                return Fail(error, "bad format chunk");
            const int bytes = wave.bits / 8;
            const int64_t count = len / bytes;
            // An incomplete last frame is dropped: 7 stereo samples become 6.
            wave.samples.resize(size_t(count - count % wave.channels));
            for (size_t i = 0; i < wave.samples.size(); ++i) {
                const unsigned char* s = p + body + int64_t(i) * bytes;
                float v = 0;
                if (wave.isFloat) {
                    uint32_t u = Le(s, 4);
                    std::memcpy(&v, &u, 4);
                    // A float file may hold any number; the mixer adds samples of [-1, 1] only.
                    v = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
                } else if (bytes == 1) {
                    // 8-bit samples are unsigned with silence at 128, so 0 gives -1 and 255 gives
                    // about 0.99.
                    v = (int(*s) - 128) / 128.0f;
                } else {
                    // Shifting the sample to the top puts its sign bit in bit 31, so one divisor
                    // serves 16, 24 and 32 bits: 16-bit 0x4000 becomes 0x40000000, which is 0.5.
                    const uint32_t u = Le(s, bytes) << (32 - 8 * bytes);
                    v = float(int32_t(u) / 2147483648.0);
                }
                wave.samples[i] = v;
            }
            return wave;
        }
        // Chunks start at even offsets, so an odd length is followed by a pad byte: a 5-byte body
        // at 20 puts the next chunk at 26.
        at = body + len + (len & 1);
    }
    return Fail(error, "no data chunk");
}

std::vector<float> ToStereo(const WaveData& wave, int rate)
{
    const size_t inFrames = wave.Frames();
    if (inFrames == 0 || rate <= 0) return {};
    // Input frames per output frame: from 22050 to 44100 it is 0.5, so output frame 3 lies at 1.5,
    // halfway between input frames 1 and 2.
    const double step = double(wave.rate) / rate;
    const size_t outFrames = size_t(double(inFrames) / step);
    std::vector<float> out(outFrames * 2);
    const int ch = wave.channels;
    for (size_t f = 0; f < outFrames; ++f) {
        const double pos = f * step;
        const size_t i = size_t(pos);
        const float frac = float(pos - double(i));
        // Past the last input frame there is nothing to blend with, so that frame is held.
        const size_t j = i + 1 < inFrames ? i + 1 : i;
        for (int c = 0; c < 2; ++c) {
            // Mono feeds both sides; channels beyond the second are left out.
            const int src = ch == 1 ? 0 : c;
            const float a = wave.samples[i * ch + src];
            const float b = wave.samples[j * ch + src];
            out[f * 2 + c] = a + (b - a) * frac;
        }
    }
    return out;
}
