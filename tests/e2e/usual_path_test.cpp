// The key box and the whole usual path from level 0 to level 10, played with real input.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "path_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

constexpr Rect kLevelFourFrame{100, 130, 700, 500};

class KeyBoxTest : public PathSteps {
  protected:
    // A shown window of the game besides the main one: a message box.
    std::optional<XWindow> shown_box(XWindow main) const {
        for (XWindow window : x().clients_of(game().pid())) {
            if (window != main && x().viewable(window)) {
                return window;
            }
        }
        return std::nullopt;
    }
};

TEST_F(KeyBoxTest, ANonNumberAtLevelFourShowsTheErrorBoxAndLeavesTheBoxEmpty) {
    auto four = level_four();
    ASSERT_TRUE(four) << "no level 4";
    input().click(1, on_client(*four, 164, 122));
    press({keycode::kX});
    // The letter alone, drawn: more inked columns than the caret's.
    ASSERT_TRUE(wait_until([&] { return key_box_inked_columns() >= 4; }, 3s))
        << "the x is not in the key box: " << key_box_inked_columns() << " inked columns";
    press({keycode::kReturn});

    std::optional<XWindow> box;
    ASSERT_TRUE(wait_until(
        [&] {
            box = shown_box(four->window);
            return box && x().active_window() == *box && x().input_focus() == *box;
        },
        3s))
        << "no error box took the focus";
    EXPECT_EQ(x().title(*box), "Klyuchik");
    press({keycode::kControlLeft, keycode::kC});
    EXPECT_EQ(input().clipboard_text(), "'x' is not a valid floating point value.");

    press({keycode::kReturn});
    EXPECT_TRUE(wait_until([&] { return !shown_box(four->window); }, 3s))
        << "Enter did not close the error box";
    // The game goes on at level 4, and the Enter's character emptied the box.
    auto after = await_look([](const WindowLook& l) { return l.active; });
    ASSERT_TRUE(after);
    EXPECT_EQ(after->frame, kLevelFourFrame) << *after;
    EXPECT_EQ(after->title, kLevelThreeTitle);
    EXPECT_TRUE(wait_until([&] { return key_box_inked_columns() <= 2; }, 3s))
        << key_box_inked_columns() << " inked columns in the key box";
}

// The path under one keyboard set-up, every key through XTest as a player's fingers press it.
class UsualPathTest : public PathSteps, public ::testing::WithParamInterface<KeyboardSetUp> {
  protected:
    void before_game() override { set_up_keyboard(GetParam()); }
    void press(std::initializer_list<unsigned> keycodes) const override {
        press_with(GetParam(), keycodes);
    }

    // Alt, then Shift, as a player switches the layout.
    bool switch_group_to(int group) const {
        input().key_down({keycode::kAltLeft, keycode::kShiftLeft});
        input().key_up({keycode::kShiftLeft, keycode::kAltLeft});
        return wait_until([&] { return x().locked_group() == group; }, 2s);
    }
};

