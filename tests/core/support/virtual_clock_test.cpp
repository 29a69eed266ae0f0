/*
 * Pins down the timing rules of the virtual clock and the timers that run on it. Advance moves the
 * time forward and runs a timer's handler at the moments it falls due; RecordingTimer notes those
 * moments so that they can be compared. Advance may be called again from inside a handler, which
 * is how an open modal box is imitated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/memory_controls.h"
#include "tests/support/memory_timer.h"

namespace klyuchik::testing {
namespace {

struct RecordingTimer {
    RecordingTimer(VirtualClock& clock, std::int32_t interval) : timer(clock, interval) {
        // The handler keeps this and a reference to clock, so the object must stay where it was
        // built and the clock must outlive it.
        timer.onTimer = [this, &clock] { at.push_back(clock.Now()); };
    }
    MemoryTimer timer;
    std::vector<std::int64_t> at;
};

TEST(VirtualClockTest, FirstTickComesOneIntervalAfterSwitchingOn) {
    VirtualClock clock;
    RecordingTimer t(clock, 50);
    clock.Advance(30);
    t.timer.SetEnabled(true);
    // Runs to 230, and a tick due exactly at the end is included.
    clock.Advance(200);
    EXPECT_EQ(t.at, (std::vector<std::int64_t>{80, 130, 180, 230}));
}

TEST(VirtualClockTest, SwitchingARunningTimerOnKeepsItsPeriod) {
    VirtualClock clock;
    RecordingTimer t(clock, 50);
    t.timer.SetEnabled(true);
    clock.Advance(40);
    t.timer.SetEnabled(true);
    clock.Advance(20);
    EXPECT_EQ(t.at, (std::vector<std::int64_t>{50}));
}

TEST(VirtualClockTest, ANewIntervalRestartsThePeriodAndTheSameOneDoesNot) {
    VirtualClock clock;
    RecordingTimer t(clock, 50);
    t.timer.SetEnabled(true);
    clock.Advance(40);
    t.timer.SetInterval(50);
    clock.Advance(20);  // still due at 50
    // At 60 the new period begins: ticks at 80, 100 and 120.
    t.timer.SetInterval(20);
    clock.Advance(60);
    EXPECT_EQ(t.at, (std::vector<std::int64_t>{50, 80, 100, 120}));
}

TEST(VirtualClockTest, SwitchedOffTimerTicksNoMore) {
    VirtualClock clock;
    RecordingTimer t(clock, 50);
    t.timer.SetEnabled(true);
    clock.Advance(120);
    t.timer.SetEnabled(false);
    clock.Advance(500);
    EXPECT_EQ(t.at.size(), 2u);
    t.timer.SetEnabled(true);  // a fresh start: one interval from now
    clock.Advance(50);
    EXPECT_EQ(t.at.back(), 670);
}

TEST(VirtualClockTest, TicksGoOnInsideAModalBoxAndMissedTicksComeOnce) {
    VirtualClock clock;
    MemoryApplication application("Klyuchik");
    RecordingTimer fast(clock, 20);
    MemoryTimer slow(clock, 50);
    int slow_ticks = 0;
    slow.onTimer = [&] {
        // Limited to the first tick; a box opened by the late one too would move the clock another
        // 300 ms.
        if (++slow_ticks == 1)
            application.ShowMessage("Help");
    };
    application.while_message_open = [&](const std::string&) { clock.Advance(300); };
    fast.timer.SetEnabled(true);
    slow.SetEnabled(true);

    clock.Advance(50);
    // The box opened at 50 and stayed open for 300 ms: the fast timer kept its rhythm in there;
    // the slow one fell due at 100..350 while its own handler ran, and comes once afterwards.
    EXPECT_EQ(fast.at.size(), 17u);
    // 2 ticks before the box, at 20 and 40, and 15 inside it, from 60 to 340.
    EXPECT_EQ(fast.at.back(), 340);
    EXPECT_EQ(clock.Now(), 350);
    EXPECT_EQ(slow_ticks, 2);
    clock.Advance(50);
    EXPECT_EQ(slow_ticks, 3);
}

}  // namespace
}  // namespace klyuchik::testing
