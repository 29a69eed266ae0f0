/*
 * Moves activation and keyboard focus between windows that are hidden, shown again or rebuilt,
 * each function checking Qt's present state first and leaving it alone where its conditions do not
 * hold.
 */
#include "shell/windows/window_activation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace klyuchik::qt {

void ActivateAnotherWindow(const QWidget* hidden) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != hidden && widget->windowType() == Qt::Window && widget->isVisible()) {
            widget->activateWindow();
            return;
        }
    }
}

void RestoreActivation(QWidget* window, bool activate) {
    if (activate && !window->isActiveWindow() && !QApplication::activePopupWidget()) {
        window->activateWindow();
        // activateWindow only asks the window system, so Qt's own record is set here without
        // waiting for the answer.
        QApplication::setActiveWindow(window);
    }
}

void FollowFocusWindow(QWidget* window) {
    const QWindow* handle = window->windowHandle();
    if (handle && QGuiApplication::focusWindow() == handle && !QApplication::activeWindow() &&
        !QApplication::activePopupWidget() && window->isVisible()) {
        QApplication::setActiveWindow(window);
    }
}

void RestoreFocus(QWidget* window, QWidget* focus, bool rebuilt) {
    // A control that is hidden or now sits in another window is passed over, and the second
    // branch, which needs a null `focus`, then leaves the focus as it is.
    if (focus && focus->window() == window && focus->isVisible()) {
        focus->setFocus(Qt::OtherFocusReason);
    } else if (!focus && rebuilt && window->focusWidget()) {
        window->focusWidget()->clearFocus();
    }
}

}  // namespace klyuchik::qt
