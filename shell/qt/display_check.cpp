#include "shell/qt/display_check.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace klyuchik::qt {
namespace {

// The value of a toolkit option given as "-name value" or "--name value", if given.
std::optional<std::string> OptionValue(int argc, char** argv, std::string_view name) {
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == name)
            return std::string(argv[i + 1]);
    }
    return std::nullopt;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// The platform Qt will start on is xcb: chosen by name, or left to Qt outside a Wayland session
// (under one with XWayland the game has already chosen xcb in QT_QPA_PLATFORM).
bool StartsOnXcb(int argc, char** argv) {
    std::string platform =
        OptionValue(argc, argv, "-platform").value_or(Environment("QT_QPA_PLATFORM"));
    platform = platform.substr(0, platform.find_first_of(";:"));
    if (!platform.empty())
        return platform == "xcb";
    return Environment("WAYLAND_DISPLAY").empty();
}

}  // namespace

std::optional<std::string> UnreachableDisplay(int argc, char** argv, const std::string& program) {
    if (!StartsOnXcb(argc, argv))
        return std::nullopt;
    const std::string display =
        OptionValue(argc, argv, "-display").value_or(Environment("DISPLAY"));
    if (display.empty())
        return program + ": cannot open an X display: DISPLAY is not set\n";
    // One connection of the game's own, closed at once: the same test xcb makes for Qt.
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed)
        return program + ": cannot open the X display '" + display + "'\n";
    return std::nullopt;
}

}  // namespace klyuchik::qt
