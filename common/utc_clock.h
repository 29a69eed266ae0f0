#pragma once

#include <cstdint>

namespace klyuchik {

// The time of day in UTC. Replaceable, so that tests can fix the moment.
class UtcClock {
  public:
    virtual ~UtcClock() = default;
    // Milliseconds since midnight UTC: 0 to 86,399,999.
    virtual std::int32_t MillisecondsSinceMidnight() const = 0;
};

// The system clock.
class SystemUtcClock final : public UtcClock {
  public:
    std::int32_t MillisecondsSinceMidnight() const override;
};

}  // namespace klyuchik
