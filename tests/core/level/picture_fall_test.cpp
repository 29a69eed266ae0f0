/*
 * Plays the falling picture on a virtual clock with windows held in memory. A test stores a level
 * and calls StartPictureFall, and the Reaction timer then moves Image1 down 10 pixels a tick as
 * the clock advances. A fall ends by a click, which hides the picture and may raise the level, or
 * by the 41st tick, which sets level 0. The level is read when the fall starts and again at the
 * click, so some tests change it in between to tell the two apart.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

struct FallStart {
    std::int32_t level;
    std::int32_t interval;  // 0: no fall starts
};

TEST(StartPictureFallTest, ChoosesTheIntervalByLevelAndDoesNothingElsewhere) {
    for (const FallStart& c :
         {FallStart{2, 50}, FallStart{5, 35}, FallStart{8, 20}, FallStart{0, 0}, FallStart{1, 0},
          FallStart{3, 0}, FallStart{6, 0}, FallStart{9, 0}, FallStart{10, 0}}) {
        TestGame t;
        t.Level() = c.level;
        // A marker that a start would overwrite with 0. It goes straight into values, past the
        // setters, so it does not count in Form1Changes.
        t.windows.Image1.values.bounds.top = 77;
        t.game.picture.StartPictureFall();
        if (c.interval == 0) {
            EXPECT_EQ(t.windows.Form1Changes(), 0) << "level " << c.level;
            EXPECT_EQ(t.windows.Image1.Top(), 77);
            continue;
        }
        EXPECT_EQ(t.windows.Image1.Top(), 0) << "level " << c.level;
        EXPECT_TRUE(t.windows.Image1.Visible());
        EXPECT_EQ(t.windows.Reaction.Interval(), c.interval);
        EXPECT_TRUE(t.windows.Reaction.Enabled());
    }
}

TEST(StartPictureFallTest, AgainWithTheSameIntervalKeepsTheRhythmAndAnotherRestartsIt) {
    TestGame t;
    t.Level() = 8;
    t.game.picture.StartPictureFall();
    t.clock.Advance(15);
    t.windows.Image1.values.bounds.top = 30;
    t.game.picture.StartPictureFall();  // same interval: only the picture goes back to the top
    EXPECT_EQ(t.windows.Image1.Top(), 0);
    // Due at 20 from the start at time 0; a period restarted at 15 would be due at 35.
    EXPECT_EQ(t.windows.Reaction.DueAt(), 20);

    t.Level() = 5;
    t.game.picture.StartPictureFall();  // another interval restarts the period
    EXPECT_EQ(t.windows.Reaction.DueAt(), 15 + 35);
}

struct Speed {
    std::int32_t level;
    std::int32_t interval;
    std::int32_t next_level;  // after a click
};

class FallAtEachSpeedTest : public ::testing::TestWithParam<Speed> {
  protected:
    // The level is stored, then the fall is launched, as the rules that enter the level do.
    void Launch(TestGame& t) {
        // StartPictureFall picks the interval from the stored level, so the level has to be in
        // place first.
        t.Level() = GetParam().level;
        t.game.picture.StartPictureFall();
    }
};

TEST_P(FallAtEachSpeedTest, FortyTicksStillFallAndTheFortyFirstMisses) {
    TestGame t;
    Launch(t);
    const std::int32_t interval = GetParam().interval;
    t.clock.Advance(40 * interval);
    EXPECT_EQ(t.windows.Reaction.ticks, 40);
    EXPECT_EQ(t.windows.Image1.Top(), 400);
    EXPECT_TRUE(t.windows.Image1.Visible());
    EXPECT_EQ(t.Level(), GetParam().level);

    t.clock.Advance(interval - 1);
    EXPECT_EQ(t.Level(), GetParam().level) << "one millisecond before the miss";
    t.clock.Advance(1);
    EXPECT_EQ(t.clock.Now(), 41 * interval);  // 2050, 1435 and 820 ms
    EXPECT_EQ(t.Level(), 0);
    EXPECT_FALSE(t.windows.Image1.Visible());
    EXPECT_FALSE(t.windows.Reaction.Enabled());
    EXPECT_EQ(t.windows.Image1.Top(), 410);  // never drawn there: hidden in the same tick

    t.clock.Advance(10 * interval);
    EXPECT_EQ(t.windows.Reaction.ticks, 41) << "no tick after the miss";
}

TEST_P(FallAtEachSpeedTest, AClickAdvancesOnceAndASecondClickDoesNothing) {
    TestGame t;
    Launch(t);
    t.clock.Advance(20 * GetParam().interval);
    t.game.picture.Image1Click();
    EXPECT_EQ(t.Level(), GetParam().next_level);
    EXPECT_FALSE(t.windows.Image1.Visible());
    EXPECT_FALSE(t.windows.Reaction.Enabled());

    t.game.picture.Image1Click();
    EXPECT_EQ(t.Level(), GetParam().next_level);
    t.clock.Advance(100 * GetParam().interval);
    EXPECT_EQ(t.Level(), GetParam().next_level) << "a caught picture is never missed";
}

TEST_P(FallAtEachSpeedTest, TheFallGoesOnInsideAModalBox) {
    TestGame t;
    Launch(t);
    // The box's nested loop runs the ticks; the miss comes after its 41 ticks all the same.
    t.application.while_message_open = [&t](const std::string&) {
        // The interval is read before the clock moves, so the product is fixed although the miss
        // switches the timer off on the last tick.
        t.clock.Advance(41 * t.windows.Reaction.Interval());
    };
    t.application.ShowMessage("Help");
    EXPECT_EQ(t.Level(), 0);
    EXPECT_EQ(t.windows.Reaction.ticks, 41);
}

INSTANTIATE_TEST_SUITE_P(ThreeSpeeds, FallAtEachSpeedTest,
                         ::testing::Values(Speed{2, 50, 3}, Speed{5, 35, 6}, Speed{8, 20, 9}),
                         [](const ::testing::TestParamInfo<Speed>& param_info) {
                             return "Level" + std::to_string(param_info.param.level);
                         });

TEST(PictureFallTest, AMissSetsLevelZeroWhateverTheLevelIsByThen) {
    TestGame t;
    t.Level() = 1;
    t.Key(vk::Letter('L'));
    t.Key(vk::Letter('C'), {ssShift, ssAlt});
    ASSERT_EQ(t.Level(), 6);
    // The chord left the fall running at the pace of level 2, so the miss comes at 41 * 50 = 2050
    // ms with 6 stored.
    t.clock.Advance(41 * 50);
    EXPECT_EQ(t.Level(), 0);
}

TEST(PictureFallTest, AClickAtAnotherLevelOnlyEndsTheFall) {
    // Levels 2, 5 and 8 are left out, because there a click moves on to the next level.
    for (std::int32_t level : {0, 1, 3, 4, 6, 7, 9, 10}) {
        TestGame t;
        t.Level() = 2;
        t.game.picture.StartPictureFall();
        t.Level() = level;
        t.game.picture.Image1Click();
        EXPECT_EQ(t.Level(), level);
        EXPECT_FALSE(t.windows.Image1.Visible());
        EXPECT_FALSE(t.windows.Reaction.Enabled());
    }
}

TEST(PictureFallTest, ARestartDuringTheFallGivesAFullCountAgain) {
    TestGame t;
    t.Level() = 8;
    t.game.picture.StartPictureFall();
    // 30 ticks bring the top to 300. Without the restart the miss would come 11 ticks later; with
    // it, 41 more are needed.
    t.clock.Advance(30 * 20);
    t.game.picture.StartPictureFall();  // "set_level 8" typed again while it falls
    EXPECT_EQ(t.windows.Image1.Top(), 0);
    t.clock.Advance(40 * 20);
    EXPECT_EQ(t.Level(), 8);
    EXPECT_EQ(t.windows.Image1.Top(), 400);
    t.clock.Advance(20);
    EXPECT_EQ(t.Level(), 0);
}

TEST(PictureFallTest, TheFallGoesOnWhileTheMainWindowIsHidden) {
    TestGame t;
    t.Level() = 5;
    t.game.picture.StartPictureFall();
    t.windows.Form1.Hide();
    t.clock.Advance(41 * 35);
    EXPECT_EQ(t.Level(), 0);
}

TEST(PictureFallTest, TheSteadyTickOfAFallChangesOnlyThePicturesTop) {
    TestGame t;
    t.Level() = 2;
    t.game.picture.StartPictureFall();
    // Taken after the start, whose own changes would otherwise be counted. One tick must then add
    // one bounds change, and the equal step in the total shows that nothing else counted there was
    // touched.
    const int before = t.windows.Form1Changes();
    const int top_changes = t.windows.Image1.changes.bounds;
    t.clock.Advance(50);
    EXPECT_EQ(t.windows.Image1.changes.bounds, top_changes + 1);
    EXPECT_EQ(t.windows.Form1Changes(), before + 1);
}

}  // namespace
}  // namespace klyuchik::testing
