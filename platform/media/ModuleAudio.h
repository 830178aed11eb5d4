#pragma once
#include "AudioModule.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The device backend seen from the program: loads the audio module on a thread of its own at the
// first play, so that neither the load nor the module's libraries cost anything before a sound is due
// and the user-interface thread never waits for them; plays asked for meanwhile start once it is in.
// Without the module (or a library it needs) the user is told once and every play fails.
class ModuleAudio : public AudioBackend {
public:
    ModuleAudio();
    // Waits for the module's threads without a limit: the program ends it through EndWithinLimit.
    ~ModuleAudio() override;

    // Ends `audio` on a thread of its own, waiting at most `limit`: the device's start can hang inside
    // the system's audio libraries, and nothing at exit may wait for that. A backend not ended in time
    // is left, still owned by that thread, to the end of the process.
    static void EndWithinLimit(std::unique_ptr<ModuleAudio> audio, std::chrono::milliseconds limit);

    void StartVoice(int voice, std::shared_ptr<const MediaClip> clip, QObject* receiver, Done done) override;
    bool PlayToEnd(std::shared_ptr<const MediaClip> clip) override;
    void Stop(int voice) override;
    bool DeviceOpen() const override;
    bool CanPlay(const MediaClip& clip) const override;

private:
    struct Waiting {
        int voice;
        std::shared_ptr<const MediaClip> clip;
        QObject* receiver;
        Done done;
    };

    AudioHost host_;
    std::vector<QByteArray> environment_; // host_.environment points into it
    std::vector<char*> environmentEntries_;
    std::atomic<bool> told_[2] = {false, false};
    mutable std::mutex mutex_;
    std::condition_variable loaded_;
    bool loading_ = false;
    bool failed_ = false;
    std::unique_ptr<AudioBackend> device_;
    std::vector<Waiting> waiting_;
    std::thread loader_;

    void StartLoading(); // with the lock held
    void Load();
    AudioBackend* Loaded(); // waits for the module; nothing when it failed
    static void Fault(void* self, MediaFault fault, const QString& detail);
};

// Where the audio module lies: PIKOTTO_AUDIO_MODULE names it; otherwise beside the executable (the
// build tree), else in the installed module folder as seen from the executable (lib/pikotto beside an
// installed bin/).
QString AudioModulePath();
