#pragma once

#include <cstdint>
#include <string_view>

#include "surface/types.h"

// The two forms as the program creates them, written once: the in-memory windows of the tests
// and the Qt windows both build from these tables, so the rules meet the same start in both.
namespace klyuchik::design {

// A form: its corner on the screen, the size of its client area, its frame and caption. Both
// forms are created hidden.
struct FormDesign {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t client_width = 0;
    std::int32_t client_height = 0;
    BorderStyle border_style = BorderStyle::bsNone;
    std::string_view caption;
};

// A control, its bounds in client pixels. A label's size is the one its caption gives under the
// design font; the label sizes itself to its caption wherever it is shown.
struct ControlDesign {
    Bounds bounds;
    bool visible = false;
    bool enabled = true;
    std::string_view text;
};

enum class Bevel : std::uint8_t { kRaised, kLowered };

// A panel of a status bar. The last panel reaches from the end of the one before it to the
// right end of the bar, whatever its width says.
struct StatusPanelDesign {
    std::int32_t width = 0;
    Bevel bevel = Bevel::kLowered;
    std::string_view text;
};

struct MenuItemDesign {
    std::string_view caption;
    bool visible = true;
};

struct TimerDesign {
    std::int32_t interval = 0;
    bool enabled = false;
};

// The main window. Every control is hidden, the button disabled, the timers off; the popup
// menu's item shows, the menu bar's two items are hidden, their submenu items shown.
struct Form1Design {
    FormDesign Form1;
    ControlDesign Image1;
    ControlDesign Label1;
    ControlDesign Edit1;
    ControlDesign StatusBar1;  // aligned to the client's bottom edge over its full width
    StatusPanelDesign StatusPanel0;
    StatusPanelDesign StatusPanel1;
    ControlDesign Edit2;
    ControlDesign Button1;
    TimerDesign Timer1;
    TimerDesign Reaction;
    MenuItemDesign N11;  // the single item of the popup menu
    MenuItemDesign N1;   // in the menu bar
    MenuItemDesign N2;   // in N1's submenu
    MenuItemDesign N3;   // in the menu bar
    MenuItemDesign N4;   // in N3's submenu
};

inline constexpr Form1Design kForm1{
    .Form1 = {.left = 420,
              .top = 271,
              .client_width = 387,
              .client_height = 361,
              .border_style = BorderStyle::bsNone},
    .Image1 = {.bounds = {32, 0, 350, 50}},
    .Label1 = {.bounds = {88, 80, 208, 13}, .text = "Теперь появились некоторые настройки"},
    .Edit1 = {.bounds = {128, 112, 73, 21}, .text = "Edit1"},
    .StatusBar1 = {.bounds = {0, 342, 387, 19}},
    .StatusPanel0 = {.width = 50, .bevel = Bevel::kRaised},
    .StatusPanel1 = {.width = 150, .bevel = Bevel::kLowered},
    .Edit2 = {.bounds = {0, 320, 121, 21}},
    .Button1 = {.bounds = {200, 168, 99, 25}, .enabled = false, .text = "Просто кнопка"},
    .Timer1 = {.interval = 50},
    .Reaction = {.interval = 50},
    .N11 = {.caption = "1"},
    .N1 = {.caption = "Главная", .visible = false},
    .N2 = {.caption = "Выход"},
    .N3 = {.caption = "Настройки", .visible = false},
    .N4 = {.caption = "Командная строка"},
};

// The second window: hidden, its two controls shown.
struct Form4Design {
    FormDesign Form4;
    ControlDesign Label1;
    ControlDesign Edit1;  // three pixels wider than the client area: its right edge is cut off
};

inline constexpr Form4Design kForm4{
    .Form4 = {.left = 442,
              .top = 209,
              .client_width = 302,
              .client_height = 153,
              .border_style = BorderStyle::bsSingle},
    .Label1 = {.bounds = {72, 64, 63, 13}, .visible = true, .text = "Второе окно"},
    .Edit1 = {.bounds = {0, 128, 305, 21},
              .visible = true,
              .text = "сюды тоже можно команды вводить"},
};

}  // namespace klyuchik::design
