#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// After its end a tune's notes ring out, never longer than this; its rendering has room for them.
constexpr double kTailLimitSeconds = 3.0;

// A tune rendered to 16-bit stereo PCM, written by one renderer while players read what is ready.
// Once complete it is the tune's sound for good: loops and replays read it again.
//
// The frames lie in a nameless file in the user's cache folder, not in the program's memory: the page
// cache keeps them while memory is plentiful, and once they are written back the kernel may let them
// go and read them again, where a rendering in the program's own pages would be held for as long as
// its tune is kept. The renderer may write them from another process through the same file.
struct RenderedTune {
    // A new tune with a file of its own (FramesFile.cpp: the synthesizer process, which has no use for
    // it, does without the Qt it takes).
    RenderedTune(std::string file, int64_t endTick, double seconds, int rate);
    // A tune whose frames go to `frames`, a file made by the other constructor, in another process.
    RenderedTune(std::string file, int64_t endTick, double seconds, int rate, int frames);
    ~RenderedTune();
    RenderedTune(const RenderedTune&) = delete;
    RenderedTune& operator=(const RenderedTune&) = delete;

    const std::string file;
    const int64_t endTick;  // where the tune ends (the synthesizer's own end report comes seconds late)
    const double seconds;   // its length as its file gives it
    const int64_t capacity; // frames
    static int64_t CapacityFor(double seconds, int rate) { return int64_t((seconds + kTailLimitSeconds + 1) * rate); }
    static constexpr int64_t kFrameBytes = 2 * sizeof(int16_t);

    // The frames' file.
    int FramesFile() const { return frames_; }
    // Writes `count` frames from frame `at`; false when they could not be written.
    bool Write(int64_t at, const int16_t* pcm, int64_t count) const;
    // Reads `count` frames from frame `at`, which have been written.
    void Read(int64_t at, int64_t count, int16_t* pcm) const;

    std::atomic<int64_t> ready{0};     // frames written so far
    std::atomic<int64_t> end{-1};      // the frame where the tune ends, once rendered that far
    std::atomic<bool> complete{false}; // `ready` is final: the tune and the ring-out of its last notes
    std::atomic<bool> failed{false};   // no synthesizer: it will never sound
    bool queued = false;               // waiting for the renderer or being rendered; the backend's lock guards it

    // Back to nothing rendered, the frames written so far given back. Only while nobody reads it.
    void Forget();

private:
    const int frames_;
};
