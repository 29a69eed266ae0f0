#pragma once

class QWidget;

namespace klyuchik::qt {

// Asks the window manager to activate the shown window (_NET_ACTIVE_WINDOW), which also brings
// it back from minimised, as a taskbar asks it. Qt asks only for the keyboard focus when it
// takes the window for the owner of its focus window (a box that is just closing); a manager
// that then hands the activation on by itself, as xfwm4 does after a box has gone, would give
// it to another window. Sent after what the program asked before, so the manager sees it after
// the box's unmapping. Does nothing off X11.
void RequestX11Activation(QWidget* window);

}  // namespace klyuchik::qt
