#include "Mixer.h"

#include <QFile>
#include <algorithm>
#include <dlfcn.h>
#include <fluidsynth.h>

namespace {
// FluidSynth ticks its MIDI player once per block of this many frames; the end of a tune is checked as
// often, so a looping tune restarts without an audible gap.
constexpr int kBlockFrames = 64;
// After the tune and every voice have ended, the reverb tail rings out for this long; then the
// synthesizer is not run at all, which keeps an idle program idle.
constexpr double kTailSeconds = 2.0;

void Quiet(int, const char*, void*) {}
} // namespace

struct Mixer::Tune {
    int voice = 0;
    fluid_player_t* player = nullptr;
    int64_t endTick = 0;
    bool finished = false;
};

Mixer::Mixer(int rate) : rate_(rate) {}

Mixer::~Mixer()
{
    DropTune(false);
}

QString Mixer::SoundFontPath()
{
    const QString chosen = qEnvironmentVariable("PIKOTTO_SOUNDFONT");
    if (!chosen.isEmpty()) return chosen;
    const QString fallback = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    const QString standard = "/usr/share/sounds/sf2/default-GM.sf2";
    return QFile::exists(standard) || !QFile::exists(fallback) ? standard : fallback;
}

struct Mixer::Synth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    ~Synth()
    {
        if (synth) delete_fluid_synth(synth);
        if (settings) delete_fluid_settings(settings);
    }
};

std::shared_ptr<Mixer::Synth> Mixer::CreateSynth(int rate, QString* error)
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, Quiet, nullptr);
    // FluidSynth loads the samples in OpenMP loops, which would leave a pool of one idle thread per core
    // behind. The runtime read OMP_NUM_THREADS when it was loaded, so unless the user set it, the
    // pool is limited here, through the runtime FluidSynth brought in.
    if (qEnvironmentVariableIsEmpty("OMP_NUM_THREADS")) {
        using SetThreads = void (*)(int);
        if (auto* set = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) set(1);
    }
    const QString path = SoundFontPath();
    if (error) *error = path;
    if (!QFile::exists(path)) return nullptr;
    auto made = std::make_shared<Synth>();
    made->settings = new_fluid_settings();
    fluid_settings_setnum(made->settings, "synth.sample-rate", rate);
    fluid_settings_setnum(made->settings, "synth.gain", 0.5);
    fluid_settings_setint(made->settings, "synth.cpu-cores", 1);
    // A looping tune is the same file again: resetting the synthesizer at its start would cut the tails.
    fluid_settings_setint(made->settings, "player.reset-synth", 0);
    made->synth = new_fluid_synth(made->settings);
    if (!made->synth || fluid_synth_sfload(made->synth, path.toLocal8Bit().constData(), 1) == FLUID_FAILED)
        return nullptr;
    return made;
}

void Mixer::SetSynth(std::shared_ptr<Synth> synth)
{
    DropTune(false);
    synthHolder_ = std::move(synth);
    synth_ = synthHolder_ ? synthHolder_->synth : nullptr;
}

bool Mixer::LoadSynth(QString* error)
{
    if (synth_) return true;
    auto synth = CreateSynth(rate_, error);
    if (!synth) return false;
    SetSynth(std::move(synth));
    return true;
}

void Mixer::DropTune(bool silence)
{
    if (!tune_) return;
    if (tune_->player) {
        fluid_player_stop(tune_->player);
        delete_fluid_player(tune_->player);
    }
    tune_.reset();
    // A stopped player leaves its notes sounding.
    if (silence && synth_) fluid_synth_all_sounds_off(synth_, -1);
}

int Mixer::StartMidi(const QByteArray& file, int64_t endTick)
{
    if (!synth_) return 0;
    // The same tune starting over right after its end keeps its tails; anything else starts in silence.
    const bool looping = tune_ && tune_->finished;
    DropTune(!looping);
    if (looping)
        fluid_synth_all_notes_off(synth_, -1); // released, not cut: a file may hold notes past its end
    else
        fluid_synth_system_reset(synth_);
    auto tune = std::make_unique<Tune>();
    tune->endTick = endTick;
    tune->player = new_fluid_player(synth_);
    if (!tune->player ||
        fluid_player_add_mem(tune->player, file.constData(), size_t(file.size())) != FLUID_OK ||
        fluid_player_play(tune->player) != FLUID_OK) {
        if (tune->player) delete_fluid_player(tune->player);
        return 0;
    }
    tune->voice = nextVoice_++;
    tune_ = std::move(tune);
    quietFrames_ = 0;
    return tune_->voice;
}

int Mixer::StartWave(std::shared_ptr<const std::vector<float>> stereo)
{
    const int voice = nextVoice_++;
    effects_.push_back({voice, std::move(stereo), 0});
    return voice;
}

void Mixer::Stop(int voice)
{
    if (tune_ && tune_->voice == voice) DropTune(true);
    std::erase_if(effects_, [voice](const Effect& e) { return e.voice == voice; });
}

bool Mixer::IsPlaying(int voice) const
{
    if (tune_ && tune_->voice == voice) return !tune_->finished;
    return std::any_of(effects_.begin(), effects_.end(),
                       [voice](const Effect& e) { return e.voice == voice; });
}

void Mixer::Render(float* stereo, int frames, std::vector<int>* finished)
{
    const bool tunePlaying = tune_ && !tune_->finished;
    const bool synthAwake = synth_ && (tunePlaying || fluid_synth_get_active_voice_count(synth_) > 0 ||
                                       quietFrames_ < kTailSeconds * rate_);
    if (synthAwake) {
        for (int done = 0; done < frames;) {
            const int n = std::min(kBlockFrames, frames - done);
            float* at = stereo + 2 * done;
            fluid_synth_write_float(synth_, n, at, 0, 2, at, 1, 2);
            done += n;
            if (tune_ && !tune_->finished && fluid_player_get_current_tick(tune_->player) >= tune_->endTick) {
                tune_->finished = true;
                finished->push_back(tune_->voice);
            }
        }
        const bool silent = !(tune_ && !tune_->finished) && fluid_synth_get_active_voice_count(synth_) == 0;
        quietFrames_ = silent ? quietFrames_ + frames : 0;
    } else {
        std::fill(stereo, stereo + 2 * frames, 0.0f);
    }
    for (auto it = effects_.begin(); it != effects_.end();) {
        const auto& s = *it->samples;
        const size_t n = std::min(size_t(frames) * 2, s.size() - it->pos);
        for (size_t i = 0; i < n; ++i)
            stereo[i] += s[it->pos + i];
        it->pos += n;
        if (it->pos >= s.size()) {
            finished->push_back(it->voice);
            it = effects_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = 0; i < 2 * frames; ++i)
        stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}
