#pragma once

#include <cstdint>

#include "common/random.h"
#include "common/utc_clock.h"
#include "level/game_state.h"
#include "shell/surface/shift_state.h"
#include "shell/surface/windows.h"

namespace klyuchik {

// The game's rules: the shared state and every handler of the main window, written against the
// surface only. The shell calls one handler per event; the handler reads and writes the state
// and the surface and returns.
class Game {
  public:
    Game(const Form1Surface& form1, const Form4Surface& form4, Application& application,
         RandomGenerator& random, const UtcClock& clock);

    GameState& State() { return state_; }
    const GameState& State() const { return state_; }

    // Start-up, the menu and activation.
    void FormCreate();
    void N2Click();
    void ApplicationEvents1Activate();

    // Gestures of the main window.
    void FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y);
    void FormKeyDown(std::uint16_t& Key, ShiftState Shift);
    void StartPictureFall();

    // The level clock's tick: the look of the main window for the current level.
    void Timer1Timer();
    void ResetLook();

  private:
    GameState state_;
    Form1Surface form1_;
    Form4Surface form4_;
    Application& application_;
    RandomGenerator& random_;
    const UtcClock& clock_;
};

}  // namespace klyuchik
