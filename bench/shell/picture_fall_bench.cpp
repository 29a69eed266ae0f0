// Level 8's falling picture through the real Qt backend (offscreen), each step moved and painted,
// in the sizeable window of levels 5 to 8 with the level-6 controls shown. The steps while the
// picture stays inside the view and those after it passes the view's bottom, where the client
// grows by a step each time, are timed apart: the second kind relays the view out and repaints
// its scroll bars.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include "bench/shell/staged_program.h"
#include "shell/program/game_program.h"
#include "shell/widgets/client_scroller.h"

namespace klyuchik::qt {
namespace {

// The picture's steps from the top to its lowest place before the miss.
constexpr int kStepsPerFall = 39;

void BM_PictureFall(benchmark::State& state) {
    QtApplication application("Klyuchik");
    HandlerGuard guard("Klyuchik");
    GameProgram program(application, guard);
    program.form1_backend.Form1.ShowCentred();
    for (const std::int32_t level : {1, 5, 6, 7, 8})
        StageLevel(program, guard, level);
    std::int32_t& level = program.game.State().GameLevel;
    const QWidget* client = program.form1.client;
    const QWidget* view = program.form1.scroller->viewport();
    double inside_ns = 0, past_ns = 0, inside = 0, past = 0;
    QElapsedTimer step;
    for (auto _ : state) {
        level = 8;
        guard.Run([&] { program.game.picture.StartPictureFall(); });
        QApplication::processEvents();
        for (int i = 0; i < kStepsPerFall; ++i) {
            step.start();
            guard.Run([&] { program.game.picture.ReactionTimer(); });
            QApplication::processEvents();  // the step's layout and paint
            const auto ns = static_cast<double>(step.nsecsElapsed());
            if (client->height() > view->height()) {
                past_ns += ns;
                ++past;
            } else {
                inside_ns += ns;
                ++inside;
            }
        }
    }
    state.counters["inside_view_us_per_step"] = inside ? inside_ns / 1e3 / inside : 0;
    state.counters["past_view_us_per_step"] = past ? past_ns / 1e3 / past : 0;
    program.form1.window->hide();
}
BENCHMARK(BM_PictureFall)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace klyuchik::qt
