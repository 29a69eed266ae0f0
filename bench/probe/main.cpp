// Measures a program from outside, on the display in DISPLAY, through X events and /proc alone.
// Prints one "name value" line per figure; bench/run gathers them over many runs.
//
//   klyuchik_xprobe startup [--frame] [--reframe] [--rest S] [--levels] [--tremor S]
//                           [--resizes N] -- PROGRAM...
//     start-up to the first map, expose and paint of the program's window (and with --frame to
//     the first tick's 400 x 400 frame), peak memory 3 s after exec, with --reframe the time from
//     a key to the window's new frame painted (the baseline's --reframe), CPU, wake-ups and X
//     requests over S seconds at rest, with --levels the same at levels 1 and 6 and the time from
//     the chord to level 6's frame painted, and with --tremor the same at level 7 with the
//     intervals between the window's jumps (the level clock's ticks), then the CPU of level 8's
//     fall in the window as the player has it. With --resizes N, N resizes by the window manager
//     at level 6 at rest (after its rest) and as many while the window trembles (after level
//     7's rest): the request to the manager's configure, and that configure to Edit2 in place at
//     level 6 or to the next move of the trembling window at the new size.
//   klyuchik_xprobe falls --level 2|8 --count N -- PROGRAM ARGS...
//     N falls of the picture, each from the key that starts it to the miss.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "proc_stats.h"
#include "x_watch.h"

namespace klyuchik::bench {
namespace {

using namespace std::chrono_literals;

// Physical keys by X keycode (evdev code + 8), the same under every layout.
constexpr unsigned kShift = 50, kAlt = 64, kC = 54, kL = 46, kGrave = 49;
constexpr const char* kLevelOneTitle = "Пока только первый уровень";

void Print(const std::string& name, double value) {
    std::printf("%s %.3f\n", name.c_str(), value);
    std::fflush(stdout);
}

// A program started for one measurement, ended with it.
class Child {
  public:
    // Starts the program; `exec_at` is read in the child just before exec.
    explicit Child(const std::vector<std::string>& argv) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> args;
            for (const auto& arg : argv)
                args.push_back(const_cast<char*>(arg.c_str()));
            args.push_back(nullptr);
            const auto now = Clock::now().time_since_epoch().count();
            if (write(fds[1], &now, sizeof now) != sizeof now)
                _exit(126);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(fds[1]);
        Clock::rep ticks = 0;
        if (pid_ < 0 || read(fds[0], &ticks, sizeof ticks) != sizeof ticks) {
            close(fds[0]);
            throw std::runtime_error("could not start " + argv[0]);
        }
        close(fds[0]);
        exec_at = Clock::time_point(Clock::duration(ticks));
    }
    ~Child() {
        kill(pid_, SIGTERM);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_)
                return;
            std::this_thread::sleep_for(10ms);
        }
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    Clock::time_point exec_at;

  private:
    pid_t pid_ = -1;
};

// CPU, wake-ups and X requests per second over a period of rest.
void MeasureRest(XWatch& watch, const Child& child, const std::string& prefix,
                 std::chrono::milliseconds period) {
    watch.StartCountingRequests();
    const ProcSample before = ReadProcSample(child.pid());
    const auto start = Clock::now();
    watch.RunFor(period);
    const ProcSample after = ReadProcSample(child.pid());
    const double seconds = Ms(start, Clock::now()) / 1000.0;
    const long requests = watch.StopCountingRequests();
    Print(prefix + ".cpu_ms_per_s",
          static_cast<double>(after.run_ns - before.run_ns) / 1e6 / seconds);
    Print(prefix + ".ticks_cpu_ms_per_s",
          static_cast<double>(after.clock_ticks - before.clock_ticks) * 1000.0 /
              static_cast<double>(ClockTicksPerSecond()) / seconds);
    Print(prefix + ".wakeups_per_s",
          static_cast<double>(after.switches - before.switches) / seconds);
    Print(prefix + ".x_requests_per_s", static_cast<double>(requests) / seconds);
}

