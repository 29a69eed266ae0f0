// The real binary's answers to --help, --version and arguments it does not take. They come
// before any window, so no display is given to it at all.
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "child_process.h"

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

// One finished run. `status` is empty when the child had not ended within the wait, so it has to
// be tested before it is read; the two streams are kept apart so that a test can tell which one an
// answer went to.
struct GameRun {
    std::optional<ExitStatus> status;
    std::string out;
    std::string err;
};

// An unset variable gives an empty path, as a std::string must not be built from a null pointer.
std::string game_binary() {
    const char* path = std::getenv("KLYUCHIK_BINARY");
    return path != nullptr ? path : "";
}

// Reads until the pipe reports its end, which comes only when every write end is closed. A read
// error ends the loop as well and leaves the text gathered so far.
std::string read_all(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// Runs the game with the arguments and no display of any kind, or with the environment given.
GameRun run_game(const std::vector<std::string>& arguments,
                 const std::map<std::string, std::string>& env = {
                     {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}) {
    // The process id and the test's name keep tests running side by side apart. Runs within one
    // test share the path, hence the removal before and after each.
    const std::filesystem::path err_path =
        std::filesystem::temp_directory_path() /
        ("klyuchik-cli-" + std::to_string(getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".err");
    std::filesystem::remove(err_path);
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe2 failed");
    SpawnOptions options;
    options.argv = {game_binary()};
    options.argv.insert(options.argv.end(), arguments.begin(), arguments.end());
    options.env = env;
    options.stdout_fd = fds[1];
    options.log_path = err_path.string();
    GameRun run;
    {
        ChildProcess child(options);
        // The parent's own write end must go before read_all: while it is open the pipe has no
        // end, and the read would block forever.
        close(fds[1]);
        // The output is read only after this wait, so until then it has to fit in the pipe's
        // buffer.
        run.status = child.wait_for_exit(10s);
        run.out = read_all(fds[0]);
        close(fds[0]);
    }
    std::ifstream err(err_path);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(err_path);
    return run;
}

void expect_exit(const GameRun& run, int code) {
    // A failed ASSERT leaves only this helper, before the empty status is dereferenced; the
    // calling test goes on with its other checks.
    ASSERT_TRUE(run.status) << "still running";
    EXPECT_TRUE(run.status->exited) << "killed by signal " << run.status->signal;
    EXPECT_EQ(run.status->code, code) << "out: " << run.out << "err: " << run.err;
}

TEST(ProgramArgumentsTest, HelpAnswersOnStandardOutputAndExitsZero) {
    for (const char* option : {"--help", "-h"}) {
        const GameRun run = run_game({option});
        expect_exit(run, 0);
        EXPECT_TRUE(run.out.starts_with("Usage: Klyuchik [OPTION]...\n")) << run.out;
        EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "") << option;
    }
}

TEST(ProgramArgumentsTest, VersionAnswersOnStandardOutputAndExitsZero) {
    const GameRun run = run_game({"--version"});
    expect_exit(run, 0);
    // The macro has to be a string literal, joined to its neighbours at compile time. Equality
    // also rules out any further output.
    EXPECT_EQ(run.out, "Klyuchik " KLYUCHIK_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(ProgramArgumentsTest, UnknownArgumentsAreRefusedOnStandardErrorWithStatusTwo) {
    struct Case {
        std::vector<std::string> arguments;
        const char* error_begins;
    };
    // In the second case `-platform xcb` passes as an option with its value, so the error names
    // `--level=9`, the first argument refused.
    for (const Case& c :
         {Case{{"--bogus"}, "Klyuchik: unknown option '--bogus'\n"},
          Case{{"-platform", "xcb", "--level=9"}, "Klyuchik: unknown option '--level=9'\n"},
          Case{{"save.dat"}, "Klyuchik: unexpected argument 'save.dat'\n"}}) {
        const GameRun run = run_game(c.arguments);
        expect_exit(run, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.error_begins)) << run.err;
        // More text may follow the expected first line, but the whole answer stays under 200
        // bytes.
        EXPECT_LT(run.err.size(), 200u) << run.err;
    }
}

// Without a display the game says in one line which one it could not open, and ends with 1.
TEST(ProgramArgumentsTest, ADisplayThatCannotBeOpenedIsNamedInOneLineWithStatusOne) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> arguments;
        std::string error;
    };
    // A display number no server of this machine uses: its socket is not there.
    const std::string missing = ":" + std::to_string(7000 + getpid() % 1000);
    // With process id 12345 the missing display is ":7345". The cases are no display at all, one
    // named by DISPLAY, and one named by `-display` while DISPLAY is empty.
    for (const Case& c : {
             Case{{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
                  {},
                  "Klyuchik: cannot open an X display: DISPLAY is not set\n"},
             Case{{{"DISPLAY", missing}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", "xcb"}},
                  {},
                  "Klyuchik: cannot open the X display '" + missing + "'\n"},
             Case{{{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}},
                  {"-display", missing},
                  "Klyuchik: cannot open the X display '" + missing + "'\n"},
         }) {
        const GameRun run = run_game(c.arguments, c.env);
        expect_exit(run, 1);
        EXPECT_EQ(run.out, "");
        // Compared whole, so an extra line from any library would fail the test too.
        EXPECT_EQ(run.err, c.error);
    }
}

}  // namespace
}  // namespace klyuchik::e2e
