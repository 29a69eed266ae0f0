#pragma once

class QWidget;

namespace klyuchik::qt {

// What a player expects of showing a window that is already shown: out of the minimised state
// the desktop may have put it in, in front of the others, and active.
void RestoreRaiseActivate(QWidget* window);

// Drops the minimised state a hidden window kept from before it was hidden, so that showing it
// maps it in normal state rather than minimised again.
void ForgetMinimised(QWidget* window);

}  // namespace klyuchik::qt
