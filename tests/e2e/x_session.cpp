#include "x_session.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <stdexcept>

#include "wait.h"

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

// Xvfb writes the display number to the descriptor once it accepts connections.
std::string read_display_number(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (text.find('\n') == std::string::npos) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("Xvfb did not report its display");
        }
        char buffer[64];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            throw std::runtime_error("Xvfb ended before reporting its display");
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

XSession::XSession(const std::filesystem::path& work_dir,
                   const std::filesystem::path& openbox_config)
    : work_dir_(work_dir) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    SpawnOptions server;
    server.argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                   "-screen",   "0",          "1600x1200x24",
                   "-nolisten", "tcp",        "-noreset"};
    server.log_path = (work_dir_ / "xvfb.log").string();
    server.inherit_fd = fds[1];
    xvfb_ = std::make_unique<ChildProcess>(server);
    close(fds[1]);
    try {
        display_name_ = ":" + read_display_number(fds[0], 15s);
    } catch (...) {
        close(fds[0]);
        throw;
    }
    close(fds[0]);
    x_ = std::make_unique<XDisplay>(display_name_);

    SpawnOptions manager;
    manager.argv = {"openbox", "--sm-disable", "--config-file", openbox_config.string()};
    manager.env = environment();
    manager.log_path = (work_dir_ / "openbox.log").string();
    openbox_ = std::make_unique<ChildProcess>(manager);
    if (!wait_until([&] { return x_->window_manager_running(); }, 15s) ||
        !x_->window_manager_manages_windows(15s)) {
        throw std::runtime_error("openbox did not come up on " + display_name_);
    }
}

XSession::~XSession() {
    x_.reset();
    openbox_.reset();
    xvfb_.reset();
}

std::map<std::string, std::string> XSession::environment() const {
    return {
        {"DISPLAY", display_name_},
        {"XDG_RUNTIME_DIR", work_dir_.string()},
        {"XDG_CACHE_HOME", (work_dir_ / "cache").string()},
        {"XDG_CONFIG_HOME", (work_dir_ / "config").string()},
        {"WAYLAND_DISPLAY", ""},
    };
}

}  // namespace klyuchik::e2e
