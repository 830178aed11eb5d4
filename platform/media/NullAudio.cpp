#include "AudioBackend.h"

#include "platform/MessageBox.h"
#include "platform/TimeScale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

std::unique_ptr<AudioBackend> MakeDeviceAudio(); // DeviceAudio.cpp

namespace {
class NullAudio : public AudioBackend {
public:
    explicit NullAudio(AudioMode mode) : mode_(mode) {}
    ~NullAudio() override
    {
        for (auto& [voice, v] : voices_)
            delete v.timer;
    }

    int Start(const MediaClip& clip, QObject* receiver, std::function<void(int)> done) override
    {
        const int voice = nextVoice_++;
        requests_.push_back({AudioRequest::Kind::Start, clip.path, voice});
        Voice& v = voices_[voice];
        v.receiver = receiver;
        v.done = std::move(done);
        if (mode_ == AudioMode::NullInstant) {
            Finish(voice);
        } else if (mode_ == AudioMode::NullRealTime) {
            v.timer = new QTimer;
            v.timer->setSingleShot(true);
            v.timer->setTimerType(Qt::PreciseTimer);
            QObject::connect(v.timer, &QTimer::timeout, receiver, [this, voice] { Finish(voice); });
            v.timer->start(ScaledMs(clip.Seconds() * 1000));
        }
        return voice;
    }

    bool PlayToEnd(const MediaClip& clip) override
    {
        requests_.push_back({AudioRequest::Kind::PlayToEnd, clip.path, 0});
        if (mode_ == AudioMode::NullRealTime)
            std::this_thread::sleep_for(std::chrono::milliseconds(ScaledMs(clip.Seconds() * 1000)));
        return true;
    }

    void Stop(int voice) override
    {
        requests_.push_back({AudioRequest::Kind::Stop, QString(), voice});
        Drop(voice);
    }

    void FinishAll()
    {
        std::vector<int> all;
        for (const auto& [voice, v] : voices_)
            all.push_back(voice);
        for (int voice : all)
            Finish(voice);
    }

    int Playing() const { return int(voices_.size()); }

    std::vector<AudioRequest> requests_;

private:
    struct Voice {
        QPointer<QObject> receiver;
        std::function<void(int)> done;
        QTimer* timer = nullptr;
    };
    AudioMode mode_;
    int nextVoice_ = 1;
    std::map<int, Voice> voices_;

    void Drop(int voice)
    {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        if (it->second.timer) it->second.timer->deleteLater();
        voices_.erase(it);
    }

    void Finish(int voice)
    {
        auto it = voices_.find(voice);
        if (it == voices_.end()) return;
        QPointer<QObject> receiver = it->second.receiver;
        auto done = std::move(it->second.done);
        Drop(voice);
        if (receiver)
            QMetaObject::invokeMethod(
                receiver, [done, voice] { done(voice); }, Qt::QueuedConnection);
    }
};

// PIKOTTO_AUDIO=null or =device decides. Otherwise the device, except on Qt's offscreen and minimal
// platforms: a program running there has nobody to hear it or to close an error box, and its tests
// must not hang on one.
AudioMode InitialMode()
{
    const QString chosen = qEnvironmentVariable("PIKOTTO_AUDIO").toLower();
    if (chosen == "null") return AudioMode::NullRealTime;
    if (chosen == "device") return AudioMode::Device;
    const QString platform = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                 ? QGuiApplication::platformName()
                                 : QString();
    return platform == "offscreen" || platform == "minimal" ? AudioMode::NullRealTime : AudioMode::Device;
}

std::unique_ptr<AudioBackend>& Current()
{
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

std::optional<AudioMode>& CurrentMode()
{
    static std::optional<AudioMode> mode;
    return mode;
}

NullAudio* Null()
{
    return dynamic_cast<NullAudio*>(Current().get());
}
} // namespace

AudioBackend& Audio()
{
    if (!Current()) {
        if (!CurrentMode()) CurrentMode() = InitialMode();
        if (*CurrentMode() == AudioMode::Device)
            Current() = MakeDeviceAudio();
        else
            Current() = std::make_unique<NullAudio>(*CurrentMode());
    }
    return *Current();
}

void SetAudioMode(AudioMode mode)
{
    CurrentMode() = mode;
    Current().reset();
}

const std::vector<AudioRequest>& NullAudioRequests()
{
    static const std::vector<AudioRequest> none;
    return Null() ? Null()->requests_ : none;
}

void ClearNullAudioRequests()
{
    if (Null()) Null()->requests_.clear();
}

void FinishNullAudio()
{
    if (Null()) Null()->FinishAll();
}

int NullAudioPlaying()
{
    return Null() ? Null()->Playing() : 0;
}

void ReportMediaError(const QString& text)
{
    if (!QCoreApplication::instance()) return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [text] { ShowError(text); }, Qt::QueuedConnection);
}
