#pragma once

#include <cstdint>

#include "surface/assign.h"

namespace klyuchik {

// A periodic timer. Switching it on brings the first tick one interval later; switching a running
// timer on again changes nothing; a new interval restarts the period of a running timer. Ticks
// come through the event loop, at most one pending per timer.
class Timer {
  public:
    virtual ~Timer() = default;

    bool Enabled() const { return ReadEnabled(); }
    void SetEnabled(bool enabled) {
        AssignIfChanged(ReadEnabled(), enabled, [this](bool e) { ApplyEnabled(e); });
    }

    std::int32_t Interval() const { return ReadInterval(); }
    void SetInterval(std::int32_t milliseconds) {
        AssignIfChanged(ReadInterval(), milliseconds,
                        [this](std::int32_t ms) { ApplyInterval(ms); });
    }

  private:
    virtual bool ReadEnabled() const = 0;
    virtual void ApplyEnabled(bool enabled) = 0;
    virtual std::int32_t ReadInterval() const = 0;
    virtual void ApplyInterval(std::int32_t milliseconds) = 0;
};

}  // namespace klyuchik
