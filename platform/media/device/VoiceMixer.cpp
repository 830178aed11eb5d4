/*
 * Mixes tunes and effects into one interleaved stereo buffer of floats. Render adds up the tunes,
 * then the effects, and clips the sum. A tune that reaches its end has its voice reported as
 * finished and set to 0, and its entry plays on as a tail until the ring-out is read. No lock is
 * taken here, so calls on one mixer must not overlap.
 */
#include "VoiceMixer.h"

#include <algorithm>

namespace {
// A tune's frames are read from its file this many at a time, about 0.2 s: a read for every device
// buffer would cost more than the mixing.
constexpr int64_t kReadAheadFrames = 8192;
} // namespace

std::vector<int> VoiceMixer::StartTune(int voice, std::shared_ptr<const RenderedTune> tune)
{
    std::vector<int> replaced;
    // Only tails of the same rendering stay, to ring over its next start. With a tail of A and
    // voice 7 playing A, starting voice 8 on A keeps the tail and returns 7.
    std::erase_if(tunes_, [&](const Tune& t) {
        if (t.voice == 0 && t.pcm == tune) return false;
        if (t.voice) replaced.push_back(t.voice);
        return true;
    });
    tunes_.push_back({voice, std::move(tune), 0, std::vector<int16_t>(2 * kReadAheadFrames)});
    return replaced;
}

void VoiceMixer::StartEffect(int voice, std::shared_ptr<const std::vector<float>> stereo)
{
    effects_.push_back({voice, std::move(stereo), 0});
}

void VoiceMixer::Stop(int voice)
{
    const auto it = std::find_if(tunes_.begin(), tunes_.end(), [voice](const Tune& t) { return t.voice == voice; });
    if (it != tunes_.end()) {
        // Tails have lost their voice and are found by their rendering; the pointer is copied
        // because erasing destroys the entry it came from.
        const auto pcm = it->pcm;
        std::erase_if(tunes_, [&](const Tune& t) { return t.pcm == pcm; });
    }
    std::erase_if(effects_, [voice](const Effect& e) { return e.voice == voice; });
}

bool VoiceMixer::Plays(const RenderedTune& tune) const
{
    return std::any_of(tunes_.begin(), tunes_.end(), [&](const Tune& t) { return t.pcm.get() == &tune; });
}

int64_t VoiceMixer::PlayedTo(const RenderedTune& tune) const
{
    int64_t furthest = 0;
    for (const Tune& t : tunes_)
        if (t.pcm.get() == &tune) furthest = std::max(furthest, t.pos);
    return furthest;
}

std::vector<int> VoiceMixer::DropFailed(bool all)
{
    std::vector<int> dropped;
    // Tails go too, but have no voice to report.
    std::erase_if(tunes_, [&](const Tune& t) {
        if (!all && !t.pcm->failed) return false;
        if (t.voice) dropped.push_back(t.voice);
        return true;
    });
    if (all) {
        for (const Effect& e : effects_) dropped.push_back(e.voice);
        effects_.clear();
    }
    return dropped;
}

bool VoiceMixer::Mix(Tune& tune, float* stereo, int frames, std::vector<int>* finished)
{
    const RenderedTune& pcm = *tune.pcm;
    // Loaded before ready: the other way round, an old ready could meet a new complete and drop
    // the tune early.
    const bool complete = pcm.complete.load(std::memory_order_acquire);
    const int64_t ready = pcm.ready.load(std::memory_order_acquire);
    int done = 0;
    while (done < frames) {
        const int64_t end = pcm.end.load(std::memory_order_acquire);
        const int64_t limit = tune.voice && end >= 0 ? std::min(end, ready) : ready;
        // With 512 frames to fill, pos 9800 and end 10000, the first round takes 200; the next,
        // now without a voice, takes up to 312 of the ring-out.
        const int n = int(std::min<int64_t>(frames - done, limit - tune.pos));
        for (int part = 0; part < n;) {
            const int64_t at = tune.pos + part;
            if (at < tune.aheadFrom || at >= tune.aheadFrom + tune.aheadFrames) {
                tune.aheadFrom = at;
                // Cut at ready, so that frames not yet written are not kept as sound.
                tune.aheadFrames = std::min(kReadAheadFrames, ready - at);
                pcm.Read(at, tune.aheadFrames, tune.ahead.data());
            }
            const int m = int(std::min<int64_t>(n - part, tune.aheadFrom + tune.aheadFrames - at));
            const int16_t* from = tune.ahead.data() + 2 * (at - tune.aheadFrom);
            for (int i = 0; i < 2 * m; ++i) stereo[2 * (done + part) + i] += from[i] * (1.0f / 32768.0f);
            part += m;
        }
        done += n;
        tune.pos += n;
        if (tune.voice && end >= 0 && tune.pos >= end) {
            finished->push_back(tune.voice);
            tune.voice = 0;
            continue;
        }
        break; // waiting for the renderer, or past what it has written
    }
    // A tune that has merely caught up with the renderer stays, leaving silence in the rest of the
    // buffer.
    return !(complete && tune.pos >= ready);
}

void VoiceMixer::Render(float* stereo, int frames, std::vector<int>* finished)
{
    std::fill(stereo, stereo + 2 * frames, 0.0f);
    std::erase_if(tunes_, [&](Tune& t) { return !Mix(t, stereo, frames, finished); });
    std::erase_if(effects_, [&](Effect& e) {
        const auto& s = *e.samples;
        // Counted in samples, two to a frame.
        const size_t n = std::min(size_t(frames) * 2, s.size() - e.pos);
        for (size_t i = 0; i < n; ++i) stereo[i] += s[e.pos + i];
        e.pos += n;
        if (e.pos < s.size()) return false;
        finished->push_back(e.voice);
        return true;
    });
    // Clipped only once all is added: 0.8 and 0.8 give 1, while 0.8, 0.8 and -0.8 keep their 0.8.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}
