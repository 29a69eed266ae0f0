#pragma once

#include <exception>
#include <functional>
#include <list>
#include <string>
#include <string_view>

namespace klyuchik::qt {

// Every handler the event loop calls goes through here. An exception that leaves the handler
// skips its rest, ends any mouse capture, is shown in the error box, and the loop goes on: no
// exception ever unwinds through Qt's event loop.
class HandlerGuard {
  public:
    explicit HandlerGuard(std::string title);

    // Keeps one way of ending a mouse capture registered while it lives.
    class CaptureReleaseToken {
      public:
        CaptureReleaseToken() = default;
        CaptureReleaseToken(CaptureReleaseToken&& other) noexcept;
        CaptureReleaseToken& operator=(CaptureReleaseToken&& other) noexcept;
        ~CaptureReleaseToken();

      private:
        friend class HandlerGuard;
        using Entry = std::list<std::function<void()>>::iterator;
        CaptureReleaseToken(HandlerGuard* guard, Entry entry) : guard_(guard), entry_(entry) {}
        void Reset();
        HandlerGuard* guard_ = nullptr;
        Entry entry_;
    };

    // Adds a way to end a mouse capture that an event binding may hold; every one registered is
    // called before the error box, until its token goes.
    [[nodiscard]] CaptureReleaseToken AddCaptureRelease(std::function<void()> release);

    // Runs the handler in place: the level clock calls one every 50 ms, and wrapping each in a
    // std::function would build, call through and destroy it every time.
    template <typename Handler>
    void Run(Handler&& handler) noexcept {
        try {
            handler();
        } catch (...) {
            Report(std::current_exception());
        }
    }

    // The error box: caption = title, stop icon, one "OK", the message with the full-stop rule,
    // shown as plain text.
    void ShowErrorBox(std::string_view message) const;

  private:
    // What follows an exception that left a handler: the mouse capture ends, the error box shows.
    void Report(std::exception_ptr thrown) noexcept;

    std::string title_;
    std::list<std::function<void()>> capture_releases_;
};

}  // namespace klyuchik::qt
