#pragma once

#include <cstdint>

#include "level/game_state.h"
#include "level/picture_fall.h"
#include "surface/control.h"
#include "surface/form.h"
#include "surface/shift_state.h"

namespace klyuchik {

// The main window's gestures: the drags, the key chords and the arrow keys that show and hide
// the command line.
class Gestures {
  public:
    Gestures(GameState& state, Form& Form1, Control& Edit2, PictureFall& picture);

    // Moves over the bare client area, and every move while a left press on it holds the mouse.
    void FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y);
    // Key-downs of the form itself, of Edit2 and of Button1. Key is left as it is.
    void FormKeyDown(std::uint16_t& Key, ShiftState Shift);

  private:
    GameState& state_;
    Form& Form1_;
    Control& Edit2_;
    PictureFall& picture_;
};

}  // namespace klyuchik
