// Speed of the strategy engine: building its tables, analysing one hand, the whole return of a
// pay table, and the floor they beat, counting every draw of one hand with the evaluator.
#include "Rules.h"
#include "Strategy.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace MyGame;

enum Suit { clubs, diamonds, spades, hearts };

constexpr CardCode Card(int rank, Suit suit)
{
    return rankCount * suit + rank;
}

// The process's peak resident memory so far.
double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0; // kibibytes on Linux
}

struct TypicalHand {
    const char* name;
    Hand dealt;
};

const TypicalHand typicalHands[] = {
    {"nothing", {Card(2, clubs), Card(7, diamonds), Card(1, spades), Card(9, hearts), Card(13, clubs)}},
    {"low_pair", {Card(4, clubs), Card(13, spades), Card(4, diamonds), Card(12, hearts), Card(9, clubs)}},
    {"four_to_a_royal", {Card(1, spades), Card(11, hearts), Card(13, spades), Card(12, spades), Card(11, spades)}},
    {"pat_flush", {Card(2, hearts), Card(9, hearts), Card(11, hearts), Card(5, hearts), Card(13, hearts)}},
};

// Full-pay Jacks or Better from the game's list of tables.
const PayTable& JacksOrBetter()
{
    return BuiltInPayTables()[static_cast<std::size_t>(FindBuiltInPayTable("Jacks or Better 9/6"))].table;
}

// The game's hint in a fresh process: the first call for the game's table builds and keeps its
// tables. Registered first, so that nothing before it has built them.
void FirstCallOfTheProcess(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto holds = AnalyseHolds(typicalHands[0].dealt);
        benchmark::DoNotOptimize(holds);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(FirstCallOfTheProcess)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BuildTables(benchmark::State& state)
{
    const PayTable table = GamePayTable();
    for (auto _ : state) {
        StrategyEngine engine(table);
        benchmark::DoNotOptimize(&engine);
    }
}
BENCHMARK(BuildTables)->Unit(benchmark::kMicrosecond);

// Once the tables are built, as a StrategyEngine keeps them.
void AnalyseOneHand(benchmark::State& state)
{
    const StrategyEngine engine(GamePayTable());
    const Hand& dealt = typicalHands[state.range(0)].dealt;
    for (auto _ : state) {
        auto holds = engine.AnalyseHolds(dealt);
        benchmark::DoNotOptimize(holds);
    }
    state.SetLabel(typicalHands[state.range(0)].name);
}
BENCHMARK(AnalyseOneHand)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The later hints: the game's table is kept.
void AnalyseHoldsGameTable(benchmark::State& state)
{
    for (auto _ : state) {
        auto holds = AnalyseHolds(typicalHands[0].dealt);
        benchmark::DoNotOptimize(holds);
    }
}
BENCHMARK(AnalyseHoldsGameTable)->Unit(benchmark::kMicrosecond);

// Any other table (what vantor-strategy hold does): the tables are built on every call.
void AnalyseHoldsOtherTable(benchmark::State& state)
{
    const PayTable& jacksOrBetter = JacksOrBetter();
    for (auto _ : state) {
        auto holds = AnalyseHolds(typicalHands[0].dealt, jacksOrBetter);
        benchmark::DoNotOptimize(holds);
    }
}
BENCHMARK(AnalyseHoldsOtherTable)->Unit(benchmark::kMicrosecond);

void WholeReturn(benchmark::State& state)
{
    const PayTable tables[] = {GamePayTable(), JacksOrBetter()};
    const PayTable& table = tables[state.range(0)];
    const double residentBefore = PeakResidentMiB();
    PayTableReturn figures{};
    for (auto _ : state) {
        figures = ComputeReturn(table);
        benchmark::DoNotOptimize(figures);
    }
    state.SetLabel(state.range(0) == 0 ? "game table" : "9/6 jacks or better");
    state.counters["best_play_pct"] = figures.bestPlay * 100;
    state.counters["auto_hold_pct"] = figures.automaticHolds * 100;
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    state.counters["peak_rss_growth_MiB"] = PeakResidentMiB() - residentBefore;
}
BENCHMARK(WholeReturn)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The floor: every draw of every hold of one hand through the evaluator, 2,598,960 hands, paid
// by the game's table.
void CountEveryDrawOfOneHand(benchmark::State& state)
{
    const Hand dealt = typicalHands[0].dealt;
    std::vector<CardCode> pool;
    for (CardCode code = 1; code <= cardCount; ++code) {
        if (std::find(dealt.begin(), dealt.end(), code) == dealt.end()) {
            pool.push_back(code);
        }
    }
    for (auto _ : state) {
        std::int64_t evaluations = 0;
        std::int64_t payTotal = 0;
        for (unsigned held = 0; held < holdCount; ++held) {
            std::vector<std::size_t> open;
            for (std::size_t position = 0; position < handSize; ++position) {
                if ((held & (1u << position)) == 0) {
                    open.push_back(position);
                }
            }
            Hand hand = dealt;
            const auto fill = [&](auto&& self, std::size_t slot, std::size_t firstCard) -> void {
                if (slot == open.size()) {
                    payTotal += EvaluateHand(hand).multiplier;
                    ++evaluations;
                    return;
                }
                for (std::size_t card = firstCard; card < pool.size(); ++card) {
                    hand[open[slot]] = pool[card];
                    self(self, slot + 1, card + 1);
                }
            };
            fill(fill, 0, 0);
        }
        benchmark::DoNotOptimize(payTotal);
        state.counters["evaluations"] = static_cast<double>(evaluations);
    }
}
BENCHMARK(CountEveryDrawOfOneHand)->Unit(benchmark::kMillisecond);

} // namespace
