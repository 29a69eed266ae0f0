#include <benchmark/benchmark.h>

#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

// One steady tick of the level clock at a level: what the game costs 20 times a second.
void BM_SteadyTick(benchmark::State& state) {
    TestGame t;
    t.Level() = static_cast<std::int32_t>(state.range(0));
    t.Tick();
    const int before = t.windows.Form1Changes();
    for (auto _ : state) {
        t.Tick();
    }
    // Real changes that reached the backend after the first tick: zero but for the tremor.
    state.counters["changes_per_tick"] = benchmark::Counter(
        static_cast<double>(t.windows.Form1Changes() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SteadyTick)->DenseRange(0, 10);

// A key-down that matches no rule, as most keys a player types do.
void BM_UnmatchedKeyDown(benchmark::State& state) {
    TestGame t;
    t.Level() = 3;
    for (auto _ : state) {
        std::uint16_t key = vk::Letter('Q');
        t.game.gestures.FormKeyDown(key, {ssShift});
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_UnmatchedKeyDown);

// A pointer move during a drag, delivered for every motion event.
void BM_DragMove(benchmark::State& state) {
    TestGame t;
    t.Level() = 6;
    std::int32_t x = 0;
    for (auto _ : state) {
        t.game.gestures.FormMouseMove({ssLeft}, x, 10);
        x = (x + 1) & 511;
    }
}
BENCHMARK(BM_DragMove);

}  // namespace
}  // namespace klyuchik::testing
