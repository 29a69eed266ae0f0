// The game on a screen that Qt scales by 2 (QT_SCALE_FACTOR): the game's pixels are logical ones,
// so every frame comes out at twice its size in the screen's pixels, the window manager's frame
// margins included exactly, and every distance of a gesture must be twice as far.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "command_line_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

constexpr int kScale = 2;

Rect scaled(const Rect& logical) {
    return {logical.x * kScale, logical.y * kScale, logical.width * kScale,
            logical.height * kScale};
}

Rect scaled_down(const Rect& device) {
    return {device.x / kScale, device.y / kScale, device.width / kScale, device.height / kScale};
}

// The level-0 frame, 400 x 400 where the design window was centred, in the screen's pixels.
const Rect kLevelZeroFrame = scaled({kCentredLeft, kCentredTop, 400, 400});

class ScaledScreenTest : public CommandLineSteps {
  protected:
    int scale() const override { return kScale; }
    // The unscaled tests' screen in logical pixels, so that the drags fit on it.
    std::string screen() const override { return "3200x2400"; }
    void configure_game(SpawnOptions& options) const override {
        options.env["QT_SCALE_FACTOR"] = std::to_string(kScale);
    }

    // Level 0 after the first tick, once the window is put at its outer size.
    WindowLook scaled_level_zero() const {
        await_main_window();
        auto zero = await_look([](const WindowLook& l) {
            return l.fixed_frame() && l.untitled() && l.active && l.frame == kLevelZeroFrame &&
                   client_inside_extents(l);
        });
        if (!zero || zero->frame != kLevelZeroFrame || !zero->active) {
            ADD_FAILURE() << "no level 0 at " << kLevelZeroFrame << ": "
                          << (zero ? *zero : WindowLook{});
            return zero.value_or(WindowLook{});
        }
        return *zero;
    }

    // Level 6 through the chord from level 0: the sizeable frame, the main line shown.
    WindowLook scaled_level_six() const {
        scaled_level_zero();
        press_level_six_chord();
        auto six = await_look(
            [](const WindowLook& l) { return l.sizeable_frame() && !l.is_utility() && l.active; });
        if (!six || !six->sizeable_frame() || !wait_until([&] { return main_line_shown(); }, 3s)) {
            throw std::runtime_error("no level 6");
        }
        return *six;
    }

    // The frame at `frame` with the client inside it by the window manager's extents, exactly.
    // The window manager resizes the frame and the client one after the other: a look can catch
    // the one done and not yet the other.
    void expect_frame(const std::optional<WindowLook>& look, const Rect& frame,
                      const char* level) const {
        ASSERT_TRUE(look) << level;
        const auto l = await_look([&](const WindowLook& now) {
            return now.frame == frame && client_inside_extents(now) && now.active;
        });
        ASSERT_TRUE(l && l->extents) << level << ": no frame";
        EXPECT_EQ(l->frame, frame) << level << ": " << *l;
        EXPECT_TRUE(client_inside_extents(*l)) << level << ": " << *l;
    }
};

TEST_F(ScaledScreenTest, LevelZeroIsTwiceItsSizeWhereTheDesignWindowWasCentred) {
    const WindowLook zero = scaled_level_zero();
    expect_frame(zero, kLevelZeroFrame, "level 0");
    // The frame's odd margins (openbox: 1, 20, 1, 1) leave the client an odd height.
    EXPECT_TRUE(zero.fixed_frame()) << zero;
}

struct ShortDrag {
    const char* name;
    // How far left of and above the client area's corner the drag ends, in the screen's pixels.
    int left;
    int above;
};

void PrintTo(const ShortDrag& drag, std::ostream* out) {
    *out << drag.name;
}

class ScaledDragTest : public ScaledScreenTest, public ::testing::WithParamInterface<ShortDrag> {};

