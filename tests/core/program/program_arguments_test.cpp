/*
 * Runs AnswerProgramArguments over a table of command lines and checks whether the game starts or
 * an answer comes back. The function returns an optional: empty means start the game, otherwise it
 * holds an exit status and the texts for standard output and standard error. Status 0 goes with
 * help and version, 2 with arguments that are refused. A separate test covers the program name
 * that opens the messages.
 */
#include "shell/program/program_arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klyuchik {
namespace {

// What the program's arguments lead to: the game starts (no answer) or it answers and ends.
struct ProgramArgumentsCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> arguments;
    bool starts_game;
    // This and the two texts are read when starts_game is false; the rows that start the game just
    // fill them in.
    int exit_status;
    const char* out_begins;  // what standard output starts with
    const char* err;         // standard error, exactly
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of its raw bytes.
void PrintTo(const ProgramArgumentsCase& c, std::ostream* out) {
    *out << c.name;
}

class ProgramArgumentsTest : public ::testing::TestWithParam<ProgramArgumentsCase> {};

TEST_P(ProgramArgumentsTest, StartsTheGameOrAnswersWithTheRightStatus) {
    const ProgramArgumentsCase& c = GetParam();
    const auto answer = AnswerProgramArguments("/usr/games/Klyuchik", c.arguments, "1.2.3");
    ASSERT_EQ(!answer.has_value(), c.starts_game);
    if (!answer)
        return;
    EXPECT_EQ(answer->exit_status, c.exit_status);
    EXPECT_TRUE(answer->out.starts_with(c.out_begins)) << answer->out;
    EXPECT_EQ(answer->err, c.err);
}

const char* const kBogusError =
    "Klyuchik: unknown option '--bogus'\nTry 'Klyuchik --help' for more information.\n";

// Arguments are taken from left to right, and the first that settles the matter decides: --bogus
// before --help is an error, while -platform xcb --help reaches the help. A toolkit option that
// needs a value swallows the next argument, so --help after -qwindowtitle is a title and the game
// starts; with nothing after it, as with -display, the answer is an error. Names are matched
// whole, so -platformx is unknown, and -platform may carry one dash or two.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ProgramArgumentsTest,
    ::testing::Values(
        ProgramArgumentsCase{"Nothing", {}, true, 0, "", ""},
        ProgramArgumentsCase{"Help", {"--help"}, false, 0, "Usage: Klyuchik [OPTION]...\n", ""},
        ProgramArgumentsCase{"ShortHelp", {"-h"}, false, 0, "Usage: Klyuchik", ""},
        ProgramArgumentsCase{"Version", {"--version"}, false, 0, "Klyuchik 1.2.3\n", ""},
        ProgramArgumentsCase{
            "HelpAfterToolkitOption", {"-platform", "xcb", "--help"}, false, 0, "Usage:", ""},
        ProgramArgumentsCase{"UnknownOption", {"--bogus"}, false, 2, "", kBogusError},
        ProgramArgumentsCase{"UnknownBeforeHelp", {"--bogus", "--help"}, false, 2, "", kBogusError},
        ProgramArgumentsCase{"SingleDashUnknown",
                             {"-x"},
                             false,
                             2,
                             "",
                             "Klyuchik: unknown option '-x'\nTry 'Klyuchik --help' for more "
                             "information.\n"},
        ProgramArgumentsCase{"Argument",
                             {"level9"},
                             false,
                             2,
                             "",
                             "Klyuchik: unexpected argument 'level9'\nTry 'Klyuchik --help' for "
                             "more information.\n"},
        ProgramArgumentsCase{"ToolkitOptionWithoutValue",
                             {"-display"},
                             false,
                             2,
                             "",
                             "Klyuchik: option '-display' needs a value\nTry 'Klyuchik --help' for "
                             "more information.\n"},
        ProgramArgumentsCase{"Platform", {"-platform", "offscreen"}, true, 0, "", ""},
        ProgramArgumentsCase{"PlatformTwoDashes", {"--platform", "xcb"}, true, 0, "", ""},
        ProgramArgumentsCase{"Display", {"-display", ":3"}, true, 0, "", ""},
        // A value is taken whatever it looks like, as the toolkit takes it.
        ProgramArgumentsCase{"ValueLikeAnOption", {"-qwindowtitle", "--help"}, true, 0, "", ""},
        ProgramArgumentsCase{"JoinedStyle", {"-style=fusion", "-reverse"}, true, 0, "", ""},
        ProgramArgumentsCase{"SeveralToolkitOptions",
                             {"-style", "fusion", "-geometry", "10x10", "-sync", "-name", "k"},
                             true,
                             0,
                             "",
                             ""},
        ProgramArgumentsCase{
            "ToolkitNameAsPrefixOnly",
            {"-platformx"},
            false,
            2,
            "",
            "Klyuchik: unknown option '-platformx'\nTry 'Klyuchik --help' for more "
            "information.\n"}),
    [](const ::testing::TestParamInfo<ProgramArgumentsCase>& param) { return param.param.name; });

TEST(ProgramNameTest, NamesTheProgramAsItWasStarted) {
    // The directories are dropped from the path, and a name outside ASCII passes through whole.
    const auto answer = AnswerProgramArguments("./build/Ключик", {"--version"}, "0.1.0");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->out, "Ключик 0.1.0\n");
    const auto unnamed = AnswerProgramArguments("", {"--version"}, "0.1.0");
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(unnamed->out, "Klyuchik 0.1.0\n");
}

}  // namespace
}  // namespace klyuchik
