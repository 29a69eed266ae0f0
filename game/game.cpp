/*
 * Joins the game's handler objects around one shared state, so a level change made by one is seen
 * by the others.
 */
#include "game/game.h"

namespace klyuchik {

// Members are built in the header's declaration order, not this list's: picture goes to gestures
// and key_box, so it must precede them.
Game::Game(const Form1Surface& form1, const Form4Surface& form4, Application& application,
           RandomGenerator& random, const UtcClock& clock, std::string decimal_separator)
    : form1_(form1),
      form4_(form4),
      application_events(form1_.Form1, form1_.Timer1, application),
      picture(state_, form1_.Image1, form1_.Reaction),
      gestures(state_, form1_.Form1, form1_.Edit2, picture),
      staging(state_, form1_, random),
      key_box(state_, form1_.Form1, form1_.Edit1, form1_.StatusPanel1, random, clock, picture,
              std::move(decimal_separator)),
      commands(form1_.Button1, form1_.Form1, form4_.Form4, form1_.Edit2, application, random),
      pipeline(state_, picture, application, commands),
      main_line(state_, form1_.Edit2, pipeline),
      second_line(state_, form4_.Edit1, pipeline) {}

}  // namespace klyuchik
