#pragma once

#include <cstdint>

#include "common/random.h"
#include "common/utc_clock.h"
#include "game/game.h"
#include "tests/support/memory_windows.h"

namespace klyuchik::testing {

class FixedUtcClock final : public UtcClock {
  public:
    std::int32_t milliseconds = 0;
    std::int32_t MillisecondsSinceMidnight() const override { return milliseconds; }
};

// A fresh game over the in-memory windows, wired as the program wires it: Timer1 ticks call
// Timer1Timer, Reaction ticks call ReactionTimer. The generator is seeded so that every run draws
// the same.
struct TestGame {
    TestGame();

    // Activation, as on start-up: switches the level clock on.
    void Activate() { game.application_events.ApplicationEvents1Activate(); }
    // One tick of the level clock, without waiting for it.
    void Tick() { game.staging.Timer1Timer(); }
    void Key(std::uint16_t key, ShiftState shift = {}) { game.gestures.FormKeyDown(key, shift); }
    std::int32_t& Level() { return game.State().GameLevel; }

    VirtualClock clock;
    MemoryWindows windows{clock};
    MemoryApplication application{"Klyuchik"};
    RandomGenerator random;
    FixedUtcClock utc;
    Game game;
};

}  // namespace klyuchik::testing
