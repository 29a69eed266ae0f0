#pragma once

#include <cstdint>
#include <string>

namespace klyuchik {

// The puzzle's whole state. Every run starts here: level 0, no mark, an empty key box record.
struct GameState {
    std::int32_t GameLevel = 0;    // 0 to 10, the level the player has reached
    char MiddleButtonMark = '\0';  // "a" once the middle button moved at level 9; never cleared
    std::string KeyBoxText;        // the key box's text at its last submission
};

}  // namespace klyuchik
