// The audio module: tunes rendered on a thread of their own by the synthesizer process, played with the
// effects on one SDL audio device that is open only while something sounds.
#include "platform/media/AudioModule.h"
#include "SynthProcess.h"
#include "VoiceMixer.h"

#include <QDir>
#include <QFileInfo>

#include <SDL.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <dlfcn.h>
#include <malloc.h>
#include <map>
#include <mutex>
#include <thread>

namespace {
// About 23 ms: the delay of an effect. Each buffer wakes the device thread, so a smaller one costs
// processor time while a tune loops (512 frames: about twice as much).
constexpr int kBufferFrames = 1024;
// The device closes when nothing has sounded for this long, so an idle program uses no processor.
constexpr auto kCloseAfter = std::chrono::seconds(2);
// Frames rendered between looks at whether the tune is still played: about 0.2 s of music.
constexpr int64_t kRenderStep = 8192;
// A tune renders this far ahead of where it plays, and goes on once play has come within the refill
// mark: the synthesizer's work spreads over the tune's first pass instead of coming all at its start,
// where a game draws its finale. The margin covers a synthesizer held up by the disk or a busy machine.
constexpr double kAheadSeconds = 2.5;
constexpr double kRefillSeconds = 1.0;
// How long a tune that nobody plays keeps the synthesizer, and its place in it, for its next play.
constexpr auto kPauseLinger = std::chrono::seconds(10);

using Clock = std::chrono::steady_clock;

// The synthesizer's program lies beside this module.
QString SynthProgram()
{
    Dl_info self{};
    dladdr(reinterpret_cast<void*>(&SynthProgram), &self);
    return QFileInfo(QFile::decodeName(self.dli_fname)).dir().filePath(QStringLiteral("pikotto-synth"));
}

class DeviceAudio final : public AudioBackend {
public:
    explicit DeviceAudio(const AudioHost& host) : host_(host) {}

    ~DeviceAudio() override
    {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        wake_.notify_all();
        renderWake_->notify_all();
        if (deviceThread_.joinable()) deviceThread_.join();
        if (renderThread_.joinable()) renderThread_.join();
    }

    void StartVoice(int voice, std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done) override
    {
        std::lock_guard lock(mutex_);
        const bool tune = clip->kind == MediaClip::Kind::Midi;
        if (deviceFailed_ || (tune && synthFailed_)) { // the caller has not asked CanPlay
            Post(receiver, voice, std::move(done), false);
            if (!receiver) Ended(voice, false);
            return;
        }
        pending_[voice] = {receiver, std::move(done)};
        if (tune) {
            for (int replaced : mixer_.StartTune(voice, Rendering(*clip))) pending_.erase(replaced);
        } else {
            mixer_.StartEffect(voice, clip->stereo);
        }
        lastSound_ = Clock::now();
        if (!deviceThread_.joinable()) deviceThread_ = std::thread([this] { RunDevice(); });
        wake_.notify_all();
        renderWake_->notify_all();
    }

    bool PlayToEnd(std::shared_ptr<const MediaClip> clip) override
    {
        static int nextVoice = -1; // apart from the players' voices
        const int voice = nextVoice--;
        const auto limit = std::chrono::milliseconds(int(clip->seconds * 1000) + 5000);
        StartVoice(voice, std::move(clip), nullptr, {});
        std::unique_lock lock(mutex_);
        // The guard only matters if the device stalls: the callback normally ends the wait.
        ended_.wait_for(lock, limit, [&] { return endedWaits_.count(voice) > 0; });
        const bool played = endedWaits_.count(voice) && endedWaits_[voice];
        endedWaits_.erase(voice);
        mixer_.Stop(voice);
        pending_.erase(voice);
        return played;
    }

    void Stop(int voice) override
    {
        std::lock_guard lock(mutex_);
        mixer_.Stop(voice);
        pending_.erase(voice);
    }

    bool DeviceOpen() const override
    {
        std::lock_guard lock(mutex_);
        return device_ != 0;
    }

    bool CanPlay(const MediaClip& clip) const override
    {
        std::lock_guard lock(mutex_);
        return !deviceFailed_ && !(clip.kind == MediaClip::Kind::Midi && synthFailed_);
    }

private:
    struct Pending {
        QObject* receiver; // alive: a player stops its voice, under the lock, before it goes
        Done done;         // empty for PlayToEnd, which waits on `ended_`
    };

    const AudioHost host_;
    // Guards everything below; the device callback holds it while it mixes.
    mutable std::mutex mutex_;
    std::condition_variable wake_; // the device thread waits on it
    // A paused render waits on it; shared with the tunes, which may outlive the backend.
    const std::shared_ptr<std::condition_variable> renderWake_ = std::make_shared<std::condition_variable>();
    std::condition_variable ended_; // PlayToEnd waits on it
    std::atomic<bool> quit_ = false;