bool Await(XWatch& watch, const std::function<bool(const ClientWindow&)>& look,
           std::chrono::milliseconds timeout = 3s) {
    return watch.RunUntil(
        [&] {
            const ClientWindow* main = watch.Main();
            return main && main->mapped && look(*main);
        },
        Clock::now() + timeout);
}

bool LevelZero(const ClientWindow& w) {
    return w.fixed() && w.untitled() && w.outer_width() == 400 && w.outer_height() == 400;
}

// The player's gestures, from the client area's point (20, 200).
void DragUpAndLeft(XWatch& watch) {
    const auto o = watch.ClientOrigin();
    watch.Drag({o.x + 20, o.y + 200},
               {{o.x - 20, o.y + 100}, {o.x - 130, o.y - 240}, {o.x - 140, o.y - 250}});
}
void DragDownAndRight(XWatch& watch) {
    const auto o = watch.ClientOrigin();
    watch.Drag({o.x + 20, o.y + 200},
               {{o.x + 120, o.y + 300}, {o.x + 830, o.y + 640}, {o.x + 840, o.y + 650}});
}
void Press(XWatch& watch, std::initializer_list<unsigned> keys) {
    watch.KeysDown(keys);
    watch.KeysUp(keys);
}

bool InTremorSquare(const XWatch::FrameMove& m) {
    return m.x >= 200 && m.x <= 209 && m.y >= 100 && m.y <= 109;
}

// The first paint of the main window mapped after `since` with the look, if it comes in time.
std::optional<Clock::time_point> PaintedAfter(XWatch& watch, Clock::time_point since,
                                              bool (*look)(const ClientWindow&)) {
    std::optional<Clock::time_point> painted;
    watch.RunUntil(
        [&] {
            const ClientWindow* main = watch.Main();
            if (!main || !main->mapped || main->mapped_at < since || !look(*main))
                return false;
            for (auto t : watch.damages) {
                if (t >= main->mapped_at) {
                    painted = t;
                    return true;
                }
            }
            return false;
        },
        Clock::now() + 3s);
    return painted;
}

bool Sizeable(const ClientWindow& w) {
    return w.sizeable();
}
bool Framed(const ClientWindow& w) {
    return w.framed();
}

// Level 6 → 7 by the drag; true once the window trembles.
bool FromSixToSeven(XWatch& watch) {
    watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
    watch.RunFor(100ms);
    DragDownAndRight(watch);
    return watch.RunUntil(
        [&] { return !watch.frame_moves.empty() && InTremorSquare(watch.frame_moves.back()); },
        Clock::now() + 3s);
}

// Level 0 → 6 by the chord → 7 by the drag; true once the window trembles.
bool ReachLevelSeven(XWatch& watch) {
    if (!Await(
            watch, [](const ClientWindow& w) { return LevelZero(w); }, 5s))
        return false;
    watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
    Press(watch, {kShift, kAlt, kC});
    if (!Await(watch, Sizeable))
        return false;
    return FromSixToSeven(watch);
}

// Level 0 → 1 by the drag, at rest there, then → 6 by the chord, timed to its frame painted, and
// at rest there; true once level 6's frame stands.
bool RestAtOneAndSix(XWatch& watch, const Child& child, std::chrono::milliseconds rest) {
    if (!Await(watch, LevelZero, 5s))
        return false;
    watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
    watch.RunFor(60ms);
    DragUpAndLeft(watch);
    if (!Await(watch, [](const ClientWindow& w) { return w.title == kLevelOneTitle; }))
        return false;
    watch.RunFor(500ms);
    MeasureRest(watch, child, "rest1", rest);
    watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
    watch.KeysDown({kShift, kAlt, kC});
    const auto chord_at = Clock::now();
    watch.KeysUp({kShift, kAlt, kC});
    const auto painted = PaintedAfter(watch, chord_at, Sizeable);
    if (!painted)
        return false;
    Print("frame_change.ms", Ms(chord_at, *painted));
    watch.RunFor(500ms);
    MeasureRest(watch, child, "rest6", rest);
    return true;
}

