#pragma once

#include <QMargins>
#include <chrono>
#include <optional>

#include "shell/x11/x11_connection.h"

class QWidget;

namespace klyuchik::qt {

// The frame the window manager will give the window under the hints it carries now, asked for
// while the window is not mapped (_NET_REQUEST_FRAME_EXTENTS, which openbox and xfwm4 answer).
// The window manager reads the window's hints and size hints as they are, so write them first.
// The answer comes as _NET_FRAME_EXTENTS on the window, where it stays until the window manager
// writes the extents of the frame it builds. Themes differ, so this beats any measured constant.
//
// The request is sent on construction and answered by Wait, so that the program can go on while
// the window manager works: the window manager usually has answered by the time the margins are
// needed.
class FrameExtentsRequest {
  public:
    // `framed`: the style has a frame, so an answer of 0s is no answer yet. Nothing is sent off
    // X11 or to a window manager that does not list the request; Wait then has no answer.
    FrameExtentsRequest(QWidget* window, bool framed, std::chrono::milliseconds timeout);
    FrameExtentsRequest(const FrameExtentsRequest&) = delete;
    FrameExtentsRequest& operator=(const FrameExtentsRequest&) = delete;

    // The answer, waited for until `timeout` after the request was sent.
    std::optional<QMargins> Wait();
    // Whether Wait would return at once: the answer is in, or none will come.
    bool Ready() const;

  private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t window_ = XCB_WINDOW_NONE;
    xcb_atom_t extents_ = XCB_ATOM_NONE;
    bool framed_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

// Whether the window manager lists _NET_FRAME_EXTENTS: it writes the extents of every frame it
// gives, if perhaps only once the window is mapped (KWin answers no request before). False off
// X11 and for managers that write none (weston).
bool ManagerWritesFrameExtents(QWidget* window);

// The extents the window manager has written on the window last, in device pixels: Qt's own
// margins are in logical ones, rounded. Nothing where none are written, and off X11.
std::optional<QMargins> FrameExtents(QWidget* window);

}  // namespace klyuchik::qt
