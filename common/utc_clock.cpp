/*
 * Takes the system clock's time since its epoch, cut to milliseconds, and subtracts the whole days
 * in it.
 */
#include "common/utc_clock.h"

#include <chrono>

namespace klyuchik {

std::int32_t SystemUtcClock::MillisecondsSinceMidnight() const {
    using namespace std::chrono;
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    const auto since_midnight = now - floor<days>(now);
    return static_cast<std::int32_t>(since_midnight.count());
}

}  // namespace klyuchik
