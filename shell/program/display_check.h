#pragma once

#include <string>

namespace klyuchik::qt {

// Watches the toolkit's messages while QApplication is built. When the xcb platform cannot reach
// its X display, Qt would abort with a page of advice; the game says in one line which display it
// could not open instead, and ends with status 1. Any other message is handed on, in order, once
// the watch ends. It opens no connection of its own: the one Qt makes is the test.
class DisplayFailureWatch {
  public:
    // `program` names the game at the start of the line.
    explicit DisplayFailureWatch(std::string program);
    ~DisplayFailureWatch();
    DisplayFailureWatch(const DisplayFailureWatch&) = delete;
    DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;

    // The line for a display that could not be opened, as Qt names it ("" when none was set).
    static std::string Line(const std::string& program, const std::string& display);
};

}  // namespace klyuchik::qt
