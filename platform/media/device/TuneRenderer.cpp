#include "TuneRenderer.h"

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <fluidsynth.h>
#include <malloc.h>
#include <unistd.h>

namespace {
// FluidSynth ticks its MIDI player once per block of this many frames; the end of a tune is checked as
// often, so a looping tune restarts on time.
constexpr int kBlockFrames = 64;
// Frames gathered before they go to the tune's file together.
constexpr int kStagedFrames = 16 * kBlockFrames;
// After its end a tune's notes are released and ring out, overlapping the start of its next loop;
// the reverb goes on a little after the last voice has gone quiet (up to kTailLimitSeconds).
constexpr double kRingSeconds = 0.5;

void Quiet(int, const char*, void*) {}

// FluidSynth loads samples in OpenMP loops, which would leave a pool of idle threads behind; unless
// the user chose, one thread, through the runtime FluidSynth brought in.
void OneOpenMpThread()
{
    if (const char* chosen = std::getenv("OMP_NUM_THREADS"); chosen && *chosen) return;
    void* runtime = dlopen("libgomp.so.1", RTLD_NOW | RTLD_NOLOAD);
    if (!runtime) return;
    using SetThreads = void (*)(int);
    if (auto* set = reinterpret_cast<SetThreads>(dlsym(runtime, "omp_set_num_threads"))) set(1);
    dlclose(runtime);
}
} // namespace

struct TuneRenderer::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth()
    {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

struct TuneRenderer::Pass {
    fluid_player_t* player = nullptr;
    int64_t tailFrames = 0;  // rendered since the end
    int64_t quietFrames = 0; // since the last voice went quiet
    ~Pass()
    {
        if (player) {
            fluid_player_stop(player);
            delete_fluid_player(player);
        }
    }
};

TuneRenderer::TuneRenderer(int rate) : rate_(rate) {}

TuneRenderer::~TuneRenderer() { Unload(); }

bool TuneRenderer::Load(const std::string& soundFont)
{
    if (synth_) return true;
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, Quiet, nullptr);
    OneOpenMpThread();
    if (::access(soundFont.c_str(), F_OK) != 0) return false;
    auto made = std::make_unique<Synth>();
    made->settings = new_fluid_settings();
    fluid_settings_setnum(made->settings, "synth.sample-rate", rate_);
    fluid_settings_setnum(made->settings, "synth.gain", 0.5);
    fluid_settings_setint(made->settings, "synth.cpu-cores", 1);
    // Only the samples of the instruments a tune uses are read, not the whole SoundFont.
    fluid_settings_setint(made->settings, "synth.dynamic-sample-loading", 1);
    fluid_settings_setint(made->settings, "player.reset-synth", 0);
    made->synth = new_fluid_synth(made->settings);
    if (!made->synth || fluid_synth_sfload(made->synth, soundFont.c_str(), 1) == FLUID_FAILED) return false;
    synth_ = std::move(made);
    return true;
}

void TuneRenderer::Unload()
{
    pass_.reset();
    if (!synth_) return;
    synth_.reset();
    // The samples were many small blocks: give the freed memory back now rather than at some later
    // allocation.
    malloc_trim(0);
}

bool TuneRenderer::Begin(const RenderedTune& tune)
{
    pass_.reset();
    if (!synth_) return false;
    fluid_synth_system_reset(synth_->synth);
    auto pass = std::make_unique<Pass>();
    pass->player = new_fluid_player(synth_->synth);
    if (!pass->player || fluid_player_add_mem(pass->player, tune.file.data(), tune.file.size()) != FLUID_OK ||
        fluid_player_play(pass->player) != FLUID_OK)
        return false;
    pass_ = std::move(pass);
    return true;
}

bool TuneRenderer::Continue(RenderedTune& tune, int64_t frames)
{
    if (!pass_ || tune.complete) return false;
    fluid_synth_t* synth = synth_->synth;
    float block[2 * kBlockFrames];
    int16_t staged[2 * kStagedFrames];
    int64_t at = tune.ready.load(std::memory_order_relaxed);
    int64_t stagedFrom = at;
    const int64_t stop = std::min(tune.capacity, at + frames);
    bool ended = tune.end.load(std::memory_order_relaxed) >= 0;
    bool complete = false;
    while (at < stop && !complete) {
        const int n = int(std::min<int64_t>(kBlockFrames, stop - at));
        fluid_synth_write_float(synth, n, block, 0, 2, block, 1, 2);
        int16_t* out = staged + 2 * (at - stagedFrom);
        for (int i = 0; i < 2 * n; ++i) out[i] = int16_t(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f);
        at += n;
        if (!ended && fluid_player_get_current_tick(pass_->player) >= tune.endTick) {
            ended = true;
            tune.end.store(at, std::memory_order_release);
            fluid_player_stop(pass_->player);
            // Released, not cut: a file may hold notes past its end.
            fluid_synth_all_notes_off(synth, -1);
        } else if (ended) {
            pass_->tailFrames += n;
            pass_->quietFrames = fluid_synth_get_active_voice_count(synth) ? 0 : pass_->quietFrames + n;
            complete = pass_->quietFrames >= kRingSeconds * rate_ || pass_->tailFrames >= kTailLimitSeconds * rate_;
        }
        if (at - stagedFrom + kBlockFrames <= kStagedFrames && at < stop && !complete) continue;
        if (!tune.Write(stagedFrom, staged, at - stagedFrom)) {
            tune.failed = true;
            pass_.reset();
            return false;
        }
        stagedFrom = at;
        tune.ready.store(at, std::memory_order_release);
    }
    if (at >= tune.capacity) {
        if (!ended) tune.end.store(at, std::memory_order_release);
        complete = true;
    }
    if (complete) {
        tune.complete.store(true, std::memory_order_release);
        pass_.reset();
    }
    return !complete;
}
