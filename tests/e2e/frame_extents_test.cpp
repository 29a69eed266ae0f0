// The main window's frames take their margins from the window manager, whatever its theme.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "x_session.h"

namespace klyuchik::e2e {
namespace {

struct Theme {
    const char* name;
    int title_font_points;  // 0: the system's configuration as it is
};

void PrintTo(const Theme& theme, std::ostream* out) {
    *out << theme.name;
}

class FrameExtentsTest : public GameTest, public ::testing::WithParamInterface<Theme> {
  protected:
    std::filesystem::path openbox_config(const std::filesystem::path& work_dir) const override {
        if (GetParam().title_font_points == 0) {
            return XSession::kSystemOpenboxConfig;
        }
        std::ifstream system(XSession::kSystemOpenboxConfig);
        std::stringstream text;
        text << system.rdbuf();
        // The title fonts of active and inactive windows set the height of the title bar.
        const std::regex title_font(
            R"((<font place="(?:Active|Inactive)Window">[^]*?<size>)\d+(</size>))");
        const std::string config = std::regex_replace(
            text.str(), title_font, "$01" + std::to_string(GetParam().title_font_points) + "$02");
        if (config == text.str()) {
            throw std::runtime_error("no title font in the system's openbox configuration");
        }
        const std::filesystem::path path = work_dir / "rc.xml";
        std::ofstream(path) << config;
        return path;
    }
};

// The client is the outer frame less the margins the window manager reports for it, so that a
// theme's taller title bar takes its rows from the client, not from the outer size.
TEST_P(FrameExtentsTest, FixedFrameClientIsTheOuterSizeLessTheWindowManagersExtents) {
    await_main_window();
    const Rect outer{kCentredLeft, kCentredTop, 400, 400};
    auto staged = await_look([&](const WindowLook& l) {
        return l.fixed_frame() && l.frame == outer && l.extents &&
               l.client.width == outer.width - (*l.extents)[0] - (*l.extents)[1] &&
               l.client.height == outer.height - (*l.extents)[2] - (*l.extents)[3];
    });
    ASSERT_TRUE(staged && staged->fixed_frame() && staged->extents)
        << (staged ? *staged : WindowLook{});
    const auto [left, right, top, bottom] = *staged->extents;
    if (GetParam().title_font_points != 0) {
        EXPECT_GT(top, 20) << "the theme's title bar is no taller than the default's";
    }
    EXPECT_EQ(staged->frame, outer) << *staged;
    EXPECT_EQ(staged->client,
              (Rect{outer.x + static_cast<int>(left), outer.y + static_cast<int>(top),
                    outer.width - static_cast<int>(left + right),
                    outer.height - static_cast<int>(top + bottom)}))
        << *staged;
}

// A rebuild between two fixed frames of the same outer size: with the margins asked of the window
// manager before the window is mapped again, the new frame is never seen at another size.
TEST_P(FrameExtentsTest, RebuiltFixedFrameIsMappedAtItsOuterSize) {
    await_main_window();
    const Rect outer{kCentredLeft, kCentredTop, 400, 400};
    auto zero = await_look(
        [&](const WindowLook& l) { return l.fixed_frame() && l.active && l.frame == outer; });
    ASSERT_TRUE(zero && zero->frame == outer) << (zero ? *zero : WindowLook{});

    drag_up_and_left_out_of_window(*zero);
    std::vector<Rect> others;
    bool utility = false;
    const auto until = std::chrono::steady_clock::now() + 1s;
    while (std::chrono::steady_clock::now() < until) {
        const std::optional<XWindow> window = main_window();
        if (window && x().viewable(*window) && x().frame_extents(*window)) {
            const Rect frame = x().frame_geometry(*window);
            // A window being unmapped for the rebuild goes back to the root window at its client
            // rectangle: a frame read meanwhile is not one the player saw.
            if (frame != outer && x().viewable(*window) && main_window() == window) {
                others.push_back(frame);
            }
            utility = utility || x().window_types(*window) ==
                                     std::vector<std::string>{"_NET_WM_WINDOW_TYPE_UTILITY",
                                                              "_NET_WM_WINDOW_TYPE_NORMAL"};
        }
    }
    EXPECT_TRUE(utility) << "no tool window after the drag";
    for (const Rect& frame : others) {
        ADD_FAILURE() << "the frame was seen at " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, FrameExtentsTest,
                         ::testing::Values(Theme{"Default", 0}, Theme{"TallTitle", 14}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace klyuchik::e2e
