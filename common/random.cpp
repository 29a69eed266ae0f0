/*
 * Draws whole numbers from one engine whose state each draw advances, so results depend on the
 * order of calls.
 */
#include "common/random.h"

namespace klyuchik {

RandomGenerator::RandomGenerator() : engine_(std::random_device{}()) {}

std::int32_t RandomGenerator::RandomBelow(std::int32_t n) {
    if (n <= 0)
        return 0;
    return static_cast<std::int32_t>(engine_() % static_cast<std::uint32_t>(n));
}

void RandomGenerator::ReseedRandom(std::uint32_t seed) {
    engine_.seed(seed);
}

}  // namespace klyuchik
