// Stops from outside: SIGTERM, SIGINT and SIGHUP end the game through its event loop as "Выход"
// does, with status 0 and nothing on standard error, at rest and while a message box is open.
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "sturdiness_fixture.h"

namespace klyuchik::e2e {
namespace {

class HardStopTest : public SturdinessTest, public ::testing::WithParamInterface<int> {
  protected:
    void configure_game(SpawnOptions& options) const override { options.log_path = log_path(); }
    std::string log_path() const { return (files() / "game-stderr.log").string(); }

    std::string printed() const {
        std::ifstream log(log_path());
        std::stringstream text;
        text << log.rdbuf();
        return text.str();
    }

    // Sends the signal to the game alone and expects the clean end.
    void expect_clean_stop() {
        ASSERT_EQ(kill(game().pid(), GetParam()), 0);
        const auto status = game().wait_for_exit(5s);
        ASSERT_TRUE(status) << "the game still runs 5 s after signal " << GetParam();
        EXPECT_TRUE(status->exited) << "killed by signal " << status->signal;
        EXPECT_EQ(status->code, 0);
        EXPECT_EQ(printed(), "") << "the game printed this";
    }
};

TEST_P(HardStopTest, EndsWithStatusZeroAtRest) {
    level_zero();
    expect_clean_stop();
}

TEST_P(HardStopTest, EndsWithStatusZeroWhileAMessageBoxIsOpen) {
    level_zero();
    auto six = level_six();
    ASSERT_TRUE(six) << "no level 6";
    input().click(1, main_line(*six));
    input().key({keycode::kControlLeft, keycode::kA});
    type("Help");
    enter();
    ASSERT_TRUE(await_other_window(six->window, 5s)) << "the Help box did not open";
    expect_clean_stop();
}

INSTANTIATE_TEST_SUITE_P(Signals, HardStopTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& signal) {
                             return std::string(sigabbrev_np(signal.param));
                         });

}  // namespace
}  // namespace klyuchik::e2e
