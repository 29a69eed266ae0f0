#include "shell/program/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klyuchik {
namespace {

// What a command line leads to: the game starts (no answer) or the program answers and ends.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;
    bool starts_game;
    int exit_status;
    const char* out_begins;  // what standard output starts with
    const char* err;         // standard error, exactly
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, StartsTheGameOrAnswersWithTheRightStatus) {
    const CommandLineCase& c = GetParam();
    const auto answer = AnswerCommandLine("/usr/games/Klyuchik", c.arguments, "1.2.3");
    ASSERT_EQ(!answer.has_value(), c.starts_game);
    if (!answer)
        return;
    EXPECT_EQ(answer->exit_status, c.exit_status);
    EXPECT_TRUE(answer->out.starts_with(c.out_begins)) << answer->out;
    EXPECT_EQ(answer->err, c.err);
}

const char* const kBogusError =
    "Klyuchik: unknown option '--bogus'\nTry 'Klyuchik --help' for more information.\n";

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(
        CommandLineCase{"Nothing", {}, true, 0, "", ""},
        CommandLineCase{"Help", {"--help"}, false, 0, "Usage: Klyuchik [OPTION]...\n", ""},
        CommandLineCase{"ShortHelp", {"-h"}, false, 0, "Usage: Klyuchik", ""},
        CommandLineCase{"Version", {"--version"}, false, 0, "Klyuchik 1.2.3\n", ""},
        CommandLineCase{
            "HelpAfterToolkitOption", {"-platform", "xcb", "--help"}, false, 0, "Usage:", ""},
        CommandLineCase{"UnknownOption", {"--bogus"}, false, 2, "", kBogusError},
        CommandLineCase{"UnknownBeforeHelp", {"--bogus", "--help"}, false, 2, "", kBogusError},
        CommandLineCase{"SingleDashUnknown",
                        {"-x"},
                        false,
                        2,
                        "",
                        "Klyuchik: unknown option '-x'\nTry 'Klyuchik --help' for more "
                        "information.\n"},
        CommandLineCase{"Argument",
                        {"level9"},
                        false,
                        2,
                        "",
                        "Klyuchik: unexpected argument 'level9'\nTry 'Klyuchik --help' for "
                        "more information.\n"},
        CommandLineCase{"ToolkitOptionWithoutValue",
                        {"-display"},
                        false,
                        2,
                        "",
                        "Klyuchik: option '-display' needs a value\nTry 'Klyuchik --help' for "
                        "more information.\n"},
        CommandLineCase{"Platform", {"-platform", "offscreen"}, true, 0, "", ""},
        CommandLineCase{"PlatformTwoDashes", {"--platform", "xcb"}, true, 0, "", ""},
        CommandLineCase{"Display", {"-display", ":3"}, true, 0, "", ""},
        // A value is taken whatever it looks like, as the toolkit takes it.
        CommandLineCase{"ValueLikeAnOption", {"-qwindowtitle", "--help"}, true, 0, "", ""},
        CommandLineCase{"JoinedStyle", {"-style=fusion", "-reverse"}, true, 0, "", ""},
        CommandLineCase{"SeveralToolkitOptions",
                        {"-style", "fusion", "-geometry", "10x10", "-sync", "-name", "k"},
                        true,
                        0,
                        "",
                        ""},
        CommandLineCase{"ToolkitNameAsPrefixOnly",
                        {"-platformx"},
                        false,
                        2,
                        "",
                        "Klyuchik: unknown option '-platformx'\nTry 'Klyuchik --help' for more "
                        "information.\n"}),
    [](const ::testing::TestParamInfo<CommandLineCase>& param) { return param.param.name; });

TEST(CommandLineNameTest, NamesTheProgramAsItWasStarted) {
    const auto answer = AnswerCommandLine("./build/Ключик", {"--version"}, "0.1.0");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->out, "Ключик 0.1.0\n");
    const auto unnamed = AnswerCommandLine("", {"--version"}, "0.1.0");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->out, "Klyuchik 0.1.0\n");
}

}  // namespace
}  // namespace klyuchik
