#include <benchmark/benchmark.h>

#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

// Every real change that reached the backend: Form1 with its components, and the timer Reaction.
int PlatformChanges(const TestGame& t) {
    return t.windows.Form1Changes() + t.windows.Reaction.changes.enabled +
           t.windows.Reaction.changes.interval;
}

// One tick of Reaction while the picture falls at a level's speed, 20 to 50 times a second.
// Every 41st tick is the miss; the fall is launched again at once, and that launch is counted in.
void BM_PictureTick(benchmark::State& state) {
    TestGame t;
    const auto level = static_cast<std::int32_t>(state.range(0));
    auto launch = [&] {
        t.Level() = level;
        t.game.picture.StartPictureFall();
    };
    launch();
    const int before = PlatformChanges(t);
    for (auto _ : state) {
        t.game.picture.ReactionTimer();
        if (t.Level() != level) {
            launch();
        }
    }
    // A steady tick moves the picture once: one change; the miss and the relaunch add a few.
    state.counters["changes_per_tick"] = benchmark::Counter(
        static_cast<double>(PlatformChanges(t) - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PictureTick)->Arg(2)->Arg(5)->Arg(8);

}  // namespace
}  // namespace klyuchik::testing
