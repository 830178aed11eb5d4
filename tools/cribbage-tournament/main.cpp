// Plays many seeded matches between every two computer characters of Cribbage, without a window, and
// prints each pairing's match wins.
//   cribbage-tournament [--matches N] [--seed S] [--time-scale X] [--real-waits]
#include "CrbMatch.h"

#include "cards/ProgramValues.h"
#include "cards/SubUnit.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"
#include "platform/TimeScale.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr const char* kNames[] = {"", "Saru", "Obake", "Robot", "Kinoko", "ManeMane"};

std::uint32_t MixSeed(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return std::uint32_t(x ^ (x >> 31));
}

struct Options {
    int matches = 1000;
    std::uint32_t seed = 1;
    double timeScale = 1e-6;
    bool realWaits = false; // every pause through the utility object (at least a millisecond each)
};

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--matches") && more) o.matches = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more) o.seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--time-scale") && more) o.timeScale = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--real-waits")) o.realWaits = true;
        else {
            std::fprintf(stderr, "usage: %s [--matches N] [--seed S] [--time-scale X] [--real-waits]\n", argv[0]);
            std::exit(2);
        }
    }
    return o;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const Options opt = Parse(argc, argv);

    // The doppelganger plays by the initial ranking; the user's stored one stays untouched.
    QTemporaryDir store;
    SettingsKey::SetStoreFile(store.filePath("Pikotto.conf"));
    SetTimeScale(opt.timeScale);
    TSubUnit subUnit;
    SubUnit = &subUnit;

    // A pause the time scale shrinks below a millisecond costs nothing unless real waits are asked for.
    const TCrbBa::TWait wait = [&](double seconds) {
        if (opt.realWaits || seconds * 1000.0 * TimeScale() >= 1.0) SubUnit->Wait(seconds);
    };

    std::printf("%d matches per pairing, seed %u, seats alternating\n\n", opt.matches, opt.seed);
    std::printf("%-9s %-9s %7s %7s %6s %7s %7s %7s %8s\n", "A", "B", "A wins", "B wins", "none", "deals", "A pts",
                "B pts", "minutes");
    const auto started = std::chrono::steady_clock::now();
    int pairing = 0;
    for (int a = 1; a <= 5; ++a) {
        for (int b = a; b <= 5; ++b, ++pairing) {
            SetRandSeed(MixSeed((std::uint64_t(opt.seed) << 8) | std::uint64_t(pairing)));
            std::array<int, 3> wins{}; // A, B, unfinished
            long deals = 0, points[2] = {0, 0};
            double seconds = 0;
            for (int m = 0; m < opt.matches; ++m) {
                const bool aFirst = m % 2 == 0;
                CrbMatch match(aFirst ? a : b, aFirst ? b : a, wait);
                const CrbMatchResult r = match.Play();
                const int aSeat = aFirst ? 0 : 1;
                ++wins[r.Winner < 0 ? 2 : (r.Winner == aSeat ? 0 : 1)];
                deals += r.Deals;
                points[0] += r.Scores[aSeat];
                points[1] += r.Scores[1 - aSeat];
                seconds += r.PausedSeconds;
            }
            const double n = opt.matches > 0 ? opt.matches : 1;
            std::printf("%-9s %-9s %7d %7d %6d %7.1f %7.1f %7.1f %8.1f\n", kNames[a], kNames[b], wins[0], wins[1],
                        wins[2], deals / n, points[0] / n, points[1] / n, seconds / n / 60.0);
        }
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("\ndeals, points: means per match; minutes: the pauses of one match at full time. %.1f s\n", elapsed);
    SubUnit = nullptr;
    return 0;
}