// The drag must go 100 and 200 of the game's pixels out of the window; in the screen's pixels
// that is twice as far. A drag short of it leaves level 0; the drag twice as far then gives
// level 1.
TEST_P(ScaledDragTest, DragShortOfTwiceTheDistanceLeavesLevelZero) {
    const WindowLook zero = scaled_level_zero();
    const Point start = on_client(zero, 40, 400);
    input().drag(1, start,
                 {{start.x - 80, start.y - 200},
                  {zero.client.x - GetParam().left + 10, zero.client.y - GetParam().above + 10},
                  {zero.client.x - GetParam().left, zero.client.y - GetParam().above}});
    // Nothing to wait for: the level would show within a tick or two.
    std::this_thread::sleep_for(400ms);
    auto still = look();
    ASSERT_TRUE(still);
    EXPECT_TRUE(still->untitled() && !still->is_utility()) << *still;
    EXPECT_EQ(still->frame, kLevelZeroFrame) << *still;

    drag_up_and_left_out_of_window(*still, kScale);
    auto one = await_look([](const WindowLook& l) {
        return l.title == kLevelOneTitle && l.is_utility() && l.active;
    });
    ASSERT_TRUE(one && one->title == kLevelOneTitle) << "no level 1 after the scaled drag";
    expect_frame(one, kLevelZeroFrame, "level 1");
}

