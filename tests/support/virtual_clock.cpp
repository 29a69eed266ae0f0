#include "tests/support/virtual_clock.h"

#include <algorithm>

#include "tests/support/memory_timer.h"

namespace klyuchik::testing {

void VirtualClock::Unregister(MemoryTimer* timer) {
    std::erase(timers_, timer);
}

MemoryTimer* VirtualClock::NextDue(std::int64_t until) const {
    MemoryTimer* next = nullptr;
    for (MemoryTimer* timer : timers_) {
        // An interval of 0 never fires, as with the real timers.
        if (!timer->Enabled() || timer->Interval() <= 0 || timer->InHandler() ||
            timer->DueAt() > until) {
            continue;
        }
        if (next == nullptr || timer->DueAt() < next->DueAt())
            next = timer;
    }
    return next;
}

void VirtualClock::Advance(std::int64_t milliseconds) {
    const std::int64_t until = now_ + milliseconds;
    // Time may have run on inside a handler (a modal box): what fell due by then comes too.
    while (MemoryTimer* timer = NextDue(std::max(until, now_))) {
        // A tick that fell due while time ran inside a handler comes now, and only once.
        now_ = std::max(now_, timer->DueAt());
        timer->Fire();
    }
    now_ = std::max(now_, until);
}

}  // namespace klyuchik::testing