    VoiceMixer mixer_;
    std::map<int, Pending> pending_;
    std::map<int, bool> endedWaits_;
    std::vector<int> finished_; // the callback's, kept to spare it an allocation
    Clock::time_point lastSound_;

    SDL_AudioDeviceID device_ = 0;
    bool sdlStarted_ = false;
    bool deviceFailed_ = false;
    std::thread deviceThread_;

    std::deque<std::weak_ptr<RenderedTune>> renders_;
    bool rendering_ = false;
    bool synthFailed_ = false;
    std::thread renderThread_;

    // With the lock held.
    void Post(QObject* receiver, int voice, Done done, bool played)
    {
        if (receiver && done)
            QMetaObject::invokeMethod(
                receiver, [done = std::move(done), voice, played] { done(voice, played); }, Qt::QueuedConnection);
    }

    // With the lock held: a voice has ended, or turned out not to be playable.
    void Finish(int voice, bool played)
    {
        const auto it = pending_.find(voice);
        if (it == pending_.end()) return;
        Pending p = std::move(it->second);
        pending_.erase(it);
        if (p.receiver)
            Post(p.receiver, voice, std::move(p.done), played);
        else
            Ended(voice, played);
    }

    void Ended(int voice, bool played)
    {
        endedWaits_[voice] = played;
        ended_.notify_all();
    }

    // With the lock held: the clip's rendering, made at its first play and rendered on the render
    // thread unless it is complete or on its way.
    std::shared_ptr<const RenderedTune> Rendering(const MediaClip& clip)
    {
        auto tune = std::static_pointer_cast<RenderedTune>(clip.rendering);
        if (!tune) {
            // Its release wakes a renderer that waits for the tune to be played again.
            tune = std::shared_ptr<RenderedTune>(
                new RenderedTune(clip.data.toStdString(), clip.midi.totalTicks, clip.seconds, kMixRate),
                [wake = renderWake_](RenderedTune* released) {
                    delete released;
                    wake->notify_all();
                });
            clip.rendering = tune;
        }
        if (tune->queued || tune->complete) return tune;
        tune->queued = true;
        renders_.push_back(tune);
        if (!rendering_) {
            if (renderThread_.joinable()) renderThread_.join(); // it has ended: `rendering_` is off
            rendering_ = true;
            renderThread_ = std::thread([this] { RunRenders(); });
        }
        return tune;
    }

    // ------------------------------------------------------------ the render thread

    // Renders every tune asked for, then ends the synthesizer and itself.
    void RunRenders()
    {
        SynthProcess renderer(SynthProgram(), kMixRate, host_.environment);
        std::unique_lock lock(mutex_);
        while (!quit_ && !renders_.empty()) {
            std::weak_ptr<RenderedTune> wanted = renders_.front();
            renders_.pop_front();
            if (!Render(renderer, wanted, lock)) FailTunes(wanted);
            for (int voice : mixer_.DropFailed(false)) Finish(voice, false);
            // A tune whose synthesizer went midway, no longer read, starts over at its next play.
            if (const auto tune = wanted.lock(); tune && tune->failed && !synthFailed_) tune->Forget();
            if (renders_.empty()) {
                lock.unlock();
                renderer.Unload();
                lock.lock();
            }
        }
        rendering_ = false;
    }

    // With the lock held, let go while the synthesizer works: renders one tune while it is played, and
    // waits where it is while its window holds it but nobody plays it; false when there is no
    // synthesizer.
    bool Render(SynthProcess& renderer, const std::weak_ptr<RenderedTune>& wanted, std::unique_lock<std::mutex>& lock)
    {
        std::shared_ptr<RenderedTune> tune = wanted.lock();
        if (!tune) return true;
        lock.unlock();
        QString why;
        const bool loaded = renderer.Load(host_.soundFont(), &why);
        if (!loaded) host_.fault(host_.context, MediaFault::NoSoundFont, why);
        const bool begun = loaded && renderer.Begin(*tune);
        lock.lock();
        if (!begun) {
            tune->queued = false;
            tune->failed = loaded;
            return loaded;
        }
        bool more = true;
        while (more && StillWanted(tune, wanted, lock)) {
            if (WaitedForPlay(*tune, lock)) continue;
            lock.unlock();
            more = renderer.Continue(*tune, kRenderStep);
            lock.lock();
        }
        if (tune) tune->queued = false;
        return true;
    }

