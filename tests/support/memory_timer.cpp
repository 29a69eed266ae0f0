/*
 * Registers each timer with the clock for its whole life and keeps the due time by which the clock
 * picks the next tick.
 */
#include "tests/support/memory_timer.h"

namespace klyuchik::testing {

MemoryTimer::MemoryTimer(VirtualClock& clock, std::int32_t interval)
    : clock_(clock), interval_(interval) {
    clock_.Register(this);
}

MemoryTimer::~MemoryTimer() {
    clock_.Unregister(this);
}

void MemoryTimer::Fire() {
    // Set before the handler runs: with interval 100, a tick at 100 whose handler advances 250 is
    // followed by one at 350.
    due_ = clock_.Now() + interval_;
    ++ticks;
    in_handler_ = true;
    if (onTimer)
        onTimer();
    in_handler_ = false;
}

void MemoryTimer::ApplyEnabled(bool enabled) {
    ++changes.enabled;
    enabled_ = enabled;
    if (enabled_)
        due_ = clock_.Now() + interval_;
}

void MemoryTimer::ApplyInterval(std::int32_t milliseconds) {
    ++changes.interval;
    interval_ = milliseconds;
    if (enabled_)
        due_ = clock_.Now() + interval_;
}

}  // namespace klyuchik::testing