// The intervals between the level clock's ticks, from the frame's moves [from, to). Moves closer
// than 15 ms belong to one tick (the top and the left are set one after the other); a tick that
// drew the same corner twice does not move the window at all.
void PrintTickIntervals(const XWatch& watch, std::size_t from, std::size_t to) {
    std::vector<Clock::time_point> ticks;
    for (std::size_t i = from; i < to; ++i) {
        const auto at = watch.frame_moves[i].at;
        if (ticks.empty() || Ms(ticks.back(), at) > 15.0)
            ticks.push_back(at);
    }
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        const double interval = Ms(ticks[i - 1], ticks[i]);
        if (interval < 75.0)
            Print("timer1.interval_ms", interval);
    }
}

// Edit2's top in the client, as its dark box shows it: the first row of the box 4 to 116 px in.
std::optional<int> CommandLineRow(XWatch& watch) {
    return watch.DarkBoxTop(4, 116);
}

// Asks the window manager for the main window's client taller by `change` px; returns once the
// server's configure of the client at that size came, or nothing if it did not in time.
struct ManagerResize {
    Clock::time_point asked_at;
    Clock::time_point configured_at;
};
std::optional<ManagerResize> ResizeByManager(XWatch& watch, int change) {
    const ClientWindow* main = watch.Main();
    if (!main)
        return std::nullopt;
    const Window window = main->id;
    const int width = main->width;
    const int height = main->height + change;
    const std::size_t seen = watch.client_configures.size();
    const auto asked_at = Clock::now();
    watch.ResizeMain(width, height);
    std::optional<Clock::time_point> configured_at;
    watch.RunUntil(
        [&] {
            for (std::size_t i = seen; i < watch.client_configures.size(); ++i) {
                const auto& c = watch.client_configures[i];
                if (c.window == window && c.width == width && c.height == height) {
                    configured_at = c.at;
                    return true;
                }
            }
            return false;
        },
        asked_at + 2s);
    if (!configured_at)
        return std::nullopt;
    return ManagerResize{asked_at, *configured_at};
}

// Before the i-th of `count` resizes, waits a part of the level clock's 50 ms tick, the parts
// spread evenly over the tick from `start` (in [0, 1)): the probe's own waits begin at one phase
// of the tick, and without this every resize would meet the next tick after the same time.
void WaitTickPhase(XWatch& watch, int i, int count, double start) {
    const double part = (i + start) / count;
    watch.RunFor(std::chrono::milliseconds(static_cast<int>(part * 50.0)));
}

// A random start for WaitTickPhase, once for each series of resizes.
double RandomStart() {
    std::random_device device;
    return std::uniform_real_distribution<double>(0.0, 1.0)(device);
}

// Gives the main window's client its height again after resizes that may have stopped half-way.
void RestoreHeight(XWatch& watch, int height) {
    if (watch.Main()->height == height)
        return;
    watch.ResizeMain(watch.Main()->width, height);
    Await(watch, [&](const ClientWindow& w) { return w.height == height; });
    watch.RunFor(200ms);
}

// The manager's resize at rest at level 6, shrinking and growing in turn by 60 px: from the
// request to the manager's configure of the client at the new size, and from that configure to
// the first repaint after which Edit2 stands at the new outer height - 75 (below the menu bar,
// whose height the row before the resize gives). The pixels are read after each repaint, and a
// repaint counts only with none queued behind it, since the pixels may hold that one's drawing.
void ResizeAtSix(XWatch& watch, int count) {
    const double start = RandomStart();
    for (int i = 0; i < count; ++i) {
        const int change = i % 2 == 0 ? -60 : 60;
        // Edit2 standing still: the same row twice, more than a tick apart.
        std::optional<int> row, before;
        for (const auto deadline = Clock::now() + 3s; Clock::now() < deadline;) {
            before = CommandLineRow(watch);
            watch.RunFor(120ms);
            row = CommandLineRow(watch);
            if (row && row == before)
                break;
        }
        const ClientWindow* main = watch.Main();
        if (!row || row != before || !main) {
            std::fprintf(stderr, "resize6: no command line standing still\n");
            return;
        }
        const int menu_bar = *row - (main->outer_height() - 75);
        const int wanted = main->outer_height() + change - 75 + menu_bar;
        WaitTickPhase(watch, i, count, start);
        const auto resized = ResizeByManager(watch, change);
        if (!resized) {
            std::fprintf(stderr, "resize6: the manager did not resize the window\n");
            return;
        }
        // The configure was the last event handled: repaints from here on come after it.
        std::size_t seen = watch.damages.size();
        std::optional<Clock::time_point> in_place;
        std::optional<int> last;
        watch.RunUntil(
            [&] {
                if (watch.damages.size() == seen)
                    return false;
                seen = watch.damages.size();
                last = CommandLineRow(watch);
                if (last != wanted || watch.DamageQueued())
                    return false;
                in_place = watch.damages.back();
                return true;
            },
            resized->configured_at + 2s);
        if (!in_place) {
            std::fprintf(stderr, "resize6: Edit2 not at row %d but at %d\n", wanted,
                         last.value_or(-1));
            return;
        }
        Print("resize6.request_to_configure_ms", Ms(resized->asked_at, resized->configured_at));
        Print("resize6.configure_to_line_ms", Ms(resized->configured_at, *in_place));
    }
}

