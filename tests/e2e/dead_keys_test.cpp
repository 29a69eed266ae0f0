// Letters composed with a dead key, as players with French, German or US international layouts
// type them: each is a typed character to the lines' key handlers, as on a plain layout.
#include <gtest/gtest.h>

#include <string>

#include "command_line_steps.h"
#include "wait.h"

namespace klyuchik::e2e {
namespace {

namespace key {
inline constexpr unsigned kDigit1 = 10;
inline constexpr unsigned kDigit2 = 11;
inline constexpr unsigned kApostrophe = 48;  // dead acute under us(intl)
}  // namespace key

class DeadKeyTest : public CommandLineSteps {
  protected:
    void before_game() override { input().set_layout({"-layout", "us", "-variant", "intl"}); }

    // Dead acute, then e: é.
    void compose_e_acute() const {
        press({key::kApostrophe});
        press({keycode::kE});
    }
};

// At level 4 a character that is no digit empties the key box before it lands: "1", "2", then
// a composed é leave "é" alone, as a plain "x" would.
TEST_F(DeadKeyTest, AComposedLetterInTheKeyBoxAtLevelFourLandsAloneAsATypedOne) {
    auto four = level_four();
    ASSERT_TRUE(four) << "no level 4";
    input().click(1, on_client(*four, 164, 122));
    press({key::kDigit1});
    press({key::kDigit2});
    int digits = 0;
    ASSERT_TRUE(wait_until([&] { return (digits = key_box_inked_columns()) >= 8; }, 3s))
        << "the digits are not in the key box: " << digits << " inked columns";
    compose_e_acute();
    // One letter and the caret: fewer columns than the two digits, more than the caret alone.
    int now = 0;
    EXPECT_TRUE(wait_until(
        [&] {
            now = key_box_inked_columns();
            return now >= 4 && now < digits;
        },
        3s))
        << now << " inked columns after the composed letter, " << digits << " for the digits";
}

// The main line takes the composed letter into its text, and Enter after it still replies.
TEST_F(DeadKeyTest, AComposedLetterReachesTheMainLineAndEnterStillReplies) {
    level_zero();
    ASSERT_TRUE(level_six()) << "no level 6";
    auto form1 = main_window_shown();
    ASSERT_TRUE(form1);
    focus_line(*form1);
    input().key({keycode::kEnd});
    input().key({keycode::kShiftLeft, keycode::kHome});
    type_text("Omega");
    compose_e_acute();
    EXPECT_EQ(input().copy_line_text(main_line(*form1)), "Omegaé");
    input().key({keycode::kEnd});
    input().key({keycode::kReturn});
    EXPECT_EQ(await_text(*form1, kFailure), kFailure);
}

}  // namespace
}  // namespace klyuchik::e2e
