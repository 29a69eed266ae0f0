/*
 * Refuses each window close and passes the request to close_request_, if set.
 */
#include "shell/qt/form_window.h"

#include <QCloseEvent>

namespace klyuchik::qt {

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    if (close_request_)
        close_request_();
}

}  // namespace klyuchik::qt
