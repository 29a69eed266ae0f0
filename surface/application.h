#pragma once

#include <string>
#include <string_view>

namespace klyuchik {

// The application object as the rules use it.
class Application {
  public:
    virtual ~Application() = default;

    // Requests the end and returns at once: the calling handler runs to its end, then the event
    // loop stops and the program exits with status 0.
    virtual void Terminate() = 0;

    // The title derived from the executable's name; the caption of every message box.
    virtual std::string Title() const = 0;

    // A modal box with the text, the title as caption, no icon and one "OK". Returns when the
    // player has closed it; timers go on ticking meanwhile.
    virtual void ShowMessage(std::string_view text) = 0;
};

}  // namespace klyuchik
