// The gestures of the first levels with real input, and the look each level gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <ostream>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>

#include "game_fixture.h"
#include "path_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

class GestureTest : public PathSteps {};

TEST_F(GestureTest, DragUpAndLeftOutOfTheWindowGivesToolWindowWithTitleAndArrow) {
    WindowLook start = level_zero();
    // A drag that stops short of the corner's bounds changes nothing.
    Point press = on_client(start, 20, 200);
    input().drag(1, press, {{start.client.x - 90, start.client.y - 250}});
    input().drag(1, press, {{start.client.x - 140, start.client.y - 190}});
    auto unchanged = await_look([](const WindowLook& l) { return !l.untitled(); }, 300ms);
    ASSERT_TRUE(unchanged);
    EXPECT_TRUE(unchanged->untitled()) << *unchanged;

    drag_up_and_left_out_of_window(start);
    auto one = await_look([](const WindowLook& l) { return l.title == kLevelOneTitle; });
    ASSERT_TRUE(one);
    EXPECT_EQ(one->title, kLevelOneTitle) << *one;
    auto tool = await_look([](const WindowLook& l) { return l.is_utility(); }, 3s);
    EXPECT_TRUE(tool->is_utility()) << *tool;
    EXPECT_TRUE(tool->fixed_frame()) << *tool;
    tool = await_frame({kCentredLeft, kCentredTop, 400, 400});
    EXPECT_EQ(tool->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *tool;

    input().move_pointer(on_client(*tool, 20, 200));
    EXPECT_TRUE(wait_until([&] { return x().cursor().visible_pixels > 0; }, 3s))
        << "no arrow over the window at level 1";
}

TEST_F(GestureTest, ChordFromLevelZeroGivesSizeableFrameWithCommandLineAndLabel) {
    WindowLook zero = level_zero();
    EXPECT_FALSE(command_line_shown(zero));
    Rect label_area{88, 76, 220, 44};  // Label1 at (88, 80), room for a menu bar strip
    EXPECT_EQ(dark_pixels(client_pixels(zero), label_area), 0);

    auto six = level_six();
    ASSERT_TRUE(six) << "no sizeable frame with the command line";
    six = await_frame({kCentredLeft, kCentredTop, 400, 400});
    EXPECT_EQ(six->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *six;
    EXPECT_EQ(six->extents, (std::array<long, 4>{1, 1, 20, 5})) << *six;
    // The chord shows the command line at once, the label comes with the next tick.
    EXPECT_TRUE(wait_until(
        [&] {
            auto now = look();
            return now && dark_pixels(client_pixels(*now), label_area) > 20;
        },
        3s))
        << "Label1 is not shown";
    input().move_pointer(on_client(*six, 20, 200));
    EXPECT_TRUE(wait_until([&] { return x().cursor().visible_pixels > 0; }, 3s))
        << "no arrow over the window at level 6";
}

TEST_F(GestureTest, AfterTheChordTypedKeysStayOutOfTheCommandLine) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no sizeable frame with the command line";
    // The form kept the keys through the frame change: letters typed now reach no line, and
    // no caret blinks in it.
    input().key({45});  // k
    input().key({46});  // l
    input().key({32});  // o
    const Rect inside{3, six->frame.height - 75 + 3, 115, 15};
    for (int sample = 0; sample < 12; ++sample) {
        auto now = look();
        ASSERT_TRUE(now);
        Image pixels = client_pixels(*now);
        int light = 0;
        for (int y = inside.y; y < inside.y + inside.height; ++y) {
            for (int x = inside.x; x < inside.x + inside.width; ++x) {
                light += pixels.at(x, y).luminance() > 160 ? 1 : 0;
            }
        }
        EXPECT_EQ(light, 0) << "sample " << sample;
        std::this_thread::sleep_for(100ms);  // the caret blinks at about 1 Hz
    }
}

TEST_F(GestureTest, ModifiersReleasedWhileTheGameMissedItDoNotStick) {
    WindowLook zero = level_zero();
    // Shift and Alt go down in the game's window, but come up while the focus is elsewhere:
    // the game never hears of the releases.
    input().key_down({keycode::kShiftLeft, keycode::kAltLeft});
    const XWindow other = x().open_other_window({1200, 900, 200, 150});
    ASSERT_TRUE(wait_until(
        [&] {
            x().request_activate(other);
            return x().active_window() == other;
        },
        3s));
    input().key_up({keycode::kAltLeft, keycode::kShiftLeft});
    x().sync();
    x().request_activate(zero.window);
    ASSERT_TRUE(await_look([](const WindowLook& l) { return l.active; }, 2s));

    // A plain C is no chord.
    press({keycode::kC});
    auto after = await_look([](const WindowLook& l) { return l.sizeable_frame(); }, 700ms);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->fixed_frame()) << "a plain C gave level 6: " << *after;
    EXPECT_EQ(after->frame, zero.frame);
}

