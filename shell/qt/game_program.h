#pragma once

#include <QObject>
#include <optional>

#include "common/random.h"
#include "common/utc_clock.h"
#include "level/game.h"
#include "shell/qt/form_surfaces.h"
#include "shell/qt/form_windows.h"
#include "shell/qt/handler_guard.h"
#include "shell/qt/qt_application.h"

namespace klyuchik::qt {

// The running game: both windows as created, their surfaces, the rules, and the wiring of the
// events this shell handles itself (the level clock, the menu item "Выход", activation, close
// requests). Every handler runs through the guard. Mouse and keys are wired by the router.
class GameProgram {
  public:
    GameProgram(QtApplication& application, HandlerGuard& guard);

    Form1Window form1;
    Form4Window form4;
    Form1Backend form1_backend;
    Form4Backend form4_backend;
    RandomGenerator random;
    SystemUtcClock clock;
    Game game;

  private:
    void Wire(QtApplication& application, HandlerGuard& guard);

    // The context of every connection. Declared last, it goes first: no signal reaches the
    // game once its parts are being torn down.
    QObject connections_;
};

}  // namespace klyuchik::qt
