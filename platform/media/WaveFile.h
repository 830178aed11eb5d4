#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// A decoded WAV file: PCM of 8, 16, 24 or 32 bits, or 32-bit float, any rate, one or more channels.
struct WaveData {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    bool isFloat = false;
    std::vector<float> samples; // interleaved, in [-1, 1]

    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
    double Seconds() const { return rate ? double(Frames()) / rate : 0; }
};

std::optional<WaveData> ParseWave(const QByteArray& data, QString* error = nullptr);

// Stereo frames at `rate`, resampled linearly: what the mixer adds to its output.
std::vector<float> ToStereo(const WaveData& wave, int rate);
