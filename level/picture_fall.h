#pragma once

#include "level/game_state.h"
#include "surface/control.h"
#include "surface/timer.h"

namespace klyuchik {

// The falling picture of levels 2, 5 and 8: Image1 drops 10 px on every tick of Reaction. A click
// on it moves the game on; letting its top pass 400 sends the game back to level 0.
class PictureFall {
  public:
    PictureFall(GameState& state, Control& Image1, Timer& Reaction);

    // Launches the fall for the current level (50, 35 or 20 ms a step); does nothing at any
    // other level. During a fall it puts the picture back at the top.
    void StartPictureFall();

    // One tick of Reaction.
    void ReactionTimer();
    // A click on the picture.
    void Image1Click();

  private:
    GameState& state_;
    Control& Image1_;
    Timer& Reaction_;
};

}  // namespace klyuchik