// The manager's resize while the window trembles, growing and shrinking in turn by 60 px: from
// the manager's configure of the client at the new size to the frame's next move on the screen,
// the next tick's, at the new size, counted only if the size then stands for half a second. The
// trembling window moves by its place alone, so the size a move carries is the one the program
// leaves standing: a move at another size means it put its own back. The size the program holds
// shows in nothing else here. A tick that draws the same corner again (about one in a hundred)
// does not move the window, and the time then spans two ticks; a move that comes within a
// millisecond or so of the configure may have been asked for before the program read it.
void ResizeAtSeven(XWatch& watch, int count) {
    const double start = RandomStart();
    for (int i = 0; i < count; ++i) {
        const int change = i % 2 == 0 ? 60 : -60;
        watch.RunFor(200ms);
        if (watch.frame_configures.empty()) {
            std::fprintf(stderr, "resize7: the frame was never seen\n");
            return;
        }
        const auto before = watch.frame_configures.back();
        const int width = before.width;
        const int height = before.height + change;
        WaitTickPhase(watch, i, count, start);
        const auto resized = ResizeByManager(watch, change);
        if (!resized) {
            std::fprintf(stderr, "resize7: the manager did not resize the window\n");
            return;
        }
        const auto placed = watch.frame_configures.back();
        const std::size_t seen = watch.frame_configures.size();
        std::optional<XWatch::Configure> move;
        watch.RunUntil(
            [&] {
                for (std::size_t j = seen; j < watch.frame_configures.size() && !move; ++j) {
                    const auto& c = watch.frame_configures[j];
                    if (c.x != placed.x || c.y != placed.y)
                        move = c;
                }
                return move.has_value();
            },
            resized->configured_at + 1s);
        if (!move) {
            std::fprintf(stderr, "resize7: no move after the resize\n");
            return;
        }
        watch.RunFor(500ms);
        const auto undone = std::find_if(
            watch.frame_configures.begin() + static_cast<std::ptrdiff_t>(seen),
            watch.frame_configures.end(),
            [&](const XWatch::Configure& c) { return c.width != width || c.height != height; });
        if (undone != watch.frame_configures.end()) {
            std::fprintf(
                stderr,
                "resize7: the frame stood at %d x %d, not %d x %d, %.0f ms after the resize\n",
                undone->width, undone->height, width, height,
                Ms(resized->configured_at, undone->at));
            continue;
        }
        Print("resize7.configure_to_bounds_ms", Ms(resized->configured_at, move->at));
    }
}

