#include "ginrummy/GinCharacters.h"

#include <array>
#include <benchmark/benchmark.h>

namespace {

// Two fours of a kind in the first ten slots give eight candidate sets, so the mushroom's search runs
// through 256 choices for one discard.
void KinokoPlanDiscard(benchmark::State& state)
{
    std::array<TCardRec, 52> deck{};
    for (int n = 0; n < 52; ++n) deck[n] = {n / 13, n % 13 + 1};
    auto card = [](int suit, int rank) { return suit * 13 + rank - 1; };

    TGinTableState table;
    table.Deal();
    auto mushroom = NewPlayer<TKinoko>(deck, &table);
    for (int suit = 0; suit < 4; ++suit) {
        mushroom->TakeCard(card(suit, 5));
        mushroom->TakeCard(card(suit, 9));
    }
    mushroom->TakeCard(card(0, 2));
    mushroom->TakeCard(card(1, 3));
    const int offered = card(3, 13); // the club king sorts into slot 10

    int discard = mushroom->PlanDiscard(offered);
    if (mushroom->CandidateCount != 8) state.SkipWithError("expected eight candidate sets");
    for (auto _ : state) {
        discard = mushroom->PlanDiscard(offered);
        benchmark::DoNotOptimize(discard);
    }
}
BENCHMARK(KinokoPlanDiscard);

} // namespace

BENCHMARK_MAIN();
