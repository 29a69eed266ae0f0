#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klyuchik {

// What the program's arguments ask for before any window opens. The game itself takes none:
// only --help, --version and the toolkit's own options (-platform, -display, -style, ...) are
// accepted, and the toolkit's are left for it to read.
struct ArgumentsAnswer {
    int exit_status = 0;
    std::string out;  // for standard output
    std::string err;  // for standard error
};

// `arguments` are argv[1..]; `program` is argv[0]. No answer means: start the game. The exit
// status is 0 after --help or --version and 2 after an argument the program does not know.
std::optional<ArgumentsAnswer> AnswerProgramArguments(std::string_view program,
                                                      const std::vector<std::string>& arguments,
                                                      std::string_view version);

// The program's name as the messages on standard error begin: argv[0] without its directory.
std::string ProgramName(std::string_view program);

// The same for main(): prints the answer, if any, and returns its exit status.
std::optional<int> HandleProgramArguments(int argc, const char* const* argv,
                                          std::string_view version);

}  // namespace klyuchik
