// What the desktop around the game sees of it: the icon its windows carry, and the toolkit's
// own command-line options.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "path_steps.h"

namespace klyuchik::e2e {
namespace {

using DesktopTest = GameTest;

// The installed icon's sizes: taskbars and switchers pick the one they draw from these.
constexpr std::array kIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// Every installed size once, each the magenta key (antialiased at the edges) on a transparent
// ground, not a blank or a stand-in.
void ExpectKeyIconAtEveryInstalledSize(const std::vector<WindowIcon>& icons) {
    std::vector<std::pair<int, int>> sizes;
    for (const WindowIcon& icon : icons)
        sizes.emplace_back(icon.width, icon.height);
    std::sort(sizes.begin(), sizes.end());
    std::vector<std::pair<int, int>> expected;
    for (int size : kIconSizes)
        expected.emplace_back(size, size);
    EXPECT_EQ(sizes, expected);

    for (const WindowIcon& icon : icons) {
        int inked = 0;
        int other_colours = 0;
        for (std::uint32_t pixel : icon.argb) {
            const std::uint32_t alpha = pixel >> 24;
            const std::uint32_t rgb = pixel & 0xffffffu;
            if (alpha == 0)
                continue;
            ++inked;
            other_colours +=
                ((rgb >> 16) & 0xff) < 200 || ((rgb >> 8) & 0xff) > 60 || (rgb & 0xff) < 200;
        }
        EXPECT_GT(inked, icon.width) << icon.width;
        EXPECT_EQ(other_colours, 0) << icon.width;
    }
}

TEST_F(DesktopTest, MainWindowCarriesTheKeyIconAtEveryInstalledSize) {
    await_main_window();
    ExpectKeyIconAtEveryInstalledSize(await_main_window_icons(kIconSizes.size()));
}

using DesktopPathTest = PathSteps;

// A change of frame gives the main window a new native window: the icon comes with it.
TEST_F(DesktopPathTest, MainWindowKeepsTheIconThroughChangesOfFrame) {
    level_zero();
    ExpectKeyIconAtEveryInstalledSize(await_main_window_icons(kIconSizes.size()));
    const auto six = level_six();
    ASSERT_TRUE(six) << "no sizeable frame with the command line";
    ExpectKeyIconAtEveryInstalledSize(await_main_window_icons(kIconSizes.size()));
}

// -display names the server although DISPLAY names none: Qt reads its own option.
class DisplayOptionTest : public GameTest {
  protected:
    void configure_game(SpawnOptions& options) const override {
        options.argv.insert(options.argv.end(), {"-display", options.env.at("DISPLAY")});
        options.env["DISPLAY"] = ":7777";
    }
};

TEST_F(DisplayOptionTest, QtsDisplayOptionStillChoosesTheServer) {
    const WindowLook shown = await_main_window();
    EXPECT_EQ(shown.client.width, kDesignClientWidth) << shown;
    EXPECT_TRUE(game().running());
}

}  // namespace
}  // namespace klyuchik::e2e
