// The desktops players run the game on: another window manager, a Wayland session with
// XWayland, a screen scaled 2x, a Russian locale. The first gestures and the frames behave
// on each as under openbox on a plain screen.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <thread>

#include "game_fixture.h"
#include "path_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

struct WindowManagerCase {
    const char* name;
    Desktop desktop;
    std::array<long, 4> fixed_extents;  // left, right, top, bottom
    // The manager offers what the Motif functions field allows, no more (openbox does not).
    bool honours_motif_functions;
};

void PrintTo(const WindowManagerCase& c, std::ostream* out) {
    *out << c.name;
}

class WindowManagerTest : public PathSteps,
                          public ::testing::WithParamInterface<WindowManagerCase> {
  protected:
    Desktop desktop() const override { return GetParam().desktop; }
};

// The first tick's frame, the drag to level 1 and the chord to level 6: each frame change keeps
// the outer rectangle where the first tick put it.
TEST_P(WindowManagerTest, FirstGesturesRebuildTheFramesWithTheOuterBoundsKept) {
    WindowLook zero = level_zero();
    auto staged = await_look([](const WindowLook& l) {
        return l.fixed_frame() && l.frame.width == 400 && l.frame.height == 400;
    });
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->extents, GetParam().fixed_extents) << *staged;
    const std::array<long, 4>& e = GetParam().fixed_extents;
    EXPECT_EQ(staged->client.width, 400 - e[0] - e[1]) << *staged;
    EXPECT_EQ(staged->client.height, 400 - e[2] - e[3]) << *staged;
    // Where the first tick's frame stands, every later frame stands.
    const Rect outer = staged->frame;
    if (GetParam().honours_motif_functions) {
        // xfwm4 draws its buttons from the hints: the title bar of the untitled window shows
        // nothing but the close button the close function brings and the shade button at its
        // right end.
        for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                   "_NET_WM_ACTION_MAXIMIZE_VERT"}) {
            EXPECT_FALSE(staged->has_action(action)) << action << " offered: " << *staged;
        }
        const Image title_bar =
            x().grab_screen(Rect{outer.x, outer.y, outer.width, static_cast<int>(e[2])});
        // Clear of the rounded corners, where the screen behind shows.
        EXPECT_EQ(dark_pixels(title_bar, Rect{5, 0, outer.width - 55, title_bar.height()}), 0)
            << "a button besides the close and shade buttons";
        EXPECT_GT(dark_pixels(title_bar, Rect{outer.width - 50, 0, 20, title_bar.height()}), 0)
            << "no close button: the desktop cannot close the game";
        EXPECT_GT(dark_pixels(title_bar, Rect{outer.width - 30, 0, 30, title_bar.height()}), 0)
            << "no shade button: is this xfwm4's default theme?";
    }

    drag_up_and_left_out_of_window(zero);
    auto one = await_look([&](const WindowLook& l) {
        return l.title == kLevelOneTitle && l.is_utility() && l.fixed_frame() && l.frame == outer;
    });
    ASSERT_TRUE(one);
    EXPECT_EQ(one->title, kLevelOneTitle) << *one;
    EXPECT_TRUE(one->is_utility() && one->fixed_frame()) << *one;
    EXPECT_EQ(one->frame, outer) << *one;
    // One X window all along: a taskbar's entry stays the same.
    EXPECT_EQ(one->window, staged->window) << "a new X window for the level-1 frame";

    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    six = await_look([&](const WindowLook& l) { return l.sizeable_frame() && l.frame == outer; });
    EXPECT_TRUE(six->sizeable_frame()) << *six;
    EXPECT_EQ(six->frame, outer) << *six;
    EXPECT_EQ(six->window, staged->window) << "a new X window for the level-6 frame";
    EXPECT_TRUE(wait_until([&] { return command_line_shown(*six); }, 3s));
    if (GetParam().honours_motif_functions) {
        EXPECT_FALSE(six->has_action("_NET_WM_ACTION_MINIMIZE")) << *six;
        EXPECT_FALSE(six->has_action("_NET_WM_ACTION_MAXIMIZE_HORZ")) << *six;
    }
}

// The design look, read in one go as soon as the manager lists the window (the first tick comes
// 50 ms after the game becomes active): borderless, the client 387 x 361, centred. A manager that
// answers the frame request for the frameless window with a framed window's margins (xfwm4) does
// not give it a frame.
TEST_P(WindowManagerTest, FirstMappedWindowIsTheBorderlessDesignCentred) {
    const std::optional<WindowLook> first = first_look();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->client,
              (Rect{kCentredLeft, kCentredTop, kDesignClientWidth, kDesignClientHeight}))
        << *first;
    EXPECT_EQ(first->frame, first->client) << "a borderless window is its own frame";
}

INSTANTIATE_TEST_SUITE_P(
    Managers, WindowManagerTest,
    ::testing::Values(
        WindowManagerCase{"openbox", Desktop::kOpenbox, {1, 1, 20, 1}, false},
        WindowManagerCase{"xfwm4", Desktop::kXfwm4, {5, 5, 29, 5}, true},
        WindowManagerCase{"mutter", Desktop::kMutter, {0, 0, 37, 0}, false},
        WindowManagerCase{"kwin", Desktop::kKwin, {0, 0, 41, 0}, false},
        WindowManagerCase{"mutter_wayland", Desktop::kMutterWayland, {0, 0, 37, 0}, false},
        WindowManagerCase{"kwin_wayland", Desktop::kKwinWayland, {0, 0, 37, 0}, false}),
    [](const ::testing::TestParamInfo<WindowManagerCase>& param) { return param.param.name; });

