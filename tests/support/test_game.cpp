/*
 * Joins the in-memory windows to a game, seeds its generator and passes timer ticks to the game's
 * handlers.
 */
#include "tests/support/test_game.h"

namespace klyuchik::testing {

TestGame::TestGame() : game(windows.form1(), windows.form4(), application, random, utc) {
    random.ReseedRandom(12345);
    windows.Timer1.onTimer = [this] { game.staging.Timer1Timer(); };
    windows.Reaction.onTimer = [this] { game.picture.ReactionTimer(); };
}

}  // namespace klyuchik::testing
