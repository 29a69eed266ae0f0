#pragma once

#include <cstdint>
#include <optional>

namespace klyuchik::qt {

// Whether the key with this X keycode is held down right now, as the X server sees it; no
// answer off X11. A release that happened while none of the program's windows had the focus
// (a frame being rebuilt, another program in front) never reaches the program, but shows here.
std::optional<bool> X11KeyIsDown(std::uint32_t keycode);

}  // namespace klyuchik::qt
