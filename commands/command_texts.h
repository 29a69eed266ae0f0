#pragma once

#include <string_view>

namespace klyuchik {

// The four texts the commands show in a message box. Every line, the last one included, ends
// with a single line feed.
std::string_view HelpText();
std::string_view FaqText();
std::string_view CommandsListText();
std::string_view AboutText();

}  // namespace klyuchik
