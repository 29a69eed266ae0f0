// What desktops do to a running program: the window manager restarts, is replaced by another,
// goes away and comes back; the window is minimised while the picture falls; the second window
// gets a close request; the X server itself goes away. The game keeps its level, its look and
// its input through all but the last, and ends at once at the last.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "sturdiness_fixture.h"
#include "x_server.h"

namespace klyuchik::e2e {
namespace {

class DesktopFaultTest : public SturdinessTest {
  protected:
    void TearDown() override {
        manager_.reset();
        SturdinessTest::TearDown();
    }

    // Starts a window manager of the test's own (replacing whichever runs) and waits until it
    // manages windows.
    void start_manager(const std::vector<std::string>& argv) {
        SpawnOptions options;
        options.argv = argv;
        options.env = display_env();
        options.env["XDG_CONFIG_HOME"] = (files() / "config").string();
        options.env["XDG_RUNTIME_DIR"] = files().string();
        options.env["HOME"] = files().string();
        options.log_path = (files() / "manager.log").string();
        manager_ = std::make_unique<ChildProcess>(options);
        ASSERT_TRUE(wait_until([&] { return x().window_manager_running(); }, 15s));
        ASSERT_TRUE(x().window_manager_manages_windows(15s)) << argv.front() << " manages nothing";
    }
    void start_openbox() {
        start_manager(
            {"openbox", "--replace", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"});
    }

    // A player's click on the window gives it the focus back, however the manager left it.
    std::optional<WindowLook> activate(const std::function<bool(const WindowLook&)>& condition) {
        return await_look(
            [&](const WindowLook& l) {
                if (!l.active)
                    x().request_activate(l.window);
                return l.active && condition(l);
            },
            5s);
    }

    static bool in_tremor_square(const Rect& frame) {
        return frame.x >= 200 && frame.x <= 209 && frame.y >= 100 && frame.y <= 109;
    }
    static bool level_six_look(const WindowLook& l) {
        return l.sizeable_frame() && !l.is_utility() && l.frame.width == 400 &&
               l.frame.height == 400;
    }

    // The game still answers input at level 6: the drag down and right out of the window
    // gives level 7, whose window trembles in its square.
    // A drag that comes while the new manager still settles the frame may miss; a player
    // drags again.
    void expect_level_seven_from(const WindowLook& six) {
        std::optional<WindowLook> seven;
        for (int attempt = 0; attempt < 3; ++attempt) {
            auto now = look();
            drag_down_and_right_out_of_window(now ? *now : six);
            seven = await_look([](const WindowLook& l) { return in_tremor_square(l.frame); }, 2s);
            if (seven && in_tremor_square(seven->frame))
                break;
            std::cout << "The drag to level 7 missed; dragging again\n";
        }
        ASSERT_TRUE(seven);
        EXPECT_TRUE(in_tremor_square(seven->frame)) << *seven;
    }

  private:
    std::unique_ptr<ChildProcess> manager_;
};

TEST_F(DesktopFaultTest, TheWindowManagerRestartingMidGameChangesNothing) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    start_openbox();
    auto after = activate(level_six_look);
    ASSERT_TRUE(after);
    EXPECT_TRUE(level_six_look(*after)) << *after;
    EXPECT_EQ(after->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *after;
    EXPECT_TRUE(wait_until([&] { return command_line_shown(*after); }, 3s));
    expect_level_seven_from(*after);
}

TEST_F(DesktopFaultTest, AnotherWindowManagerTakingOverKeepsTheLevelAndTheInput) {
    level_zero();
    start_manager({"dbus-run-session", "xfwm4", "--compositor=off", "--replace"});
    // xfwm4 frames every style with 5, 5, 29, 5; the outer size stays 400 x 400.
    auto staged = activate([](const WindowLook& l) {
        return l.extents && (*l.extents)[2] == 29 && l.untitled() && l.frame.width == 400 &&
               l.frame.height == 400;
    });
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->untitled()) << *staged;
    EXPECT_EQ(staged->extents, (std::array<long, 4>{5, 5, 29, 5})) << *staged;
    EXPECT_EQ(staged->frame.width, 400);
    EXPECT_EQ(staged->frame.height, 400);
    EXPECT_TRUE(staged->normal_hints.fixed()) << *staged;

    ASSERT_TRUE(level_six()) << "no level 6 under xfwm4";
    // The rebuilt frame settles a few milliseconds later, where the window stood.
    auto six = await_look([&](const WindowLook& l) {
        return level_six_look(l) && l.frame.x == staged->frame.x && l.frame.y == staged->frame.y;
    });
    ASSERT_TRUE(six);
    EXPECT_TRUE(level_six_look(*six)) << *six;
    EXPECT_EQ(six->frame.x, staged->frame.x) << "the window moved";
    EXPECT_EQ(six->frame.y, staged->frame.y) << "the window moved";
    expect_level_seven_from(*six);
}

TEST_F(DesktopFaultTest, TheWindowManagerGoingAwayAndComingBackKeepsTheGame) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    run({"openbox", "--exit"});
    ASSERT_TRUE(wait_until([&] { return !x().window_manager_running(); }, 5s));
    // A second of ticks with nobody managing the window: it stays up and the game goes on.
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(game().running());
    EXPECT_TRUE(x().viewable(six->window));

