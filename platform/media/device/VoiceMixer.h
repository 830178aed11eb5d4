#pragma once
#include "RenderedTune.h"

#include <memory>
#include <vector>

// The voices that sound now, mixed into float stereo frames: tunes read from their rendering (waiting
// where it is not yet ready), effects from their samples. Not thread-safe: its owner serializes calls.
class VoiceMixer {
public:
    // One tune at a time: a new one silences the others and returns their voices, which never end.
    // The same tune starting over right after its end keeps the ring-out of the last pass.
    std::vector<int> StartTune(int voice, std::shared_ptr<const RenderedTune> tune);
    void StartEffect(int voice, std::shared_ptr<const std::vector<float>> stereo);
    // Stopping a tune silences its ring-out too.
    void Stop(int voice);
    // Drops the voices of tunes that failed (all voices when `all`) and returns them.
    std::vector<int> DropFailed(bool all);
    // Whether a voice, or the ring-out of one, reads `tune`.
    bool Plays(const RenderedTune& tune) const;
    // The furthest frame of `tune` that a voice or ring-out has reached; 0 when none reads it.
    int64_t PlayedTo(const RenderedTune& tune) const;
    // Nothing left to sound, ring-outs included.
    bool Idle() const { return tunes_.empty() && effects_.empty(); }

    // Overwrites `frames` stereo frames and lists in *finished the voices that reached their end.
    void Render(float* stereo, int frames, std::vector<int>* finished);

private:
    struct Tune {
        int voice; // 0 once past its end: the ring-out
        std::shared_ptr<const RenderedTune> pcm;
        int64_t pos;
        // Frames read from the rendering's file from `aheadFrom` on, for the buffers to come.
        std::vector<int16_t> ahead;
        int64_t aheadFrom = 0;
        int64_t aheadFrames = 0;
    };
    struct Effect {
        int voice;
        std::shared_ptr<const std::vector<float>> samples;
        size_t pos;
    };
    std::vector<Tune> tunes_;
    std::vector<Effect> effects_;

    // Mixes what is ready of one tune; false when the tune has nothing more to give.
    static bool Mix(Tune& tune, float* stereo, int frames, std::vector<int>* finished);
};
