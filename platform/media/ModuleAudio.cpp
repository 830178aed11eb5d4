/*
 * Stands in for the device backend until a loader thread has brought in the real one, then
 * forwards calls to it. The first play starts that thread and queues its voice; under `mutex_` a
 * voice then goes to `device_`, is refused because `failed_` is set, or joins `waiting_`. Load
 * settles the outcome once and empties the queue under the same lock, so later plays cannot
 * overtake queued ones.
 */
#include "ModuleAudio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <dlfcn.h>
#include <memory>
#include <unistd.h>

namespace {
const QString kModuleName = QStringLiteral("pikotto-audio.so");
const QString kNoDevice = QStringLiteral("音声を出力できません。音楽と効果音は鳴りません。\n(%1)");
const QString kNoSoundFont = QStringLiteral("MIDI の音色ファイルを読み込めません。音楽は鳴りません。\n(%1)");

// Queued, so `done` runs later from the receiver's event loop and not inside the caller, which
// holds `mutex_`: a `done` that starts another voice would otherwise deadlock.
void PostFailure(QObject* receiver, int voice, const AudioBackend::Done& done)
{
    if (receiver)
        QMetaObject::invokeMethod(
            receiver, [done, voice] { done(voice, false); }, Qt::QueuedConnection);
}

// Without a session bus, the D-Bus library that SDL's start loads would launch one (dbus-launch), which
// SDL's start waits on and which outlives the program. The audio needs none: unless one is running (its
// address given, or the user's bus in the runtime folder), the session bus is disabled for the process.
// Called on the user-interface thread, before the module's threads exist.
void KeepFromLaunchingASessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + "/bus")) return;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
} // namespace

QString AudioModulePath()
{
    // Taken without a check that it exists; a wrong path shows up as a dlopen failure in Load.
    const QString chosen = qEnvironmentVariable("PIKOTTO_AUDIO_MODULE");
    if (!chosen.isEmpty()) return chosen;
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString beside = programDir.filePath(kModuleName);
    if (QFileInfo::exists(beside)) return beside;
    return QDir::cleanPath(programDir.filePath(PIKOTTO_MODULE_FROM_BINDIR "/" + kModuleName));
}

ModuleAudio::ModuleAudio() : host_{this, &ModuleAudio::Fault, &SoundFontPath, nullptr} {}

ModuleAudio::~ModuleAudio()
{
    // Load still writes `device_` and reads other members, so it has to end before any of them
    // goes.
    if (loader_.joinable()) loader_.join();
    // The module stays loaded: its libraries may have left handlers behind that expect it.
    device_.reset();
}

void ModuleAudio::EndWithinLimit(std::unique_ptr<ModuleAudio> audio, std::chrono::milliseconds limit)
{
    struct Ending {
        std::mutex mutex;
        std::condition_variable done;
        bool ended = false;
    };
    // Shared with the thread, because after a timeout this function returns while the thread may
    // still lock the mutex and set `ended`.
    auto ending = std::make_shared<Ending>();
    std::thread ender([ending, audio = std::move(audio)]() mutable {
        audio.reset();
        std::lock_guard lock(ending->mutex);
        ending->ended = true;
        ending->done.notify_all();
    });
    std::unique_lock lock(ending->mutex);
    if (ending->done.wait_for(lock, limit, [&] { return ending->ended; })) {
        lock.unlock();
        ender.join();
    } else {
        ender.detach();
    }
}

void ModuleAudio::Fault(void* self, MediaFault fault, const QString& detail)
{
    auto* audio = static_cast<ModuleAudio*>(self);
    // The exchange lets just the first report of each kind through. It is atomic instead of
    // guarded by `mutex_` because Load calls this with that lock held.
    if (audio->told_[int(fault)].exchange(true)) return;
    ReportMediaError((fault == MediaFault::NoDevice ? kNoDevice : kNoSoundFont).arg(detail));
}

void ModuleAudio::StartVoice(int voice, std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done)
{
    std::lock_guard lock(mutex_);
    if (device_) {
        device_->StartVoice(voice, std::move(clip), receiver, std::move(done));
    } else if (failed_) {
        PostFailure(receiver, voice, done);
    } else {
        waiting_.push_back({voice, std::move(clip), receiver, std::move(done)});
        StartLoading();
    }
}

void ModuleAudio::StartLoading()
{
    // Never cleared, so a failed load is not tried again.
    if (loading_) return;
    loading_ = true;
    KeepFromLaunchingASessionBus();
    // Copied after the session bus setting, so that the copy includes it, and before the thread
    // starts, since Load passes `host_` on without the lock.
    for (char** entry = environ; *entry; ++entry) environment_.emplace_back(*entry);
    for (QByteArray& entry : environment_) environmentEntries_.push_back(entry.data());
    environmentEntries_.push_back(nullptr);
    host_.environment = environmentEntries_.data();
    loader_ = std::thread([this] { Load(); });
}

void ModuleAudio::Load()
{
    const QString path = AudioModulePath();
    using Create = AudioBackend* (*)(const AudioHost*);
    Create create = nullptr;
    // Loaded privately, so that its libraries' symbols never mix with the program's.
    if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
        create = reinterpret_cast<Create>(dlsym(module, kAudioModuleEntry));
    // Empty when the entry point was found but returned no backend.
    const QString why = create ? QString() : QString::fromLocal8Bit(dlerror());
    // Created without the lock, so plays asked for meanwhile are queued instead of blocking their
    // thread.
    std::unique_ptr<AudioBackend> device(create ? create(&host_) : nullptr);
    std::lock_guard lock(mutex_);
    if (device) {
        device_ = std::move(device);
        for (Waiting& w : waiting_) device_->StartVoice(w.voice, std::move(w.clip), w.receiver, std::move(w.done));
    } else {
        failed_ = true;
        Fault(this, MediaFault::NoDevice, why);
        for (const Waiting& w : waiting_) PostFailure(w.receiver, w.voice, w.done);
    }
    waiting_.clear();
    loaded_.notify_all();
}

AudioBackend* ModuleAudio::Loaded()
{
    std::unique_lock lock(mutex_);
    StartLoading();
    loaded_.wait(lock, [this] { return device_ || failed_; });
    // Usable after the lock is released: once set, `device_` stays until the destructor.
    return device_.get();
}

bool ModuleAudio::PlayToEnd(std::shared_ptr<const MediaClip> clip)
{
    // Played without holding `mutex_`, so other voices can start and stop during the wait.
    AudioBackend* device = Loaded();
    return device && device->PlayToEnd(std::move(clip));
}

void ModuleAudio::Stop(int voice)
{
    std::lock_guard lock(mutex_);
    if (device_) device_->Stop(voice);
    // A voice still queued is dropped without its `done` being called.
    std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
}

bool ModuleAudio::CanPlay(const MediaClip& clip) const
{
    std::lock_guard lock(mutex_);
    // True while the outcome of the load is unknown, so a first play is not turned away.
    return !failed_ && (!device_ || device_->CanPlay(clip));
}

bool ModuleAudio::DeviceOpen() const
{
    std::lock_guard lock(mutex_);
    return device_ && device_->DeviceOpen();
}
