#pragma once

#include <chrono>
#include <thread>

namespace klyuchik::e2e {

// Polls the condition until it holds or the deadline passes; returns whether it held. The
// short pause between polls only spares the CPU: the condition is the mechanism.
template <typename Condition>
bool wait_until(Condition&& condition, std::chrono::milliseconds timeout,
                std::chrono::milliseconds poll = std::chrono::milliseconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(poll);
    }
}

}  // namespace klyuchik::e2e
