/*
 * Turns stop signals into a plain callback on the event loop: the handler writes to a pipe, the
 * notifier wakes, and Drain empties the pipe before calling stop_. The pipe is global, so only one
 * StopSignals may exist at a time.
 */
#include "shell/program/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace klyuchik::qt {
namespace {

// The pipe's ends; the signal handler can reach nothing but globals.
int stop_pipe[2] = {-1, -1};

extern "C" void WriteStopByte(int signal_number) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved_errno = errno;
    const char byte = static_cast<char>(signal_number);
    // A full pipe already holds a stop that the loop has yet to read.
    [[maybe_unused]] const ssize_t written = write(stop_pipe[1], &byte, 1);
    errno = saved_errno;
}

void SetHandler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals(std::function<void()> stop) : stop_(std::move(stop)) {
    // Non-blocking, so the handler never waits on a full pipe and Drain's loop ends on an empty
    // one.
    if (pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        throw std::runtime_error("no pipe for the stop signals");
    notifier_ = new QSocketNotifier(stop_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &StopSignals::Drain);
    for (int signal_number : kSignals)
        SetHandler(signal_number, WriteStopByte);
}

StopSignals::~StopSignals() {
    // The handlers go before the pipe closes, so none writes to a closed descriptor.
    for (int signal_number : kSignals)
        SetHandler(signal_number, SIG_DFL);
    delete notifier_;
    close(stop_pipe[0]);
    close(stop_pipe[1]);
    stop_pipe[0] = stop_pipe[1] = -1;
}

void StopSignals::Drain() {
    char bytes[16];
    bool stopped = false;
    while (read(stop_pipe[0], bytes, sizeof bytes) > 0)
        stopped = true;
    if (stopped)
        stop_();
}

}  // namespace klyuchik::qt
