#pragma once

class QWidget;

namespace klyuchik::qt {

// The activation goes to another shown window of the program, if it has one, rather than to
// whatever window the window manager picks.
void ActivateAnotherWindow(const QWidget* hidden);

// Gives a window shown again or rebuilt back the activation it had. Qt may not have noticed that
// the window manager focused the window again; an active window is left alone, and so is a menu
// opened meanwhile: activating would close it.
void RestoreActivation(QWidget* window, bool activate);

// Makes the window Qt's active one when it is where Qt sends the keys (its focus window) and no
// window is active: after the window was hidden and shown again, Qt may take the manager's
// focus-in without activating it, and every key typed then reaches no widget. A window that is
// active, or an open menu, is left alone.
void FollowFocusWindow(QWidget* window);

// Gives `focus` back the keyboard focus in `window`. With none, after a rebuild, the form itself
// keeps the keys: the reactivation must not hand them to the first control, as a real return to
// the window does.
void RestoreFocus(QWidget* window, QWidget* focus, bool rebuilt);

}  // namespace klyuchik::qt
