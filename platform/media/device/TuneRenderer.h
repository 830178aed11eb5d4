#pragma once
#include "RenderedTune.h"

#include <memory>
#include <string>

// Renders tunes to PCM with one General MIDI synthesizer, loaded for the first tune and kept until
// Unload (a SoundFont can take a hundred MB). Used by one thread at a time.
class TuneRenderer {
public:
    explicit TuneRenderer(int rate);
    ~TuneRenderer();
    TuneRenderer(const TuneRenderer&) = delete;
    TuneRenderer& operator=(const TuneRenderer&) = delete;

    // Loads the SoundFont unless loaded; false when it cannot be.
    bool Load(const std::string& soundFont); // its path, as the file system spells it
    void Unload();

    // Renders from the tune's start: Begin, then Continue until it returns false.
    bool Begin(const RenderedTune& tune);
    // Renders about `frames` more frames of `tune` and publishes them; false when it is complete.
    bool Continue(RenderedTune& tune, int64_t frames);

private:
    struct Synth;
    int rate_;
    std::unique_ptr<Synth> synth_;
    struct Pass;
    std::unique_ptr<Pass> pass_;
};
