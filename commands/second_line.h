#pragma once

#include <cstdint>

#include "commands/reply_pipeline.h"
#include "level/game_state.h"
#include "surface/control.h"
#include "surface/shift_state.h"

namespace klyuchik {

// The second window's command line, its Edit1.
class SecondLine {
  public:
    SecondLine(GameState& state, Control& Edit1, ReplyPipeline& pipeline);

    // Enter (key code 13) submits the line from level 6 on. Key is left as it is.
    void Edit1KeyDown(std::uint16_t& Key, ShiftState Shift);

  private:
    GameState& state_;
    Control& Edit1_;
    ReplyPipeline& pipeline_;
};

}  // namespace klyuchik
