#include "shell/qt/handler_guard.h"

#include <QString>
#include <exception>

#include "common/error_text.h"
#include "shell/qt/message_box.h"

namespace klyuchik::qt {

HandlerGuard::HandlerGuard(std::string title) : title_(std::move(title)) {}

void HandlerGuard::SetCaptureRelease(std::function<void()> release) {
    release_capture_ = std::move(release);
}

void HandlerGuard::Run(const std::function<void()>& handler) noexcept {
    std::string message;
    try {
        handler();
        return;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
        // Anything that is not an error object is shown with an empty text.
    }
    try {
        if (release_capture_)
            release_capture_();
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
