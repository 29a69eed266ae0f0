#pragma once

#include "commands/reply_pipeline.h"
#include "level/game_state.h"
#include "surface/control.h"

namespace klyuchik {

// The main window's command line Edit2.
class MainLine {
  public:
    MainLine(GameState& state, Control& Edit2, ReplyPipeline& pipeline);

    // Every character typed into the line; Enter (13) submits it from level 6 on. Key is left
    // as it is.
    void Edit2KeyPress(char32_t& Key);

  private:
    GameState& state_;
    Control& Edit2_;
    ReplyPipeline& pipeline_;
};

}  // namespace klyuchik
