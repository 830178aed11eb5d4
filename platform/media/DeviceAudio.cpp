#include "AudioBackend.h"
#include "Mixer.h"

#include <SDL.h>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>

namespace {
constexpr int kRate = 44100;
// About 12 ms at 44.1 kHz: the delay of an effect and the gap at a tune's loop point.
constexpr int kBufferFrames = 512;

const QString kNoDevice = QStringLiteral("音声を出力できません。音楽と効果音は鳴りません。\n(%1)");
const QString kNoSoundFont = QStringLiteral("MIDI の音色ファイルを読み込めません。音楽は鳴りません。\n(%1)");

// The synthesizer and the effects on one SDL audio device, opened when the first player opens.
// Everything the device callback reads is changed only under the device lock.
class DeviceAudio : public AudioBackend {
public:
    ~DeviceAudio() override
    {
        if (device_) SDL_CloseAudioDevice(device_); // waits for a running callback
        if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int Start(const MediaClip& clip, QObject* receiver, std::function<void(int)> done) override
    {
        if (!Ready(clip)) return 0;
        auto stereo = clip.kind == MediaClip::Kind::Wave
                          ? std::make_shared<std::vector<float>>(ToStereo(clip.wave, mixer_->Rate()))
                          : nullptr;
        SDL_LockAudioDevice(device_);
        const int voice =
            stereo ? mixer_->StartWave(stereo) : mixer_->StartMidi(clip.data, clip.midi.totalTicks);
        if (voice) {
            // A tune replaced on the one synthesizer never reports its end.
            std::erase_if(pending_, [this](const auto& p) { return !mixer_->IsPlaying(p.first); });
            pending_[voice] = {receiver, std::move(done), receiver == nullptr};
        }
        SDL_UnlockAudioDevice(device_);
        return voice;
    }

    bool PlayToEnd(const MediaClip& clip) override
    {
        const int voice = Start(clip, nullptr, {});
        if (!voice) return false;
        std::unique_lock lock(waitMutex_);
        // The guard only matters if the device stalls: the callback normally ends the wait.
        const auto limit = std::chrono::milliseconds(int(clip.Seconds() * 1000) + 1000);
        ended_.wait_for(lock, limit, [&] { return endedVoices_.count(voice) > 0; });
        endedVoices_.erase(voice);
        lock.unlock();
        Stop(voice);
        return true;
    }

    void Prepare(const MediaClip& clip) override { Ready(clip); }

    void Stop(int voice) override
    {
        if (!device_ || !voice) return;
        SDL_LockAudioDevice(device_);
        mixer_->Stop(voice);
        pending_.erase(voice);
        SDL_UnlockAudioDevice(device_);
    }

private:
    struct Pending {
        QObject* receiver; // alive: a player stops its voice, under the device lock, before it goes
        std::function<void(int)> done;
        bool waited; // PlayToEnd blocks on it
    };

    SDL_AudioDeviceID device_ = 0;
    bool sdlStarted_ = false;
    bool deviceFailed_ = false;
    bool synthFailed_ = false;
    std::unique_ptr<Mixer> mixer_;
    std::map<int, Pending> pending_;
    std::vector<int> finished_;

    std::mutex waitMutex_;
    std::condition_variable ended_;
    std::set<int> endedVoices_;

    bool Ready(const MediaClip& clip)
    {
        if (!OpenDevice()) return false;
        if (clip.kind == MediaClip::Kind::Midi && !mixer_->HasSynth()) {
            if (synthFailed_) return false;
            // Loaded outside the device lock, so effects keep playing meanwhile.
            QString error;
            auto synth = Mixer::CreateSynth(mixer_->Rate(), &error);
            if (!synth) {
                synthFailed_ = true;
                ReportMediaError(kNoSoundFont.arg(error));
                return false;
            }
            SDL_LockAudioDevice(device_);
            mixer_->SetSynth(std::move(synth));
            SDL_UnlockAudioDevice(device_);
        }
        return true;
    }

    bool OpenDevice()
    {
        if (device_) return true;
        if (deviceFailed_) return false;
        // Without the hint SDL installs its own SIGINT and SIGTERM handlers.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            sdlStarted_ = true;
            SDL_AudioSpec want{};
            want.freq = kRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = kBufferFrames;
            want.callback = &DeviceAudio::Callback;
            want.userdata = this;
            SDL_AudioSpec have{};
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (device_) {
                mixer_ = std::make_unique<Mixer>(have.freq);
                SDL_PauseAudioDevice(device_, 0);
                return true;
            }
        }
        deviceFailed_ = true;
        ReportMediaError(kNoDevice.arg(QString::fromUtf8(SDL_GetError())));
        return false;
    }

    // The audio thread, with the device locked.
    static void Callback(void* self, Uint8* stream, int bytes)
    {
        auto* audio = static_cast<DeviceAudio*>(self);
        audio->finished_.clear();
        audio->mixer_->Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)),
                              &audio->finished_);
        for (int voice : audio->finished_) {
            auto it = audio->pending_.find(voice);
            if (it == audio->pending_.end()) continue;
            if (QObject* receiver = it->second.receiver)
                QMetaObject::invokeMethod(
                    receiver, [done = it->second.done, voice] { done(voice); }, Qt::QueuedConnection);
            const bool waited = it->second.waited;
            audio->pending_.erase(it);
            if (waited) {
                {
                    std::lock_guard lock(audio->waitMutex_);
                    audio->endedVoices_.insert(voice);
                }
                audio->ended_.notify_all();
            }
        }
    }
};
} // namespace

std::unique_ptr<AudioBackend> MakeDeviceAudio()
{
    return std::make_unique<DeviceAudio>();
}
