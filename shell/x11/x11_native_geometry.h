#pragma once

#include <QRect>
#include <optional>

class QWidget;

namespace klyuchik::qt {

// A top-level window's client rectangle in the X server's own (device) pixels. Under a scale
// factor Qt keeps a window's geometry in logical pixels rounded to whole ones, and writes its
// size hints in whole logical pixels with a resize increment of the scale: a frame whose margins
// are an odd number of device pixels then cannot have an outer size of whole logical pixels.
// These place and read the client window in device pixels instead. Both do nothing off X11.

// Where the client window stands on the screen and its size, as the X server has it now.
std::optional<QRect> NativeClientRect(QWidget* window);

// Puts the client window at `client`, and pins it to that size when `fixed`. The window's size
// hints are written anew, without Qt's resize increment: call this after every Qt call that
// writes them (a change of geometry or of the size limits, a showing).
void PlaceNativeClient(QWidget* window, const QRect& client, bool fixed);

// Moves the client window's corner to `corner` and asks for nothing else: a resize the window
// manager has made and not yet reported stands.
void MoveNativeClient(QWidget* window, const QPoint& corner);

}  // namespace klyuchik::qt
