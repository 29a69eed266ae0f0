/*
 * Sends mouse moves and key presses to a test game and checks the level, the picture, the typing
 * line and the window that result. The transition table pairs a starting level and an event with
 * the expected level; each event is a stored call, run only after the test has set the level and
 * the middle-button mark. The tests after the table follow effects that a level number cannot
 * show, such as the Reaction timer's interval or the window's frame. Some of that state outlives a
 * level change: the mark stays, and a fall goes on.
 */
#include <gtest/gtest.h>

#include <functional>

#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

using Event = std::function<void(TestGame&)>;

// Captures by value because the call runs long after this function has returned. The default shift
// makes a move a drag with the left button held; the middle-button rows pass their own.
Event Move(std::int32_t x, std::int32_t y, ShiftState shift = {ssLeft}) {
    return [=](TestGame& t) { t.game.gestures.FormMouseMove(shift, x, y); };
}
Event Key(std::uint16_t key, ShiftState shift = {}) {
    return [=](TestGame& t) { t.Key(key, shift); };
}

// The mark comes last and has a default, so only the rows about Scroll Lock need to name it.
struct TransitionCase {
    const char* name;
    std::int32_t from;
    Event event;
    std::int32_t to;
    char mark = '\0';  // the middle-button mark before the event
};

class TransitionTest : public ::testing::TestWithParam<TransitionCase> {};

TEST_P(TransitionTest, MovesTheLevelAsTheRulesSay) {
    TestGame t;
    t.Level() = GetParam().from;
    t.game.State().MiddleButtonMark = GetParam().mark;
    GetParam().event(t);
    EXPECT_EQ(t.Level(), GetParam().to);
}

const std::uint16_t kL = vk::Letter('L');
const std::uint16_t kC = vk::Letter('C');

// Both limits are inclusive: (-100, -200) passes level 0 while (-99, -200) and (-100, -199) do
// not, and (800, 600) passes level 6 while 799 or 599 in either place does not. The row names
// become test names, so they must differ from one another and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Gestures, TransitionTest,
    ::testing::Values(
        // The drag up and left out of the window: both bounds at the same moment, at level 0 only.
        TransitionCase{"DragUpLeftAtZero", 0, Move(-100, -200), 1},
        TransitionCase{"DragFarUpLeftAtZero", 0, Move(-1500, -900), 1},
        TransitionCase{"XOneShort", 0, Move(-99, -200), 0},
        TransitionCase{"YOneShort", 0, Move(-100, -199), 0},
        TransitionCase{"OnlyXFarEnough", 0, Move(-500, -150), 0},
        TransitionCase{"DragUpLeftAtOne", 1, Move(-100, -200), 1},
        TransitionCase{"DragUpLeftAtSix", 6, Move(-100, -200), 6},
        // The drag down and right, at level 6 only.
        TransitionCase{"DragDownRightAtSix", 6, Move(800, 600), 7},
        TransitionCase{"DownRightXOneShort", 6, Move(799, 600), 6},
        TransitionCase{"DownRightYOneShort", 6, Move(800, 599), 6},
        TransitionCase{"DragDownRightAtFive", 5, Move(800, 600), 5},
        TransitionCase{"DragDownRightAtSeven", 7, Move(800, 600), 7},
        TransitionCase{"DragDownRightAtZero", 0, Move(800, 600), 0},
        // The L key at level 1, whatever the modifiers.
        TransitionCase{"LAtOne", 1, Key(kL), 2},
        TransitionCase{"LWithEveryModifierAtOne", 1, Key(kL, {ssShift, ssCtrl, ssAlt}), 2},
        TransitionCase{"LAtZero", 0, Key(kL), 0}, TransitionCase{"LAtTwo", 2, Key(kL), 2},
        TransitionCase{"OtherLetterAtOne", 1, Key(vk::Letter('K')), 1},
        // The chord Shift+Alt+C from anywhere; Ctrl is not looked at.
        TransitionCase{"ChordAtZero", 0, Key(kC, {ssShift, ssAlt}), 6},
        TransitionCase{"ChordAtTwo", 2, Key(kC, {ssShift, ssAlt}), 6},
        TransitionCase{"ChordAtSix", 6, Key(kC, {ssShift, ssAlt}), 6},
        TransitionCase{"ChordAtTen", 10, Key(kC, {ssShift, ssAlt}), 6},
        TransitionCase{"ChordWithCtrl", 3, Key(kC, {ssShift, ssAlt, ssCtrl}), 6},
        TransitionCase{"ShiftCOnly", 3, Key(kC, {ssShift}), 3},
        TransitionCase{"AltCOnly", 3, Key(kC, {ssAlt}), 3},
        TransitionCase{"ChordWithOtherKey", 3, Key(vk::Letter('V'), {ssShift, ssAlt}), 3},
        // Shift with the key left of 1, at level 7.
        TransitionCase{"ShiftGraveAtSeven", 7, Key(vk::kOem3, {ssShift}), 8},
        TransitionCase{"ShiftCtrlAltGraveAtSeven", 7, Key(vk::kOem3, {ssShift, ssCtrl, ssAlt}), 8},
        TransitionCase{"GraveWithoutShift", 7, Key(vk::kOem3), 7},
        TransitionCase{"ShiftGraveAtSix", 6, Key(vk::kOem3, {ssShift}), 6},
        // Alt with Scroll Lock at level 9, once the middle button has moved.
        TransitionCase{"AltScrollWithMark", 9, Key(vk::kScroll, {ssAlt}), 10, 'a'},
        TransitionCase{"ShiftAltScrollWithMark", 9, Key(vk::kScroll, {ssShift, ssAlt}), 10, 'a'},
        TransitionCase{"AltScrollWithoutMark", 9, Key(vk::kScroll, {ssAlt}), 9},
        TransitionCase{"ScrollWithoutAlt", 9, Key(vk::kScroll), 9, 'a'},
        TransitionCase{"AltScrollAtEight", 8, Key(vk::kScroll, {ssAlt}), 8, 'a'},
        // Arrows and the middle button never move the level.
        TransitionCase{"DownAtSix", 6, Key(vk::kDown), 6},
        TransitionCase{"MiddleMoveAtNine", 9, Move(10, 10, {ssMiddle}), 9}),
    [](const ::testing::TestParamInfo<TransitionCase>& c) { return c.param.name; });

