/*
 * Checks on fresh test games that activation leaves a running clock alone, and that creation and
 * the menu item act at once.
 */
#include <gtest/gtest.h>

#include "tests/support/test_game.h"

namespace klyuchik::testing {
namespace {

TEST(ApplicationHandlersTest, ActivationKeepsARunningClocksPeriod) {
    TestGame t;
    t.Activate();
    t.clock.Advance(70);
    t.Activate();  // back from another program: no extra tick, no delay
    // The advances add up to 100; a period restarted by the second activation would have counted
    // only these 30.
    t.clock.Advance(30);
    EXPECT_EQ(t.windows.Timer1.ticks, 2);
}

TEST(ApplicationHandlersTest, CreateHidesThePointerAndTheMenuItemEndsTheProgram) {
    TestGame t;
    t.game.application_events.FormCreate();
    EXPECT_EQ(t.windows.Form1.GetCursor(), Cursor::crNone);
    EXPECT_EQ(t.windows.Form1Changes(), 1);
    t.game.application_events.N2Click();
    EXPECT_EQ(t.application.terminate_requests, 1);
}

}  // namespace
}  // namespace klyuchik::testing
