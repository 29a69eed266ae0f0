#pragma once

#include <optional>
#include <string>

namespace klyuchik::qt {

// Whether the game, about to start on the xcb platform, can reach its X display. Without one
// Qt would abort with a page of advice; the game says in one line which display it could not
// open instead. No answer means: go on (the display answers, or another platform was chosen).
// `program` names the game at the start of the line.
std::optional<std::string> UnreachableDisplay(int argc, char** argv, const std::string& program);

}  // namespace klyuchik::qt