// The mark needs the middle button and level 9 together, so each condition is first tried without
// the other. Once set it is not cleared on leaving 9.
TEST(GesturesTest, MiddleButtonMarkIsSetAtNineOnlyAndSurvivesEveryLevelChange) {
    TestGame t;
    t.Level() = 8;
    t.game.gestures.FormMouseMove({ssMiddle}, 10, 10);
    EXPECT_EQ(t.game.State().MiddleButtonMark, '\0');
    t.Level() = 9;
    t.game.gestures.FormMouseMove({ssLeft}, 10, 10);
    EXPECT_EQ(t.game.State().MiddleButtonMark, '\0');
    t.game.gestures.FormMouseMove({ssMiddle, ssShift}, 10, 10);
    EXPECT_EQ(t.game.State().MiddleButtonMark, 'a');

    t.Key(vk::Letter('C'), {ssShift, ssAlt});  // away to 6 ...
    t.Level() = 0;                             // ... and down to 0
    t.Level() = 9;                             // a later visit to 9
    // No middle-button move has happened on this second visit; the mark from the first one is
    // enough to reach 10.
    t.Key(vk::kScroll, {ssAlt});
    EXPECT_EQ(t.Level(), 10);
    EXPECT_EQ(t.game.State().MiddleButtonMark, 'a');
}

TEST(GesturesTest, LAtOneStartsTheSlowFallFromTheTop) {
    TestGame t;
    t.Level() = 1;
    // A picture already partway down shows that the fall resets its top to 0 and does not go on
    // from 120.
    t.windows.Image1.values.bounds.top = 120;
    t.Key(vk::Letter('L'), {ssCtrl});
    EXPECT_EQ(t.windows.Image1.Top(), 0);
    EXPECT_TRUE(t.windows.Image1.Visible());
    EXPECT_EQ(t.windows.Reaction.Interval(), 50);
    EXPECT_TRUE(t.windows.Reaction.Enabled());
}

TEST(GesturesTest, ShiftGraveAtSevenStartsTheFastestFall) {
    TestGame t;
    t.Level() = 7;
    t.Key(vk::kOem3, {ssShift});
    EXPECT_EQ(t.Level(), 8);
    // The interval is the time between timer ticks, so 20 is a faster fall than the 50 that
    // follows L at level 1.
    EXPECT_EQ(t.windows.Reaction.Interval(), 20);
    EXPECT_TRUE(t.windows.Reaction.Enabled());
    EXPECT_TRUE(t.windows.Image1.Visible());
}

TEST(GesturesTest, ChordAppliesTheLineFrameAndPointerAtOnceAndOnlyWhatDiffers) {
    TestGame t;
    // No tick or activation follows, so the line, the frame and the pointer must be set by the key
    // press itself.
    t.Key(vk::Letter('C'), {ssShift, ssAlt});
    EXPECT_TRUE(t.windows.Edit2.Visible());
    EXPECT_EQ(t.windows.Form1.GetBorderStyle(), BorderStyle::bsSizeable);
    EXPECT_EQ(t.windows.Form1.GetCursor(), Cursor::crArrow);
    EXPECT_FALSE(t.windows.Reaction.Enabled());  // level 6 starts no fall

    // At 6 again with the line hidden meanwhile: only the line changes.
    t.windows.Edit2.values.visible = false;
    // Counted after the direct write above, so the difference is the chord's own work: the line is
    // shown again, while the frame and the pointer, already right, are not set a second time.
    const int before = t.windows.Form1Changes();
    t.Key(vk::Letter('C'), {ssShift, ssAlt});
    EXPECT_EQ(t.windows.Form1Changes(), before + 1);
    EXPECT_TRUE(t.windows.Edit2.Visible());
}

TEST(GesturesTest, DownHidesTheLineAtAnyLevelAndUpShowsItFromSixOnly) {
    for (std::int32_t level = 0; level <= 10; ++level) {
        TestGame t;
        t.Level() = level;
        // Made visible by hand because below level 6 nothing else here shows the line, and Down
        // would have nothing to hide.
        t.windows.Edit2.values.visible = true;
        t.Key(vk::kDown);
        EXPECT_FALSE(t.windows.Edit2.Visible()) << "level " << level;
        t.Key(vk::kUp);
        EXPECT_EQ(t.windows.Edit2.Visible(), level >= 6) << "level " << level;
    }
}

TEST(GesturesTest, ChordDuringTheSlowFallLeavesThePictureFalling) {
    TestGame t;
    t.Level() = 1;
    t.Key(vk::Letter('L'));
    // L has already brought the level to 2 and started the timer at 50. The chord starts no fall
    // of its own, but it must not stop or retime the one under way.
    t.Key(vk::Letter('C'), {ssShift, ssAlt});
    EXPECT_EQ(t.Level(), 6);
    EXPECT_TRUE(t.windows.Reaction.Enabled());
    EXPECT_EQ(t.windows.Reaction.Interval(), 50);
}

}  // namespace
}  // namespace klyuchik::testing
