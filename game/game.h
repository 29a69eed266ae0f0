#pragma once

#include <string>

#include "commands/command_sets.h"
#include "commands/main_line.h"
#include "commands/reply_pipeline.h"
#include "commands/second_line.h"
#include "common/random.h"
#include "common/utc_clock.h"
#include "level/application_handlers.h"
#include "level/game_state.h"
#include "level/gestures.h"
#include "level/key_box.h"
#include "level/picture_fall.h"
#include "level/staging.h"
#include "surface/windows.h"

namespace klyuchik {

// The whole game over the two windows' surfaces: the shared state and one object per group of
// handlers, each holding only what its handlers touch. The shell calls one handler per event, by
// the handler's own name on the object that holds it (game.gestures.FormKeyDown, ...).
class Game {
  public:
    Game(const Form1Surface& form1, const Form4Surface& form4, Application& application,
         RandomGenerator& random, const UtcClock& clock, std::string decimal_separator = ".");
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameState& State() { return state_; }
    const GameState& State() const { return state_; }

  private:
    GameState state_;
    Form1Surface form1_;
    Form4Surface form4_;

  public:
    // Declared after what they refer to, so that they are built after it.
    ApplicationHandlers application_events;
    PictureFall picture;
    Gestures gestures;
    Staging staging;
    KeyBox key_box;
    CommandSets commands;
    ReplyPipeline pipeline;
    MainLine main_line;
    SecondLine second_line;
};

}  // namespace klyuchik
