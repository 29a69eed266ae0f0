#pragma once

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>

#include "frame/frame_model.h"

class QWidget;

namespace klyuchik::qt {

// Hands a window's frame model the program's moves and the window system's reports of where the
// window stands, numbered by the X requests they go with, and gives up the moves the window
// manager never answers once the model's fallback for them runs out.
class ProgramMoves {
  public:
    // `size_due`: places the window at the outer rectangle given, whole, once the size of a
    // placement whose corner was asked for first is due. `unmapped`: whether the X server has
    // the window unmapped now; the size is held while it has (TakeMapped).
    ProgramMoves(FrameModel& model, std::function<void(const Bounds&)> size_due,
                 std::function<bool()> unmapped);
    ProgramMoves(const ProgramMoves&) = delete;
    ProgramMoves& operator=(const ProgramMoves&) = delete;

    // The program puts the window at `outer`. `numbered`: the window is shown, so the move is
    // the window manager's to answer, and goes with the number of the X request sent now.
    void Place(const Bounds& outer, bool numbered);
    // Puts the shown `window` at `outer`, which moves its corner and changes its size, by
    // asking for the client's corner alone (`client_corner`, device pixels) first: a manager
    // that applies new size hints at once where the window stands (KWin) would show the new
    // size at the old corner for a moment. The size follows once the manager has moved the
    // corner (or the move is given up). False where the placement is to be asked for whole:
    // off X11, under a scale factor, or where the corner stays.
    bool PlaceCornerFirst(QWidget* window, const Bounds& outer, const QPoint& client_corner);
    // The window system says the window stands at `outer`. `sequence`: the low 16 bits of the
    // request number its configure notice carried; none off X11. `told`: the outer rectangle
    // by the window manager's own notice, which Qt may not have taken in yet.
    void Report(const Bounds& outer, std::optional<std::uint16_t> sequence,
                std::optional<Bounds> told);
    // The window was mapped again, and Qt has taken that in: a size held while it stood
    // unmapped is asked for now. The manager may minimise a window just mapped between the
    // corner's answer and the size's request; Qt, resizing a window it has not yet learnt is
    // minimised, maps it again, and the manager restores it.
    void TakeMapped();

  private:
    void ArmFallback();
    void PlaceSizeDue();

    FrameModel& model_;
    std::function<void(const Bounds&)> size_due_;
    std::function<bool()> unmapped_;
    // The latest request the program numbered, near which the events' numbers are widened.
    std::uint64_t latest_request_ = 0;
    QTimer unanswered_fallback_;
    QElapsedTimer clock_;
};

}  // namespace klyuchik::qt