TEST_F(GestureTest, DragDownAndRightAtLevelSixMakesTheWindowTremble) {
    auto seven = level_seven();
    ASSERT_TRUE(seven && in_tremor_square(seven->frame)) << "the window did not jump to the square";
    std::set<std::pair<int, int>> corners;
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < until) {
        auto now = look();
        if (now) {
            EXPECT_TRUE(in_tremor_square(now->frame)) << *now;
            corners.insert({now->frame.x, now->frame.y});
        }
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(corners.size(), 3u) << "the window does not tremble";
    // The menu bar now holds "Главная" alone.
    EXPECT_TRUE(wait_until([&] { return menu_items() == 1; }, 3s)) << menu_items() << " menu items";
}

TEST_F(GestureTest, ArrowKeysHideAndShowTheCommandLineThatLevelSevenLeavesAlone) {
    auto seven = level_seven();
    ASSERT_TRUE(seven);
    ASSERT_TRUE(command_line_shown(*seven));
    press({keycode::kDown});
    ASSERT_TRUE(wait_until([&] { return !command_line_shown(*seven); }, 3s));
    // Watch several ticks: the staging at level 7 does not show it again.
    bool reappeared = wait_until([&] { return command_line_shown(*seven); }, 500ms);
    EXPECT_FALSE(reappeared);
    press({keycode::kUp});
    EXPECT_TRUE(wait_until([&] { return command_line_shown(*seven); }, 3s));
}

TEST_F(GestureTest, ChoosingExitFromTheMainMenuEndsTheGameWithStatusZero) {
    auto seven = level_seven();
    ASSERT_TRUE(seven);
    ASSERT_TRUE(wait_until([&] { return menu_items() == 1; }, 3s));
    // "Главная" is the menu bar's first item; the window trembles by a few pixels at most.
    auto now = look();
    ASSERT_TRUE(now);
    input().click(1, on_client(*now, 30, 9));
    std::optional<Rect> submenu;
    ASSERT_TRUE(wait_until(
        [&] {
            auto popups = x().popups_of(game().pid());
            if (popups.size() == 1)
                submenu = popups.front();
            return submenu.has_value();
        },
        2s))
        << "the menu did not open";
    // Its one item, "Выход".
    input().click(1, {submenu->x + submenu->width / 2, submenu->y + submenu->height / 2});
    auto status = game().wait_for_exit(5s);
    ASSERT_TRUE(status) << "the game is still running";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 0);
}

TEST_F(GestureTest, ShiftGraveAtLevelSevenAddsTheSecondMenu) {
    auto seven = level_seven();
    ASSERT_TRUE(seven);
    ASSERT_TRUE(wait_until([&] { return menu_items() == 1; }, 3s));
    press({keycode::kShiftLeft, keycode::kGrave});
    // "Главная" and "Настройки"; they stay when the level-8 picture is missed.
    EXPECT_TRUE(wait_until([&] { return menu_items() == 2; }, 3s)) << menu_items() << " menu items";
}

// The falling picture, caught and missed with real clicks.
class PictureFallTest : public GestureTest {};

