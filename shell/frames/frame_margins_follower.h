#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "frame/frame_model.h"

namespace klyuchik::qt {

class WindowFrameView;

// Learns the margins of a shown window's frame anew when they change: another window manager
// takes over, say. Margins read while the manager still resizes the frame are passing ones, and
// a manager may draw without an event (weston): new margins count once two reads a moment apart
// agree. A frame that never reads the same twice keeps the margins known, after a while.
class FrameMarginsFollower {
  public:
    // `learnt`: told once the model has new margins for the style.
    FrameMarginsFollower(const WindowFrameView& view, FrameModel& model,
                         std::function<void()> learnt);

    // Reads the frame from now on, until its margins are known.
    void Follow();

  private:
    void Read();

    const WindowFrameView& view_;
    FrameModel& model_;
    std::function<void()> learnt_;
    std::optional<FrameEdges> last_read_;
    int reads_ = 0;
    QTimer reread_;
};

}  // namespace klyuchik::qt
