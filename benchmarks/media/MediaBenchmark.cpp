// What the music costs. Run: bench_media (from the build directory). The playing cases run in real
// time, so "CPU" against "Time" is the share of one core that the music costs.
#include "tests/media/MediaFixture.h"
#include "platform/media/device/TuneRenderer.h"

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
    for (auto _ : state) RunEventLoopFor(2000);
    player.Close();
}
BENCHMARK(BM_NullBackendPlayingRealTime)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(2);

// Loading the SoundFont (PIKOTTO_SOUNDFONT chooses which) and rendering the Pyramid tune to its end,
// as the render thread does at a tune's first play: seconds of music per second of CPU.
void BM_RenderWholeTune(benchmark::State& state)
{
    const QByteArray tune = Tune();
    const auto info = ParseMidi(tune);
    if (!info) {
        state.SkipWithError("no tune");
        return;
    }
    double music = 0;
    for (auto _ : state) {
        TuneRenderer renderer(kMixRate);
        if (!renderer.Load(QFile::encodeName(SoundFontPath()).toStdString())) {
            state.SkipWithError("no SoundFont");
            return;
        }
        RenderedTune pcm(tune.toStdString(), info->totalTicks, info->seconds, kMixRate);
        renderer.Begin(pcm);
        while (renderer.Continue(pcm, 8192)) {}
        music += double(pcm.ready) / kMixRate;
    }
    state.counters["music_s_per_cpu_s"] = benchmark::Counter(music, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderWholeTune)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole device path (player, module, render thread, SDL's audio thread on its dummy driver, which
// pulls at real-time pace without a sound card), 10 s per iteration: the Pyramid tune looping.
// Argument 0: from its first play, while it renders; 1: after it has played through once.
void BM_DeviceTunePlaying(benchmark::State& state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    SetAudioMode(AudioMode::Device);
    MediaPlayer player;
    player.FileName = QStringLiteral(PIKOTTO_APPDIR "Pyramid.mid");
    if (!player.Open()) {
        state.SkipWithError("no tune");
        return;
    }
    int ends = 0;
    player.OnNotify = [&ends](MediaPlayer* p) {
        if (p->LastNotifyValue() != MediaPlayer::NotifyValue::Successful) return;
        ++ends;
        p->Play();
    };
    player.Notify = true;
    player.Play();
    if (state.range(0) == 1) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (ends > 0) loop.quit();
        });
        poll.start(100);
        loop.exec();
    }
    for (auto _ : state) RunEventLoopFor(10000);
    state.counters["loops"] = ends;
    player.Close();
    SetAudioMode(AudioMode::NullInstant);
}
BENCHMARK(BM_DeviceTunePlaying)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

// From a tune's first play to its first frames rendered, once the audio module is in: the synthesizer
// and the SoundFont are loaded for each tune a window starts (PIKOTTO_SOUNDFONT chooses which).
void BM_DeviceTuneStart(benchmark::State& state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    SetAudioMode(AudioMode::Device);
    MediaPlayer effect;
    effect.FileName = QStringLiteral(PIKOTTO_APPDIR "Click.wav");
    effect.Wait = true;
    if (!effect.Open() || !(effect.Play(), Audio().DeviceOpen())) {
        state.SkipWithError("no device");
        return;
    }
    const QByteArray tune = Tune();
    const auto info = ParseMidi(tune);
    QObject receiver;
    for (auto _ : state) {
        auto clip = std::make_shared<MediaClip>();
        clip->data = tune;
        clip->midi = *info;
        clip->seconds = info->seconds;
        const auto start = std::chrono::steady_clock::now();
        const int voice = Audio().Start(clip, &receiver, [](int, bool) {});
        const auto rendered = std::static_pointer_cast<RenderedTune>(clip->rendering);
        while (rendered->ready == 0 && !rendered->failed) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Audio().Stop(voice);
        // The tune released: the renderer lets go of it and unloads.
        clip.reset();
        RunEventLoopFor(500);
    }
    SetAudioMode(AudioMode::NullInstant);
}
BENCHMARK(BM_DeviceTuneStart)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

// An effect, then nothing: after its end and the short wait the device closes, and 10 s cost nothing.
void BM_DeviceIdleAfterEffect(benchmark::State& state)
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    SetAudioMode(AudioMode::Device);
    MediaPlayer player;
    player.FileName = QStringLiteral(PIKOTTO_APPDIR "Click.wav");
    if (!player.Open()) {
        state.SkipWithError("no effect");
        return;
    }
    player.Wait = true;
    player.Play();
    RunEventLoopFor(3000);
    for (auto _ : state) RunEventLoopFor(10000);
    state.counters["device_open"] = Audio().DeviceOpen();
    SetAudioMode(AudioMode::NullInstant);
}
BENCHMARK(BM_DeviceIdleAfterEffect)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);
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
