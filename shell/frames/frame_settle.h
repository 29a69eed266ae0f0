#pragma once

#include <QMargins>
#include <optional>

namespace klyuchik::qt {

// What a window tells of its frame at one moment after it was shown or its frame rebuilt.
struct FrameReport {
    bool exposed = false;  // mapped, and so framed by the window manager if there is one
    bool framed = true;    // the style has a frame at all (not bsNone)
    // A window manager builds the frame (X11). Elsewhere (offscreen) the margins the window
    // reports are all there is to know.
    bool window_manager_frames = true;
    QMargins reported;  // the frame margins the window reports now
    QMargins expected;  // the margins the new frame is expected to have
    // After a rebuild: the margins of the frame before it, which the window may report again
    // for a moment. None after a plain showing.
    std::optional<QMargins> stale;
    // The extents the manager wrote once the window stood in the frame it got for this showing.
    std::optional<QMargins> written;
};

// Whether the reported margins are those of the window's new frame, so that its outer rectangle
// can be worked out from them.
bool NewFrameKnown(const FrameReport& report);
// The same once the window has had the time to settle: margins equal to the old frame's are the
// new frame's then (a manager that says nothing beforehand may give two styles frames alike).
bool FrameKnownAtDeadline(const FrameReport& report);

}  // namespace klyuchik::qt