    // With the lock held: whether `tune` is to be rendered further. A tune nobody plays waits, the
    // synthesizer keeping its place, until it is played again; it is forgotten when another tune is
    // to be rendered meanwhile, or after a while, and rendered from its start at its next play. Lets
    // go of `tune` when it has been released.
    bool StillWanted(std::shared_ptr<RenderedTune>& tune, const std::weak_ptr<RenderedTune>& wanted,
                     std::unique_lock<std::mutex>& lock)
    {
        if (quit_) return false;
        if (mixer_.Plays(*tune)) return true;
        tune.reset(); // so that closing its window releases it
        const auto played = [&] {
            const auto held = wanted.lock();
            return held && mixer_.Plays(*held);
        };
        renderWake_->wait_for(lock, kPauseLinger,
                              [&] { return quit_ || !renders_.empty() || wanted.expired() || played(); });
        tune = wanted.lock();
        if (!tune) return false;
        if (!quit_ && mixer_.Plays(*tune)) return true;
        tune->Forget();
        return false;
    }

    // With the lock held: waits while `tune` is rendered far enough ahead of its play, until play has
    // come to the refill mark or nothing plays it; whether it waited.
    bool WaitedForPlay(const RenderedTune& tune, std::unique_lock<std::mutex>& lock)
    {
        const int64_t ahead = tune.ready - mixer_.PlayedTo(tune);
        if (ahead < int64_t(kAheadSeconds * kMixRate)) return false;
        renderWake_->wait_for(lock, std::chrono::duration<double>(double(ahead) / kMixRate - kRefillSeconds),
                              [&] { return quit_ || !mixer_.Plays(tune); });
        return true;
    }

    // With the lock held: no tune can be rendered, now or later.
    void FailTunes(const std::weak_ptr<RenderedTune>& current)
    {
        synthFailed_ = true;
        renders_.push_back(current);
        for (const auto& wanted : renders_)
            if (auto tune = wanted.lock()) tune->failed = true;
        renders_.clear();
    }

    // ------------------------------------------------------------ the device thread

    // Opens the device when something is to sound and closes it once all has been quiet for a while.
    void RunDevice()
    {
        std::unique_lock lock(mutex_);
        while (!quit_) {
            if (!device_ && !mixer_.Idle() && !deviceFailed_) {
                lock.unlock();
                QString why;
                const SDL_AudioDeviceID device = OpenDevice(&why);
                lock.lock();
                if (device) {
                    device_ = device;
                    SDL_PauseAudioDevice(device_, 0);
                } else if (!quit_) { // at the end nobody is there to be told
                    deviceFailed_ = true;
                    host_.fault(host_.context, MediaFault::NoDevice, why);
                    for (int voice : mixer_.DropFailed(true)) Finish(voice, false);
                }
            } else if (device_ && mixer_.Idle() && Clock::now() - lastSound_ >= kCloseAfter) {
                const SDL_AudioDeviceID device = device_;
                device_ = 0;
                lock.unlock();
                SDL_CloseAudioDevice(device); // waits for a running callback, which takes the lock
                // All has gone quiet, often because a window has closed: what it freed goes back to the
                // system, which the allocator leaves to chance where a live block sits above it.
                malloc_trim(0);
                lock.lock();
            } else if (device_) {
                wake_.wait_until(lock, lastSound_ + kCloseAfter);
            } else {
                wake_.wait(lock);
            }
        }
        lock.unlock();
        if (device_) SDL_CloseAudioDevice(device_);
        // All of SDL, so that what its start took (its D-Bus connection among it, also after a failed
        // start) is given back.
        SDL_Quit();
    }

    SDL_AudioDeviceID OpenDevice(QString* why)
    {
        if (!sdlStarted_) {
            // Without the hint SDL installs its own SIGINT and SIGTERM handlers.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            sdlStarted_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        }
        SDL_AudioDeviceID device = 0;
        if (sdlStarted_) {
            SDL_AudioSpec want{};
            want.freq = kMixRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = kBufferFrames;
            want.callback = &DeviceAudio::Callback;
            want.userdata = this;
            SDL_AudioSpec have{};
            // SDL converts when the device runs at another rate.
            device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        }
        if (!device) *why = QString::fromUtf8(SDL_GetError());
        return device;
    }

    // SDL's audio thread.
    static void Callback(void* self, Uint8* stream, int bytes)
    {
        auto* audio = static_cast<DeviceAudio*>(self);
        std::lock_guard lock(audio->mutex_);
        std::vector<int>& finished = audio->finished_;
        finished.clear();
        audio->mixer_.Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)), &finished);
        for (int voice : finished) audio->Finish(voice, true);
        if (!audio->mixer_.Idle()) {
            audio->lastSound_ = Clock::now();
        } else if (!finished.empty()) {
            audio->lastSound_ = Clock::now();
            audio->wake_.notify_all();
        }
    }
};
} // namespace

extern "C" __attribute__((visibility("default"))) AudioBackend* PikottoCreateDeviceAudio(const AudioHost* host)
{
    return new DeviceAudio(*host);
}