TEST_P(UsualPathTest, PlaysFromZeroToTenWithEachLevelsLook) {
    const Rect centred{kCentredLeft, kCentredTop, 400, 400};

    // 0: a fixed frame, no title, 400 x 400 in the middle of the screen.
    WindowLook zero = level_zero();
    EXPECT_EQ(zero.frame, centred) << zero;
    EXPECT_FALSE(key_box_shown());

    // 0 -> 1: the drag up and left out of the window.
    drag_up_and_left_out_of_window(zero);
    auto one = await_look([](const WindowLook& l) {
        return l.title == kLevelOneTitle && l.is_utility() && l.active;
    });
    ASSERT_TRUE(one && one->title == kLevelOneTitle && one->is_utility()) << "no level 1";
    EXPECT_TRUE(one->fixed_frame()) << *one;
    one = await_frame(centred);
    EXPECT_EQ(one->frame, centred) << *one;

    // 1 -> 2: L; a small sizeable frame and the picture falling.
    auto two = press_l_for_level_two();
    ASSERT_TRUE(two && two->is_utility() && two->sizeable_frame()) << "no level 2";
    EXPECT_EQ(two->title, kLevelOneTitle);
    EXPECT_EQ(two->frame, centred) << *two;
    ASSERT_TRUE(wait_until([&] { return picture_shown(); }, 3s)) << "no picture at level 2";

    // 2 -> 3: the 50 ms picture caught; a dialog frame with the key box.
    ASSERT_TRUE(catch_picture_for_level_three(*two)) << "the level-2 picture was not caught";
    auto three = await_level_three_frame();
    ASSERT_TRUE(three && is_dialog(*three) && three->fixed_frame()) << "no level 3";
    EXPECT_EQ(three->title, kLevelThreeTitle);
    three = await_frame(centred);
    EXPECT_EQ(three->frame, centred) << *three;
    EXPECT_TRUE(wait_until([&] { return key_box_shown(); }, 3s)) << "no key box at level 3";
    EXPECT_FALSE(picture_shown());
    EXPECT_FALSE(status_bar_shown());

    // 3 -> 4: the word key, typed in the Latin group.
    if (GetParam().switch_for_the_word) {
        input().click(1, on_client(*three, 164, 122));
        ASSERT_TRUE(switch_group_to(0)) << "Alt+Shift did not switch to the Latin group";
    }
    type_word_key();
    auto four =
        await_look([](const WindowLook& l) { return l.frame == kLevelFourFrame && l.active; });
    ASSERT_TRUE(four && four->frame == kLevelFourFrame) << "no level-4 place and size: " << *four;
    EXPECT_EQ(four->title, kLevelThreeTitle);
    EXPECT_TRUE(is_dialog(*four) && four->fixed_frame()) << *four;
    EXPECT_TRUE(wait_until([&] { return status_bar_shown(); }, 3s)) << "no status bar at level 4";
    EXPECT_TRUE(key_box_shown());
    // The Enter that passed the level came in at level 4 and emptied the box.
    EXPECT_TRUE(wait_until([&] { return key_box_inked_columns() <= 2; }, 3s));
    EXPECT_FALSE(wide_command_line_shown(*four));
    // The hint comes with a move of the pointer over the box.
    input().move_pointer(on_client(*four, 400, 250));
    input().move_pointer(on_client(*four, 150, 122));
    EXPECT_TRUE(wait_until([&] { return status_text_pixels() > 30; }, 3s)) << "no hint";
    if (GetParam().switch_for_the_word) {
        ASSERT_TRUE(switch_group_to(GetParam().locked_group)) << "Alt+Shift did not switch back";
    }

    // 4 -> 5: the digit guessed by submitting 5 until a draw gives 5.
    int guesses = 0;
    bool guessed = false;
    input().click(1, on_client(*four, 164, 122));
    while (!guessed && guesses < 250) {
        press({keycode::kDigit5});
        press({keycode::kReturn});
        ++guesses;
        guessed = wait_until(
            [&] {
                auto now = look();
                return now && now->title == kLevelFiveTitle;
            },
            150ms);
    }
    ASSERT_TRUE(guessed) << "no draw gave 5 in " << guesses << " submissions";
    std::cout << "The digit was guessed at submission " << guesses << '\n';
    auto five = await_look([](const WindowLook& l) {
        return l.title == kLevelFiveTitle && l.sizeable_frame() && l.active;
    });
    ASSERT_TRUE(five && five->sizeable_frame()) << "no level-5 frame";
    EXPECT_FALSE(five->is_utility()) << *five;
    five = await_frame(kLevelFourFrame);
    EXPECT_EQ(five->frame, kLevelFourFrame) << *five;

    // 5 -> 6: the 35 ms picture caught; the label and the command line come.
    ASSERT_TRUE(catch_falling_picture(*five, [&] { return label_shown(0) && !picture_shown(); }))
        << "the level-5 picture was not caught";
    auto six = await_look([](const WindowLook& l) { return l.active; });
    ASSERT_TRUE(six);
    EXPECT_EQ(six->title, kLevelFiveTitle);
    EXPECT_TRUE(six->sizeable_frame()) << *six;
    EXPECT_EQ(six->frame, kLevelFourFrame) << *six;
    EXPECT_TRUE(wait_until([&] { return wide_command_line_shown(*six); }, 3s))
        << "no command line at level 6";
    EXPECT_TRUE(key_box_shown());

    // 6 -> 7: the drag down and right; the window trembles, the key box goes, "Главная" comes.
    drag_down_and_right_out_of_window(*six);
    auto seven = await_look([](const WindowLook& l) { return in_tremor_square(l.frame); });
    ASSERT_TRUE(seven && in_tremor_square(seven->frame)) << "no tremor: " << *seven;
    std::set<std::pair<int, int>> corners;
    for (const auto until = std::chrono::steady_clock::now() + 1s;
         std::chrono::steady_clock::now() < until;) {
        if (auto now = look()) {
            EXPECT_TRUE(in_tremor_square(now->frame)) << *now;
            EXPECT_EQ(now->frame.width, 700);
            EXPECT_EQ(now->frame.height, 500);
            corners.insert({now->frame.x, now->frame.y});
        }
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(corners.size(), 3u) << "the window does not tremble";
    EXPECT_TRUE(wait_until([&] { return !key_box_shown() && menu_items() == 1; }, 3s))
        << menu_items() << " menu items";

    // 7 -> 8: Shift with the key left of 1; the 20 ms picture falls.
    press({keycode::kShiftLeft, keycode::kGrave});
    // The picture falls at once, "Настройки" comes with the next tick: a click before the tick
    // would pass level 8 without its look.
    ASSERT_TRUE(wait_until([&] { return picture_shown() && menu_items() == 2; }, 2s))
        << "no level 8: " << menu_items() << " menu items";
    // The window has stopped where the last tremor put it.
    auto eight = look();
    ASSERT_TRUE(eight);
    EXPECT_TRUE(in_tremor_square(eight->frame)) << *eight;
    // Label1 reads "Теперь появились некоторые настройки" up to about x 296; at level 9 its
    // shorter caption leaves the right part of its place blank.
    const Rect label_tail{230, 19 + 78, 70, 17};
    auto label_shortened = [&] {
        auto now = look();
        return now && dark_pixels(client_pixels(*now), label_tail) == 0 && !picture_shown();
    };
    ASSERT_TRUE(catch_falling_picture(*eight, label_shortened))
        << "the level-8 picture was not caught";

    // 9: "Вы делаете успехи" in the label, both menus.
    auto nine = await_look([](const WindowLook& l) { return l.active; });
    ASSERT_TRUE(nine && nine->active);
    EXPECT_EQ(nine->frame, eight->frame) << *nine;
    EXPECT_EQ(nine->title, kLevelFiveTitle);
    EXPECT_TRUE(label_shown(19));
    EXPECT_TRUE(wait_until([&] { return menu_items() == 2; }, 3s)) << menu_items() << " menu items";
    auto at_nine = level_item();
    ASSERT_TRUE(at_nine) << "no menu at level 9";

    // 9 -> 10: a move with the middle button held over the bare client area, then Alt with
    // Scroll Lock.
    move_with_middle_button(*nine, {{200, 250}, {215, 262}, {230, 270}});
    press({keycode::kAltLeft, keycode::kScrollLock});
    std::optional<Image> at_ten;
    ASSERT_TRUE(wait_until(
        [&] {
            at_ten = level_item();
            return at_ten && *at_ten != *at_nine;
        },
        5s))
        << "the level item did not change from 9" << (at_ten ? "" : ": no menu opened")
        << "; input focus 0x" << std::hex << x().input_focus() << " main 0x" << nine->window;

    // 10: the level clock has stopped: the window neither moves nor changes any more. The
    // command line's caret may blink below, so only the part above it is compared.
    auto still = look();
    ASSERT_TRUE(still);
    EXPECT_EQ(still->title, kLevelFiveTitle);
    EXPECT_TRUE(still->sizeable_frame()) << *still;
    expect_window_stands_still(*still, still->client.height - 80);
}

INSTANTIATE_TEST_SUITE_P(Layouts, UsualPathTest,
                         ::testing::Values(KeyboardSetUp{.name = "Us", .through_xtest = true},
                                           KeyboardSetUp{.name = "UsRuSwitchedByAltShift",
                                                         .setxkbmap = kUsRuSwitchedByAltShift,
                                                         .locked_group = 1,
                                                         .through_xtest = true,
                                                         .switch_for_the_word = true}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace klyuchik::e2e
