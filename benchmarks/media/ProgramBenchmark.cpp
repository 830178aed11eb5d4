// What the whole program costs at rest: processor time per 10 s of the launcher and of a game window in
// its quiet states, and the resident memory once every game has been opened and started. Runs on the
// offscreen platform with the audio device on SDL's dummy driver, which pulls at real-time pace:
//   bench_program                        (PIKOTTO_SOUNDFONT=... to try another SoundFont)
#include "cards/ProgramValues.h"
#include "framework/Sound.h"
#include "shell/GameCatalog.h"
#include "framework/TfBaseForm.h"
#include "ginrummy/TfGinrami.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/MidiFile.h"
#include "shell/GameCatalog.h"
#include "shell/Program.h"
#include "shell/TMainForm.h"
#include "tests/support/ProcessStatus.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>
#include <memory>

namespace {
constexpr int kMeasureMs = 10000;

void RunEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Processor time, in ms, of the program's children: the synthesizer process renders the tunes, and
// the process time the benchmarks measure leaves it out. Those that have ended and been waited for
// count through getrusage, those still running through their /proc entries.
double ChildrenCpuMs()
{
    rusage ended{};
    getrusage(RUSAGE_CHILDREN, &ended);
    double ms =
        (ended.ru_utime.tv_sec + ended.ru_stime.tv_sec) * 1e3 + (ended.ru_utime.tv_usec + ended.ru_stime.tv_usec) / 1e3;
    const double msPerTick = 1e3 / double(sysconf(_SC_CLK_TCK));
    for (const QString& task : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children("/proc/self/task/" + task + "/children");
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& pid : children.readAll().simplified().split(' ')) {
            QFile stat("/proc/" + pid + "/stat");
            if (pid.isEmpty() || !stat.open(QIODevice::ReadOnly)) continue;
            // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 12) ms += (fields[11].toDouble() + fields[12].toDouble()) * msPerTick;
        }
    }
    return ms;
}

// Runs the measured span, and counts the children's processor time beside the program's own.
void MeasureWithChildren(benchmark::State& state, const std::function<void()>& span)
{
    double children = 0;
    for (auto _ : state) {
        const double before = ChildrenCpuMs();
        span();
        children += ChildrenCpuMs() - before;
    }
    state.counters["synth_cpu_ms"] = children;
}

double TuneSeconds(const QString& name)
{
    QFile file(AppDir + name + ".mid");
    const auto info = file.open(QIODevice::ReadOnly) ? ParseMidi(file.readAll()) : std::nullopt;
    return info ? info->seconds : 0;
}

// A game window shown as the launcher shows it, but not modally, started with 開始; an opponent choice
// or dealer draw is answered by whoever is asked first.
class OpenGame {
public:
    explicit OpenGame(GameTag tag) : game_(CreateGameWindow(int(tag)))
    {
        game_->Show();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<Form*>(w); dialog && dialog != game_ && dialog->isModal())
                    dialog->SetModalResult(1);
        });
        answer.start(20);
        game_->mStart->trigger();
    }
    ~OpenGame()
    {
        game_->Close();
        delete game_;
    }
    TfBaseForm* Window() const { return game_; }

private:
    TfBaseForm* game_;
};

// From 開始 to the first paint of Pyramid's deal, at the first start of the run: nothing of the audio
// module is loaded yet. Run it alone (--benchmark_filter=FirstStart), with a SoundFont out of the page
// cache to see that its load does not hold up the deal.
void BM_FirstStartToPaintedDeal(benchmark::State& state)
{
    struct PaintWatch : QObject {
        bool painted = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) painted = true;
            return QObject::eventFilter(watched, event);
        }
    };
    for (auto _ : state) {
        TfBaseForm* game = CreateGameWindow(kPyramid);
        game->Show();
        RunEventLoopFor(500);
        PaintWatch watch;
        game->ClientWidget()->installEventFilter(&watch);
        const auto start = std::chrono::steady_clock::now();
        game->mStart->trigger();
        while (!watch.painted) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        game->ClientWidget()->removeEventFilter(&watch);
        RunEventLoopFor(2000);
        game->Close();
        delete game;
    }
}
BENCHMARK(BM_FirstStartToPaintedDeal)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

void BM_IdleLauncher(benchmark::State& state)
{
    RunEventLoopFor(1000);
    for (auto _ : state) RunEventLoopFor(kMeasureMs);
}
BENCHMARK(BM_IdleLauncher)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime()->Iterations(1);

