#pragma once

#include "common/random.h"
#include "level/game_state.h"
#include "surface/windows.h"

namespace klyuchik {

// The level clock: on every tick of Timer1 the main window is given the look of the current
// level again. Settings that already hold cost nothing, so a steady level changes nothing.
class Staging {
  public:
    Staging(GameState& state, const Form1Surface& form1, RandomGenerator& random);

    void Timer1Timer();
    // The level-0 look.
    void ResetLook();

  private:
    GameState& state_;
    Form1Surface form1_;
    RandomGenerator& random_;
};

}  // namespace klyuchik
