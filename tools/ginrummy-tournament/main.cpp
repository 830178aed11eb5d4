// Plays many seeded deals between every two computer characters and prints the results.
//   ginrummy-tournament [--deals N] [--seed S]
#include "GinMatch.h"

#include "platform/MessageBox.h"
#include "platform/Random.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* const kClassNames[] = {"TSaru", "TObake", "TRobot", "TKinoko", "TMyself"};

struct Tally {
    int winsA = 0, winsB = 0, stockOut = 0, turnLimit = 0, knockDraws = 0;
};
} // namespace

int main(int argc, char** argv)
{
    int deals = 1000;
    unsigned long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--deals")) deals = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed")) seed = std::strtoul(argv[i + 1], nullptr, 10);
    }
    // No window: a message the model would show goes to the error stream.
    SetMessageRecorder([](const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); });
    SetRandSeed(static_cast<std::uint32_t>(seed));

    std::printf("%d deals per pairing, seed %lu; the first mover alternates; TMyself has no learned store\n\n",
                deals, seed);
    std::printf("%-8s %-8s %7s %7s %7s %9s %9s %10s\n", "A", "B", "A wins", "B wins", "draws", "stock out",
                "knock tie", "turn limit");
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) {
            Tally t;
            for (int k = 0; k < deals; ++k) {
                const bool aFirst = k % 2 == 0; // seat 1 moves first
                const TGinDealResult r = aFirst ? PlayGinDeal(b, a) : PlayGinDeal(a, b);
                const int seatOfA = aFirst ? 1 : 0;
                if (r.Winner == seatOfA) ++t.winsA;
                else if (r.Winner != TGinDealResult::kDraw) ++t.winsB;
                else if (r.StockOut) ++t.stockOut;
                else if (r.TurnLimit) ++t.turnLimit;
                else ++t.knockDraws;
            }
            std::printf("%-8s %-8s %7d %7d %7d %9d %9d %10d\n", kClassNames[a - 1], kClassNames[b - 1], t.winsA,
                        t.winsB, t.stockOut + t.knockDraws + t.turnLimit, t.stockOut, t.knockDraws, t.turnLimit);
        }
    return 0;
}
