#pragma once

#include <string>

#include "surface/application.h"

namespace klyuchik::qt {

// The application object on QApplication.
class QtApplication final : public Application {
  public:
    explicit QtApplication(std::string title) : title_(std::move(title)) {}

    // Stops the event loop once the running handler has returned. Unlike QCoreApplication::quit
    // it asks no window whether it may close. A request made before the loop runs is kept, so
    // that the loop is not entered at all.
    void Terminate() override;
    bool TerminateRequested() const { return terminate_requested_; }

    std::string Title() const override { return title_; }

    // A modal box: the title as caption, no icon, one "OK", the text as plain text, centred on
    // the screen.
    void ShowMessage(std::string_view text) override;

  private:
    std::string title_;
    bool terminate_requested_ = false;
};

}  // namespace klyuchik::qt
