#include "x_session.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "wait.h"
#include "x_server.h"

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

// Weston names the display its XWayland listens on in its log, once it listens.
std::string read_weston_display(const std::filesystem::path& log,
                                std::chrono::milliseconds timeout) {
    const std::regex listening(R"(xserver listening on display (:\d+))");
    std::string display;
    wait_until(
        [&] {
            std::ifstream in(log);
            std::stringstream text;
            text << in.rdbuf();
            std::smatch match;
            const std::string all = text.str();
            if (!std::regex_search(all, match, listening)) {
                return false;
            }
            display = match[1];
            return true;
        },
        timeout);
    if (display.empty()) {
        throw std::runtime_error("weston did not start XWayland");
    }
    return display;
}

}  // namespace

XSession::XSession(const std::filesystem::path& work_dir,
                   const std::filesystem::path& openbox_config, Desktop desktop,
                   const std::string& screen)
    : work_dir_(work_dir), desktop_(desktop) {
    switch (desktop_) {
        case Desktop::kOpenbox:
            start_xvfb(screen);
            start_manager({"openbox", "--sm-disable", "--config-file", openbox_config.string()});
            break;
        case Desktop::kXfwm4:
            start_xvfb(screen);
            // xfwm4 wants a session bus for its settings; without the compositor it frames as
            // it does on most players' desktops that run one of their own.
            start_manager({"dbus-run-session", "xfwm4", "--compositor=off"});
            break;
        case Desktop::kWeston:
            start_weston(screen);
            break;
        case Desktop::kMutter:
            start_xvfb(screen);
            // mutter wants a session bus; without one of its own it would join the player's.
            start_manager(
                {"dbus-run-session", "--", "mutter", "--x11", "--replace", "--sm-disable"});
            x_->measure_frames_by_extents();
            break;
        case Desktop::kKwin:
            start_xvfb(screen);
            // KWin is a Qt program itself: on X11 whatever platform the tests' environment
            // names. Its decorations come from kwin-style-breeze.
            start_manager(
                {"env", "QT_QPA_PLATFORM=xcb", "dbus-run-session", "--", "kwin_x11", "--replace"});
            break;
    }
}

void XSession::start_xvfb(const std::string& screen) {
    XvfbServer server = e2e::start_xvfb(screen, work_dir_ / "xvfb.log", {"-noreset"});
    xvfb_ = std::move(server.process);
    display_name_ = server.display_name;
    x_ = std::make_unique<XDisplay>(display_name_);
}

void XSession::start_manager(const std::vector<std::string>& argv) {
    SpawnOptions manager;
    manager.argv = argv;
    manager.env = environment();
    manager.env["HOME"] = work_dir_.string();
    manager.log_path = (work_dir_ / "manager.log").string();
    manager_ = std::make_unique<ChildProcess>(manager);
    if (!wait_until([&] { return x_->window_manager_running(); }, 15s) ||
        !x_->window_manager_manages_windows(15s)) {
        throw std::runtime_error(argv.front() + " did not come up on " + display_name_);
    }
}

void XSession::start_weston(const std::string& screen) {
    // The compositor's socket lives in the runtime directory, which must be the user's alone.
    std::filesystem::permissions(work_dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    const std::filesystem::path config = work_dir_ / "weston.ini";
    std::ofstream(config) << "[core]\nxwayland=true\nidle-time=0\n"
                             "[shell]\npanel-position=none\nlocking=false\n";
    wayland_display_ = "wayland-klyuchik";
    SpawnOptions compositor;
    const std::string width = screen.substr(0, screen.find('x'));
    const std::string height = screen.substr(screen.find('x') + 1);
    compositor.argv = {"weston",
                       "--backend=headless-backend.so",
                       "--xwayland",
                       "--width=" + width,
                       "--height=" + height,
                       "--socket=" + wayland_display_,
                       "-c",
                       config.string()};
    compositor.env = {{"XDG_RUNTIME_DIR", work_dir_.string()},
                      {"XDG_CONFIG_HOME", (work_dir_ / "config").string()},
                      {"HOME", work_dir_.string()},
                      {"DISPLAY", ""},
                      {"WAYLAND_DISPLAY", ""}};
    const std::filesystem::path log = work_dir_ / "weston.log";
    compositor.log_path = log.string();
    manager_ = std::make_unique<ChildProcess>(compositor);
    display_name_ = read_weston_display(log, 15s);
    // XWayland starts with the first X client: this connection.
    x_ = std::make_unique<XDisplay>(display_name_);
    if (!wait_until([&] { return x_->window_manager_running(); }, 15s) ||
        !x_->window_manager_manages_windows(15s)) {
        throw std::runtime_error("weston manages no X window on " + display_name_);
    }
}

XSession::~XSession() {
    x_.reset();
    manager_.reset();
    xvfb_.reset();
}

std::map<std::string, std::string> XSession::environment() const {
    return {
        {"DISPLAY", display_name_},
        // The sessions have no D-Bus session bus. Without an address libdbus looks for one by
        // forking dbus-launch from inside the game's first show (Qt's accessibility bridge asks
        // for the bus), and a child forked from the sanitized game's threads can hang before it
        // execs, and the game's show with it. An address where no bus listens fails at once,
        // as the lookup does for a plain build on a machine without dbus-launch.
        {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (work_dir_ / "no-session-bus").string()},
        {"XDG_RUNTIME_DIR", work_dir_.string()},
        {"XDG_CACHE_HOME", (work_dir_ / "cache").string()},
        {"XDG_CONFIG_HOME", (work_dir_ / "config").string()},
        {"WAYLAND_DISPLAY", wayland_display_},
    };
}

}  // namespace klyuchik::e2e
