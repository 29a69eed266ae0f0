#include "level/game.h"

namespace klyuchik {

void Game::FormCreate() {
    form1_.Form1.SetCursor(Cursor::crNone);
}

void Game::N2Click() {
    application_.Terminate();
}

void Game::ApplicationEvents1Activate() {
    form1_.Timer1.SetEnabled(true);
}

}  // namespace klyuchik
