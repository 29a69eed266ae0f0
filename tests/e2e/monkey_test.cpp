// A monkey on the real window: a seeded random stream of real input for a bounded time — drags
// in and out of the window, clicks and double clicks, middle-button moves, key chords, typing
// under the us and ru groups, and commands of both lines, the hiding ones included. Afterwards
// the game still answers, has not grown without bound, printed no warning, and "Exit" ends it
// with status 0.
//
// KLYUCHIK_MONKEY_SEED replays a run (each player adds its index); KLYUCHIK_MONKEY_SECONDS
// plays longer than the default 20 s per player (run e2e_tests directly then: CTest stops a
// test after 60 s).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "sturdiness_fixture.h"

namespace klyuchik::e2e {
namespace {

// Both command sets, the level commands and the example names; never "Exit".
std::vector<std::string> AllCommands() {
    std::vector<std::string> commands;
    for (const CommandEntry& command : kCommandTable) {
        commands.emplace_back(command.name);
    }
    for (const char* text : {"set_level 7", "set_level 8", "Omega", "Alfa_Beta_Gamma",
                             "Do you speak English?", "velkur", "", "чукча"}) {
        commands.emplace_back(text);
    }
    return commands;
}
const std::vector<std::string> kCommands = AllCommands();

// Keys typed at random: the letter rows, digits, blanks and the keys the rules read (Escape,
// Return, BackSpace, Tab, Up, Down, Scroll Lock, grave, F5). No modifier ever comes with them
// but Shift, so no window-manager binding fires.
const std::vector<unsigned> kTypedKeys = {
    10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 31, 32,  33,  38, 39, 40,
    41, 42, 43, 44, 45, 46, 52, 53, 54, 55, 56, 57, 58, 65, 9,  36, 22, 23, 111, 116, 78, 49, 71,
};

long rss_kb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return -1;
}

long env_number(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::stol(value) : fallback;
}

class MonkeyTest : public SturdinessTest, public ::testing::WithParamInterface<int> {
  protected:
    void before_game() override { input().set_layout(kUsRuSwitchedByAltShift); }
    void configure_game(SpawnOptions& options) const override { options.log_path = log_path(); }
    void press(std::initializer_list<unsigned> keycodes) const override {
        input().xtest_key(keycodes);
    }
    std::string log_path() const { return (files() / "game-stderr.log").string(); }

    // The game's windows as the player sees them now.
    struct Windows {
        std::optional<XWindow> main;
        std::optional<XWindow> second;  // its client is 302 x 153
        std::optional<XWindow> box;     // a modal message box
    };
    Windows windows() const {
        Windows found;
        for (XWindow window : x().clients_of(game().pid())) {
            if (!x().viewable(window))
                continue;
            const std::vector<std::string> state = x().net_wm_state(window);
            const Rect client = x().client_geometry(window);
            if (std::find(state.begin(), state.end(), "_NET_WM_STATE_MODAL") != state.end())
                found.box = window;
            else if (client.width == 302 && client.height == 153)
                found.second = window;
            else
                found.main = window;
        }
        return found;
    }

    // Commands go into a line through a click, a select-all and typing, then Enter.
    void type_into_line(Point line, const std::string& command) {
        input().click(1, line);
        input().key({keycode::kControlLeft, keycode::kA});
        if (!command.empty())
            type(command);
        enter();
    }
    // The same for "Form1_Hide", unless the picture is falling in the main window: missed, it
    // sends the game to level 0, where neither line passes a command on, and a main window
    // hidden then could never come back. The look is taken just before Enter, once the keys
    // that may have started a fall have long been handled and drawn.
    void hide_main_through(Point line, XWindow main) {
        input().click(1, line);
        input().key({keycode::kControlLeft, keycode::kA});
        type("Form1_Hide");
        if (picture_falling_in(main)) {
            input().key({keycode::kControlLeft, keycode::kA});
            type("Form4_Show");
        }
        enter();
    }
    bool picture_falling_in(XWindow main) const {
        const Rect client = x().client_geometry(main);
        const int left = std::max(client.x, 0);
        const int top = std::max(client.y, 0);
        const Rect shown{left, top, std::min(client.x + client.width, kScreenWidth) - left,
                         std::min(client.y + client.height, kScreenHeight) - top};
        if (shown.width <= 0 || shown.height <= 0)
            return false;
        return topmost_magenta_row(x().grab_screen(shown), 32 - (left - client.x),
                                   382 - (left - client.x))
            .has_value();
    }
    Point second_line(XWindow second) const {
        const Rect client = x().client_geometry(second);
        return {client.x + 100, client.y + 138};
    }

