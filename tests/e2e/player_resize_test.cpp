// The player resizes the game's window through the window manager at the levels whose frame
// lets them: the size they give stands, with no other input to wake the game. At level 6 the
// main line Edit2 follows the new height by the next tick; level 7's tick sets only the
// window's top and left, so there the line stays where level 6 left it. The resize is asked for
// as a pager asks (_NET_MOVERESIZE_WINDOW), under each X11 window manager the game meets.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <tuple>

#include "input.h"
#include "path_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

struct ResizeCase {
    const char* name;
    enum Start { kTrembling, kSoonAfterTheChordFromSeven, kAtRestAtSix } start;
    bool line_follows_height;
    // A shrink would put a line that stays where it was out of sight.
    int height_change;
};

void PrintTo(const ResizeCase& c, std::ostream* out) {
    *out << c.name;
}

// A window manager that resizes a window as a pager or the player asks it to
// (_NET_MOVERESIZE_WINDOW).
struct ResizingManager {
    const char* name;
    Desktop desktop;
};

void PrintTo(const ResizingManager& m, std::ostream* out) {
    *out << m.name;
}

class PlayerResizeTest
    : public PathSteps,
      public ::testing::WithParamInterface<std::tuple<ResizingManager, ResizeCase>> {
  protected:
    Desktop desktop() const override { return std::get<0>(GetParam()).desktop; }
    static const ResizeCase& resize() { return std::get<1>(GetParam()); }

    // The client row where Edit2's dark box starts now: below the menu bar, once a level has
    // shown it.
    std::optional<int> command_line_row() const {
        auto now = look();
        if (!now) {
            return std::nullopt;
        }
        // The window's own pixels: the trembling window moves between a read of its place and
        // a grab of the screen there.
        std::optional<Image> grabbed;
        try {
            grabbed = x().grab(now->window, {0, 0, now->client.width, now->client.height});
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
        const Image& pixels = *grabbed;
        for (int y = 1; y < pixels.height(); ++y) {
            if (has_dark_box(pixels, 4, 116, y, y + 1) && !has_dark_box(pixels, 4, 116, y - 1, y)) {
                return y;
            }
        }
        return std::nullopt;
    }

    // Level 7 once its menu bar is drawn: the bar pushes the line down by its height, and the
    // line's row before the resize is read after that.
    std::optional<WindowLook> level_seven_with_its_menu() const {
        auto seven = level_seven();
        if (!seven || !wait_until([&] { return menu_items() == 1; }, 3s)) {
            return std::nullopt;
        }
        return seven;
    }

    // Brings the game to the case's start and returns the window's look then.
    std::optional<WindowLook> reach_start() const {
        switch (resize().start) {
            case ResizeCase::kTrembling:
                return level_seven_with_its_menu();
            case ResizeCase::kSoonAfterTheChordFromSeven:
                if (!level_seven_with_its_menu()) {
                    return std::nullopt;
                }
                press({keycode::kDown});
                press_level_six_chord();
                std::this_thread::sleep_for(50ms);
                return look();
            case ResizeCase::kAtRestAtSix:
                level_zero();
                return level_six();
        }
        return std::nullopt;
    }
};

TEST_P(PlayerResizeTest, TheNewSizeStandsAndTheCommandLineFollowsIt) {
    ASSERT_TRUE(reach_start()) << "the game did not reach the level";
    // The frame and the client are resized one after the other: start from a look that has both.
    const std::optional<WindowLook> start = await_look(
        [](const WindowLook& l) { return l.sizeable_frame() && client_inside_extents(l); });
    ASSERT_TRUE(start && start->sizeable_frame()) << (start ? *start : WindowLook{});
    // Edit2 stands at the outer height - 75 in the game's client area, below the menu bar. Its
    // row is read once a tick has passed without moving it: the tick after a frame rebuild
    // may still be on its way.
    std::optional<int> line;
    ASSERT_TRUE(wait_until(
        [&] {
            const std::optional<int> before = command_line_row();
            std::this_thread::sleep_for(60ms);
            line = command_line_row();
            return line && line == before;
        },
        3s))
        << "no command line standing still before the resize";
    const int menu_bar = *line - (start->frame.height - 75);
    const int width = start->frame.width;
    const int height = start->frame.height + resize().height_change;
    x().request_resize(start->window, start->client.width,
                       start->client.height + resize().height_change);

    auto resized = await_look(
        [&](const WindowLook& l) { return l.frame.width == width && l.frame.height == height; },
        1s);
    ASSERT_TRUE(resized && resized->frame.height == height) << (resized ? *resized : WindowLook{});
    const int wanted_row = resize().line_follows_height ? height - 75 + menu_bar : *line;
    EXPECT_TRUE(wait_until([&] { return command_line_row() == wanted_row; }, 100ms))
        << "Edit2 is not at row " << wanted_row << " but at " << command_line_row().value_or(-1);
    // Half a second later, the size the player gave stands, whatever the game did meanwhile.
    std::this_thread::sleep_for(500ms);
    const std::optional<WindowLook> later = look();
    ASSERT_TRUE(later);
    EXPECT_EQ(later->frame.width, width) << *later;
    EXPECT_EQ(later->frame.height, height) << *later;
    EXPECT_EQ(command_line_row(), wanted_row) << "Edit2 moved";
}

INSTANTIATE_TEST_SUITE_P(
    Starts, PlayerResizeTest,
    ::testing::Combine(
        ::testing::Values(ResizingManager{"openbox", Desktop::kOpenbox},
                          ResizingManager{"xfwm4", Desktop::kXfwm4},
                          ResizingManager{"mutter", Desktop::kMutter},
                          ResizingManager{"kwin", Desktop::kKwin}),
        ::testing::Values(ResizeCase{"Trembling", ResizeCase::kTrembling, false, 60},
                          ResizeCase{"SoonAfterTheChordFromSeven",
                                     ResizeCase::kSoonAfterTheChordFromSeven, true, -60},
                          ResizeCase{"AtRestAtSix", ResizeCase::kAtRestAtSix, true, -60})),
    [](const ::testing::TestParamInfo<PlayerResizeTest::ParamType>& p) {
        return std::string(std::get<1>(p.param).name) + "_" + std::get<0>(p.param).name;
    });

}  // namespace
}  // namespace klyuchik::e2e
