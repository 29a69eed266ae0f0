#include "shell/windows/window_restore.h"

#include <QWidget>

#include "shell/x11/x11_activation.h"

namespace klyuchik::qt {

namespace {

std::uint64_t program_activations = 0;

}  // namespace

std::uint64_t ProgramActivations() {
    return program_activations;
}

void NoteProgramActivation() {
    ++program_activations;
}

void RestoreRaiseActivate(QWidget* window) {
    if (!window)
        return;
    NoteProgramActivation();
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
    // The manager's activation also brings back a window it minimised, should the state Qt
    // holds lag behind the manager's.
    RequestX11Activation(window);
}

void ForgetMinimised(QWidget* window) {
    if (window && window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace klyuchik::qt