int Startup(bool frame, bool reframe, bool levels, int rest_s, int tremor_s, int resizes,
            const std::vector<std::string>& argv) {
    XWatch watch;
    Child child(argv);
    watch.Follow(child.pid());
    const auto t0 = child.exec_at;
    watch.RunUntil([&] { return watch.first_damage.has_value(); }, t0 + 10s);
    if (!watch.first_map || !watch.first_damage) {
        std::fprintf(stderr, "no window was painted\n");
        return 1;
    }
    Print("startup.map_ms", Ms(t0, *watch.first_map));
    if (watch.first_expose)
        Print("startup.expose_ms", Ms(t0, *watch.first_expose));
    Print("startup.paint_ms", Ms(t0, *watch.first_damage));
    if (frame) {
        if (!Await(watch, LevelZero, 5s)) {
            std::fprintf(stderr, "no level-0 frame\n");
            return 1;
        }
        const auto framed_at = Clock::now();
        Print("startup.frame_ms", Ms(t0, framed_at));
        const std::size_t seen = watch.damages.size();
        if (watch.RunUntil([&] { return watch.damages.size() > seen; }, framed_at + 1s))
            Print("startup.frame_paint_ms", Ms(t0, watch.damages.back()));
    }
    watch.RunUntil([] { return false; }, t0 + 3s);
    Print("memory.peak_rss_mib", static_cast<double>(PeakResidentKiB(child.pid())) / 1024.0);
    if (reframe) {
        watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
        watch.KeysDown({kC});
        const auto key_at = Clock::now();
        watch.KeysUp({kC});
        if (const auto painted = PaintedAfter(watch, key_at, Framed))
            Print("reframe.ms", Ms(key_at, *painted));
        watch.RunFor(500ms);
    }
    const std::chrono::milliseconds rest = std::chrono::seconds(rest_s);
    if (rest_s > 0)
        MeasureRest(watch, child, "rest0", rest);
    if (levels && !RestAtOneAndSix(watch, child, rest)) {
        std::fprintf(stderr, "level 1 or 6 not reached\n");
        return 1;
    }
    if (levels && resizes > 0) {
        // Level 7 starts in the window as level 6 had it.
        const int height = watch.Main()->height;
        ResizeAtSix(watch, resizes);
        RestoreHeight(watch, height);
    }
    if (tremor_s > 0) {
        if (!(levels ? FromSixToSeven(watch) : ReachLevelSeven(watch))) {
            std::fprintf(stderr, "level 7 not reached\n");
            return 1;
        }
        watch.RunFor(500ms);
        const std::size_t from = watch.frame_moves.size();
        MeasureRest(watch, child, "rest7", std::chrono::seconds(tremor_s));
        // The moves while the manager resizes the window are left out of the tick intervals.
        const std::size_t resizes_from = watch.frame_moves.size();
        if (resizes > 0) {
            // Level 8 starts in the window as level 7 had it.
            const int height = watch.Main()->height;
            ResizeAtSeven(watch, resizes);
            RestoreHeight(watch, height);
        }
        const std::size_t resizes_to = watch.frame_moves.size();
        // Level 8's fall as the player meets it: in the window as level 7 left it, where the
        // picture passes the bottom of the client after about 360 of its 820 ms.
        watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
        Press(watch, {kShift, kGrave});
        MeasureRest(watch, child, "fall8", 750ms);
        if (resizes_to == resizes_from) {
            PrintTickIntervals(watch, from, watch.frame_moves.size());
        } else {
            PrintTickIntervals(watch, from, resizes_from);
            PrintTickIntervals(watch, resizes_to, watch.frame_moves.size());
        }
    }
    return 0;
}

// From level 0 to the key that starts the fall; returns when that key went to the server.
std::optional<Clock::time_point> StartFall(XWatch& watch, int level) {
    if (level == 2) {
        if (!Await(watch, LevelZero, 5s))
            return std::nullopt;
        watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
        watch.RunFor(60ms);
        DragUpAndLeft(watch);
        if (!Await(watch, [](const ClientWindow& w) { return w.title == kLevelOneTitle; }))
            return std::nullopt;
        watch.RunUntil([&] { return watch.MainActive(); }, Clock::now() + 3s);
        watch.RunFor(60ms);
        watch.KeysDown({kL});
        const auto at = Clock::now();
        watch.KeysUp({kL});
        // The next tick gives the sizeable tool frame; then the window is made tall enough for
        // the picture to stay in sight down to the miss (the fall does not depend on it).
        if (!Await(watch, [](const ClientWindow& w) { return w.sizeable(); }))
            return std::nullopt;
        watch.ResizeMain(watch.Main()->width, 600);
        return at;
    }
    if (!ReachLevelSeven(watch))
        return std::nullopt;
    watch.ResizeMain(watch.Main()->width, 600);
    Await(watch, [](const ClientWindow& w) { return w.height == 600; });
    watch.RunFor(100ms);
    watch.KeysDown({kShift, kGrave});
    const auto at = Clock::now();
    watch.KeysUp({kShift, kGrave});
    return at;
}

