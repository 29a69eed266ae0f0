#pragma once

#include <QObject>
#include <memory>

#include "common/random.h"
#include "common/utc_clock.h"
#include "game/game.h"
#include "shell/input/form1_router.h"
#include "shell/input/form4_router.h"
#include "shell/input/handler_guard.h"
#include "shell/input/input_hub.h"
#include "shell/program/application_returns.h"
#include "shell/program/qt_application.h"
#include "shell/windows/form_surfaces.h"
#include "shell/windows/form_windows.h"
#include "shell/windows/taskbar_entry.h"

namespace klyuchik::qt {

// The running game: both windows as created, their surfaces, the rules, and every wiring of
// events to the game's handlers: the two timers, the menu item "Выход", activation, close
// requests, and, through one router per window over the one input hub, keys and mouse, which
// the routers hand to the game's handlers here. Every handler runs through the guard.
class GameProgram final : private Form1InputHandlers, private Form4InputHandlers {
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
    // The first-paint watch is shown the program's events until the first exposure.
    void WatchFirstPaint(AfterFirstPaint& first_paint) { input_hub_.WatchFirstPaint(first_paint); }
    void WatchWindowIcon(const WindowIcon& icon) { input_hub_.WatchWindowIcon(icon); }
    Form4Router& form4_router() { return *form4_router_; }

  private:
    void Wire(QtApplication& application, HandlerGuard& guard);
    // The windows' input handlers, each the game's own.
    void FormKeyDown(std::uint16_t& Key, ShiftState Shift) override;
    void FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) override;
    void Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) override;
    void Edit1KeyPress(char32_t& Key) override;
    void Edit1MouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) override;
    void Edit2KeyPress(char32_t& Key) override;
    void Image1Click() override;
    void Button1OnClick() override;
    void Form4Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) override;
    // Before the program shows one of its windows (`shown`), or after it hid one.
    void OwnVisibilityChange(QWidget* window, bool shown);

    InputHub input_hub_;
    ApplicationReturns returns_;
    TaskbarEntry taskbar_;
    std::unique_ptr<Form1Router> form1_router_;
    std::unique_ptr<Form4Router> form4_router_;
    // The context of every connection. Declared last, it goes first: no signal reaches the
    // game once its parts are being torn down.
    QObject connections_;
};

}  // namespace klyuchik::qt
