#include "level/game.h"

namespace klyuchik {

Game::Game(const Form1Surface& form1, const Form4Surface& form4, Application& application,
           RandomGenerator& random, const UtcClock& clock)
    : form1_(form1), form4_(form4), application_(application), random_(random), clock_(clock) {}

}  // namespace klyuchik
