// An audio module whose device never finishes starting, as SDL's start does when the D-Bus library it
// loads waits on a bus daemon that never answers: its thread blocks at the first play, and the module's
// end waits for that thread, as the real module's does.
#include "platform/media/AudioModule.h"

#include <future>
#include <thread>

namespace {
class StuckAudio final : public AudioBackend {
public:
    ~StuckAudio() override
    {
        if (start_.joinable()) start_.join();
    }
    void StartVoice(int, std::shared_ptr<const MediaClip>, QObject*, Done) override
    {
        if (start_.joinable()) return;
        start_ = std::thread([this] {
            starting_ = true;
            never_.get_future().wait();
        });
    }
    bool PlayToEnd(std::shared_ptr<const MediaClip>) override { return false; }
    void Stop(int) override {}
    // Says so once its start is under way, so that a test knows when it is stuck.
    bool DeviceOpen() const override { return starting_; }

private:
    std::promise<void> never_;
    std::atomic<bool> starting_ = false;
    std::thread start_;
};
} // namespace

extern "C" __attribute__((visibility("default"))) AudioBackend* PikottoCreateDeviceAudio(const AudioHost*)
{
    return new StuckAudio;
}
