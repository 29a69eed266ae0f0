/*
 * Checks when a tick of a timer runs its body and when it is skipped. Tick hands the gate a body
 * and reports whether it was called; between ticks the tests send timer events, plain events and
 * native events through Qt. A tick is skipped when nothing but the clock's own timer events came
 * since the one before, that one drew no random number, and the window system announces its
 * changes. The gate carries this from call to call, so the order of ticks within a test matters.
 */
#include "shell/qt/steady_tick_gate.h"

#include <QAbstractEventDispatcher>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QTimerEvent>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "common/random.h"

namespace klyuchik::qt {
namespace {

class SteadyTickGateTest : public ::testing::Test {
  protected:
    SteadyTickGateTest() {
        // Running, so that it has a timer id; it never fires within a test.
        clock.start(3600 * 1000);
        other_timer.start(3600 * 1000);
    }

    // Whether the gate let the tick run.
    bool Tick(const std::function<void()>& tick_body = [] {}) {
        bool ran = false;
        gate.Run([&] {
            ran = true;
            tick_body();
        });
        return ran;
    }
    // A tick of the level clock as the event loop delivers it.
    void ClockEvent() { SendTimerEvent(clock); }
    static void SendTimerEvent(QTimer& timer) {
        QTimerEvent event(timer.timerId());
        QCoreApplication::sendEvent(&timer, &event);
    }

    QTimer clock;
    QTimer other_timer;
    QObject bystander;
    RandomGenerator random;
    bool changes_announced = true;
    // Built from the clock and the generator, so it has to stay declared after them. The lambda
    // reads changes_announced at each call, which lets a test flip it midway.
    SteadyTickGate gate{clock, random, [this] { return changes_announced; }};
};

TEST_F(SteadyTickGateTest, OnlyTheClocksOwnTicksBetweenTwoTicksLetTheSecondBeSkipped) {
    EXPECT_TRUE(Tick()) << "the first tick always runs";
    for (int i = 0; i < 3; ++i) {
        ClockEvent();
        EXPECT_FALSE(Tick()) << i;
    }
}

TEST_F(SteadyTickGateTest, AnythingElseThatReachesTheProgramMakesTheNextTickRun) {
    const struct {
        std::string what;
        std::function<void()> happen;
    } cases[] = {
        {"an event to another object",
         [this] {
             QEvent event(QEvent::User);
             QCoreApplication::sendEvent(&bystander, &event);
         }},
        {"a posted call",
         [this] {
             QMetaObject::invokeMethod(
                 &bystander, [] {}, Qt::QueuedConnection);
             QCoreApplication::processEvents();
         }},
        {"another timer's tick", [this] { SendTimerEvent(other_timer); }},
        {"a tick of the clock's timer under an old id",
         [this] {
             // The receiver is the clock, but the id is not its own: being sent to the clock is
             // not enough to count as its tick.
             QTimerEvent event(clock.timerId() + 1000);
             QCoreApplication::sendEvent(&clock, &event);
         }},
        {"an event from the window system",
         [] {
             qintptr result = 0;
             QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", nullptr,
                                                                     &result);
         }},
    };
    EXPECT_TRUE(Tick());
    for (const auto& c : cases) {
        // A skipped tick comes first, so the case before has left nothing behind and the event
        // alone explains the run that follows.
        EXPECT_FALSE(Tick()) << "before " << c.what;
        c.happen();
        EXPECT_TRUE(Tick()) << c.what;
    }
}

TEST_F(SteadyTickGateTest, AnEventDuringATickMakesTheNextOneRun) {
    EXPECT_TRUE(Tick([&] {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&bystander, &event);
    }));
    // The event fell inside the first tick, so the second runs; the second was quiet, so the third
    // is skipped.
    EXPECT_TRUE(Tick());
    EXPECT_FALSE(Tick());
}

// The trembling draws on every tick: each one runs, and the first tick without a draw is the last.
TEST_F(SteadyTickGateTest, TicksThatDrawKeepTheClockRunning) {
    const auto draw = [&] { random.RandomBelow(10); };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Tick(draw)) << i;
    // This tick draws nothing itself; it runs because the third one drew.
    EXPECT_TRUE(Tick()) << "after a tick that drew";
    EXPECT_FALSE(Tick());
}

TEST_F(SteadyTickGateTest, WhereTheWindowSystemChangesWindowsUnannouncedEveryTickRuns) {
    changes_announced = false;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Tick()) << i;
    changes_announced = true;
    EXPECT_FALSE(Tick());
}

}  // namespace
}  // namespace klyuchik::qt
