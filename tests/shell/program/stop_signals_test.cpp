// The stop signals reach the game through its event loop, once per burst, and kill again once
// their watcher is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <csignal>

#include "shell/program/stop_signals.h"
#include "tests/shell/process_events_until.h"

namespace klyuchik::qt {
namespace {

TEST(StopSignalsTest, EachSignalCallsTheStopFromTheEventLoopNotFromTheHandler) {
    for (int signal_number : StopSignals::kSignals) {
        int stops = 0;
        StopSignals watcher([&stops] { ++stops; });
        ASSERT_EQ(raise(signal_number), 0);
        // The handler only wrote into the pipe: nothing has run yet.
        EXPECT_EQ(stops, 0);
        EXPECT_TRUE(ProcessEventsUntil([&] { return stops > 0; })) << signal_number;
        EXPECT_EQ(stops, 1) << signal_number;
    }
}

TEST(StopSignalsTest, SignalsComingTogetherStopOnce) {
    int stops = 0;
    StopSignals watcher([&stops] { ++stops; });
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGINT), 0);
    ASSERT_EQ(raise(SIGHUP), 0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return stops > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(stops, 1);
}

TEST(StopSignalsTest, WithoutTheWatcherTheSignalKillsAgain) {
    {
        StopSignals watcher([] {});
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        raise(SIGTERM);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace klyuchik::qt
