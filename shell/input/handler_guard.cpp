#include "shell/input/handler_guard.h"

#include <QString>
#include <exception>
#include <iterator>
#include <utility>

#include "common/error_text.h"
#include "common/not_a_number_error.h"
#include "shell/windows/message_box.h"

namespace klyuchik::qt {

HandlerGuard::HandlerGuard(std::string title) : title_(std::move(title)) {}

HandlerGuard::CaptureReleaseToken HandlerGuard::AddCaptureRelease(std::function<void()> release) {
    capture_releases_.push_back(std::move(release));
    return CaptureReleaseToken(this, std::prev(capture_releases_.end()));
}

HandlerGuard::CaptureReleaseToken::CaptureReleaseToken(CaptureReleaseToken&& other) noexcept
    : guard_(std::exchange(other.guard_, nullptr)), entry_(other.entry_) {}

HandlerGuard::CaptureReleaseToken& HandlerGuard::CaptureReleaseToken::operator=(
    CaptureReleaseToken&& other) noexcept {
    if (this != &other) {
        Reset();
        guard_ = std::exchange(other.guard_, nullptr);
        entry_ = other.entry_;
    }
    return *this;
}

HandlerGuard::CaptureReleaseToken::~CaptureReleaseToken() {
    Reset();
}

void HandlerGuard::CaptureReleaseToken::Reset() {
    if (guard_)
        guard_->capture_releases_.erase(entry_);
    guard_ = nullptr;
}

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
        for (const std::function<void()>& release : capture_releases_)
            release();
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
