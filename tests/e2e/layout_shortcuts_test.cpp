// The edit shortcuts under a layout without Latin letters: Ctrl with the physical A, C, V and X
// keys selects, copies, pastes and cuts in the main line, and Ctrl+C copies a message box's
// text, as in every other desktop program.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "sturdiness_fixture.h"

namespace klyuchik::e2e {
namespace {

constexpr const char* kEmpty = "Вы не ввели команду!";
constexpr const char* kExample = "Нет такой команды, это только пример";
constexpr const char* kHelpText =
    "эта программа - модель некой системы.\n"
    "Чтобы пройти её всю, нужно подобрать \"ключик\" к каждому уровню\n"
    "Используйте командную строку, чтобы вводить команды\n";

// X keycodes of the keys used here besides those of input.h.
constexpr unsigned kX = 53;
constexpr unsigned kHome = 110;
constexpr unsigned kEnd = 115;
constexpr unsigned kDelete = 119;

// Each keyboard's locked group types Cyrillic letters.
class LayoutShortcutsTest : public SturdinessTest,
                            public ::testing::WithParamInterface<KeyboardSetUp> {
  protected:
    void before_game() override { set_up_keyboard(GetParam()); }
    // Every key through XTest: xdotool would lock the first group, whose letters are Latin.
    void press(std::initializer_list<unsigned> keycodes) const override {
        press_with(GetParam(), keycodes);
    }

    void ctrl(unsigned keycode) const { press({keycode::kControlLeft, keycode}); }

    // Clicks into the main line and waits until its window has the keys.
    void focus_main_line(XWindow main) const {
        input().click(1, main_line(main));
        ASSERT_TRUE(wait_until([&] { return x().input_focus() == main; }, 3s));
    }

    // What Ctrl+A then Ctrl+C in the focused line puts on the clipboard.
    std::string select_all_and_copy() const {
        return copied_by_game([&] {
            ctrl(keycode::kA);
            ctrl(keycode::kC);
        });
    }
};

TEST_P(LayoutShortcutsTest, CtrlWithTheLatinKeysEditsTheMainLineAndCopiesABox) {
    level_zero();
    const std::optional<WindowLook> six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    ASSERT_EQ(x().locked_group(), GetParam().locked_group);

    // An empty line answers with its reply; select all and copy give that reply.
    focus_main_line(six->window);
    press({kEnd});
    press({keycode::kShiftLeft, kHome});
    press({kDelete});
    press({kReturnKey});
    EXPECT_EQ(select_all_and_copy(), kEmpty);

    // Ctrl+V pastes over the selection: the pasted command alone is evaluated.
    set_clipboard("Omega");
    ctrl(keycode::kA);
    ctrl(kVKey);
    press({kReturnKey});
    EXPECT_EQ(select_all_and_copy(), kExample);

    // Ctrl+X takes the text out of the line and onto the clipboard.
    set_clipboard("before");
    EXPECT_EQ(copied_by_game([&] {
                  ctrl(keycode::kA);
                  ctrl(kX);
              }),
              kExample);
    press({kReturnKey});
    set_clipboard("before");
    EXPECT_EQ(select_all_and_copy(), kEmpty) << "the cut left text in the line";

    // Ctrl+C in a message box copies its text.
    set_clipboard("Help");
    ctrl(keycode::kA);
    ctrl(kVKey);
    press({kReturnKey});
    const std::optional<XWindow> box = await_other_window(six->window, 5s);
    ASSERT_TRUE(box) << "no box opened";
    ASSERT_TRUE(wait_until([&] { return x().input_focus() == *box; }, 3s));
    EXPECT_EQ(copied_by_game([&] { ctrl(keycode::kC); }), kHelpText);
    press({kReturnKey});
    EXPECT_EQ(x().locked_group(), GetParam().locked_group);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LayoutShortcutsTest,
    ::testing::Values(KeyboardSetUp{.name = "Russian",
                                    .setxkbmap = {"-layout", "ru", "-option", ""},
                                    .through_xtest = true},
                      KeyboardSetUp{.name = "UsRuSecondGroupLocked",
                                    .setxkbmap = {"-layout", "us,ru", "-option", ""},
                                    .locked_group = 1,
                                    .through_xtest = true}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

}  // namespace
}  // namespace klyuchik::e2e
