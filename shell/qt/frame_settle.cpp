#include "shell/qt/frame_settle.h"

namespace klyuchik::qt {

bool NewFrameKnown(const FrameReport& report) {
    if (!report.exposed)
        return false;
    if (!report.framed || !report.window_manager_frames)
        return true;
    // Before the window manager has framed the window its margins read 0.
    if (report.reported.isNull())
        return false;
    // The old frame's margins count only when the new frame is expected to share them.
    const bool stale =
        report.stale && report.reported == *report.stale && report.expected != *report.stale;
    return !stale;
}

}  // namespace klyuchik::qt
