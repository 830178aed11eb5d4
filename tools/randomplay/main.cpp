// Random play through every game, or some: prints each game's figures and the first invariant failure.
//   randomplay [--events N=2000] [--seed S=1] [--game TAG]... [--audio]
// --audio plays through the real audio module, on SDL's dummy driver unless SDL_AUDIODRIVER names
// another. SIGTERM, SIGINT, SIGHUP and SIGQUIT end the run as they end the program; its figures follow.
#include "RandomPlay.h"
#include "shell/GameCatalog.h"
#include "platform/SettingsStore.h"
#include "shell/Program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool audio = std::find(argv + 1, argv + argc, std::string_view("--audio")) != argv + argc;
    qputenv("PIKOTTO_AUDIO", audio ? "device" : "null");
    if (audio && qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    // Qt's colour chooser keeps its custom colours in the user's folder; the run keeps them in its own.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    SettingsKey::SetStoreFile(config.filePath("Pikotto.conf"));

    InstallShutdownHandlers();
    RandomPlayRun run;
    std::vector<int> games;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const bool valued = i + 1 < args.size();
        if (args[i] == "--audio")
            continue; // taken before the application started
        else if (valued && args[i] == "--events")
            run.events = args[++i].toLong();
        else if (valued && args[i] == "--seed")
            run.seed = args[++i].toUInt();
        else if (valued && args[i] == "--game")
            games.push_back(args[++i].toInt());
        else {
            std::fprintf(stderr, "usage: randomplay [--events N] [--seed S] [--game TAG]... [--audio]\n");
            return 2;
        }
    }
    if (games.empty())
        for (const GameInfo& row : GameRows()) games.push_back(row.Tag);

    QElapsedTimer clock;
    clock.start();
    long total = 0;
    int failures = 0;
    for (int game : games) {
        if (game < 0 || game >= kGameCount) {
            std::fprintf(stderr, "randomplay: no game %d\n", game);
            return 2;
        }
        run.game = game;
        const RandomPlayResult result = PlayRandomly(run);
        total += result.events;
        std::printf("%-10s seed %u: %ld events, %d launchers, trail %08x, %s\n", GameRow(GameTag(game)).Name, run.seed,
                    result.events, result.sessions, result.trail, result.failure.isEmpty() ? "all held" : "FAILED");
        if (result.failure.isEmpty()) continue;
        ++failures;
        std::printf("  seed %u, game %s, after event #%ld:\n%s\n  the last events:\n", run.seed,
                    GameRow(GameTag(game)).Name, result.events, qPrintable(result.failure));
        for (const QString& e : result.lastEvents) std::printf("    %s\n", qPrintable(e));
    }
    std::printf("total: %ld events, %zu games, %d failures, %.1f s\n", total, games.size(), failures,
                clock.elapsed() / 1000.0);
    std::fflush(stdout);
    return failures ? 1 : 0;
}
