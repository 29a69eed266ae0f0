#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace klyuchik {

// Raised when a text does not read as a number. The message quotes the text; it is built by
// concatenation so that the player's text is never taken as a format. The error box adds the
// final full stop. The whole message is kept as a string: what() ends at the first NUL, and a
// pasted text may hold one.
class NotANumberError : public std::runtime_error {
  public:
    explicit NotANumberError(std::string_view text)
        : std::runtime_error(std::string()), message_(Quote(text)) {}

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

  private:
    static std::string Quote(std::string_view text) {
        std::string message;
        message.reserve(text.size() + 40);
        message.append("'").append(text).append("' is not a valid floating point value");
        return message;
    }

    std::string message_;
};

}  // namespace klyuchik