int Falls(int level, int count, const std::vector<std::string>& argv) {
    const double nominal = level == 2 ? 2050.0 : level == 5 ? 1435.0 : 820.0;
    XWatch watch;
    Child child(argv);
    watch.Follow(child.pid());
    int done = 0;
    for (int attempt = 0; done < count && attempt < count * 2; ++attempt) {
        const auto key_at = StartFall(watch, level);
        if (!key_at) {
            std::fprintf(stderr, "fall %d: the level was not reached\n", attempt);
            continue;
        }
        // The miss hides the picture (a last repaint); the next tick of the level clock then
        // rebuilds the frame for level 0, which first unmaps the window.
        const auto earliest = *key_at + std::chrono::milliseconds(static_cast<int>(nominal / 2));
        const bool unmapped =
            watch.RunUntil([&] { return !watch.unmaps.empty() && watch.unmaps.back() > earliest; },
                           *key_at + std::chrono::milliseconds(static_cast<int>(nominal)) + 2s);
        if (!unmapped) {
            std::fprintf(stderr, "fall %d: no miss seen\n", attempt);
            continue;
        }
        const auto boundary = *std::find_if(watch.unmaps.begin(), watch.unmaps.end(),
                                            [&](auto t) { return t > earliest; });
        std::vector<Clock::time_point> paints;
        for (auto t : watch.damages) {
            if (t > *key_at && t < boundary && (paints.empty() || Ms(paints.back(), t) > 3.0)) {
                paints.push_back(t);
            }
        }
        if (paints.empty())
            continue;
        const double fall = Ms(*key_at, paints.back());
        Print("fall" + std::to_string(level) + ".ms", fall);
        Print("fall" + std::to_string(level) + ".deviation_pct", (fall - nominal) / nominal * 100);
        // The last 20 steps are the picture's alone.
        for (std::size_t i = paints.size() > 21 ? paints.size() - 20 : 1; i < paints.size(); ++i)
            Print("reaction" + std::to_string(level) + ".interval_ms",
                  Ms(paints[i - 1], paints[i]));
        ++done;
        watch.damages.clear();
        watch.unmaps.clear();
    }
    return done == count ? 0 : 1;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: klyuchik_xprobe startup [--frame] [--reframe] [--rest S] [--levels] "
                 "[--tremor S] [--resizes N] -- PROGRAM...\n"
                 "       klyuchik_xprobe falls --level 2|8 --count N -- PROGRAM...\n");
    return 2;
}

}  // namespace
}  // namespace klyuchik::bench

int main(int argc, char** argv) {
    using namespace klyuchik::bench;
    if (argc < 2)
        return Usage();
    const std::string mode = argv[1];
    bool frame = false, reframe = false, levels = false;
    int rest = 0, tremor = 0, resizes = 0, level = 2, count = 20;
    std::vector<std::string> program;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
        if (arg == "--") {
            program.assign(argv + i + 1, argv + argc);
            break;
        }
        if (arg == "--frame")
            frame = true;
        else if (arg == "--reframe")
            reframe = true;
        else if (arg == "--levels")
            levels = true;
        else if (arg == "--rest")
            rest = value();
        else if (arg == "--tremor")
            tremor = value();
        else if (arg == "--resizes")
            resizes = value();
        else if (arg == "--level")
            level = value();
        else if (arg == "--count")
            count = value();
        else
            return Usage();
    }
    if (program.empty())
        return Usage();
    try {
        if (mode == "startup")
            return Startup(frame, reframe, levels, rest, tremor, resizes, program);
        if (mode == "falls")
            return Falls(level, count, program);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "klyuchik_xprobe: %s\n", error.what());
        return 1;
    }
    return Usage();
}
