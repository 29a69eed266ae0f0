#pragma once

#include <cstdint>

class QWidget;

namespace klyuchik::qt {

// What a player expects of showing a window that is already shown: out of the minimised state
// the desktop may have put it in, in front of the others, and active.
void RestoreRaiseActivate(QWidget* window);

// The program's activations of its windows, counted in the order it asks for them: a window
// that gives its activation back later (after a frame change) leaves it alone once the program
// has activated one of its windows since.
std::uint64_t ProgramActivations();
void NoteProgramActivation();

// Drops the minimised state a hidden window kept from before it was hidden, so that showing it
// maps it in normal state rather than minimised again.
void ForgetMinimised(QWidget* window);

}  // namespace klyuchik::qt
