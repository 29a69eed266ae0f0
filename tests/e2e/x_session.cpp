#include "x_session.h"

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

#include "wait.h"
#include "x_server.h"

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

// A compositor names the display its XWayland listens on in its log, once it listens.
std::string read_logged_display(const std::filesystem::path& log, const std::regex& listening,
                                std::chrono::milliseconds timeout) {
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
        throw std::runtime_error("no XWayland display named in " + log.string());
    }
    return display;
}

// The first file of the directory whose name begins with `prefix`, once there is one.
std::filesystem::path await_file_named(const std::filesystem::path& dir, const std::string& prefix,
                                       std::chrono::milliseconds timeout) {
    std::filesystem::path found;
    wait_until(
        [&] {
            for (const auto& entry : std::filesystem::directory_iterator(dir)) {
                if (entry.path().filename().string().rfind(prefix, 0) == 0) {
                    found = entry.path();
                    return true;
                }
            }
            return false;
        },
        timeout);
    if (found.empty()) {
        throw std::runtime_error("no " + prefix + " file in " + dir.string());
    }
    return found;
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
        case Desktop::kMutterWayland:
            start_mutter_wayland(screen);
            x_->measure_frames_by_extents();
            break;
        case Desktop::kKwinWayland:
            start_kwin_wayland(screen);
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

void XSession::make_runtime_dir_private() const {
    std::filesystem::permissions(work_dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
}

void XSession::connect_to_xwayland(const std::string& display, const std::string& compositor) {
    display_name_ = display;
    if (!xauthority_.empty()) {
        // The harness's own connection, made next, finds the cookie where Xlib looks; each test
        // runs in a process of its own, so no other display's connection is misled by it.
        setenv("XAUTHORITY", xauthority_.c_str(), 1);
    }
    x_ = std::make_unique<XDisplay>(display_name_);
    if (!wait_until([&] { return x_->window_manager_running(); }, 15s) ||
        !x_->window_manager_manages_windows(15s)) {
        throw std::runtime_error(compositor + " manages no X window on " + display_name_);
    }
}

void XSession::start_weston(const std::string& screen) {
    make_runtime_dir_private();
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
    compositor.env = compositor_environment();
    const std::filesystem::path log = work_dir_ / "weston.log";
    compositor.log_path = log.string();
    manager_ = std::make_unique<ChildProcess>(compositor);
    // XWayland starts with the first X client: the harness's connection.
    connect_to_xwayland(
        read_logged_display(log, std::regex(R"(xserver listening on display (:\d+))"), 15s),
        "weston");
}

void XSession::start_mutter_wayland(const std::string& screen) {
    make_runtime_dir_private();
    wayland_display_ = "wayland-klyuchik";
    SpawnOptions compositor;
    // A session bus of its own, as on Xvfb. It starts XWayland at once, on the first display
    // from :0 that no lock file claims, and names it in its log. (A private mount and network
    // namespace would keep that display apart from every other, but then neither the harness
    // nor its tools could reach the X socket: a display name cannot name a socket's path.)
    compositor.argv = {"dbus-run-session",
                       "--",
                       "mutter",
                       "--wayland",
                       "--headless",
                       "--virtual-monitor",
                       screen,
                       "--wayland-display",
                       wayland_display_};
    compositor.env = compositor_environment();
    const std::filesystem::path log = work_dir_ / "manager.log";
    compositor.log_path = log.string();
    manager_ = std::make_unique<ChildProcess>(compositor);
    const std::string display =
        read_logged_display(log, std::regex(R"(Using public X11 display (:\d+))"), 15s);
    // Its XWayland lets in only clients with the cookie it writes into the runtime directory.
    xauthority_ = await_file_named(work_dir_, ".mutter-Xwaylandauth.", 5s).string();
    connect_to_xwayland(display, "mutter");
}

void XSession::start_kwin_wayland(const std::string& screen) {
    make_runtime_dir_private();
    wayland_display_ = "wayland-klyuchik";
    // The package gives kwin_wayland a file capability (to raise its own resource limits); where
    // the capability bounding set lacks it, as in a container, the kernel refuses to start the
    // binary at all. A copy without it starts anywhere. The copy keeps the name kwin_wayland, by
    // which KWin's built-in platform plugin knows that it runs inside KWin.
    const std::filesystem::path bin = work_dir_ / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path kwin = bin / "kwin_wayland";
    std::filesystem::copy_file("/usr/bin/kwin_wayland", kwin);
    std::filesystem::permissions(kwin, std::filesystem::perms::owner_all);
    // KWin names its XWayland's display to the program it starts once XWayland is up: ours
    // writes it down.
    const std::filesystem::path named = work_dir_ / "xwayland-display";
    const std::filesystem::path report = bin / "report-display";
    std::ofstream(report) << "#!/bin/sh\necho \"$DISPLAY\" > '" << named.string()
                          << ".part' && mv '" << named.string() << ".part' '" << named.string()
                          << "'\n";
    std::filesystem::permissions(report, std::filesystem::perms::owner_all);
    SpawnOptions compositor;
    compositor.argv = {"dbus-run-session",
                       "--",
                       kwin.string(),
                       "--virtual",
                       "--xwayland",
                       "--width",
                       screen.substr(0, screen.find('x')),
                       "--height",
                       screen.substr(screen.find('x') + 1),
                       "--socket",
                       wayland_display_,
                       "--no-lockscreen",
                       report.string()};
    compositor.env = compositor_environment();
    compositor.log_path = (work_dir_ / "manager.log").string();
    manager_ = std::make_unique<ChildProcess>(compositor);
    std::string display;
    wait_until(
        [&] {
            std::ifstream(named) >> display;
            return !display.empty();
        },
        15s);
    if (display.empty()) {
        throw std::runtime_error("KWin started no XWayland");
    }
    connect_to_xwayland(display, "KWin");
}

std::map<std::string, std::string> XSession::compositor_environment() const {
    return {{"XDG_RUNTIME_DIR", work_dir_.string()},
            {"XDG_CONFIG_HOME", (work_dir_ / "config").string()},
            {"HOME", work_dir_.string()},
            {"DISPLAY", ""},
            {"WAYLAND_DISPLAY", ""},
            {"XAUTHORITY", ""}};
}

XSession::~XSession() {
    x_.reset();
    manager_.reset();
    xvfb_.reset();
}

bool on_xwayland(Desktop desktop) {
    return desktop == Desktop::kWeston || desktop == Desktop::kMutterWayland ||
           desktop == Desktop::kKwinWayland;
}

std::map<std::string, std::string> XSession::environment() const {
    std::map<std::string, std::string> env = {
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
    if (!xauthority_.empty()) {
        env["XAUTHORITY"] = xauthority_;
    }
    return env;
}

}  // namespace klyuchik::e2e
