#pragma once

#include <string>

#include "surface/types.h"

class QWidget;

namespace klyuchik::qt {

// Window manager hints of the frame kinds, written straight on the native X11 window. Qt writes
// only the functions field of _MOTIF_WM_HINTS for a title bar without buttons, and window
// managers such as openbox then still draw close, minimise and maximise buttons; the decorations
// field must be written too. Qt::Tool and Qt::Dialog would also make the window transient for
// the client leader, and taskbars drop transient windows, so the window stays a plain Qt::Window
// and its type is written here instead. Every function does nothing off X11 (offscreen,
// Wayland).

// _MOTIF_WM_HINTS and _NET_WM_WINDOW_TYPE for the style. Call after every setWindowFlags, which
// makes Qt write its own hints.
void WriteFrameHints(QWidget* window, BorderStyle style);

// _MOTIF_WM_HINTS of a message box: a title bar with a close button, moved and closed, never
// minimised, maximised or resized. A minimised modal box would leave no window of the game that
// takes input. Call once the native window is made, before it is mapped.
void WriteMessageBoxHints(QWidget* box);

// The name of an untitled window: a single blank. Window managers show a name of their own
// (openbox: "Unnamed Window") on a window whose name is empty, and Qt writes the application's
// name there; the title bar must stay as empty as the caption.
void WriteBlankWindowName(QWidget* window);

}  // namespace klyuchik::qt
