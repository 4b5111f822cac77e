// The nearest-case search over a full case base of 10,000 cases for a normal-strength
// seat: searches per second, one thread.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "players/case_base.h"

namespace {

using namespace hlc;

TSituationCase randomCase(std::mt19937& rng) {
    TSituationCase c{};
    c.c0 = std::uint8_t(rng() % 256), c.c1 = std::uint8_t(rng() % 256), c.c2 = std::uint8_t(rng() % 256);
    c.pot = std::int16_t(rng() % 201), c.SetSum = std::int16_t(rng() % 201), c.BringSum = std::int16_t(rng() % 40);
    c.roundCode = std::uint8_t(13 + rng() % 4), c.caution = std::uint8_t(rng() % 256);
    c.ev = std::int16_t(int(rng() % 801) - 400), c.scaledEv = std::int16_t(int(rng() % 401) - 200);
    c.seat = std::int8_t(1 + rng() % 8);
    c.action = std::int16_t(int(rng() % 12) - 2);
    return c;
}

void BM_FindNearestCase(benchmark::State& state) {
    std::mt19937 rng(23);
    // never written back: the file name is empty and the save fails quietly offline
    auto base = std::make_unique<TClusterer>("", false);
    base->count = 10000;
    for (int i = 0; i < base->count; ++i) base->cases[i] = randomCase(rng);
    std::vector<TSituationCase> queries(64);
    for (auto& q : queries) q = randomCase(rng);
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(base->FindNearestCaseFor(queries[i++ % queries.size()], 2, 3));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FindNearestCase);

}  // namespace
