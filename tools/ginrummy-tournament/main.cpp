// Plays many seeded deals between every two computer characters and prints the results.
//   ginrummy-tournament [--deals N] [--seed S]
#include "core/Shuffle.h"
#include "ginrummy/GinDeal.h"
#include "core/Random.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
const char* const kClassNames[] = {"TSaru", "TObake", "TRobot", "TKinoko", "TMyself"};

// A deal in which neither side draws from the stock any more can go on for ever.
constexpr int kTurnLimit = 400;

// No window: nothing to show or wait for; a fault a hand meets goes to the error stream.
class QuietView : public GinDeal::View {
    void Pause(double) override {}
    void CardTaken(const TMan&, int) override {}
    void CardDiscarded(const TMan&, int, int, int) override {}
    void KnockRefused() override {}
    void ComputerKnocks() override {}
    void KnockSounds() override {}
    void HandsShown(const TMan&, const TMan&) override {}
    void Noted(const TManNote& note) override
    {
        if (note.What != TManNote::Kind::SuitWeights) std::fprintf(stderr, "%s\n", note.Text.toUtf8().constData());
    }
};

// The deck as the window shuffles it, from where the generator stands.
std::array<TCardRec, 52> ShuffledDeck()
{
    std::array<TCardRec, 52> deck{};
    for (int n = 0; n < 52; ++n) deck[std::size_t(n)] = {n / 13, n % 13 + 1};
    ShuffleTopDown(std::span(deck));
    return deck;
}

struct Tally {
    int winsA = 0, winsB = 0, stockOut = 0, turnLimit = 0, knockDraws = 0;

    // One deal's outcome; `aFirst` when character A sat in the first seat.
    void Add(const GinOutcome& r, bool aFirst)
    {
        const int resultOfA = aFirst ? r.FirstSeatResult() : -r.FirstSeatResult();
        if (resultOfA == 1)
            ++winsA;
        else if (resultOfA == -1)
            ++winsB;
        else if (r.How == GinOutcome::End::StockOut)
            ++stockOut;
        else if (r.How == GinOutcome::End::TurnLimit)
            ++turnLimit;
        else
            ++knockDraws;
    }
};
} // namespace

int main(int argc, char** argv)
{
    int deals = 1000;
    unsigned long seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--deals"))
            deals = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seed"))
            seed = std::strtoul(argv[i + 1], nullptr, 10);
    }
    SetRandSeed(static_cast<std::uint32_t>(seed));

    std::printf("%d deals per pairing, seed %lu; the first mover alternates; TMyself has no learned store\n\n", deals,
                seed);
    std::printf("%-8s %-8s %7s %7s %7s %9s %9s %10s\n", "A", "B", "A wins", "B wins", "draws", "stock out", "knock tie",
                "turn limit");
    QuietView view;
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b) {
            Tally t;
            for (int k = 0; k < deals; ++k) {
                const bool aFirst = k % 2 == 0;
                const auto deck = ShuffledDeck();
                const auto deal = GinDeal::ForCharacters(view, deck, aFirst ? a : b, aFirst ? b : a);
                deal->Deal();
                t.Add(deal->PlayOut(kTurnLimit), aFirst);
            }
            std::printf("%-8s %-8s %7d %7d %7d %9d %9d %10d\n", kClassNames[a - 1], kClassNames[b - 1], t.winsA,
                        t.winsB, t.stockOut + t.knockDraws + t.turnLimit, t.stockOut, t.knockDraws, t.turnLimit);
        }
    return 0;
}
