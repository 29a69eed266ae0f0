#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <cstdint>

#include "shell/input/handler_guard.h"
#include "shell/program/game_program.h"

namespace klyuchik::qt {

inline void ProcessEventsFor(int ms) {
    QElapsedTimer since;
    since.start();
    while (since.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, ms);
}

// Sets the level and lets the level clock stage its look and the frame settle, as three ticks
// with the events after each, before anything at that level is timed.
inline void StageLevel(GameProgram& program, HandlerGuard& guard, std::int32_t level) {
    program.game.State().GameLevel = level;
    for (int i = 0; i < 3; ++i) {
        guard.Run([&] { program.game.staging.Timer1Timer(); });
        ProcessEventsFor(30);
    }
}

}  // namespace klyuchik::qt
