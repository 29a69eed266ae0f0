// The player leaving the game for another program and coming back, with real input: the level
// clock that level 10 stopped runs again on the return.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "command_line_steps.h"
#include "game_fixture.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

class ReturnsTest : public CommandLineSteps {
  protected:
    // Level 10 along the usual path from 7, its clock stopped: the level item as it reads then.
    std::optional<Image> level_ten() const {
        auto seven = level_seven();
        if (!seven || !wait_until([&] { return menu_items() == 1; }, 3s)) {
            return std::nullopt;
        }
        press({keycode::kShiftLeft, keycode::kGrave});
        if (!wait_until([&] { return menu_items() == 2; }, 3s)) {
            return std::nullopt;
        }
        // Label1's caption at level 9 leaves the right part of its level-8 place blank.
        const Rect label_tail{230, 19 + 78, 70, 17};
        auto label_shortened = [&] {
            auto now = look();
            return now && dark_pixels(client_pixels(*now), label_tail) == 0 && !picture_shown();
        };
        auto eight = await_look([](const WindowLook& l) { return l.active; });
        if (!eight || label_shortened() || !catch_falling_picture(*eight, label_shortened)) {
            return std::nullopt;
        }
        auto nine = await_look([](const WindowLook& l) { return l.active; });
        auto at_nine = level_item();
        if (!nine || !at_nine) {
            return std::nullopt;
        }
        move_with_middle_button(*nine, {{200, 250}, {215, 262}, {230, 270}});
        press({keycode::kAltLeft, keycode::kScrollLock});
        std::optional<Image> at_ten;
        wait_until(
            [&] {
                at_ten = level_item();
                return at_ten && *at_ten != *at_nine;
            },
            5s);
        return at_ten;
    }
};

// At level 10 the chord gives level 6 at once, but the level item shows it only on a tick of
// the stopped clock. The game shows its second window, and the player leaves for another
// program as soon as it has the keys, then comes back: that return runs the clock again.
TEST_F(ReturnsTest, ComingBackAtOnceAfterTheGameShowedItsSecondWindowRunsTheStoppedClock) {
    const XWindow other = x().open_other_window({1200, 900, 200, 150});
    const std::optional<Image> at_ten = level_ten();
    ASSERT_TRUE(at_ten) << "no level 10";
    press({keycode::kShiftLeft, keycode::kAltLeft, keycode::kC});
    ASSERT_TRUE(wait_until([&] { return main_line_shown(); }, 3s)) << "no command line at 6";
    const std::optional<XWindow> form1 = main_window_shown();
    ASSERT_TRUE(form1);
    EXPECT_EQ(level_item(), at_ten) << "the stopped clock ticked before any return";

    enter(*form1, "Form4_Show");
    std::optional<XWindow> form4;
    ASSERT_TRUE(wait_until(
        [&] {
            form4 = second_window();
            return form4 && x().active_window() == *form4 && x().input_focus() == *form4;
        },
        3s))
        << "the second window did not take the keys";
    ASSERT_TRUE(wait_until(
        [&] {
            x().request_activate(other);
            return x().active_window() == other;
        },
        3s))
        << "the other program did not become active";
    // The player stays there a moment, and comes back well within a second and a half of the
    // switch: Qt tells the program it has lost the activation only once 400 ms have passed
    // without any of its windows focused, and the program shows nothing of it that could be
    // waited for. The stay is the player's input, not a wait for the game.
    std::this_thread::sleep_for(900ms);
    ASSERT_TRUE(wait_until(
        [&] {
            x().request_activate(*form4);
            return x().active_window() == *form4;
        },
        3s))
        << "the game did not become active again";
    // The level item is read from the main window alone on screen.
    enter(*form4, "Form4_Hide");
    ASSERT_TRUE(wait_until([&] { return !second_window() && x().active_window() == *form1; }, 3s))
        << "the second window did not go";
    std::optional<Image> after;
    EXPECT_TRUE(wait_until(
        [&] {
            after = level_item();
            return after && *after != *at_ten;
        },
        3s))
        << "the return did not run the stopped level clock";
}

}  // namespace
}  // namespace klyuchik::e2e