TEST_F(PictureFallTest, ClickOnTheFallingPictureAtLevelTwoGivesTheLevelThreeLook) {
    auto one = level_one();
    ASSERT_TRUE(one && one->title == kLevelOneTitle);
    press({keycode::kL});
    // The level-2 frame comes with the next tick; the picture falls meanwhile.
    auto two = await_look(
        [](const WindowLook& l) { return l.is_utility() && l.sizeable_frame() && l.active; });
    ASSERT_TRUE(two && two->is_utility() && two->sizeable_frame()) << "no level-2 frame";
    ASSERT_TRUE(wait_until([&] { return picture_shown(); }, 3s)) << "no picture after L";
    const bool caught = catch_falling_picture(*two, [&] {
        auto now = look();
        return now && now->title == "Это окно";
    });
    ASSERT_TRUE(caught) << "no click on the picture reached it";
    auto three =
        await_look([](const WindowLook& l) { return is_dialog(l) && l.fixed_frame() && l.active; });
    ASSERT_TRUE(three);
    EXPECT_TRUE(is_dialog(*three) && three->fixed_frame()) << *three;
    EXPECT_EQ(three->title, "Это окно");
    EXPECT_TRUE(wait_until([&] { return key_box_shown(); }, 3s)) << "the key box is not shown";
    EXPECT_FALSE(picture_shown());
}

TEST_F(PictureFallTest, AMissedPictureGivesTheLevelZeroLookBack) {
    auto one = level_one();
    ASSERT_TRUE(one && one->title == kLevelOneTitle);
    const auto l_key = std::chrono::steady_clock::now();
    press({keycode::kL});
    ASSERT_TRUE(wait_until([&] { return picture_shown(); }, 3s)) << "no picture after L";
    // 41 steps of 50 ms, then the next tick of the level clock.
    auto zero = await_look(
        [](const WindowLook& l) {
            return l.untitled() && l.fixed_frame() && !l.is_utility() && l.frame.width == 400 &&
                   l.frame.height == 400;
        },
        6s);
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - l_key);
    ASSERT_TRUE(zero);
    EXPECT_TRUE(zero->untitled() && zero->fixed_frame() && !zero->is_utility()) << *zero;
    RecordProperty("l_key_to_level_zero_look_ms", static_cast<int>(elapsed.count()));
    std::cout << "From the L key to the level-0 look: " << elapsed.count()
              << " ms (the fall is 2050 ms)\n";
    EXPECT_GE(elapsed, 2000ms) << "the picture fell short";
    EXPECT_FALSE(picture_shown());
}

TEST_F(PictureFallTest, FromLevelEightTheCaughtPictureTheMiddleButtonAndAltScrollLockGiveTen) {
    auto seven = level_seven();
    ASSERT_TRUE(seven) << "no level 7";
    ASSERT_TRUE(wait_until([&] { return menu_items() == 1; }, 3s));
    // Label1 reads "Теперь появились некоторые настройки" up to about x 296; at level 9 its
    // shorter caption leaves the right part of its place blank.
    const Rect label_tail{230, 19 + 78, 70, 17};
    auto label_shortened = [&] {
        auto now = look();
        return now && dark_pixels(client_pixels(*now), label_tail) == 0 && !picture_shown();
    };
    ASSERT_FALSE(label_shortened()) << "Label1 is not where it is expected";

    press({keycode::kShiftLeft, keycode::kGrave});
    ASSERT_TRUE(wait_until([&] { return menu_items() == 2; }, 3s)) << "no level 8";
    auto eight = await_look([](const WindowLook& l) { return l.active; });
    ASSERT_TRUE(eight && eight->active);
    // The 20 ms picture; below the menu bar, right of Label1.
    ASSERT_TRUE(catch_falling_picture(*eight, label_shortened))
        << "no click on the picture reached it";
    auto nine = await_look([](const WindowLook& l) { return l.active; });
    ASSERT_TRUE(nine && nine->active);
    auto at_nine = level_item();
    ASSERT_TRUE(at_nine) << "no menu at level 9";

    // A move with the middle button held over the bare client area, then Alt with Scroll Lock.
    move_with_middle_button(*nine, {{200, 250}, {215, 262}, {230, 270}});
    press({keycode::kAltLeft, 78});

    std::optional<Image> at_ten;
    ASSERT_TRUE(wait_until(
        [&] {
            at_ten = level_item();
            return at_ten && *at_ten != *at_nine;
        },
        5s))
        << "the level item did not change from 9";
    // The level clock has stopped: the window neither moves nor changes any more. The command
    // line's caret may blink below, so only the part above it is compared.
    auto still = look();
    ASSERT_TRUE(still);
    expect_window_stands_still(*still, still->client.height - 60);
}

