#pragma once

// The game's rules written down a second time, as data, for the whole-game fuzzer to hold the
// game to: every rule that moves the level (or sets the middle-button mark), and the look that
// each level's tick of the level clock gives the main window. Nothing here is taken from level/
// or commands/; a rule changed there and not here is a finding.
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "surface/shift_state.h"
#include "surface/types.h"
#include "surface/virtual_keys.h"

namespace klyuchik::fuzz {

// What sets a rule off.
enum class Trigger : std::uint8_t {
    kMouseMove,      // a move reported to the main window
    kFormKey,        // a key-down reported to the main window (not to the key box)
    kPictureClick,   // a click on the falling picture
    kKeyBoxEnter,    // Enter in the key box at level 3 or 4
    kMainLineEnter,  // Enter in the main command line above level 5
    kMiss,           // a tick of the fall that takes the picture's top past 400
};

inline constexpr std::int32_t kUnbounded = std::numeric_limits<std::int32_t>::max();
inline constexpr std::int32_t kLevelStays = -1;

struct LevelRule {
    int row = 0;  // the rule's number in the table of transitions
    std::int32_t from_low = 0;
    std::int32_t from_high = 0;
    Trigger trigger = Trigger::kMouseMove;
    // A move: the reported point lies within these bounds (inclusive).
    std::int32_t x_min = -kUnbounded, x_max = kUnbounded;
    std::int32_t y_min = -kUnbounded, y_max = kUnbounded;
    // A move or a key: members of the shift state that must be held.
    ShiftState needs = {};
    std::uint16_t key = 0;
    bool needs_mark = false;
    // Enter in a box: the whole text, or the numeric code drawn for that submission.
    std::string_view text = {};
    bool numeric_code = false;

    std::int32_t to = kLevelStays;
    bool sets_mark = false;
    // The fall that starts right after the new level is stored: its step interval, 0 for none.
    std::int32_t starts_fall_ms = 0;
};

// In the order each trigger's handler tests them, each on the level as it then stands: the key
// box tests the numeric code before the word key.
inline constexpr LevelRule kLevelRules[] = {
    {.row = 1,
     .from_low = 0,
     .from_high = 0,
     .trigger = Trigger::kMouseMove,
     .x_max = -100,
     .y_max = -200,
     .to = 1},
    {.row = 8,
     .from_low = 6,
     .from_high = 6,
     .trigger = Trigger::kMouseMove,
     .x_min = 800,
     .y_min = 600,
     .to = 7},
    {.row = 13,
     .from_low = 9,
     .from_high = 9,
     .trigger = Trigger::kMouseMove,
     .needs = {ssMiddle},
     .sets_mark = true},

    {.row = 2,
     .from_low = 1,
     .from_high = 1,
     .trigger = Trigger::kFormKey,
     .key = vk::Letter('L'),
     .to = 2,
     .starts_fall_ms = 50},
    {.row = 7,
     .from_low = 0,
     .from_high = 10,
     .trigger = Trigger::kFormKey,
     .needs = {ssShift, ssAlt},
     .key = vk::Letter('C'),
     .to = 6},
    {.row = 10,
     .from_low = 7,
     .from_high = 7,
     .trigger = Trigger::kFormKey,
     .needs = {ssShift},
     .key = vk::kOem3,
     .to = 8,
     .starts_fall_ms = 20},
    {.row = 14,
     .from_low = 9,
     .from_high = 9,
     .trigger = Trigger::kFormKey,
     .needs = {ssAlt},
     .key = vk::kScroll,
     .needs_mark = true,
     .to = 10},

    {.row = 3, .from_low = 2, .from_high = 2, .trigger = Trigger::kPictureClick, .to = 3},
    {.row = 6, .from_low = 5, .from_high = 5, .trigger = Trigger::kPictureClick, .to = 6},
    {.row = 12, .from_low = 8, .from_high = 8, .trigger = Trigger::kPictureClick, .to = 9},

    {.row = 5,
     .from_low = 4,
     .from_high = 4,
     .trigger = Trigger::kKeyBoxEnter,
     .numeric_code = true,
     .to = 5,
     .starts_fall_ms = 35},
    {.row = 4,
     .from_low = 3,
     .from_high = 3,
     .trigger = Trigger::kKeyBoxEnter,
     .text = "velkur",
     .to = 4},

    {.row = 9,
     .from_low = 6,
     .from_high = 10,
     .trigger = Trigger::kMainLineEnter,
     .text = "set_level 7",
     .to = 7},
    {.row = 11,
     .from_low = 6,
     .from_high = 10,
     .trigger = Trigger::kMainLineEnter,
     .text = "set_level 8",
     .to = 8,
     .starts_fall_ms = 20},

    {.row = 15, .from_low = 0, .from_high = 10, .trigger = Trigger::kMiss, .to = 0},
};

// The fall: each tick of Reaction moves the picture this far down; a top past the limit is
// the miss.
inline constexpr std::int32_t kFallStep = 10;
inline constexpr std::int32_t kFallLimit = 400;

// Where the word key puts the main window.
inline constexpr std::int32_t kWordKeyTop = 130;
inline constexpr std::int32_t kWordKeyLeft = 100;

// What one tick of the level clock leaves on the main window at a level: only what that
// level's row sets; everything left empty is whatever the path to the level left.
struct LevelLook {
    std::int32_t level = 0;
    std::optional<BorderStyle> style;
    std::optional<Cursor> cursor;
    std::optional<std::int32_t> width, height;
    std::optional<std::string_view> caption;
    std::optional<bool> edit1, button1, status_bar, label1, edit2, n1, n3, timer1;
    std::optional<std::int32_t> edit2_width;
    std::optional<std::string_view> label1_caption;
    // The main line stands at the window's outer height less this.
    std::optional<std::int32_t> edit2_above_bottom;
    // The window trembles: its top and left are drawn from these squares.
    bool trembles = false;
};

inline constexpr std::int32_t kTremorTop = 100, kTremorLeft = 200, kTremorSpan = 10;

inline constexpr LevelLook kLevelLooks[] = {
    {.level = 0,
     .style = BorderStyle::bsSingle,
     .cursor = Cursor::crNone,
     .width = 400,
     .height = 400,
     .caption = "",
     .edit1 = false,
     .button1 = false,
     .status_bar = false},
    {.level = 1,
     .style = BorderStyle::bsToolWindow,
     .cursor = Cursor::crArrow,
     .caption = "Пока только первый уровень"},
    {.level = 2, .style = BorderStyle::bsSizeToolWin},
    {.level = 3, .style = BorderStyle::bsDialog, .caption = "Это окно", .edit1 = true},
    {.level = 4, .width = 700, .height = 500, .status_bar = true, .edit2_width = 680},
    {.level = 5, .style = BorderStyle::bsSizeable, .caption = "Типа, окно, в натуре!"},
    {.level = 6, .label1 = true, .edit2 = true, .edit2_above_bottom = 75},
    {.level = 7, .edit1 = false, .n1 = true, .trembles = true},
    {.level = 8, .n3 = true},
    {.level = 9, .label1_caption = "Вы делаете успехи"},
    {.level = 10, .timer1 = false},
};

// The key box at level 4: a typed non-digit empties the box before it lands, and a move over
// the box puts this hint into the status bar.
inline constexpr std::string_view kKeyBoxHint = "вводите цифровой код";

}  // namespace klyuchik::fuzz
