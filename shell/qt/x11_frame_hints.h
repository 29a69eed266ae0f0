#pragma once

#include <string>

#include "shell/surface/types.h"

class QWidget;

namespace klyuchik::qt {

// Window manager hints of the frame kinds, written straight on the native X11 window. Qt writes
// only the functions field of _MOTIF_WM_HINTS for a title bar without buttons, and window
// managers such as openbox then still draw close, minimise and maximise buttons; the decorations
// field must be written too. Qt::Tool and Qt::Dialog would also make the window transient for
// the client leader, and taskbars drop transient windows, so the window stays a plain Qt::Window
// and its type is written here instead. Every function does nothing off X11 (offscreen,
// Wayland).
bool OnX11();

// _MOTIF_WM_HINTS and _NET_WM_WINDOW_TYPE for the style. Call after every setWindowFlags, which
// makes Qt write its own hints.
void WriteFrameHints(QWidget* window, BorderStyle style);

// An empty caption: Qt would write the application name as the window's name instead.
void WriteEmptyWindowName(QWidget* window);

}  // namespace klyuchik::qt
