#include "shell/frames/frame_settle.h"

namespace klyuchik::qt {

bool FrameKnownAtDeadline(const FrameReport& report) {
    FrameReport settled = report;
    settled.stale.reset();
    return NewFrameKnown(settled);
}

bool NewFrameKnown(const FrameReport& report) {
    if (!report.exposed)
        return false;
    // Read half-way through the reparenting, margins can come out negative, for a borderless
    // window too: KWin frames every window, in a frame 1 x 1 until it is fitted to the client.
    const QMargins& m = report.reported;
    if (m.left() < 0 || m.top() < 0 || m.right() < 0 || m.bottom() < 0)
        return false;
    // While KWin lays a new frame out, the client stands at the frame's corner in a frame that
    // reaches past it on the right and below alone (0, 0, 2, 25): no frame has edges there only.
    if (m.left() == 0 && m.top() == 0 && (m.right() != 0 || m.bottom() != 0))
        return false;
    if (!report.framed || !report.window_manager_frames)
        return true;
    // Before the window manager has framed the window its margins read 0.
    if (m.isNull())
        return false;
    // The manager has described the new frame, and the window reports the same: the new frame,
    // also when it has the old one's margins (KWin's title bar is the same on both).
    if (report.written == m)
        return true;
    // The old frame's margins count only when the new frame is expected to share them.
    const bool stale =
        report.stale && report.reported == *report.stale && report.expected != *report.stale;
    return !stale;
}

}  // namespace klyuchik::qt
