/*
 * Builds the level handlers over one shared state, passing picture to gestures so that a key press
 * which raises the level can start the fall.
 */
#include "level/game.h"

namespace klyuchik {

Game::Game(const Form1Surface& form1, const Form4Surface& form4, Application& application,
           RandomGenerator& random, const UtcClock& clock)
    : form1_(form1),
      form4_(form4),
      application_events(form1_.Form1, form1_.Timer1, application),
      picture(state_, form1_.Image1, form1_.Reaction),
      gestures(state_, form1_.Form1, form1_.Edit2, picture),
      staging(state_, form1_, random) {
    (void)clock;  // the key box reads it
}

}  // namespace klyuchik
