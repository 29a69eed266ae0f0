#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace klyuchik::e2e {

// How a process ended, decoded from its wait status.
struct ExitStatus {
    bool exited = false;  // ended through exit(); otherwise killed by `signal`
    int code = 0;
    int signal = 0;
};

struct SpawnOptions {
    std::vector<std::string> argv;
    // Added to (or replacing entries of) this process's environment.
    std::map<std::string, std::string> env;
    // Standard output and error go to this file (appended); /dev/null when empty.
    std::string log_path;
    // A descriptor the child inherits under the same number (e.g. for Xvfb -displayfd).
    int inherit_fd = -1;
    // The child's standard output goes into this descriptor instead of the log.
    int stdout_fd = -1;
};

// A child process in a process group of its own. The destructor ends the whole group and
// reaps the child, so no test leaves anything running behind it.
class ChildProcess {
  public:
    explicit ChildProcess(const SpawnOptions& options);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    bool running();
    // Waits until the process has ended or the timeout has passed.
    std::optional<ExitStatus> wait_for_exit(std::chrono::milliseconds timeout);
    // SIGTERM to the group, SIGKILL after a grace period, then reaps.
    void terminate();

  private:
    bool reap(int flags);

    pid_t pid_ = -1;
    std::optional<ExitStatus> status_;
};

struct ToolResult {
    ExitStatus status;
    std::string out;
};

// Runs a short-lived tool with argv (no shell) and collects its standard output. A tool
// that has not ended within the timeout is killed and reported as killed.
ToolResult run_tool(const std::vector<std::string>& argv,
                    const std::map<std::string, std::string>& env,
                    std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace klyuchik::e2e
