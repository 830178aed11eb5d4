#pragma once
#include <QByteArray>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>

// A tune rendered to 16-bit stereo PCM, written by one renderer while players read what is ready.
// Once complete it is the tune's sound for good: loops and replays read it again.
struct RenderedTune {
    RenderedTune(QByteArray file, int64_t endTick, double seconds, int rate);

    const QByteArray file;
    const int64_t endTick;  // where the tune ends (the synthesizer's own end report comes seconds late)
    const int64_t capacity; // frames
    // Mapped at once, but a page costs memory only once it has been written; unmapped with the tune, so
    // that none of it stays behind in the allocator.
    struct Unmap {
        size_t bytes;
        void operator()(int16_t* pcm) const;
    };
    const std::unique_ptr<int16_t[], Unmap> pcm;

    std::atomic<int64_t> ready{0};     // frames written so far
    std::atomic<int64_t> end{-1};      // the frame where the tune ends, once rendered that far
    std::atomic<bool> complete{false}; // `ready` is final: the tune and the ring-out of its last notes
    std::atomic<bool> failed{false};   // no synthesizer: it will never sound
    bool queued = false;               // waiting for the renderer or being rendered; the backend's lock guards it

    // Back to nothing rendered, the pages written so far given back. Only while nobody reads it.
    void Forget();
};

// Renders tunes to PCM with one General MIDI synthesizer, loaded for the first tune and kept until
// Unload (a SoundFont can take a hundred MB). Used by one thread at a time.
class TuneRenderer {
public:
    explicit TuneRenderer(int rate);
    ~TuneRenderer();
    TuneRenderer(const TuneRenderer&) = delete;
    TuneRenderer& operator=(const TuneRenderer&) = delete;

    // Loads the SoundFont unless loaded; false when it cannot be.
    bool Load(const QString& soundFont);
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
