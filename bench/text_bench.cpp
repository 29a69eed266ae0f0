#include <benchmark/benchmark.h>

#include <string>

#include "common/decimal_number.h"
#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

// Every real change that reached the backend, both windows with their components.
int PlatformChanges(const TestGame& t) {
    return t.windows.Form1Changes() + t.windows.Form4.changes.Total() +
           t.windows.Form4Label1.changes.Total() + t.windows.Form4Edit1.changes.Total();
}

// A short number and one of about 1 MB (a long fraction), with the separator of the test game.
std::string NumberText(std::int64_t size) {
    if (size == 0)
        return " -12.5E+3 ";
    return "12." + std::string(static_cast<std::size_t>(size), '0');
}

// The key box's number reader on its own.
void BM_ReadDecimalNumber(benchmark::State& state) {
    const std::string text = NumberText(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadDecimalNumber(text, "."));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadDecimalNumber)->Arg(0)->Arg(1 << 20);

// One submission of the key box at level 4 with a code that is never drawn (12): the number is
// read, nothing on screen changes.
void BM_KeyBoxSubmit(benchmark::State& state) {
    TestGame t;
    t.Level() = 4;
    t.windows.Edit1.values.text = NumberText(state.range(0));
    const int before = PlatformChanges(t);
    for (auto _ : state) {
        std::uint16_t key = vk::kReturn;
        t.game.key_box.Edit1KeyDown(key, {});
    }
    state.counters["changes_per_call"] = benchmark::Counter(
        static_cast<double>(PlatformChanges(t) - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyBoxSubmit)->Arg(0)->Arg(1 << 20);

// One reply of the main command line at level 6 to a text that is no command: the fixed tests,
// the command set, and the reply written into the line (one real change).
void BM_MainLineReply(benchmark::State& state) {
    TestGame t;
    t.Level() = 6;
    const std::string text =
        state.range(0) == 0 ? std::string("hello") : std::string(state.range(0), 'a');
    const int before = PlatformChanges(t);
    for (auto _ : state) {
        t.windows.Edit2.values.text = text;  // typed by the player: no change through the surface
        char32_t key = U'\r';
        t.game.main_line.Edit2KeyPress(key);
    }
    state.counters["changes_per_call"] = benchmark::Counter(
        static_cast<double>(PlatformChanges(t) - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_MainLineReply)->Arg(0)->Arg(1 << 20);

}  // namespace
}  // namespace klyuchik::testing