    start_openbox();
    auto after = activate(level_six_look);
    ASSERT_TRUE(after);
    EXPECT_TRUE(level_six_look(*after)) << *after;
    EXPECT_TRUE(wait_until([&] { return command_line_shown(*after); }, 3s));
    expect_level_seven_from(*after);
}

TEST_F(DesktopFaultTest, MinimisedWhileThePictureFallsTheMissStillComesOnTime) {
    WindowLook start = level_zero();
    drag_up_and_left_out_of_window(start);
    ASSERT_TRUE(await_look([](const WindowLook& l) {
        return l.title == kLevelOneTitle && l.is_utility() && l.active;
    }));
    const auto l_key = std::chrono::steady_clock::now();
    press({keycode::kL});
    auto two = await_look([](const WindowLook& l) { return l.is_utility() && l.sizeable_frame(); });
    ASSERT_TRUE(two && two->sizeable_frame()) << "no level-2 frame";
    run({"xdotool", "windowminimize", std::to_string(two->window)});
    ASSERT_TRUE(wait_until([&] { return !x().viewable(two->window); }, 2s)) << "not minimised";
    std::this_thread::sleep_for(600ms);
    const std::vector<std::string> state = x().net_wm_state(two->window);
    EXPECT_NE(std::find(state.begin(), state.end(), "_NET_WM_STATE_HIDDEN"), state.end());
    x().request_activate(two->window);
    ASSERT_TRUE(wait_until([&] { return x().viewable(two->window); }, 2s)) << "not restored";

    // The picture went on falling meanwhile: it is well below the top now. The first reading
    // after the restore may still be the picture painted before the window was minimised (a
    // slow build repaints late), so the row is taken from the first repaint that moved it.
    const auto picture_row = [&]() -> std::optional<int> {
        auto now = look();
        try {
            return now ? topmost_magenta_row(client_pixels(*now), 32, 382) : std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;  // read while the window was being mapped again
        }
    };
    std::optional<int> row;
    wait_until([&] { return (row = picture_row()).has_value(); }, 1s);
    const std::optional<int> first = row;
    wait_until([&] { return (row = picture_row()) && row != first; }, 1s);
    if (!row)
        row = first;
    const auto seen = std::chrono::steady_clock::now() - l_key;
    ASSERT_TRUE(row) << "no picture after the restore";
    std::cout << "Restored " << std::chrono::duration_cast<std::chrono::milliseconds>(seen).count()
              << " ms after L with the picture at row " << *row << '\n';
    EXPECT_GT(*row, 60) << "the picture stood still while minimised";

    auto zero = await_look(
        [](const WindowLook& l) {
            return l.untitled() && l.fixed_frame() && !l.is_utility() && l.frame.width == 400;
        },
        5s);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - l_key);
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->untitled() && zero->fixed_frame() && !zero->is_utility()) << *zero;
    std::cout << "From the L key to the level-0 look, minimised meanwhile: " << elapsed.count()
              << " ms (the fall is 2050 ms)\n";
    EXPECT_GE(elapsed, 2000ms) << "the picture fell short";
}

TEST_F(DesktopFaultTest, ACloseRequestHidesTheSecondWindowAndTheGameGoesOn) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    auto show_second = [&] {
        input().click(1, main_line(*six));
        input().key({keycode::kControlLeft, keycode::kA});
        type("Form4_Show");
        enter();
        return await_other_window(six->window, 5s);
    };
    auto second = show_second();
    ASSERT_TRUE(second) << "the second window did not show";
    x().request_close(*second);
    ASSERT_TRUE(wait_until([&] { return !x().viewable(*second); }, 3s)) << "it did not hide";
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(game().running());
    auto main = activate(level_six_look);
    ASSERT_TRUE(main);
    EXPECT_TRUE(level_six_look(*main)) << *main;
    // It comes back on the same command, as the same window.
    auto again = show_second();
    ASSERT_TRUE(again) << "the second window did not show again";
    EXPECT_EQ(*again, *second);
}

// Without the fixture: the test's own server, which it kills while the game runs.
TEST(XServerGoneTest, TheGameEndsAtOnceWhenTheServerGoes) {
    char pattern[] = "/tmp/klyuchik-xgone-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    XvfbServer server = start_xvfb("1600x1200", dir / "xvfb.log");
    ChildProcess& xvfb = *server.process;
    const std::string display = server.display_name;
    const std::map<std::string, std::string> env = {{"DISPLAY", display},
                                                    {"WAYLAND_DISPLAY", ""},
                                                    {"XDG_RUNTIME_DIR", dir.string()},
                                                    {"QT_QPA_PLATFORM", "xcb"},
                                                    {"LANG", "C.UTF-8"}};
    SpawnOptions manager;
    manager.argv = {"openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml"};
    manager.env = env;
    ChildProcess openbox(manager);
    SpawnOptions game_options;
    const char* binary = std::getenv("KLYUCHIK_BINARY");
    ASSERT_NE(binary, nullptr);
    game_options.argv = {binary};
    game_options.env = env;
    game_options.log_path = (dir / "game.log").string();
    std::unique_ptr<ChildProcess> game;
    {
        XDisplay x(display);
        ASSERT_TRUE(wait_until([&] { return x.window_manager_running(); }, 15s));
        ASSERT_TRUE(x.window_manager_manages_windows(15s));
        game = std::make_unique<ChildProcess>(game_options);
        ASSERT_TRUE(wait_until([&] { return !x.clients_of(game->pid()).empty(); }, 10s));
        std::this_thread::sleep_for(300ms);  // a few ticks
    }
    const auto killed = std::chrono::steady_clock::now();
    kill(xvfb.pid(), SIGKILL);
    const auto status = game->wait_for_exit(5s);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - killed);
    ASSERT_TRUE(status) << "the game still runs 5 s after the server went";
    std::cout << "The game ended " << took.count() << " ms after the server went, "
              << (status->exited ? "exit status " + std::to_string(status->code)
                                 : "killed by signal " + std::to_string(status->signal))
              << '\n';
    EXPECT_LE(took, 2s);
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

}  // namespace
}  // namespace klyuchik::e2e
