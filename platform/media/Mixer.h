#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

struct _fluid_synth_t;

// The program's one General MIDI synthesizer with the sound effects mixed on top, rendering float
// stereo frames on demand. It has no device of its own: the audio device's callback pulls from it, and
// tests render into a buffer. Not thread-safe: whoever shares it serializes the calls.
class Mixer {
public:
    explicit Mixer(int rate);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int Rate() const { return rate_; }

    // The SoundFont named by PIKOTTO_SOUNDFONT, else the system's General MIDI one.
    static QString SoundFontPath();

    // A synthesizer with the SoundFont loaded, made apart from the mixer because loading is slow (a few
    // hundred ms) and needs no lock. Nothing (and *error names the file) when the SoundFont fails.
    struct Synth;
    static std::shared_ptr<Synth> CreateSynth(int rate, QString* error);
    void SetSynth(std::shared_ptr<Synth> synth);
    bool LoadSynth(QString* error); // CreateSynth and SetSynth at once
    bool HasSynth() const { return synth_ != nullptr; }

    // One tune at a time: a new one replaces the current tune and silences it. A voice number is
    // never 0. `endTick` is where the tune ends (the synthesizer's own end report comes seconds late).
    int StartMidi(const QByteArray& file, int64_t endTick);
    int StartWave(std::shared_ptr<const std::vector<float>> stereo);
    // Stops a voice; stopping the tune turns off every sound of the synthesizer.
    void Stop(int voice);
    bool IsPlaying(int voice) const;

    // Adds `frames` stereo frames to nothing (the buffer is overwritten) and lists in *finished the
    // voices that reached their end during them.
    void Render(float* stereo, int frames, std::vector<int>* finished);

private:
    struct Tune;
    struct Effect {
        int voice;
        std::shared_ptr<const std::vector<float>> samples;
        size_t pos;
    };

    int rate_;
    int nextVoice_ = 1;
    std::shared_ptr<Synth> synthHolder_;
    _fluid_synth_t* synth_ = nullptr;
    std::unique_ptr<Tune> tune_;
    std::vector<Effect> effects_;
    int64_t quietFrames_ = 0;

    void DropTune(bool silence);
};
