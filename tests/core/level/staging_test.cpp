/*
 * Checks how the main window is dressed for a level: the staging tick reads the level and sets
 * such things as frame, title, size, controls and the N11 caption. A tick changes just part of the
 * look, so what the player sees depends on the levels passed through before, and the tests walk
 * different paths to show that. Some call Tick directly, others let Timer1 run on the virtual
 * clock after Activate. Look holds an expected state and ExpectLook compares it; position, cursor
 * and label text are checked apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

// What the player sees of the main window; the controls and menu items left out are hidden.
struct Look {
    BorderStyle frame;
    std::string title;
    std::int32_t width;
    std::int32_t height;
    bool edit1 = false;
    bool status_bar = false;
    bool label1 = false;
    bool edit2 = false;
    bool n1 = false;
    bool n3 = false;
};

// Compares the stored window state with want. level names the failing step in the trace and is
// also the number that N11 must show; the game's own level is not read here.
void ExpectLook(TestGame& t, const Look& want, std::int32_t level) {
    const MemoryWindows& w = t.windows;
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_EQ(w.Form1.border_style, want.frame);
    EXPECT_EQ(w.Form1.values.text, want.title);
    EXPECT_EQ(w.Form1.values.bounds.width, want.width);
    EXPECT_EQ(w.Form1.values.bounds.height, want.height);
    EXPECT_EQ(w.Edit1.values.visible, want.edit1);
    EXPECT_EQ(w.StatusBar1.values.visible, want.status_bar);
    EXPECT_EQ(w.Label1.values.visible, want.label1);
    EXPECT_EQ(w.Edit2.values.visible, want.edit2);
    EXPECT_EQ(w.N1.visible, want.n1);
    EXPECT_EQ(w.N3.visible, want.n3);
    EXPECT_EQ(w.N11.caption, std::to_string(level));
}

TEST(StagingTest, FirstTickGivesTheBareSingleFramedWindow) {
    TestGame t;
    t.game.application_events.FormCreate();
    t.Activate();
    t.clock.Advance(49);
    EXPECT_EQ(t.windows.Form1.border_style, BorderStyle::bsNone);  // no tick yet
    t.clock.Advance(1);
    EXPECT_EQ(t.windows.Timer1.ticks, 1);
    ExpectLook(t, {.frame = BorderStyle::bsSingle, .title = "", .width = 400, .height = 400}, 0);
    EXPECT_EQ(t.windows.Form1.GetCursor(), Cursor::crNone);
    // The window stays where it was; only its size changes.
    EXPECT_EQ(t.windows.Form1.Left(), 420);
    EXPECT_EQ(t.windows.Form1.Top(), 271);
}

TEST(StagingTest, TheLookAccumulatesAlongTheUsualPath) {
    // Indexed by level, 0 to 10. An entry is the sum of the ticks up to it: Edit1, for example,
    // appears at 3, stays through 6 and is gone at 7, when N1 appears.
    const Look looks[] = {
        {.frame = BorderStyle::bsSingle, .title = "", .width = 400, .height = 400},
        {.frame = BorderStyle::bsToolWindow,
         .title = "Пока только первый уровень",
         .width = 400,
         .height = 400},
        {.frame = BorderStyle::bsSizeToolWin,
         .title = "Пока только первый уровень",
         .width = 400,
         .height = 400},
        {.frame = BorderStyle::bsDialog,
         .title = "Это окно",
         .width = 400,
         .height = 400,
         .edit1 = true},
        {.frame = BorderStyle::bsDialog,
         .title = "Это окно",
         .width = 700,
         .height = 500,
         .edit1 = true,
         .status_bar = true},
        {.frame = BorderStyle::bsSizeable,
         .title = "Типа, окно, в натуре!",
         .width = 700,
         .height = 500,
         .edit1 = true,
         .status_bar = true},
        {.frame = BorderStyle::bsSizeable,
         .title = "Типа, окно, в натуре!",
         .width = 700,
         .height = 500,
         .edit1 = true,
         .status_bar = true,
         .label1 = true,
         .edit2 = true},
        {.frame = BorderStyle::bsSizeable,
         .title = "Типа, окно, в натуре!",
         .width = 700,
         .height = 500,
         .status_bar = true,
         .label1 = true,
         .edit2 = true,
         .n1 = true},
        {.frame = BorderStyle::bsSizeable,
         .title = "Типа, окно, в натуре!",
         .width = 700,
         .height = 500,
         .status_bar = true,
         .label1 = true,
         .edit2 = true,
         .n1 = true,
         .n3 = true},
        {.frame = BorderStyle::bsSizeable,
         .title = "Типа, окно, в натуре!",
         .width = 700,
         .height = 500,
         .status_bar = true,
         .label1 = true,
         .edit2 = true,
         .n1 = true,
         .n3 = true},
        {.frame = BorderStyle::bsSizeable,
         .title = "Типа, окно, в натуре!",
         .width = 700,
         .height = 500,
         .status_bar = true,
         .label1 = true,
         .edit2 = true,
         .n1 = true,
         .n3 = true},
    };
    // One game serves the whole walk, since the look of a level rests on what earlier ticks left
    // behind. A fresh game put straight at 6 would not have the 700 by 500 size, for instance.
    TestGame t;
    for (std::int32_t level = 0; level <= 10; ++level) {
        t.Level() = level;
        t.Tick();
        ExpectLook(t, looks[level], level);
    }
    EXPECT_EQ(t.windows.Form1.GetCursor(), Cursor::crArrow);
    EXPECT_EQ(t.windows.Edit2.Width(), 680);
    EXPECT_EQ(t.windows.Edit2.Top(), 500 - 75);
    EXPECT_EQ(t.windows.Label1.Text(), "Вы делаете успехи");
    EXPECT_FALSE(t.windows.Timer1.Enabled());
}

TEST(StagingTest, ChordFromAFreshStartKeepsTheSmallWindowAndTheDesignLine) {
    TestGame t;
    t.Activate();
    t.clock.Advance(50);
    // The chord jumps from 0 to 6, so the ticks of levels 1 to 5 never run: the size stays at 400
    // by 400, and Edit1 and the status bar stay hidden.
    t.Key(vk::Letter('C'), {ssShift, ssAlt});
    t.clock.Advance(50);
    ExpectLook(t,
               {.frame = BorderStyle::bsSizeable,
                .title = "",
                .width = 400,
                .height = 400,
                .label1 = true,
                .edit2 = true},
               6);
    // Level 6 leaves the width of the line alone but places its top 75 short of the window's
    // height: 400 - 75 = 325.
    EXPECT_EQ(t.windows.Edit2.Width(), 121);
    EXPECT_EQ(t.windows.Edit2.Top(), 325);
    EXPECT_EQ(t.windows.Label1.Text(), "Теперь появились некоторые настройки");
    EXPECT_EQ(t.windows.Form1.GetCursor(), Cursor::crArrow);
}

TEST(StagingTest, ASteadyTickChangesNothingAndNeverRebuildsTheFrame) {
    for (std::int32_t level = 0; level <= 9; ++level) {
        if (level == 7)
            continue;  // the tremor moves the window on purpose
        TestGame t;
        t.Level() = level;
        t.Tick();
        // Read after the first tick, which may set the frame once at most. The two further ticks
        // must then add nothing to the total.
        const int frames = t.windows.Form1.changes.border_style;
        const int before = t.windows.Form1Changes();
        t.Tick();
        t.Tick();
        EXPECT_EQ(t.windows.Form1Changes(), before) << "level " << level;
        EXPECT_LE(frames, 1) << "level " << level;
    }
}

TEST(StagingTest, SevenTremblesInsideItsSquareTopDrawnFirst) {
    TestGame t;
    t.Level() = 7;
    // Foretells the game's moves by repeating its random sequence. This works while both
    // generators start from the same seed and level 7 takes two draws a tick.
    RandomGenerator replay;
    replay.ReseedRandom(12345);
    std::set<std::int32_t> tops;
    std::set<std::int32_t> lefts;
    for (int tick = 0; tick < 300; ++tick) {
        t.Tick();
        // The order of the two draws matters: taking left first would swap the values and fail.
        // RandomBelow(10) gives 0 to 9, hence tops of 100 to 109 and lefts of 200 to 209.
        const std::int32_t top = replay.RandomBelow(10) + 100;
        const std::int32_t left = replay.RandomBelow(10) + 200;
        ASSERT_EQ(t.windows.Form1.Top(), top);
        ASSERT_EQ(t.windows.Form1.Left(), left);
        tops.insert(top);
        lefts.insert(left);
    }
    EXPECT_EQ(tops.size(), 10u);
    EXPECT_EQ(lefts.size(), 10u);
    EXPECT_EQ(*tops.begin(), 100);
    EXPECT_EQ(*tops.rbegin(), 109);
    EXPECT_EQ(*lefts.begin(), 200);
    EXPECT_EQ(*lefts.rbegin(), 209);
}

TEST(StagingTest, SevenMovesOnlyWhenADrawDiffers) {
    TestGame t;
    t.Level() = 7;
    RandomGenerator replay;
    replay.ReseedRandom(12345);
    const std::int32_t top = replay.RandomBelow(10) + 100;
    const std::int32_t left = replay.RandomBelow(10) + 200;
    // The window is put where the first two draws will send it, by writing to values, which leaves
    // the change counters at 0. The tick then finds nothing to move.
    t.windows.Form1.values.bounds.top = top;
    t.windows.Form1.values.bounds.left = left;
    t.Tick();
    EXPECT_EQ(t.windows.Form1.changes.bounds, 0);
}

TEST(StagingTest, AtSixTheLineFollowsTheWindowsHeight) {
    TestGame t;
    t.Level() = 6;
    t.Tick();
    EXPECT_EQ(t.windows.Edit2.Top(), 361 - 75);   // the borderless design window is 361 high
    t.windows.Form1.values.bounds.height += 100;  // the player makes it taller
    t.Tick();
    EXPECT_EQ(t.windows.Edit2.Top(), 361 + 100 - 75);
}

TEST(StagingTest, DownHidesTheLineForOneTickAtSixAndForGoodAboveIt) {
    TestGame t;
    t.Level() = 6;
    t.Tick();
    t.Key(vk::kDown);
    EXPECT_FALSE(t.windows.Edit2.Visible());
    // At 6 the tick shows the line again, so kDown lasts until the next tick.
    t.Tick();
    EXPECT_TRUE(t.windows.Edit2.Visible());

    // From 7 to 9 the tick leaves the line as it is, and kUp is needed to bring it back. That also
    // leaves it visible for the next round.
    for (std::int32_t level = 7; level <= 9; ++level) {
        t.Level() = level;
        t.Key(vk::kDown);
        t.Tick();
        EXPECT_FALSE(t.windows.Edit2.Visible()) << "level " << level;
        t.Key(vk::kUp);
        EXPECT_TRUE(t.windows.Edit2.Visible()) << "level " << level;
    }
}

TEST(StagingTest, AMissAtEightRestoresOnlyTheEightBareSettings) {
    TestGame t;
    // The walk builds up the look that level 0 then takes back in part; Label1, Edit2, N1 and N3
    // survive it.
    for (std::int32_t level = 0; level <= 8; ++level) {
        t.Level() = level;
        t.Tick();
    }
    // Shown by hand so that the level 0 tick has something to hide.
    t.windows.Button1.values.visible = true;
    // Level 7 has moved the window, and the tick at 0 must keep it there.
    const Bounds placed = t.windows.Form1.GetBounds();
    t.Level() = 0;
    t.Tick();
    ExpectLook(t,
               {.frame = BorderStyle::bsSingle,
                .title = "",
                .width = 400,
                .height = 400,
                .label1 = true,
                .edit2 = true,
                .n1 = true,
                .n3 = true},
               0);
    EXPECT_FALSE(t.windows.Button1.Visible());
    EXPECT_EQ(t.windows.Form1.GetCursor(), Cursor::crNone);
    EXPECT_EQ(t.windows.Edit2.Width(), 680);
    EXPECT_EQ(t.windows.Form1.Left(), placed.left);
    EXPECT_EQ(t.windows.Form1.Top(), placed.top);
}

TEST(StagingTest, TheLevelNineCaptionStaysAtEveryLaterLevel) {
    TestGame t;
    t.Level() = 9;
    t.Tick();
    // At 6 without a visit to 9 the caption is a different one, so a tick at 6 must not write the
    // text itself.
    for (std::int32_t level : {0, 6, 7, 8, 10}) {
        t.Level() = level;
        t.Tick();
        EXPECT_EQ(t.windows.Label1.Text(), "Вы делаете успехи") << "level " << level;
    }
}

TEST(StagingTest, AtTenTheTickStopsItsTimerAndEachActivationGivesExactlyOneTick) {
    TestGame t;
    t.Level() = 10;
    t.Activate();
    // Room for 20 ticks at 50 ms; the single one counted shows that it switched Timer1 off.
    t.clock.Advance(1000);
    EXPECT_EQ(t.windows.Timer1.ticks, 1);
    EXPECT_EQ(t.windows.N11.caption, "10");
    EXPECT_FALSE(t.windows.Timer1.Enabled());

    for (int activation = 2; activation <= 4; ++activation) {
        t.Activate();
        t.clock.Advance(1000);
        EXPECT_EQ(t.windows.Timer1.ticks, activation);
    }

    // Left 10 by the chord while the clock was off: staging resumes with the next activation.
    t.Key(vk::Letter('C'), {ssShift, ssAlt});
    t.Activate();
    t.clock.Advance(500);
    // 4 ticks from the activations at 10, then 500 / 50 = 10 at level 6, where the timer keeps
    // running.
    EXPECT_EQ(t.windows.Timer1.ticks, 14);
    EXPECT_EQ(t.windows.N11.caption, "6");
}

}  // namespace
}  // namespace klyuchik::testing
