// The main window's pop-up menu: a right click over the client area opens it, its one item
// shows the level; the edit boxes open their own menu instead.
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "game_fixture.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

class PopupMenuTest : public GameTest {
  protected:
    // Right-clicks at a point of the client area and returns the menu that opens. A menu opened
    // within a few milliseconds of a frame change can be closed again as the rebuilt window
    // settles, so the click is tried again as a player would.
    std::optional<Rect> open_menu_at(const WindowLook& l, int x, int y) const {
        std::optional<Rect> menu;
        for (int attempt = 0; attempt < 3 && !menu; ++attempt) {
            input().click(3, on_client(l, x, y));
            wait_until(
                [&] {
                    auto popups = this->x().popups_of(game().pid());
                    if (popups.size() == 1)
                        menu = popups.front();
                    return menu.has_value();
                },
                700ms);
        }
        return menu;
    }

    void close_menu() const {
        press({keycode::kEscape});
        EXPECT_TRUE(wait_until([&] { return x().popups_of(game().pid()).empty(); }, 2s));
    }
};

TEST_F(PopupMenuTest, RightClickOverTheClientOpensTheLevelItemThatFollowsTheLevel) {
    await_main_window();
    auto zero = await_look([](const WindowLook& l) { return l.fixed_frame() && l.active; });
    ASSERT_TRUE(zero && zero->fixed_frame());

    auto menu = open_menu_at(*zero, 200, 200);
    ASSERT_TRUE(menu) << "no menu opened";
    EXPECT_LT(menu->height, 40) << "one item only";
    const std::optional<Image> at_zero = drawn_popup(*menu);
    ASSERT_TRUE(at_zero) << "the menu was not drawn";
    close_menu();

    press_level_six_chord();
    auto six = await_look([](const WindowLook& l) { return l.sizeable_frame() && l.active; });
    ASSERT_TRUE(six && six->sizeable_frame());
    auto again = open_menu_at(*six, 200, 200);
    ASSERT_TRUE(again) << "no menu opened at level 6";
    EXPECT_EQ(again->height, menu->height);
    // The same one-item menu, but its caption now reads 6 instead of 0.
    const std::optional<Image> at_six = drawn_popup(*again);
    ASSERT_TRUE(at_six) << "the menu was not drawn at level 6";
    EXPECT_NE(*at_zero, *at_six);
    close_menu();
}

TEST_F(PopupMenuTest, RightClickOverTheCommandLineOpensItsOwnEditMenu) {
    await_main_window();
    ASSERT_TRUE(await_look([](const WindowLook& l) { return l.fixed_frame() && l.active; }));
    press_level_six_chord();
    auto six = await_look([](const WindowLook& l) { return l.sizeable_frame() && l.active; });
    ASSERT_TRUE(six && six->sizeable_frame());

    // Edit2 lies at the window's outer height minus 75 in the client area.
    auto menu = open_menu_at(*six, 40, six->frame.height - 75 + 10);
    ASSERT_TRUE(menu) << "no menu opened over the command line";
    EXPECT_GT(menu->height, 100) << "the edit box's menu has its many editing items";
    close_menu();
}

// A player who checks the level twice quickly: right click, Escape, right click again 50 ms
// later at the same spot, within the double-click time. The menu opens every time, on the
// button's release.
TEST_F(PopupMenuTest, EveryQuickRightClickOpensTheMenu) {
    await_main_window();
    auto zero = await_look([](const WindowLook& l) { return l.fixed_frame() && l.active; });
    ASSERT_TRUE(zero && zero->fixed_frame());
    x().fake_motion(on_client(*zero, 200, 200));
    for (int attempt = 0; attempt < 6; ++attempt) {
        x().fake_button(3, true);
        // Not yet on the press.
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(x().popups_of(game().pid()).empty()) << "opened on the press, try " << attempt;
        x().fake_button(3, false);
        ASSERT_TRUE(wait_until([&] { return x().popups_of(game().pid()).size() == 1; }, 2s))
            << "no menu on try " << attempt;
        // Still open a moment later: it was not closed at once.
        std::this_thread::sleep_for(100ms);
        ASSERT_EQ(x().popups_of(game().pid()).size(), 1u) << "closed at once on try " << attempt;
        x().fake_key(keycode::kEscape, true);
        x().fake_key(keycode::kEscape, false);
        ASSERT_TRUE(wait_until([&] { return x().popups_of(game().pid()).empty(); }, 2s));
        std::this_thread::sleep_for(50ms);
    }
}

}  // namespace
}  // namespace klyuchik::e2e
