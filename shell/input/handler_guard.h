#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "shell/widgets/deferred_widget.h"

namespace klyuchik::qt {

// Every handler the event loop calls goes through here. An exception that leaves the handler
// skips its rest, ends Qt's mouse grab, is shown in the error box, and the loop goes on: no
// exception ever unwinds through Qt's event loop. An event binding that holds a capture of its
// own ends it when Run says the handler raised.
class HandlerGuard {
  public:
    explicit HandlerGuard(std::string title);

    // Runs the handler in place: the level clock calls one every 50 ms, and wrapping each in a
    // std::function would build, call through and destroy it every time. Returns false where an
    // exception left the handler, once its box has been shown, so that the caller can end what
    // the handler was part of (an event binding its mouse capture).
    template <typename Handler>
    bool Run(Handler&& handler) noexcept {
        try {
            // Controls the handler shows for the first time are made once it is done.
            WidgetGroup::HoldBuilds hold;
            handler();
            hold.Release();
            return true;
        } catch (...) {
            Report(std::current_exception());
            return false;
        }
    }

    // The error box: caption = title, stop icon, one "OK", the message with the full-stop rule,
    // shown as plain text.
    void ShowErrorBox(std::string_view message) const;

  private:
    // What follows an exception that left a handler: Qt's mouse grab ends, the error box shows.
    void Report(std::exception_ptr thrown) noexcept;

    std::string title_;
};

}  // namespace klyuchik::qt
