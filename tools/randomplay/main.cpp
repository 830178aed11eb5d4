// Random play through every game, or some: prints each game's figures and the first invariant failure.
//   randomplay [--events N=2000] [--seed S=1] [--game TAG]...
#include "RandomPlay.h"
#include "shell/GameCatalog.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("PIKOTTO_AUDIO", "null");
    // Qt's colour chooser keeps its custom colours in the user's folder; the run keeps them in its own.
    const QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    SettingsKey::SetStoreFile(config.filePath("Pikotto.conf"));

    RandomPlayRun run;
    std::vector<int> games;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--events")
            run.events = args[i + 1].toLong();
        else if (args[i] == "--seed")
            run.seed = args[i + 1].toUInt();
        else if (args[i] == "--game")
            games.push_back(args[i + 1].toInt());
        else {
            std::fprintf(stderr, "usage: randomplay [--events N] [--seed S] [--game TAG]...\n");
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
