#pragma once

#include <cstdint>
#include <string>

#include "common/random.h"
#include "common/utc_clock.h"
#include "level/game_state.h"
#include "level/picture_fall.h"
#include "surface/control.h"
#include "surface/form.h"
#include "surface/shift_state.h"
#include "surface/status_panel.h"

namespace klyuchik {

// The key box Edit1 of the main window: the word key of level 3 and the numeric code of
// level 4, the digit filter and the hint of level 4.
class KeyBox {
  public:
    KeyBox(GameState& state, Form& Form1, Control& Edit1, StatusPanel& StatusPanel1,
           RandomGenerator& random, const UtcClock& clock, PictureFall& picture,
           std::string decimal_separator);

    // Enter submits the box at levels 3 and 4. Key is left as it is.
    void Edit1KeyDown(std::uint16_t& Key, ShiftState Shift);
    // Every character typed into the box, before the box applies it. Key is left as it is.
    void Edit1KeyPress(char32_t& Key);
    // Every pointer move over the box.
    void Edit1MouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y);
    // Evaluates the submitted text at the current level.
    void CheckKeyBox();

  private:
    GameState& state_;
    Form& Form1_;
    Control& Edit1_;
    StatusPanel& StatusPanel1_;
    RandomGenerator& random_;
    const UtcClock& clock_;
    PictureFall& picture_;
    std::string decimal_separator_;
};

}  // namespace klyuchik
