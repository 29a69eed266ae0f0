#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "frame/frame_model.h"

namespace klyuchik::qt {

// Hands a window's frame model the program's moves and the window system's reports of where the
// window stands, numbered by the X requests they go with, and gives up the moves the window
// manager never answers once the model's fallback for them runs out.
class ProgramMoves {
  public:
    explicit ProgramMoves(FrameModel& model);
    ProgramMoves(const ProgramMoves&) = delete;
    ProgramMoves& operator=(const ProgramMoves&) = delete;

    // The program puts the window at `outer`. `numbered`: the window is shown, so the move is
    // the window manager's to answer, and goes with the number of the X request sent now.
    void Place(const Bounds& outer, bool numbered);
    // The window system says the window stands at `outer`. `sequence`: the low 16 bits of the
    // request number its configure notice carried; none off X11.
    void Report(const Bounds& outer, std::optional<std::uint16_t> sequence);

  private:
    void ArmFallback();

    FrameModel& model_;
    // The latest request the program numbered, near which the events' numbers are widened.
    std::uint64_t latest_request_ = 0;
    QTimer unanswered_fallback_;
    QElapsedTimer clock_;
};

}  // namespace klyuchik::qt
