#pragma once

#include <QtGui/qwindowdefs.h>
#include <QRect>
#include <QSize>
#include <array>

#include "frame/frame_model.h"

class QWidget;

namespace klyuchik::qt {

// The window flags of a style: every style is a plain Qt::Window (frameless for bsNone) with
// window manager hints of its own (x11_frame_hints.h).
Qt::WindowFlags FlagsFor(BorderStyle style);

// openbox's frame extents under its default theme, as measured: the margins of each style where
// no window manager says which frame it gives.
std::array<FrameEdges, 6> ExpectedMargins();

// Fixed styles pin the client to `client_size`, sizeable ones free it.
void PinSize(QWidget* window, BorderStyle style, const QSize& client_size);

// Puts the top-level window's client at `device_client` (the X server's pixels) and pins or
// frees its size as the style wants. `keeps_size`: the program leaves the window the size it
// last knew of it, and only moves it.
void PlaceClientWindow(QWidget* window, BorderStyle style, const QRect& device_client,
                       bool keeps_size);

}  // namespace klyuchik::qt
