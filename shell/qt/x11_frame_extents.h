#pragma once

#include <QMargins>
#include <chrono>
#include <optional>

class QWidget;

namespace klyuchik::qt {

// The frame the window manager will give the window under the hints it carries now, asked for
// while the window is not mapped (_NET_REQUEST_FRAME_EXTENTS, which openbox and xfwm4 answer).
// The window manager reads the window's hints and size hints as they are, so write them first.
// The answer comes as _NET_FRAME_EXTENTS on the window, where it stays until the window manager
// writes the extents of the frame it builds; this waits for it at most `timeout`. Themes differ, so
// this beats any measured constant. `framed`: the style has a frame, so an answer of 0s is no
// answer yet. Nothing comes without a window manager that knows the request, or off X11.
std::optional<QMargins> RequestFrameExtents(QWidget* window, bool framed,
                                            std::chrono::milliseconds timeout);

// The extents the window manager has written on the window last, in device pixels: Qt's own
// margins are in logical ones, rounded. Nothing where none are written, and off X11.
std::optional<QMargins> FrameExtents(QWidget* window);

}  // namespace klyuchik::qt