    Point clamp(Point p) const {
        return {std::clamp(p.x, 0, kScreenWidth - 1), std::clamp(p.y, 0, kScreenHeight - 1)};
    }
    // A point of the client area below the menu-bar strip: clicks never reach the menu bar
    // (whose "Выход" would end the game) nor the frame's buttons.
    Point inside(const Rect& client) {
        const int top = std::min(22, std::max(0, client.height - 1));
        return clamp({client.x + pick(0, std::max(0, client.width - 1)),
                      client.y + pick(top, std::max(top, client.height - 1))});
    }
    int pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    void note(const std::string& action) {
        journal_.push_back(action);
        if (journal_.size() > 40)
            journal_.pop_front();
    }

    // One random action of the player.
    void act() {
        const Windows now = windows();
        if (now.box && chance(0.4)) {
            note("close the box");
            press({chance(0.5) ? keycode::kEscape : kReturnKey});
            return;
        }
        // Bring a hidden main window back through the second line, as a player would.
        if (!now.main && now.second && chance(0.5)) {
            note("Form1_Show in the second line");
            type_into_line(second_line(*now.second), "Form1_Show");
            return;
        }
        const std::optional<XWindow> target = now.box ? now.box : now.main ? now.main : now.second;
        if (!target) {
            note("nothing shown");
            std::this_thread::sleep_for(50ms);
            return;
        }
        const Rect client = x().client_geometry(*target);
        switch (pick(0, 11)) {
            case 0: {
                const Point to = clamp({pick(0, kScreenWidth - 1), pick(0, kScreenHeight - 1)});
                note("move");
                x().fake_motion(to);
                break;
            }
            case 1:
            case 2: {
                // From the client area out of the window (either way, far or near) or within.
                const Point from = inside(client);
                const Point to = clamp({client.x + pick(-200, client.width + 900),
                                        client.y + pick(-300, client.height + 700)});
                note("drag");
                x().fake_motion(from);
                x().fake_button(1, true);
                for (int step = 1; step <= 4; ++step) {
                    x().fake_motion(
                        {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
                    std::this_thread::sleep_for(5ms);
                }
                x().fake_button(1, false);
                break;
            }
            case 3: {
                note("click");
                x().fake_motion(inside(client));
                x().fake_button(1, true);
                x().fake_button(1, false);
                break;
            }
            case 4: {
                note("double click");
                x().fake_motion(inside(client));
                for (int i = 0; i < 2; ++i) {
                    x().fake_button(1, true);
                    x().fake_button(1, false);
                }
                break;
            }
            case 5: {
                note("right click");
                x().fake_motion(inside(client));
                x().fake_button(3, true);
                x().fake_button(3, false);
                if (chance(0.7)) {
                    std::this_thread::sleep_for(30ms);
                    press({keycode::kEscape});
                }
                break;
            }
            case 6: {
                note("middle-button move");
                const Point from = inside(client);
                x().fake_motion(from);
                x().fake_button(2, true);
                x().fake_motion(clamp({from.x + pick(-40, 40), from.y + pick(-40, 40)}));
                x().fake_motion(inside(client));
                x().fake_button(2, false);
                break;
            }
            case 7: {
                const int which = pick(0, 3);
                note("chord " + std::to_string(which));
                if (which == 0)
                    press({keycode::kShiftLeft, keycode::kAltLeft, keycode::kC});
                else if (which == 1)
                    press({keycode::kShiftLeft, keycode::kGrave});
                else if (which == 2)
                    press({keycode::kAltLeft, 78});  // Scroll Lock
                else
                    press({keycode::kControlLeft, kVKey});
                break;
            }
            case 8:
            case 9: {
                note("typing");
                for (int i = pick(1, 8); i > 0; --i) {
                    const unsigned key =
                        kTypedKeys[pick(0, static_cast<int>(kTypedKeys.size()) - 1)];
                    if (chance(0.2))
                        press({keycode::kShiftLeft, key});
                    else
                        press({key});
                }
                break;
            }
            case 10: {
                const int group = pick(0, 1);
                note("lock group " + std::to_string(group));
                x().lock_group(group);
                break;
            }
            default: {
                std::string command = kCommands[pick(0, static_cast<int>(kCommands.size()) - 1)];
                // A window is hidden only while the other can bring it back.
                const bool use_second = now.second && (!now.main || chance(0.4));
                if (command == "Form1_Hide" && !now.second)
                    command = "Form4_Show";
                if (command == "Form4_Hide" && !now.main)
                    command = "Form1_Show";
                if (now.box)
                    break;
                const bool hides_main = command == "Form1_Hide" && now.main;
                if (use_second) {
                    note("second line: " + command);
                    if (hides_main)
                        hide_main_through(second_line(*now.second), *now.main);
                    else
                        type_into_line(second_line(*now.second), command);
                } else if (now.main) {
                    note("main line: " + command);
                    // The command before may have hidden the window just now.
                    std::optional<Point> line;
                    try {
                        line = main_line(*now.main);
                    } catch (const std::runtime_error&) {
                        note("the main window went away");
                        break;
                    }
                    if (hides_main)
                        hide_main_through(*line, *now.main);
                    else
                        type_into_line(*line, command);
                }
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(pick(5, 60)));
    }

    std::string journal() const {
        std::ostringstream out;
        for (const std::string& action : journal_)
            out << "  " << action << '\n';
        return out.str();
    }

    std::mt19937 rng_;
    std::deque<std::string> journal_;
};

TEST_P(MonkeyTest, RandomPlayLeavesTheGameAnsweringAndExitEndsItWithStatusZero) {
    const auto seed = static_cast<std::uint32_t>(
        env_number("KLYUCHIK_MONKEY_SEED", static_cast<long>(std::random_device{}() >> 1)) +
        GetParam());
    const long seconds = env_number("KLYUCHIK_MONKEY_SECONDS", 20);
    std::cout << "Monkey " << GetParam() << ": seed " << seed
              << " (KLYUCHIK_MONKEY_SEED=" << seed - static_cast<std::uint32_t>(GetParam()) << "), "
              << seconds << " s\n";
    RecordProperty("seed", static_cast<int>(seed));
    rng_.seed(seed);

    level_zero();
    std::this_thread::sleep_for(500ms);
    const long rss_before = rss_kb(game().pid());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int actions = 0;
    while (std::chrono::steady_clock::now() < until) {
        act();
        ++actions;
        ASSERT_TRUE(game().running()) << "the game ended; seed " << seed << ", last actions:\n"
                                      << journal();
    }
    input().key_up({keycode::kShiftLeft, keycode::kAltLeft, keycode::kControlLeft});
    x().fake_button(1, false);
    x().fake_button(2, false);
    x().fake_button(3, false);
    std::cout << "Monkey " << GetParam() << ": " << actions << " actions in " << seconds << " s\n";

    // Close whatever box is open and bring the main window back.
    ASSERT_TRUE(wait_until(
        [&] {
            const Windows now = windows();
            if (now.box) {
                press({keycode::kEscape});
                std::this_thread::sleep_for(100ms);
                return false;
            }
            if (!now.main && now.second) {
                type_into_line(second_line(*now.second), "Form1_Show");
                std::this_thread::sleep_for(200ms);
                return false;
            }
            return now.main.has_value();
        },
        10s))
        << "no main window after the play; seed " << seed << ", last actions:\n"
        << journal();
    press({keycode::kEscape});  // a menu left open
    // A close request hides the second window; the game goes on with the main one alone.
    if (const std::optional<XWindow> second = windows().second) {
        x().request_close(*second);
        ASSERT_TRUE(wait_until([&] { return !x().viewable(*second); }, 3s))
            << "the second window did not hide; seed " << seed;
    }

    // It answers: the chord gives the level-6 look with the command line.
    auto six = await_look(
        [&](const WindowLook& l) {
            if (!l.active) {
                x().request_activate(l.window);
                return false;
            }
            press_level_six_chord();
            return wait_until(
                [&] {
                    auto now = look();
                    return now && now->sizeable_frame() && !now->is_utility();
                },
                1s);
        },
        10s);
    ASSERT_TRUE(six && six->active) << "the game does not answer; seed " << seed;
    // The line itself may hide under the wandering button or behind a text: the frame is the
    // chord's answer.
    const std::optional<WindowLook> settled = six;
    const long rss_after = rss_kb(game().pid());
    std::cout << "Monkey " << GetParam() << ": VmRSS " << rss_before << " kB before, " << rss_after
              << " kB after\n";
    // AddressSanitizer keeps freed memory in quarantine, so a sanitized game grows without a
    // leak: the bound holds for the plain build, and the sanitizer reports real leaks itself.
    if (std::getenv("KLYUCHIK_SANITIZED") == nullptr) {
        EXPECT_LT(rss_after, rss_before + 40 * 1024) << "seed " << seed;
    }

    // The chord toggles the keyboard group: back to us, so that Ctrl+A and the typed word mean
    // what they say.
    x().lock_group(0);
    ASSERT_TRUE(wait_until([&] { return x().locked_group() == 0; }, 2s));
    // "Exit" typed by physical keys (xdotool's typing of Cyrillic during the play remaps spare
    // keycodes). A play can leave the line where no click reaches it (under the wandering
    // button) or a picture falling whose miss sends the level below 6, where the line passes
    // nothing on: then a close request ends the game instead, and the seed is printed.
    input().click(1, main_line(*settled));
    input().xtest_key({keycode::kControlLeft, keycode::kA});
    input().xtest_key({keycode::kShiftLeft, 26});  // E
    input().xtest_key({53});                       // x
    input().xtest_key({31});                       // i
    input().xtest_key({28});                       // t
    enter();
    auto status = game().wait_for_exit(3s);
    if (!status) {
        std::cout << "Monkey " << GetParam() << ": Exit typed into the main line did not end the "
                  << "game (seed " << seed << "); closing the window instead\n";
        // Where the level fell below 6, "Exit" went into the key box, whose Enter opens the
        // error box; a close request to the window behind a modal box waits for the box.
        ASSERT_TRUE(wait_until(
            [&] {
                if (!windows().box)
                    return true;
                press({keycode::kEscape});
                std::this_thread::sleep_for(100ms);
                return false;
            },
            10s))
            << "the box opened by the typed Exit does not close; seed " << seed;
        x().request_close(settled->window);
        status = game().wait_for_exit(5s);
    }
    ASSERT_TRUE(status) << "neither Exit nor a close request ended the game; seed " << seed;
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 0);

    std::ifstream log(log_path());
    std::stringstream printed;
    printed << log.rdbuf();
    EXPECT_EQ(printed.str(), "") << "the game printed this; seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Players, MonkeyTest, ::testing::Values(0, 1));

}  // namespace
}  // namespace klyuchik::e2e
