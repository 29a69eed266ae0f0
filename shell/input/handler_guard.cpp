#include "shell/input/handler_guard.h"

#include <QString>
#include <exception>
#include <utility>

#include "common/error_text.h"
#include "common/not_a_number_error.h"
#include "shell/windows/message_box.h"

namespace klyuchik::qt {

HandlerGuard::HandlerGuard(std::string title) : title_(std::move(title)) {}

void HandlerGuard::Report(std::exception_ptr thrown) noexcept {
    std::string message;
    try {
        std::rethrow_exception(std::move(thrown));
    } catch (const NotANumberError& error) {
        message = error.Message();  // all of it, a NUL in the player's text included
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        // Anything that is not an error object is shown with an empty text.
    }
    try {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        ShowErrorBox(message);
    } catch (...) {
        // Reporting must never throw into the event loop.
    }
}

void HandlerGuard::ShowErrorBox(std::string_view message) const {
    ShowPlainMessageBox(QMessageBox::Critical, QString::fromStdString(title_),
                        QString::fromStdString(ErrorBoxText(message)));
}

}  // namespace klyuchik::qt
