// What the player sees from the start until the first tick, and how the game ends.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game_fixture.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

using StartUpTest = GameTest;

// The design look lasts only until the first tick, 50 ms after the game becomes active, so
// the window is read in one go as soon as the window manager lists it.
TEST_F(StartUpTest, ShowsOneBorderlessCentredWindowWithoutPointer) {
    const std::optional<WindowLook> first = first_look();
    ASSERT_TRUE(first);
    EXPECT_TRUE(!first->extents || *first->extents == (std::array<long, 4>{0, 0, 0, 0})) << *first;
    EXPECT_EQ(first->client,
              (Rect{kCentredLeft, kCentredTop, kDesignClientWidth, kDesignClientHeight}))
        << *first;
    EXPECT_EQ(first->frame, first->client) << "a borderless window is its own frame";
    EXPECT_TRUE(first->untitled()) << *first;

    // The pointer stays hidden over the window at level 0, also after the first tick.
    WindowLook now = await_main_window();
    input().move_pointer({10, 10});
    EXPECT_GT(x().cursor().visible_pixels, 0) << "the desktop shows a pointer";
    input().move_pointer(on_client(now, now.client.width / 2, now.client.height / 2));
    EXPECT_TRUE(wait_until([&] { return x().cursor().visible_pixels == 0; }, 2s))
        << "a pointer is drawn over the window";

    // The second window exists from the start but is not shown.
    EXPECT_EQ(x().clients_of(game().pid()).size(), 1u);
}

TEST_F(StartUpTest, FirstTickGivesFixedUntitledFrameWithoutButtons) {
    WindowLook shown = await_main_window();
    auto staged = await_look([](const WindowLook& l) { return l.fixed_frame(); }, 1s);
    ASSERT_TRUE(staged && staged->fixed_frame())
        << "first seen " << shown << ", last " << (staged ? *staged : WindowLook{});
    EXPECT_EQ(staged->extents, (std::array<long, 4>{1, 1, 20, 1})) << *staged;
    EXPECT_TRUE(staged->untitled()) << *staged;
    // The window manager draws no name of its own ("Unnamed Window") in the title bar.
    const std::string drawn = x().visible_name(staged->window);
    EXPECT_EQ(drawn.find_first_not_of(' '), std::string::npos) << drawn;
    // Taskbars that label the entry from the icon name show the program's title.
    EXPECT_EQ(x().icon_name(staged->window), "Klyuchik");
    // The frame keeps the window's top-left corner and takes the outer size 400 x 400.
    // The frame and the client area inside it are resized one after the other: wait for both.
    auto sized = await_look([](const WindowLook& l) {
        return l.frame == Rect{kCentredLeft, kCentredTop, 400, 400} && l.client.width == 398 &&
               l.client.height == 379;
    });
    EXPECT_EQ(sized->frame, (Rect{kCentredLeft, kCentredTop, 400, 400})) << *sized;
    EXPECT_EQ(sized->client.width, 398);
    EXPECT_EQ(sized->client.height, 379);

    // No title-bar button is asked for in the hints, and of the functions only closing (the
    // desktop must be able to close the game). openbox draws close and minimise whatever the
    // hints say, so only what follows from the fixed frame is checked of what it offers.
    ASSERT_TRUE(sized->motif) << *sized;
    const MotifHints& motif = *sized->motif;
    EXPECT_NE(motif.flags & MotifHints::kDecorationsFlag, 0u);
    EXPECT_EQ(motif.decorations & (MotifHints::kDecorAll | MotifHints::kDecorMenu |
                                   MotifHints::kDecorMinimize | MotifHints::kDecorMaximize),
              0u);
    EXPECT_NE(motif.decorations & MotifHints::kDecorTitle, 0u);
    EXPECT_NE(motif.flags & MotifHints::kFunctionsFlag, 0u);
    EXPECT_EQ(motif.functions & (MotifHints::kFunctionAll | MotifHints::kFunctionMinimize |
                                 MotifHints::kFunctionMaximize),
              0u);
    EXPECT_NE(motif.functions & MotifHints::kFunctionClose, 0u);
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"}) {
        EXPECT_FALSE(sized->has_action(action)) << action << " in " << *sized;
    }
}

TEST_F(StartUpTest, SteadyTicksRebuildNothing) {
    await_main_window();
    // Once the first tick's frame change has settled.
    const Rect settled{kCentredLeft, kCentredTop, 400, 400};
    auto staged = await_look(
        [&](const WindowLook& l) { return l.fixed_frame() && l.active && l.frame == settled; });
    ASSERT_TRUE(staged && staged->frame == settled) << (staged ? *staged : WindowLook{});
    // Twenty ticks at the same level: the same native window, mapped all along, in place.
    const auto until = std::chrono::steady_clock::now() + 1s;
    int samples = 0;
    while (std::chrono::steady_clock::now() < until) {
        auto now = main_window();
        ASSERT_TRUE(now) << "the window went away";
        EXPECT_EQ(*now, staged->window) << "the window was rebuilt";
        EXPECT_TRUE(x().viewable(*now)) << "the window was unmapped";
        EXPECT_EQ(x().frame_geometry(*now), staged->frame);
        ++samples;
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GT(samples, 20);
}

TEST_F(StartUpTest, CloseRequestEndsTheProcessWithStatusZero) {
    // After the first tick, whose frame change may replace the native window.
    await_main_window();
    auto staged = await_look([](const WindowLook& l) { return l.fixed_frame(); });
    ASSERT_TRUE(staged);
    x().request_close(staged->window);
    auto status = game().wait_for_exit(5s);
    ASSERT_TRUE(status) << "the game is still running";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
    EXPECT_EQ(status->code, 0);
}

}  // namespace
}  // namespace klyuchik::e2e
