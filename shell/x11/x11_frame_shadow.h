#pragma once

#include <QMargins>
#include <optional>

class QWidget;

namespace klyuchik::qt {

// The see-through rim, on each side, of the frame window a window manager has put around the
// mapped window: a shadow the manager draws inside its frame window, which the player does not
// see as part of the window (weston's X frames carry 32 px, and it writes no
// _NET_FRAME_EXTENTS to say so). Read from the frame window's own pixels: only a frame window
// with an alpha channel can have such a rim, and the rim ends at its first opaque pixel, where a
// `framed` window's border begins. 0 on every side for an opaque frame window, for a window no
// manager has framed, and off X11. None while the frame is not drawn yet.
std::optional<QMargins> FrameShadow(QWidget* window, bool framed);

}  // namespace klyuchik::qt
