/*
 * Picks a display number for a test's X server and starts Xvfb on it. The range comes from the
 * environment or the defaults, and the search begins at an offset taken from the process id, then
 * wraps round. Files under /tmp rule out numbers that look taken, but only the server's own report
 * through a pipe settles the matter. A server that ends without reporting sends the search to the
 * next number, while a timeout ends it with an exception.
 */
#include "x_server.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>

namespace klyuchik::e2e {
namespace {

using namespace std::chrono_literals;

// Whether a server has (or had, and left its lock behind) the display.
bool display_in_use(int number) {
    const std::string n = std::to_string(number);
    return std::filesystem::exists("/tmp/.X" + n + "-lock") ||
           std::filesystem::exists("/tmp/.X11-unix/X" + n);
}

// Xvfb writes the display number to the descriptor once it accepts connections. No answer when
// it ended first: the display was taken after all.
std::optional<std::string> read_display_number(int fd, std::chrono::milliseconds timeout) {
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (text.find('\n') == std::string::npos) {
        // Worked out anew on each pass, so a number arriving in pieces shares one timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&pfd, 1, static_cast<int>(left.count())) <= 0)
            throw std::runtime_error("Xvfb did not report its display");
        char buffer[64];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        // Zero means every write end is closed, which can only happen once the caller has closed
        // its own copy.
        if (n <= 0)
            return std::nullopt;
        text.append(buffer, static_cast<size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

}  // namespace

DisplayRange e2e_display_range() {
    DisplayRange range;
    const char* setting = std::getenv("KLYUCHIK_E2E_DISPLAYS");
    if (setting == nullptr || *setting == '\0')
        return range;
    const std::string text = setting;
    const auto dash = text.find('-');
    try {
        range.first = std::stoi(text.substr(0, dash));
        // Without a dash "450" gives 450 to 450; "-5" leaves nothing before the dash, so stoi
        // throws.
        range.last = dash == std::string::npos ? range.first : std::stoi(text.substr(dash + 1));
    } catch (const std::exception&) {
        throw std::runtime_error("KLYUCHIK_E2E_DISPLAYS is not FIRST-LAST: " + text);
    }
    // Also keeps the count in start_xvfb at one or more, as its modulo needs.
    if (range.first < 0 || range.last < range.first)
        throw std::runtime_error("KLYUCHIK_E2E_DISPLAYS is not FIRST-LAST: " + text);
    return range;
}

XvfbServer start_xvfb(const std::string& screen, const std::filesystem::path& log,
                      const std::vector<std::string>& extra_arguments) {
    const DisplayRange range = e2e_display_range();
    const int count = range.last - range.first + 1;
    const int offset = static_cast<int>(getpid()) % count;
    for (int tried = 0; tried < count; ++tried) {
        // With 400-899 and process id 1234 the offset is 234: the search runs 634 to 899, then 400
        // to 633.
        const int number = range.first + (offset + tried) % count;
        if (display_in_use(number))
            continue;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe2 failed");
        SpawnOptions server;
        server.argv = {"Xvfb",         ":" + std::to_string(number),
                       "-displayfd",   std::to_string(fds[1]),
                       "-screen",      "0",
                       screen + "x24", "-nolisten",
                       "tcp"};
        server.argv.insert(server.argv.end(), extra_arguments.begin(), extra_arguments.end());
        server.log_path = log.string();
        server.inherit_fd = fds[1];
        auto process = std::make_unique<ChildProcess>(server);
        // Must come before the read: with this copy open, a server that ended would look like a
        // silent one and cost the whole timeout.
        close(fds[1]);
        std::optional<std::string> reported;
        try {
            reported = read_display_number(fds[0], 15s);
        } catch (...) {
            close(fds[0]);
            throw;
        }
        close(fds[0]);
        if (reported)
            return {std::move(process), ":" + *reported};
        // Another server took the number between the look and the start: on to the next.
    }
    throw std::runtime_error("no free display from :" + std::to_string(range.first) +
                             " to :" + std::to_string(range.last));
}

}  // namespace klyuchik::e2e
