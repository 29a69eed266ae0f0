#pragma once

#include <string>
#include <string_view>

namespace klyuchik {

// The text of the error box for an error message: a full stop is added when the message is not
// empty and its last character has a code above that of the full stop (a letter, a digit, "?",
// ":"), and not after ".", "!", ")" or a blank.
std::string ErrorBoxText(std::string_view message);

}  // namespace klyuchik
