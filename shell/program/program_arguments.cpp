/*
 * Decides from the command line whether the program should start or print an answer and exit.
 * HandleProgramArguments copies argv into strings, lets AnswerProgramArguments judge them, then
 * prints the answer's two texts and returns its exit status. An empty result at either level means
 * that start-up goes on. Toolkit options are only recognised and stepped over here, and argv
 * itself is left unchanged for the toolkit to read later.
 */
#include "shell/program/program_arguments.h"

#include <array>
#include <cstdio>

namespace klyuchik {
namespace {

struct ToolkitOption {
    std::string_view name;  // with one leading dash, as the toolkit spells it
    bool takes_value;
};

// The options QGuiApplication, QApplication and the xcb platform read and remove from argv.
// The toolkit accepts each with one dash or two.
constexpr std::array kToolkitOptions{
    ToolkitOption{"-platform", true},
    ToolkitOption{"-platformpluginpath", true},
    ToolkitOption{"-platformtheme", true},
    ToolkitOption{"-plugin", true},
    ToolkitOption{"-qwindowgeometry", true},
    ToolkitOption{"-geometry", true},
    ToolkitOption{"-qwindowicon", true},
    ToolkitOption{"-icon", true},
    ToolkitOption{"-qwindowtitle", true},
    ToolkitOption{"-title", true},
    ToolkitOption{"-session", true},
    ToolkitOption{"-display", true},
    ToolkitOption{"-name", true},
    ToolkitOption{"-visual", true},
    ToolkitOption{"-style", true},
    ToolkitOption{"-stylesheet", true},
    ToolkitOption{"-qmljsdebugger", true},
    ToolkitOption{"-reverse", false},
    ToolkitOption{"-widgetcount", false},
    ToolkitOption{"-nograb", false},
    ToolkitOption{"-dograb", false},
    ToolkitOption{"-sync", false},
    ToolkitOption{"-testability", false},
};
// These also come as -name=value.
constexpr std::array<std::string_view, 3> kToolkitJoinedOptions{"-style", "-stylesheet",
                                                                "-qmljsdebugger"};

// Drops one dash of a leading pair, so "--platform" and "-platform" both match, while
// "---platform" does not. The returned pointer refers to the static table and stays valid.
const ToolkitOption* FindToolkitOption(std::string_view argument) {
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    for (const ToolkitOption& option : kToolkitOptions) {
        if (option.name == argument)
            return &option;
    }
    return nullptr;
}

bool IsJoinedToolkitOption(std::string_view argument) {
    if (argument.starts_with("--"))
        argument.remove_prefix(1);
    for (std::string_view name : kToolkitJoinedOptions) {
        // The size test comes first so that the index after the name is in range. For
        // "-stylesheet=a", the name "-style" fails because 's' follows it, and the loop goes on to
        // "-stylesheet". An empty value, as in "-style=", is accepted.
        if (argument.size() > name.size() && argument.starts_with(name) &&
            argument[name.size()] == '=') {
            return true;
        }
    }
    return false;
}

ArgumentsAnswer UsageError(const std::string& name, const std::string& problem) {
    return {2, {}, name + ": " + problem + "\nTry '" + name + " --help' for more information.\n"};
}

std::string HelpText(const std::string& name) {
    return "Usage: " + name +
           " [OPTION]...\n"
           "A small puzzle: a bare window whose keys you find by playing.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "The options of Qt are accepted as well, for example -platform xcb, -display :1\n"
           "or -style fusion. The game itself takes no arguments.\n";
}

}  // namespace

// Keeps what follows the last slash: "/opt/bin/game" gives "game". An empty path, or one ending in
// a slash, leaves nothing and gets the fixed name.
std::string ProgramName(std::string_view program) {
    const auto slash = program.find_last_of('/');
    if (slash != std::string_view::npos)
        program.remove_prefix(slash + 1);
    return program.empty() ? std::string("Klyuchik") : std::string(program);
}

std::optional<ArgumentsAnswer> AnswerProgramArguments(std::string_view program,
                                                      const std::vector<std::string>& arguments,
                                                      std::string_view version) {
    const std::string name = ProgramName(program);
    // Arguments are judged from left to right and the first decisive one settles the answer:
    // "--help extra" prints the help, "extra --help" is a usage error.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h")
            return ArgumentsAnswer{0, HelpText(name), {}};
        if (argument == "--version")
            return ArgumentsAnswer{0, name + " " + std::string(version) + "\n", {}};
        if (IsJoinedToolkitOption(argument))
            continue;
        if (const ToolkitOption* option = FindToolkitOption(argument)) {
            // The increment runs only for options that take a value, and steps over that value
            // unread, so "-title --help" shows no help. With "-platform" as the sole argument, i
            // becomes 1, equal to the size, and the error is returned.
            if (option->takes_value && ++i == arguments.size())
                return UsageError(name, "option '" + argument + "' needs a value");
            continue;
        }
        // A lone "-" or "--" also ends here as an unknown option; an empty argument falls through
        // to the error below.
        if (argument.starts_with('-'))
            return UsageError(name, "unknown option '" + argument + "'");
        return UsageError(name, "unexpected argument '" + argument + "'");
    }
    return std::nullopt;
}

std::optional<int> HandleProgramArguments(int argc, const char* const* argv,
                                          std::string_view version) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const auto answer =
        AnswerProgramArguments(argc > 0 && argv[0] ? argv[0] : "", arguments, version);
    if (!answer)
        return std::nullopt;
    std::fputs(answer->out.c_str(), stdout);
    std::fputs(answer->err.c_str(), stderr);
    std::fflush(stdout);
    return answer->exit_status;
}

}  // namespace klyuchik