// Weston with XWayland: the game, started with WAYLAND_DISPLAY set and no platform chosen,
// comes up on XWayland. Weston writes no _NET_FRAME_EXTENTS and draws a 32 px shadow inside its
// frame window; the window the player sees is the frame window less that shadow. Input is real:
// XTest's motion and buttons reach XWayland's clients (XWayland refuses xdotool's warp). Keys
// cannot be played here: the headless compositor has no keyboard, XWayland hands XTest's key
// events to no client, and xdotool's (which remaps a keycode first) make XWayland 22.1 crash.
// So the chords (level 6 and on) are played under openbox and xfwm4 only.
class WaylandTest : public PathSteps {
  protected:
    Desktop desktop() const override { return Desktop::kWeston; }

    static constexpr int kShadow = 32;
    static Rect seen(const Rect& frame_window) {
        return {frame_window.x + kShadow, frame_window.y + kShadow,
                frame_window.width - 2 * kShadow, frame_window.height - 2 * kShadow};
    }
    // The first tick's look: the fixed frame, untitled, 400 x 400 as the player sees it, and
    // active, so that the player's input reaches it.
    std::optional<WindowLook> first_tick() const {
        await_main_window();
        return await_look([](const WindowLook& l) {
            return l.untitled() && l.normal_hints.fixed() && l.active &&
                   seen(l.frame).width == 400 && seen(l.frame).height == 400;
        });
    }
};

TEST_F(WaylandTest, ComesUpOnXWaylandAndTheFirstTicksWindowIsWhatThePlayerSees) {
    // An X client of the game's process: the game runs on xcb, not on Wayland.
    auto staged = first_tick();
    ASSERT_TRUE(staged) << "the game showed no X window under weston";
    // Where the first showing centred the window, as the player sees it.
    EXPECT_EQ(seen(staged->frame), (Rect{kCentredLeft, kCentredTop, 400, 400})) << *staged;
    EXPECT_FALSE(staged->extents) << *staged;
    // A close request through the compositor ends the game with status 0.
    x().send_delete_window(staged->window);
    const auto status = game().wait_for_exit(5s);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_TRUE(status->exited && status->code == 0);
}

// The drag to level 1, again and again on fresh games: a press on the bare client area carried
// far up and left out of the window. Weston moves frames without telling the client; the game
// reads the pointer by the event's own position, which holds wherever the frame went.
// Weston maps the level-1 utility window as it does override-redirect ones: in the screen's
// corner, without drawing its frame, so only the title and the type are checked there.
class WaylandDragTest : public WaylandTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaylandDragTest, TheDragUpAndLeftOutOfTheWindowReachesLevelOne) {
    auto zero = first_tick();
    ASSERT_TRUE(zero) << "no first tick under weston";
    // Centred, the window leaves room on the screen for the drag.
    ASSERT_EQ(seen(zero->frame), (Rect{kCentredLeft, kCentredTop, 400, 400})) << *zero;
    drag_up_and_left_out_of_window(*zero);
    auto one = await_look([](const WindowLook& l) {
        return l.title == kLevelOneTitle && l.is_utility() && l.normal_hints.fixed();
    });
    ASSERT_TRUE(one) << "the game's window went away";
    EXPECT_EQ(one->title, kLevelOneTitle) << *one;
    EXPECT_TRUE(one->is_utility()) << *one;
}

INSTANTIATE_TEST_SUITE_P(Tries, WaylandDragTest, ::testing::Range(0, 5));

// Fresh starts, one after another: the level-0 window the player sees comes 400 x 400 and stays
// so (once, it came 387 wide in one start of five).
class WaylandStartTest : public WaylandTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaylandStartTest, TheLevelZeroWindowComesAndStays400By400) {
    auto zero = first_tick();
    ASSERT_TRUE(zero) << "no first tick under weston";
    ASSERT_EQ(seen(zero->frame), (Rect{kCentredLeft, kCentredTop, 400, 400})) << *zero;
    // Ticks go on meanwhile: none of them may change what the player sees.
    const auto until = std::chrono::steady_clock::now() + 500ms;
    while (std::chrono::steady_clock::now() < until) {
        const std::optional<WindowLook> now = look();
        ASSERT_TRUE(now) << "the window went away";
        ASSERT_EQ(seen(now->frame), seen(zero->frame)) << *now;
        std::this_thread::sleep_for(20ms);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, WaylandStartTest, ::testing::Range(0, 20));

// A Russian player's locale: the same looks and gestures.
class RussianLocaleTest : public PathSteps {
  protected:
    void configure_game(SpawnOptions& options) const override {
        options.env["LANG"] = "ru_RU.UTF-8";
        options.env["LC_ALL"] = "ru_RU.UTF-8";
    }
};

TEST_F(RussianLocaleTest, TheFirstLevelsLookAndAnswerAsInAnyOtherLocale) {
    auto two = level_two();
    ASSERT_TRUE(two) << "no level 2 under ru_RU.UTF-8";
    EXPECT_TRUE(two->sizeable_frame() && two->is_utility()) << *two;
    EXPECT_TRUE(wait_until([&] { return picture_shown(); }, 3s)) << "no falling picture";
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6 under ru_RU.UTF-8";
    six = await_frame({kCentredLeft, kCentredTop, 400, 400});
    EXPECT_EQ(six->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *six;
    EXPECT_TRUE(wait_until([&] { return command_line_shown(*six); }, 3s));
}

}  // namespace
}  // namespace klyuchik::e2e