// The keys of levels 2 and 6 are physical keys: they work whatever the layout types.
class KeyboardTest : public GestureTest, public ::testing::WithParamInterface<KeyboardSetUp> {
  protected:
    void before_game() override { set_up_keyboard(GetParam()); }
    void press(std::initializer_list<unsigned> keycodes) const override {
        press_with(GetParam(), keycodes);
    }

    // After L at level 1: a sizeable tool window with the picture falling from the top.
    std::optional<int> picture_row_after_l() const {
        press({keycode::kL});
        std::optional<int> row;
        wait_until(
            [&] {
                auto now = look();
                if (now) {
                    row = topmost_magenta_row(client_pixels(*now), 32, 382);
                }
                return row.has_value();
            },
            3s);
        return row;
    }
};

TEST_P(KeyboardTest, LKeyAtLevelOneShowsThePictureAtTheTop) {
    auto one = level_one();
    ASSERT_TRUE(one && one->title == kLevelOneTitle);
    auto row = picture_row_after_l();
    ASSERT_TRUE(row) << "no picture after L";
    EXPECT_LT(*row, 20) << "the picture starts at the top of the client area";
    auto two = await_look(
        [](const WindowLook& l) { return l.is_utility() && l.sizeable_frame() && l.active; }, 3s);
    ASSERT_TRUE(two);
    EXPECT_TRUE(two->is_utility() && two->sizeable_frame()) << *two;
}

TEST_P(KeyboardTest, ChordGivesLevelSixFromLevelZero) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no sizeable frame with the command line";
    six = await_frame({kCentredLeft, kCentredTop, 400, 400});
    EXPECT_EQ(six->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *six;
}

TEST_P(KeyboardTest, ChordGivesLevelSixFromLevelTwo) {
    auto one = level_one();
    ASSERT_TRUE(one && one->title == kLevelOneTitle);
    ASSERT_TRUE(picture_row_after_l()) << "no picture after L";
    auto two = await_look(
        [](const WindowLook& l) { return l.is_utility() && l.sizeable_frame() && l.active; }, 3s);
    ASSERT_TRUE(two && two->is_utility() && two->sizeable_frame()) << "no level-2 frame";
    auto six = level_six();
    ASSERT_TRUE(six) << "no sizeable frame with the command line";
    EXPECT_FALSE(six->is_utility()) << *six;
    six = await_frame({kCentredLeft, kCentredTop, 400, 400});
    EXPECT_EQ(six->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *six;
}

INSTANTIATE_TEST_SUITE_P(Layouts, KeyboardTest,
                         ::testing::Values(KeyboardSetUp{.name = "Us"},
                                           KeyboardSetUp{.name = "Russian", .setxkbmap = {"ru"}},
                                           KeyboardSetUp{.name = "UsRuToggledByTheChord",
                                                         .setxkbmap = kUsRuSwitchedByAltShift,
                                                         .through_xtest = true},
                                           KeyboardSetUp{.name = "UsRuSecondGroupLocked",
                                                         .setxkbmap = kUsRuSwitchedByAltShift,
                                                         .locked_group = 1,
                                                         .through_xtest = true}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace klyuchik::e2e
