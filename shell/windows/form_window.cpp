/*
 * Runs the before-show handler only when a hidden window is shown, and passes close events on as
 * requests.
 */
#include "shell/windows/form_window.h"

#include <QCloseEvent>

namespace klyuchik::qt {

void FormWindow::setVisible(bool visible) {
    if (visible && isHidden() && before_show_)
        before_show_();
    QMainWindow::setVisible(visible);
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (close_request_)
        close_request_();
}

}  // namespace klyuchik::qt
