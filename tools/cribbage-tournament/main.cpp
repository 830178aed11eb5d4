// Plays many seeded matches between every two computer characters of Cribbage, without a window, and
// prints each pairing's match wins.
//   cribbage-tournament [--matches N] [--seed S] [--time-scale X] [--real-waits]
#include "cribbage/CrbMatch.h"

#include "core/Random.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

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
    bool realWaits = false; // every pause slept (at least a millisecond each)
};

constexpr int kMaxDeals = 1000;
constexpr int kOfferedCards = 4;

// Shows nothing: the dealer draw is made as the dialog deals it, the human's seat turning a random card
// of the four, and the pauses are counted (and waited for when they are long enough to matter).
class HeadlessView final : public TCrbMatch::View {
public:
    explicit HeadlessView(const Options& o) : options_(o) {}
    double PausedSeconds() const { return pausedSeconds_; }

    bool ChooseDealer() override
    {
        const auto draw = CrbShuffledDeck();
        return CrbHumanDrawsDealer(draw, Random(kOfferedCards));
    }
    std::array<TCardRec, TCrbBa::kDeckSize> NewDeck() override { return CrbShuffledDeck(); }
    void ShowDeal() override {}
    void ShowDiscarded(int) override {}
    void ShowPlayed(int, int) override {}
    void ShowSeatText(TCrbSeat, const QString&) override {}
    void ShowScore(TCrbSeat, int) override {}
    void ShowSum(int, bool) override {}
    void PassSound() override {}
    void Pause(double seconds) override
    {
        pausedSeconds_ += seconds;
        const double scaled = seconds * options_.timeScale;
        if (seconds > 0 && (options_.realWaits || scaled * 1000.0 >= 1.0))
            std::this_thread::sleep_for(std::chrono::duration<double>(std::max(scaled, 0.001)));
    }

private:
    const Options& options_;
    double pausedSeconds_ = 0;
};

struct MatchResult {
    std::array<int, 2> scores{}; // by seat: the table's computer, then the human's seat
    int winner = -1;             // seat; -1 when called off
    int deals = 0;
    double pausedSeconds = 0;
};

// Character `computer` in the table's computer seat against `human` in the human's; the human's seat
// answers with its character's choices, through the same calls the table makes for clicks.
MatchResult PlayMatch(int computer, int human, const Options& options)
{
    HeadlessView view(options);
    const auto match = TCrbMatch::ForCharacters(view, human, computer);
    const CrbOutcome outcome = match->PlayOut(kMaxDeals); // a match that runs this long is called off
    MatchResult r;
    r.scores = {match->EnemyScore(), match->MyScore()};
    if (outcome.Over()) r.winner = outcome.How == CrbOutcome::End::Won ? 1 : 0;
    r.deals = match->DealsPlayed();
    r.pausedSeconds = view.PausedSeconds();
    return r;
}

Options Parse(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (!std::strcmp(argv[i], "--matches") && more)
            o.matches = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seed") && more)
            o.seed = std::uint32_t(std::strtoul(argv[++i], nullptr, 10));
        else if (!std::strcmp(argv[i], "--time-scale") && more)
            o.timeScale = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--real-waits"))
            o.realWaits = true;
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
    // The matches are given no settings key: the doppelganger plays by the initial ranking and the
    // user's stored one stays untouched.
    const Options opt = Parse(argc, argv);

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
                const MatchResult r = PlayMatch(aFirst ? a : b, aFirst ? b : a, opt);
                const int aSeat = aFirst ? 0 : 1;
                ++wins[r.winner < 0 ? 2 : (r.winner == aSeat ? 0 : 1)];
                deals += r.deals;
                points[0] += r.scores[std::size_t(aSeat)];
                points[1] += r.scores[std::size_t(1 - aSeat)];
                seconds += r.pausedSeconds;
            }
            const double n = opt.matches > 0 ? opt.matches : 1;
            std::printf("%-9s %-9s %7d %7d %6d %7.1f %7.1f %7.1f %8.1f\n", kNames[a], kNames[b], wins[0], wins[1],
                        wins[2], deals / n, points[0] / n, points[1] / n, seconds / n / 60.0);
        }
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("\ndeals, points: means per match; minutes: the pauses of one match at full time. %.1f s\n", elapsed);
    return 0;
}
