/*
 * Starts a program as a child process in a group of its own, waits for it with a time limit and
 * ends it together with its group. The status from waitpid is collected once and kept, and later
 * questions are answered from it. run_tool builds on the class: it reads the child's standard
 * output through a pipe until end of file or a deadline, and the destructor then ends what is
 * left.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace klyuchik::e2e {
namespace {

using Clock = std::chrono::steady_clock;

ExitStatus decode(int raw) {
    ExitStatus status;
    if (WIFEXITED(raw)) {
        status.exited = true;
        status.code = WEXITSTATUS(raw);
    } else if (WIFSIGNALED(raw)) {
        status.signal = WTERMSIG(raw);
    }
    return status;
}

// An inherited entry whose name is in extra is dropped before the new one is added, since with two
// entries of one name a lookup could find the old one.
std::vector<std::string> merged_environment(const std::map<std::string, std::string>& extra) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string text = *entry;
        std::string name = text.substr(0, text.find('='));
        if (extra.count(name) == 0) {
            result.push_back(std::move(text));
        }
    }
    for (const auto& [name, value] : extra) {
        result.push_back(name + "=" + value);
    }
    return result;
}

// The result points into texts and ends with the null that exec requires, so texts must outlive it
// unchanged.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> result;
    for (auto& text : texts) {
        result.push_back(text.data());
    }
    result.push_back(nullptr);
    return result;
}

}  // namespace

ChildProcess::ChildProcess(const SpawnOptions& options) {
    if (options.argv.empty()) {
        throw std::invalid_argument("empty argv");
    }
    // Everything the child needs is prepared before fork: after it only async-signal-safe
    // calls are allowed.
    std::vector<std::string> args = options.argv;
    std::vector<std::string> envs = merged_environment(options.env);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(envs);
    const char* log = options.log_path.empty() ? "/dev/null" : options.log_path.c_str();

    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (pid_ == 0) {
        setpgid(0, 0);
        int null_in = open("/dev/null", O_RDONLY);
        int out = open(log, O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (null_in < 0 || out < 0) {
            _exit(127);
        }
        dup2(null_in, 0);
        // dup2 leaves the new descriptor without close-on-exec, so a pipe opened with O_CLOEXEC
        // still reaches the program as standard output.
        dup2(options.stdout_fd >= 0 ? options.stdout_fd : out, 1);
        dup2(out, 2);
        // open may have returned 0 to 2 if the parent had those closed; closing it then would take
        // away a stream just set up.
        if (null_in > 2) {
            close(null_in);
        }
        if (out > 2) {
            close(out);
        }
        if (options.inherit_fd >= 0) {
            int flags = fcntl(options.inherit_fd, F_GETFD);
            fcntl(options.inherit_fd, F_SETFD, flags & ~FD_CLOEXEC);
        }
        // Returns only on failure. The search uses the PATH of this process, not one given in
        // envp. _exit then skips the exit handlers and stdio buffers copied from the parent.
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    // Also from the parent, so that the group exists before anyone signals it.
    setpgid(pid_, pid_);
}

ChildProcess::~ChildProcess() {
    terminate();
}

bool ChildProcess::reap(int flags) {
    if (status_) {
        return true;
    }
    int raw = 0;
    pid_t got = waitpid(pid_, &raw, flags);
    if (got == pid_) {
        status_ = decode(raw);
        return true;
    }
    // The status was already collected elsewhere, so a default one is kept and the child counts as
    // ended.
    if (got < 0 && errno == ECHILD) {
        status_ = ExitStatus{};
        return true;
    }
    return false;
}

bool ChildProcess::running() {
    return !reap(WNOHANG);
}

std::optional<ExitStatus> ChildProcess::wait_for_exit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // reap runs before the deadline test, so a zero timeout still notices a child that has ended.
    while (!reap(WNOHANG)) {
        if (Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

void ChildProcess::terminate() {
    if (pid_ <= 0) {
        return;
    }
    if (!reap(WNOHANG)) {
        kill(-pid_, SIGTERM);
        if (!wait_for_exit(std::chrono::seconds(2))) {
            kill(-pid_, SIGKILL);
            reap(0);
        }
    }
    // Whatever the leader left in its group goes too.
    kill(-pid_, SIGKILL);
    pid_ = -1;
}

ToolResult run_tool(const std::vector<std::string>& argv,
                    const std::map<std::string, std::string>& env,
                    std::chrono::milliseconds timeout) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe2 failed");
    }
    SpawnOptions options;
    options.argv = argv;
    options.env = env;
    options.stdout_fd = fds[1];
    ToolResult result;
    {
        ChildProcess child(options);
        // Without this the parent would hold a writer itself and read would never report end of
        // file.
        close(fds[1]);
        const auto deadline = Clock::now() + timeout;
        char buffer[4096];
        for (;;) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            // Tested before poll, because a negative timeout makes poll wait without limit.
            if (left.count() <= 0) {
                break;
            }
            pollfd pfd{fds[0], POLLIN, 0};
            if (poll(&pfd, 1, static_cast<int>(left.count())) <= 0) {
                break;
            }
            ssize_t n = read(fds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            result.out.append(buffer, static_cast<size_t>(n));
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        auto status = child.wait_for_exit(std::max(left, std::chrono::milliseconds(0)));
        if (status) {
            result.status = *status;
        } else {
            // Marks a run that overstayed its time, though terminate tries SIGTERM first and that
            // may be what ends the tool.
            result.status.signal = SIGKILL;
        }
    }
    close(fds[0]);
    return result;
}

}  // namespace klyuchik::e2e
