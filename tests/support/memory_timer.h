#pragma once

#include <cstdint>
#include <functional>

#include "surface/timer.h"
#include "tests/support/virtual_clock.h"

namespace klyuchik::testing {

// A timer on the virtual clock. The first tick comes one interval after switching on; a new
// interval restarts the period of a running timer; at most one tick is pending: a tick that fell
// due while time ran inside a handler comes once, as soon as the handler returns. As with Qt's
// timers, a timer never ticks again inside its own handler.
class MemoryTimer final : public Timer {
  public:
    MemoryTimer(VirtualClock& clock, std::int32_t interval);
    ~MemoryTimer() override;
    MemoryTimer(const MemoryTimer&) = delete;
    MemoryTimer& operator=(const MemoryTimer&) = delete;

    std::function<void()> onTimer;

    struct Changes {
        int enabled = 0;
        int interval = 0;
    };
    Changes changes;
    int ticks = 0;

    std::int64_t DueAt() const { return due_; }
    bool InHandler() const { return in_handler_; }

  private:
    friend class VirtualClock;
    void Fire();

    bool ReadEnabled() const override { return enabled_; }
    void ApplyEnabled(bool enabled) override;
    std::int32_t ReadInterval() const override { return interval_; }
    void ApplyInterval(std::int32_t milliseconds) override;

    VirtualClock& clock_;
    bool enabled_ = false;
    std::int32_t interval_;
    std::int64_t due_ = 0;
    bool in_handler_ = false;
};

}  // namespace klyuchik::testing
