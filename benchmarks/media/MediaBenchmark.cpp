// CPU cost of a playing tune. Run: bench_media (from the build directory). Every case plays in
// real time, so "CPU" against "Time" is the share of one core that the music costs.
#include "tests/media/MediaFixture.h"
#include "platform/media/Mixer.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {
QByteArray Tune()
{
    QFile file(QStringLiteral(PIKOTTO_APPDIR "Pyramid.mid"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The synthesizer with the Pyramid tune ready to render; false (and the benchmark skipped) without
// the tune or the SoundFont.
bool LoadPyramid(benchmark::State& state, Mixer& mixer, QByteArray& tune, MidiInfo& info)
{
    tune = Tune();
    const auto parsed = ParseMidi(tune);
    QString error;
    if (!parsed || !mixer.LoadSynth(&error)) {
        state.SkipWithError("no tune or no SoundFont");
        return false;
    }
    info = *parsed;
    return true;
}

void RunEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// A looping tune through a player on the null backend: the player, the notifications and the loop.
void BM_NullBackendPlayingRealTime(benchmark::State& state)
{
    SetAudioMode(AudioMode::NullRealTime);
    QTemporaryDir dir;
    QFile file(dir.filePath("short.mid"));
    file.open(QIODevice::WriteOnly);
    file.write(TinyMidi(96)); // 0.1 s, so the loop restarts ten times a second
    file.close();
    MediaPlayer player;
    player.FileName = file.fileName();
    player.Open();
    player.OnNotify = [](MediaPlayer* p) {
        if (p->LastNotifyValue() == MediaPlayer::NotifyValue::Successful) p->Play();
    };
    player.Notify = true;
    player.Play();
    for (auto _ : state)
        RunEventLoopFor(2000);
    player.Close();
}
BENCHMARK(BM_NullBackendPlayingRealTime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(2);

// The synthesizer rendering the Pyramid tune into a buffer, paced like a 44.1 kHz device with
// 512-frame buffers.
void BM_SynthesizerRealTime(benchmark::State& state)
{
    Mixer mixer(44100);
    QByteArray tune;
    MidiInfo info;
    if (!LoadPyramid(state, mixer, tune, info)) return;
    mixer.StartMidi(tune, info.totalTicks);
    std::vector<float> buffer(2 * 512);
    std::vector<int> finished;
    for (auto _ : state) {
        auto next = std::chrono::steady_clock::now();
        for (int block = 0; block < 44100 * 2 / 512; ++block) { // 2 s of music
            mixer.Render(buffer.data(), 512, &finished);
            next += std::chrono::microseconds(512 * 1000000LL / 44100);
            std::this_thread::sleep_until(next);
        }
    }
}
BENCHMARK(BM_SynthesizerRealTime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// The same as fast as it goes: seconds of music per second of CPU.
void BM_SynthesizerThroughput(benchmark::State& state)
{
    Mixer mixer(44100);
    QByteArray tune;
    MidiInfo info;
    if (!LoadPyramid(state, mixer, tune, info)) return;
    std::vector<float> buffer(2 * 512);
    std::vector<int> finished;
    int64_t frames = 0;
    for (auto _ : state) {
        mixer.StartMidi(tune, info.totalTicks);
        for (int block = 0; block < 44100 * 10 / 512; ++block)
            mixer.Render(buffer.data(), 512, &finished);
        frames += 44100 * 10 / 512 * 512;
    }
    state.counters["music_s_per_cpu_s"] =
        benchmark::Counter(double(frames) / 44100, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizerThroughput)->Unit(benchmark::kMillisecond);

// The whole device path (player, SDL's audio thread, mixer, synthesizer) on SDL's dummy driver,
// which pulls at real-time pace without a sound card.
void BM_DevicePathDummyDriver(benchmark::State& state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    SetAudioMode(AudioMode::Device);
    MediaPlayer player;
    player.FileName = QStringLiteral(PIKOTTO_APPDIR "Pyramid.mid");
    if (!player.Open()) {
        state.SkipWithError("no tune");
        return;
    }
    player.Play(); // loads the SoundFont
    RunEventLoopFor(500);
    for (auto _ : state)
        RunEventLoopFor(2000);
    player.Close();
    SetAudioMode(AudioMode::NullInstant);
}
BENCHMARK(BM_DevicePathDummyDriver)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(3);

// Nothing playing: what an idle program costs with the device open after a tune has ended.
void BM_DevicePathIdle(benchmark::State& state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    SetAudioMode(AudioMode::Device);
    MediaPlayer player;
    player.FileName = QStringLiteral(PIKOTTO_APPDIR "Pyramid.mid");
    if (!player.Open()) {
        state.SkipWithError("no tune");
        return;
    }
    player.Play();
    player.Close();
    RunEventLoopFor(2500); // the reverb tail rings out, then the synthesizer rests
    for (auto _ : state)
        RunEventLoopFor(2000);
    SetAudioMode(AudioMode::NullInstant);
}
BENCHMARK(BM_DevicePathIdle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("OMP_NUM_THREADS")) qputenv("OMP_NUM_THREADS", "1");
    QApplication app(argc, argv);
    SetMessageRecorder([](const QString&) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