INSTANTIATE_TEST_SUITE_P(Drags, ScaledDragTest,
                         ::testing::Values(
                             // Far enough on an unscaled screen, half of it in the game's pixels.
                             ShortDrag{"UnscaledDistance", 140, 250},
                             // Two of the game's pixels short of 100 and 200.
                             ShortDrag{"TwoPixelsShort", 196, 396},
                             // Half a pixel short: one of the screen's pixels.
                             ShortDrag{"OneScreenPixelShort", 199, 399}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// Down and right the drag must reach 800 and 600 of the game's pixels past the client area's
// corner: one of the screen's pixels short of twice that leaves level 6, twice that gives level 7.
TEST_F(ScaledScreenTest, DragDownAndRightMustReachTwiceTheDistance) {
    scaled_level_zero();
    press_level_six_chord();
    auto six = await_look(
        [](const WindowLook& l) { return l.sizeable_frame() && !l.is_utility() && l.active; });
    ASSERT_TRUE(six && six->sizeable_frame()) << "no level 6";
    const auto drag_to = [&](int right, int below) {
        const Point start = on_client(*six, 40, 400);
        input().drag(1, start,
                     {{start.x + 200, start.y + 200},
                      {six->client.x + right - 10, six->client.y + below - 10},
                      {six->client.x + right, six->client.y + below}});
    };

    drag_to(800 * kScale - 1, 600 * kScale - 1);
    // Nothing to wait for: the window would start to tremble within a tick or two.
    std::this_thread::sleep_for(400ms);
    auto still = look();
    ASSERT_TRUE(still);
    EXPECT_EQ(still->frame, kLevelZeroFrame) << *still;

    drag_to(800 * kScale, 600 * kScale);
    auto seven =
        await_look([](const WindowLook& l) { return in_tremor_square(scaled_down(l.frame)); });
    EXPECT_TRUE(seven && in_tremor_square(scaled_down(seven->frame)))
        << "no level 7: " << (seven ? *seven : WindowLook{});
}

// Levels 1 to 4: each frame is twice the game's bounds, with the client inside it by the
// window manager's extents; the falling picture is caught by clicks on the scaled window.
TEST_F(ScaledScreenTest, EachFrameIsTwiceTheGamesBoundsUpToLevelFour) {
    auto one = level_one();
    ASSERT_TRUE(one && one->title == kLevelOneTitle) << "no level 1";
    expect_frame(one, kLevelZeroFrame, "level 1");

    auto two = press_l_for_level_two();
    ASSERT_TRUE(two && two->sizeable_frame()) << "no level 2";
    expect_frame(two, kLevelZeroFrame, "level 2");
    ASSERT_TRUE(wait_until([&] { return picture_shown(); }, 3s)) << "no picture at level 2";

    ASSERT_TRUE(catch_picture_for_level_three(*two)) << "the level-2 picture was not caught";
    auto three = await_level_three_frame();
    ASSERT_TRUE(three && is_dialog(*three)) << "no level 3";
    expect_frame(three, kLevelZeroFrame, "level 3");

    // The word key into the key box, which stands at (128, 112) of the game's client pixels.
    input().click(1, on_client(*three, 164 * kScale, 122 * kScale));
    press({keycode::kControlLeft, keycode::kA});
    for (unsigned key : {keycode::kV, keycode::kE, keycode::kL, keycode::kK, keycode::kU,
                         keycode::kR, keycode::kReturn}) {
        press({key});
    }
    const Rect level_four = scaled({100, 130, 700, 500});
    auto four = await_look([&](const WindowLook& l) { return l.frame == level_four && l.active; });
    ASSERT_TRUE(four && four->frame == level_four)
        << "no level 4: " << (four ? *four : WindowLook{});
    EXPECT_TRUE(is_dialog(*four) && four->fixed_frame()) << *four;
    expect_frame(four, level_four, "level 4");
}

// The chord from level 0: the sizeable frame of level 6 at twice the game's bounds; then the drag
// twice as far down and right gives level 7, which trembles about twice (200, 100).
TEST_F(ScaledScreenTest, ChordGivesLevelSixAtTwiceItsBoundsAndTheScaledDragLevelSeven) {
    scaled_level_zero();
    press_level_six_chord();
    auto six = await_look(
        [](const WindowLook& l) { return l.sizeable_frame() && !l.is_utility() && l.active; });
    ASSERT_TRUE(six && six->sizeable_frame() && !six->is_utility()) << "no level 6";
    expect_frame(six, kLevelZeroFrame, "level 6");

    drag_down_and_right_out_of_window(*look(), kScale);
    auto seven = await_look([](const WindowLook& l) {
        return in_tremor_square(scaled_down(l.frame)) && l.frame.width == 400 * kScale;
    });
    ASSERT_TRUE(seven && in_tremor_square(scaled_down(seven->frame)))
        << "no level 7: " << (seven ? *seven : WindowLook{});
    // Every place it trembles to is a whole number of the game's pixels.
    EXPECT_EQ(seven->frame, scaled(scaled_down(seven->frame))) << *seven;
    EXPECT_EQ(seven->frame.height, 400 * kScale) << *seven;
}

// The second window, shown from the main line, comes at twice the game's bounds: its design
// corner, and its design client with the frame around it. The frame's odd rows of the screen's
// pixels (openbox: 1, 20, 1, 1) are rounded up to whole pixels of the game, so that the client is
// never cut below twice its design size. Its own line answers its commands; hidden and shown
// again it keeps its frame.
TEST_F(ScaledScreenTest, SecondWindowComesAtTwiceItsDesignBoundsAndItsLineAnswers) {
    const WindowLook six = scaled_level_six();
    enter(six.window, "Form4_Show");
    std::optional<XWindow> form4;
    ASSERT_TRUE(wait_until(
        [&] {
            return (form4 = shown_window([&](XWindow w) { return w != six.window; })).has_value();
        },
        3s))
        << "no second window";
    const auto framed = [&](const WindowLook& l) {
        return l.extents && l.frame.x == kForm4Left * kScale && l.frame.y == kForm4Top * kScale &&
               client_inside_extents(l);
    };
    auto shown = await_look_of(*form4, framed);
    ASSERT_TRUE(shown && shown->extents) << "the second window has no frame";
    const auto [left, right, top, bottom] = *shown->extents;
    const auto game_pixels = [](long device) {
        return static_cast<int>((device + kScale - 1) / kScale);
    };
    const Rect bounds{kForm4Left, kForm4Top, kForm4ClientWidth + game_pixels(left + right),
                      kForm4ClientHeight + game_pixels(top + bottom)};
    EXPECT_EQ(shown->frame, scaled(bounds)) << *shown;
    EXPECT_TRUE(client_inside_extents(*shown)) << *shown;
    EXPECT_EQ(shown->client.width, kForm4ClientWidth * kScale) << *shown;
    EXPECT_GE(shown->client.height, kForm4ClientHeight * kScale) << *shown;
    EXPECT_TRUE(shown->fixed_frame()) << *shown;

    // Made active, its line holding its design text; the reply in the main line.
    EXPECT_TRUE(wait_until([&] { return x().active_window() == *form4; }, 3s));
    EXPECT_EQ(await_text(*form4, kSecondLineText), kSecondLineText);
    EXPECT_EQ(await_text(six.window, kSuccess), kSuccess);

    // Its own commands, and one of the main line's it does not know.
    EXPECT_EQ(enter_second("Omega", kExample), kExample);
    EXPECT_EQ(enter_second("Button1_Visible", kFailure), kFailure);

    // Hidden from its own line and shown again from the main one: the same frame.
    enter(*form4, "Form4_Hide");
    ASSERT_TRUE(wait_until([&] { return !x().viewable(*form4); }, 3s)) << "not hidden";
    EXPECT_EQ(enter_main("Form4_Show", kSuccess), kSuccess);
    auto again = await_look_of(*form4, [&](const WindowLook& l) {
        return l.frame == shown->frame && client_inside_extents(l);
    });
    ASSERT_TRUE(again) << "the second window did not come back";
    EXPECT_EQ(again->frame, shown->frame) << *again;
    EXPECT_EQ(again->client, shown->client) << *again;
    EXPECT_EQ(await_text(*form4, kSuccess), kSuccess);
}

// "Help" in the main line opens its box, framed, with the whole text drawn at twice its size and
// none of it cut off; Enter closes it, and the reply is written once it has closed.
TEST_F(ScaledScreenTest, HelpBoxShowsItsWholeTextAndEnterClosesIt) {
    const WindowLook six = scaled_level_six();
    const XWindow box = open_box(six.window, "Help");
    auto framed = await_look_of(
        box, [&](const WindowLook& l) { return l.extents && client_inside_extents(l); });
    ASSERT_TRUE(framed && framed->extents) << "the box has no frame";
    EXPECT_TRUE(client_inside_extents(*framed)) << *framed;

    EXPECT_EQ(copied_box_text("ключик"), kHelpText);
    // The box's own pixels, once two reads agree: the box may still be moving to the middle of
    // the screen or drawing itself anew, and the screen there may show the window behind it.
    std::optional<Image> drawn;
    ASSERT_TRUE(wait_until(
        [&] {
            try {
                const Rect client = x().client_geometry(box);
                Image now = x().grab(box, {0, 0, client.width, client.height});
                const bool steady = drawn && *drawn == now;
                drawn = std::move(now);
                return steady;
            } catch (const std::runtime_error&) {
                return false;
            }
        },
        3s))
        << "the box is not drawn";
    const Image& pixels = *drawn;
    EXPECT_GT(dark_pixels(pixels, {0, 0, pixels.width(), pixels.height() / 2}), 0)
        << "no text in the box";
    EXPECT_EQ(dark_pixels(pixels, {pixels.width() - 4 * kScale, 0, 4 * kScale, pixels.height()}), 0)
        << "ink at the box's right edge";

    input().key({keycode::kReturn});
    ASSERT_TRUE(wait_until([&] { return !message_box(); }, 3s)) << "Enter did not close the box";
    EXPECT_EQ(await_text(six.window, kSuccess), kSuccess);
}

// The box is centred again once the window manager has framed it, in the game's pixels: the
// centres are two of the screen's pixels apart at most, as the frame's odd rows of them make half
// a pixel of the game.
TEST_F(ScaledScreenTest, HelpBoxIsCentredOnTheScreen) {
    const WindowLook six = scaled_level_six();
    expect_box_centred(open_box(six.window, "Help"));
}

}  // namespace
}  // namespace klyuchik::e2e
