#pragma once

#include <string>
#include <string_view>

namespace klyuchik {

// The application's title from the path of its executable: the file name without its directory,
// cut before its first full stop, every character after the first lower-cased and the first kept
// as it is. "QUEST.EXE" -> "Quest", "Big.Puzzle.exe" -> "Big", "MyGame.exe" -> "Mygame".
std::string ApplicationTitle(std::string_view executable_path);

}  // namespace klyuchik