// Pyramid after its deal. 0: music off. 1: its tune's first pass, while it renders. 2: after the tune
// has played through once.
void BM_IdleGame(benchmark::State& state)
{
    MusicEnabled = state.range(0) != 0;
    OpenGame game(kPyramid);
    if (state.range(0) == 2) RunEventLoopFor(int(TuneSeconds("Pyramid") * 1000) + 1000);
    MeasureWithChildren(state, [] { RunEventLoopFor(kMeasureMs); });
    MusicEnabled = true;
}
BENCHMARK(BM_IdleGame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

// What starts a game's finale: Gin Rummy's follows the player's win at a showdown, the others' the
// cleared game.
void StartFinale(TfBaseForm* game)
{
    if (auto* gin = dynamic_cast<TfGinrami*>(game))
        gin->ShowPlayerWin(0, 25);
    else
        game->GameCleared();
}

// The first 10 s of each game's finale, started from the event loop, so that a finale which runs
// inside its handler (Puzzle's zoom) is measured too. Argument 1: music on (1) or off (0), to tell the
// drawing's share from the tune's.
void BM_Finale(benchmark::State& state)
{
    const auto tag = GameTag(state.range(0));
    MusicEnabled = state.range(1) != 0;
    OpenGame game(tag);
    RunEventLoopFor(500);
    MeasureWithChildren(state, [&game] {
        QTimer::singleShot(0, game.Window(), [&game] { StartFinale(game.Window()); });
        RunEventLoopFor(kMeasureMs);
    });
    state.SetLabel(GameRow(tag).Name);
    MusicEnabled = true;
}
BENCHMARK(BM_Finale)
    ->ArgsProduct({{kPyramid, kGap, kCouple, kGinRami, kPuzzle, kFifteen, kCrondike, kCribage}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1);

// Every game opened, started and closed in turn, each left playing for a few seconds; then the resident
// memory once the last window has closed and the render thread has finished, and the peak on the way.
// benchmarks/media/measure.sh runs this and the others on pinned cores.
void BM_MemoryAfterEveryGame(benchmark::State& state)
{
    for (auto _ : state)
        for (const GameInfo& row : GameRows()) {
            OpenGame game(row.Tag);
            RunEventLoopFor(4000);
        }
    RunEventLoopFor(3000);
    state.counters["rss_MB"] = double(ProcessStatusKb("VmRSS:")) / 1024;
    state.counters["peak_MB"] = double(ProcessStatusKb("VmHWM:")) / 1024;
    // Mostly the pages of the libraries mapped (the audio module's among them), and the heaps.
    state.counters["file_MB"] = double(ProcessStatusKb("RssFile:")) / 1024;
    state.counters["anon_MB"] = double(ProcessStatusKb("RssAnon:")) / 1024;
}
BENCHMARK(BM_MemoryAfterEveryGame)->Unit(benchmark::kMillisecond)->Iterations(1);

// The shared libraries the process has mapped, and of them FluidSynth's own.
struct MappedLibraries {
    int all = 0;
    bool synthesizer = false;
};
MappedLibraries Mapped()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly)) return {};
    QSet<QByteArray> files;
    for (const QByteArray& line : maps.readAll().split('\n'))
        if (const qsizetype path = line.indexOf('/'); path >= 0 && line.contains(".so")) files.insert(line.mid(path));
    MappedLibraries mapped{int(files.size()), false};
    for (const QByteArray& file : files) mapped.synthesizer = mapped.synthesizer || file.contains("libfluidsynth");
    return mapped;
}

// Pyramid with its tune looping, once it has been rendered whole: the resident memory then, and the
// libraries mapped.
void BM_ResidentWithTuneLooping(benchmark::State& state)
{
    for (auto _ : state) {
        OpenGame game(kPyramid);
        RunEventLoopFor(int(TuneSeconds("Pyramid") * 1000) + 3000);
        state.counters["rss_MB"] = double(ProcessStatusKb("VmRSS:")) / 1024;
        const MappedLibraries mapped = Mapped();
        state.counters["libraries"] = mapped.all;
        state.counters["fluidsynth_mapped"] = mapped.synthesizer;
    }
}
BENCHMARK(BM_ResidentWithTuneLooping)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    if (qEnvironmentVariableIsEmpty("PIKOTTO_AUDIO")) qputenv("PIKOTTO_AUDIO", "device");
    QApplication app(argc, argv);
    QTemporaryDir store;
    SettingsKey::SetStoreFile(store.filePath("Pikotto.conf"));
    SetMessageRecorder([](const QString& text) { qWarning("message box: %s", qPrintable(text)); });
    std::unique_ptr<TMainForm> launcher(CreateLauncher());
    launcher->Show();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    launcher->IsMainForm = false;
    launcher->Close();
    return 0;
}
