#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace klyuchik::qt {

// Every handler the event loop calls goes through here. An exception that leaves the handler
// skips its rest, ends any mouse capture, is shown in the error box, and the loop goes on: no
// exception ever unwinds through Qt's event loop.
class HandlerGuard {
  public:
    explicit HandlerGuard(std::string title);

    // How to end the mouse capture that the event binding may hold; called before the error box.
    void SetCaptureRelease(std::function<void()> release);

    void Run(const std::function<void()>& handler) noexcept;

    // The error box: caption = title, stop icon, one "OK", the message with the full-stop rule,
    // shown as plain text.
    void ShowErrorBox(std::string_view message) const;

  private:
    std::string title_;
    std::function<void()> release_capture_;
};

}  // namespace klyuchik::qt
