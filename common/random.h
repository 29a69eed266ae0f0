#pragma once

#include <cstdint>
#include <random>

namespace klyuchik {

// The game's one pseudo-random generator: a 32-bit Mersenne Twister (std::mt19937). Until the
// first reseed it starts from real entropy, so that two runs tremble and draw differently.
class RandomGenerator {
  public:
    RandomGenerator();

    // A whole number from 0 to n - 1: the remainder of a fresh draw modulo n. 0 when n <= 0.
    std::int32_t RandomBelow(std::int32_t n);

    // Restarts the sequence from the seed: the same seed always gives the same draws.
    void ReseedRandom(std::uint32_t seed);

  private:
    std::mt19937 engine_;
};

}  // namespace klyuchik
