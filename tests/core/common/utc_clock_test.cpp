/*
 * Checks SystemUtcClock against the system clock by taking its reading between two others and
 * expecting it to lie in between.
 */
#include "common/utc_clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace klyuchik {
namespace {

TEST(UtcClockTest, GivesTheMillisecondsSinceMidnightUtc) {
    using namespace std::chrono;
    SystemUtcClock clock;
    const auto before = time_point_cast<milliseconds>(system_clock::now());
    const std::int32_t reading = clock.MillisecondsSinceMidnight();
    const auto after = time_point_cast<milliseconds>(system_clock::now());
    ASSERT_GE(reading, 0);
    // A day has 24 * 60 * 60 * 1000 = 86,400,000 milliseconds, so the last valid reading is
    // 86,399,999.
    ASSERT_LT(reading, 86'400'000);
    // Rounding down to whole days gives midnight UTC, as system_clock counts from a midnight in
    // UTC.
    const auto low = (before - floor<days>(before)).count();
    const auto high = (after - floor<days>(after)).count();
    if (low <= high) {  // midnight did not pass between the readings
        EXPECT_GE(reading, low);
        EXPECT_LE(reading, high);
    }
}

}  // namespace
}  // namespace klyuchik
