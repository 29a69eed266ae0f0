// The whole tick of the level clock through the real Qt backend (offscreen), with the core's tick
// against the in-memory backend beside it: the difference is what the backend costs per tick.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdlib>
#include <new>

#include "bench/shell/staged_program.h"
#include "shell/program/game_program.h"
#include "tests/support/test_game.h"

namespace {

// Every heap allocation of the process, so that a tick's can be counted.
std::atomic<std::uint64_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace klyuchik::qt {
namespace {

// One steady tick at a level: Timer1's handler through the guard, as its timeout runs it.
void BM_WholeTick(benchmark::State& state) {
    QtApplication application("Klyuchik");
    HandlerGuard guard("Klyuchik");
    GameProgram program(application, guard);
    program.form1_backend.Form1.ShowCentred();
    StageLevel(program, guard, static_cast<std::int32_t>(state.range(0)));
    const auto tick = [&] { guard.Run([&] { program.game.staging.Timer1Timer(); }); };
    const std::uint64_t before = allocations.load();
    for (auto _ : state)
        tick();
    state.counters["allocations_per_tick"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
    program.form1.window->hide();
}
BENCHMARK(BM_WholeTick)->DenseRange(0, 10);

// The same tick against the in-memory backend.
void BM_CoreTick(benchmark::State& state) {
    testing::TestGame t;
    t.Level() = static_cast<std::int32_t>(state.range(0));
    t.Tick();
    const std::uint64_t before = allocations.load();
    for (auto _ : state)
        t.Tick();
    state.counters["allocations_per_tick"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CoreTick)->DenseRange(0, 10);

}  // namespace
}  // namespace klyuchik::qt

int main(int argc, char** argv) {
    // The offscreen platform unless told otherwise: the figures are the backend's, not a
    // display server's.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
