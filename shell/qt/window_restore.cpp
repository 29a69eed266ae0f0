#include "shell/qt/window_restore.h"

#include <QWidget>

namespace klyuchik::qt {

void RestoreRaiseActivate(QWidget* window) {
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    // The manager's activation also brings back a window it minimised (EWMH), should the state
    // Qt holds lag behind the manager's.
    window->activateWindow();
}

void ForgetMinimised(QWidget* window) {
    if (window && window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

}  // namespace klyuchik::qt
