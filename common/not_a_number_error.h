#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace klyuchik {

// Raised when a text does not read as a number. The message quotes the text; it is built by
// concatenation so that the player's text is never taken as a format. The error box adds the
// final full stop.
class NotANumberError : public std::runtime_error {
  public:
    explicit NotANumberError(std::string_view text)
        : std::runtime_error("'" + std::string(text) + "' is not a valid floating point value") {}
};

}  // namespace klyuchik
