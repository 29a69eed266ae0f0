#pragma once

#include <cstdint>
#include <string>

#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::testing {

// The player types the text into the main line (as the box itself would take it) and presses
// Enter, which reaches the line's key-press handler as character 13.
inline void SubmitMain(TestGame& t, const std::string& text) {
    t.windows.Edit2.values.text = text;
    char32_t key = U'\r';
    t.game.main_line.Edit2KeyPress(key);
}

// The same in the second window's line, whose Enter arrives as key code 13.
inline void SubmitSecond(TestGame& t, const std::string& text, ShiftState shift = {}) {
    t.windows.Form4Edit1.values.text = text;
    std::uint16_t key = vk::kReturn;
    t.game.second_line.Edit1KeyDown(key, shift);
}

}  // namespace klyuchik::testing
