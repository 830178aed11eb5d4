#include "platform/media/device/VoiceMixer.h"
#include "tests/support/ProcessStatus.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {
constexpr int kRate = 1000;
// A quarter of full scale is exact in binary, so levels and their sums can be compared with
// EXPECT_EQ.
constexpr int16_t kLevel = 8192; // 0.25 of full scale

// A rendering of `frames` frames at kLevel, of which `ready` are written; the tune ends at `end`.
std::shared_ptr<RenderedTune> Rendering(int64_t frames, int64_t ready, int64_t end, bool complete)
{
    auto tune = std::make_shared<RenderedTune>(std::string(), 0, double(frames) / kRate, kRate);
    const std::vector<int16_t> pcm(size_t(2 * frames), kLevel);
    tune->Write(0, pcm.data(), frames);
    tune->ready = ready;
    tune->end = end;
    tune->complete = complete;
    return tune;
}

class VoiceMixerTest : public ::testing::Test {
protected:
    VoiceMixer mixer;
    std::vector<int> finished;
    std::vector<float> out;

    // Renders `frames` frames and returns the left channel's level at `frame`.
    float LevelAt(int frames, int frame)
    {
        // Filled with -1 so that a frame Render leaves unwritten is not mistaken for silence.
        // finished is not cleared, so a second report of the same id would show.
        out.assign(size_t(2 * frames), -1.0f);
        mixer.Render(out.data(), frames, &finished);
        return out[size_t(2 * frame)];
    }
};
} // namespace

TEST_F(VoiceMixerTest, ATuneWaitsForItsRenderingAndEndsAtItsLastFrame)
{
    auto tune = Rendering(1000, 0, -1, false);
    mixer.StartTune(1, tune);
    EXPECT_EQ(LevelAt(100, 0), 0.0f) << "nothing rendered yet: silence, not the pages' garbage";
    tune->ready = 300;
    EXPECT_EQ(LevelAt(100, 0), 0.25f) << "the first frames, not the ones after the wait";
    tune->ready = 800;
    tune->end = 600;
    // Frames 0 to 99 are already played, so this block covers 100 to 699 and its last frame lies
    // beyond the end at 600.
    EXPECT_EQ(LevelAt(600, 599), 0.25f) << "the ring-out after the end goes on";
    EXPECT_EQ(finished, std::vector<int>{1}); // at frame 600, inside this block
    tune->complete = true;
    // Playing resumes at 700 with 800 frames ready, so frame 300 of this block would be 1000.
    EXPECT_EQ(LevelAt(400, 300), 0.0f) << "past the ring-out";
    EXPECT_TRUE(mixer.Idle());
    EXPECT_EQ(finished, std::vector<int>{1});
}

TEST_F(VoiceMixerTest, ALoopOverlapsTheRingOutWhileAnotherTuneCutsIt)
{
    auto tune = Rendering(1000, 1000, 500, true);
    mixer.StartTune(1, tune);
    LevelAt(600, 0); // 100 frames into the ring-out
    ASSERT_EQ(finished, std::vector<int>{1});
    EXPECT_TRUE(mixer.StartTune(2, tune).empty()); // the same tune again: its loop
    EXPECT_EQ(LevelAt(100, 0), 0.5f) << "the new pass over the last one's ring-out";
    auto other = Rendering(1000, 1000, 500, true);
    // The samples and lengths equal the first tune's, so it is the rendering object that makes it
    // another tune. StartTune returns the ids it cut off.
    EXPECT_EQ(mixer.StartTune(3, other), std::vector<int>{2}); // replaced, never to end
    EXPECT_EQ(LevelAt(100, 0), 0.25f);
    mixer.Stop(3);
    EXPECT_TRUE(mixer.Idle());
}

TEST_F(VoiceMixerTest, AStoppedTuneTakesItsRingOutAlongAndFailedTunesAreDropped)
{
    auto tune = Rendering(1000, 1000, 500, true);
    mixer.StartTune(1, tune);
    LevelAt(600, 0);
    mixer.StartTune(2, tune);
    mixer.Stop(2);
    EXPECT_TRUE(mixer.Idle()) << "the ring-out of pass 1 still sounds";

    auto failing = Rendering(1000, 0, -1, false);
    mixer.StartTune(4, failing);
    mixer.StartEffect(5, std::make_shared<std::vector<float>>(200, 0.1f));
    EXPECT_TRUE(mixer.DropFailed(false).empty());
    failing->failed = true;
    EXPECT_EQ(mixer.DropFailed(false), std::vector<int>{4});
    // With true, voices that have not failed are dropped as well, here the effect.
    EXPECT_EQ(mixer.DropFailed(true), std::vector<int>{5});
    EXPECT_TRUE(mixer.Idle());
}

// A minute of frames written and read back costs the program hardly any of its own memory: they lie in
// the tune's file, and read back as written; where no folder takes a file, in memory. Forgotten, they
// read as silence.
TEST(RenderedTuneTest, FramesLieOutsideTheProgramsMemoryAndReadBackAsWritten)
{
    constexpr int kSeconds = 60, kRate = 44100;
    const struct Row {
        const char* what;
        const char* folders; // for the cache and the temporary files; nullptr: the user's
    } rows[] = {{"in the cache folder", nullptr}, {"no folder takes a file", "/proc"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.folders) {
            qputenv("XDG_CACHE_HOME", row.folders);
            qputenv("TMPDIR", row.folders);
        }
        RenderedTune tune(std::string(), 0, kSeconds, kRate);
        qunsetenv("XDG_CACHE_HOME");
        qunsetenv("TMPDIR");
        const long before = ProcessStatusKb("RssAnon:");
        std::vector<int16_t> part(2 * kRate);
        for (int second = 0; second < kSeconds; ++second) {
            for (size_t i = 0; i < part.size(); ++i) part[i] = int16_t(second * 100 + int(i % 100));
            ASSERT_TRUE(tune.Write(int64_t(second) * kRate, part.data(), kRate));
        }
        tune.ready = int64_t(kSeconds) * kRate;
        std::vector<int16_t> read(2 * 1000);
        for (int second : {0, 17, kSeconds - 1}) {
            tune.Read(int64_t(second) * kRate + 3, 1000, read.data());
            EXPECT_EQ(read[0], int16_t(second * 100 + 6)) << "second " << second;
            EXPECT_EQ(read.back(), int16_t(second * 100 + (6 + 1999) % 100)) << "second " << second;
        }
        if (!row.folders) {
            EXPECT_LT(ProcessStatusKb("RssAnon:") - before, 1024) << "10 MB of frames held in the program's memory";
        }
        tune.Forget();
        EXPECT_EQ(tune.ready, 0);
        tune.Read(17 * kRate, 1000, read.data());
        EXPECT_TRUE(std::all_of(read.begin(), read.end(), [](int16_t v) { return v == 0; })) << "old frames kept";
    }
}
