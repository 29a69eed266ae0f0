#pragma once

#include <cstdint>

namespace klyuchik {

// Window frames, numbered as the game's rules number them.
enum class BorderStyle : std::uint8_t {
    bsNone = 0,
    bsSingle = 1,
    bsSizeable = 2,
    bsDialog = 3,
    bsToolWindow = 4,
    bsSizeToolWin = 5,
};

// Whether the player can drag the frame's border to resize the window.
constexpr bool IsSizeable(BorderStyle style) {
    return style == BorderStyle::bsSizeable || style == BorderStyle::bsSizeToolWin;
}

// Mouse pointers over a control.
enum class Cursor : std::int16_t {
    crDefault = 0,  // the control's own default pointer
    crNone = -1,    // no pointer is drawn
    crArrow = -2,   // the standard arrow
};

// Position and size in pixels. For a form: its outer frame in screen coordinates. For a control:
// its rectangle in the client coordinates of its form.
struct Bounds {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace klyuchik
