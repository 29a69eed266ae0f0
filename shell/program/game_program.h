#pragma once

#include <QObject>
#include <memory>

#include "common/random.h"
#include "common/utc_clock.h"
#include "game/game.h"
#include "shell/input/form1_router.h"
#include "shell/input/form4_router.h"
#include "shell/input/handler_guard.h"
#include "shell/input/latin_shortcut_keys.h"
#include "shell/input/modifier_tracker.h"
#include "shell/program/application_returns.h"
#include "shell/program/qt_application.h"
#include "shell/windows/form_surfaces.h"
#include "shell/windows/form_windows.h"
#include "shell/windows/taskbar_entry.h"

namespace klyuchik::qt {

// The running game: both windows as created, their surfaces, the rules, and every wiring of
// events to the game's handlers: the two timers, the menu item "Выход", activation, close
// requests, and, through one router per window, keys and mouse. Every handler runs through the
// guard.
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

    Form1Router& form1_router() { return *form1_router_; }
    Form4Router& form4_router() { return *form4_router_; }

  private:
    void Wire(QtApplication& application, HandlerGuard& guard);
    Form1InputHandlers Form1Handlers();
    Form4InputHandlers Form4Handlers();
    // Before the program shows one of its windows (`shown`), or after it hid one.
    void OwnVisibilityChange(QWidget* window, bool shown);

    ModifierTracker tracker_;
    LatinShortcutKeys latin_shortcuts_;
    ApplicationReturns returns_;
    TaskbarEntry taskbar_;
    std::unique_ptr<Form1Router> form1_router_;
    std::unique_ptr<Form4Router> form4_router_;
    // The context of every connection. Declared last, it goes first: no signal reaches the
    // game once its parts are being torn down.
    QObject connections_;
};

}  // namespace klyuchik::qt
