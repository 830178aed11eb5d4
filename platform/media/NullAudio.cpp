/*
 * Logs each request and ends plays without sound: at once, after the clip's scaled length, or when
 * FinishAll is called, depending on mode_. Every ending goes through Finish, which removes the
 * voice and then queues its done, whereas Stop drops the voice and leaves done uncalled.
 */
#include "NullAudio.h"

#include "platform/TimeScale.h"

#include <QTimer>
#include <chrono>
#include <thread>

NullAudio::~NullAudio()
{
    for (auto& [voice, v] : voices_) delete v.timer;
}

void NullAudio::StartVoice(int voice, std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done)
{
    requests_.push_back({AudioRequest::Kind::Start, clip->path, voice, clip.get()});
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
        v.timer->start(ScaledMs(clip->seconds * 1000));
    }
}

bool NullAudio::PlayToEnd(std::shared_ptr<const MediaClip> clip)
{
    requests_.push_back({AudioRequest::Kind::PlayToEnd, clip->path, 0, clip.get()});
    if (mode_ == AudioMode::NullRealTime)
        std::this_thread::sleep_for(std::chrono::milliseconds(ScaledMs(clip->seconds * 1000)));
    return true;
}

void NullAudio::Stop(int voice)
{
    requests_.push_back({AudioRequest::Kind::Stop, QString(), voice});
    Drop(voice);
}

void NullAudio::FinishAll()
{
    std::vector<int> all;
    // The numbers are copied first because Finish erases from voices_, which would invalidate the
    // iterator of a loop over the map.
    for (const auto& [voice, v] : voices_) all.push_back(voice);
    for (int voice : all) Finish(voice);
}

void NullAudio::Drop(int voice)
{
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Finish may be running inside this timer's own timeout signal, so the deletion waits for the
    // event loop.
    if (it->second.timer) it->second.timer->deleteLater();
    voices_.erase(it);
}

void NullAudio::Finish(int voice)
{
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    QPointer<QObject> receiver = it->second.receiver;
    // Taken out before Drop, which destroys the entry holding them.
    auto done = std::move(it->second.done);
    Drop(voice);
    if (receiver)
        QMetaObject::invokeMethod(
            receiver, [done, voice] { done(voice, true); }, Qt::QueuedConnection);
}
