#pragma once
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <memory>

// After its end a tune's notes ring out, never longer than this; its rendering has room for them.
constexpr double kTailLimitSeconds = 3.0;

// A tune rendered to 16-bit stereo PCM, written by one renderer while players read what is ready.
// Once complete it is the tune's sound for good: loops and replays read it again.
struct RenderedTune {
    RenderedTune(QByteArray file, int64_t endTick, double seconds, int rate);

    const QByteArray file;
    const int64_t endTick;  // where the tune ends (the synthesizer's own end report comes seconds late)
    const double seconds;   // its length as its file gives it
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
