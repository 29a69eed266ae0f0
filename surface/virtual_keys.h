#pragma once

#include <cstdint>

// Key codes of key events: the virtual-key code of the physical key, the same with or without
// Shift and Caps Lock and whatever keyboard layout is active. Letters are their capital ASCII
// code ('A' = 65 ... 'Z' = 90), the digits of the main row '0' = 48 ... '9' = 57.
namespace klyuchik::vk {

inline constexpr std::uint16_t kBack = 8;
inline constexpr std::uint16_t kTab = 9;
inline constexpr std::uint16_t kClear = 12;  // keypad 5 with Num Lock off
inline constexpr std::uint16_t kReturn = 13;
inline constexpr std::uint16_t kShift = 16;
inline constexpr std::uint16_t kControl = 17;
inline constexpr std::uint16_t kMenu = 18;  // Alt
inline constexpr std::uint16_t kPause = 19;
inline constexpr std::uint16_t kCapital = 20;
inline constexpr std::uint16_t kEscape = 27;
inline constexpr std::uint16_t kSpace = 32;
inline constexpr std::uint16_t kPrior = 33;
inline constexpr std::uint16_t kNext = 34;
inline constexpr std::uint16_t kEnd = 35;
inline constexpr std::uint16_t kHome = 36;
inline constexpr std::uint16_t kLeft = 37;
inline constexpr std::uint16_t kUp = 38;
inline constexpr std::uint16_t kRight = 39;
inline constexpr std::uint16_t kDown = 40;
inline constexpr std::uint16_t kSnapshot = 44;
inline constexpr std::uint16_t kInsert = 45;
inline constexpr std::uint16_t kDelete = 46;
inline constexpr std::uint16_t kLWin = 91;
inline constexpr std::uint16_t kRWin = 92;
inline constexpr std::uint16_t kApps = 93;
inline constexpr std::uint16_t kNumpad0 = 96;  // ... kNumpad0 + 9
inline constexpr std::uint16_t kMultiply = 106;
inline constexpr std::uint16_t kAdd = 107;
inline constexpr std::uint16_t kSubtract = 109;
inline constexpr std::uint16_t kDecimal = 110;
inline constexpr std::uint16_t kDivide = 111;
inline constexpr std::uint16_t kF1 = 112;  // ... kF1 + 11 for F12, ... kF1 + 23 for F24
inline constexpr std::uint16_t kNumLock = 144;
inline constexpr std::uint16_t kScroll = 145;
inline constexpr std::uint16_t kOem1 = 186;       // ; :
inline constexpr std::uint16_t kOemPlus = 187;    // = +
inline constexpr std::uint16_t kOemComma = 188;   // , <
inline constexpr std::uint16_t kOemMinus = 189;   // - _
inline constexpr std::uint16_t kOemPeriod = 190;  // . >
inline constexpr std::uint16_t kOem2 = 191;       // / ?
inline constexpr std::uint16_t kOem3 = 192;       // the key left of 1: ` ~
inline constexpr std::uint16_t kOem4 = 219;       // [ {
inline constexpr std::uint16_t kOem5 = 220;       // backslash |
inline constexpr std::uint16_t kOem6 = 221;       // ] }
inline constexpr std::uint16_t kOem7 = 222;       // ' "
inline constexpr std::uint16_t kOem102 = 226;     // the extra key beside left Shift

inline constexpr std::uint16_t Letter(char capital) {
    return static_cast<std::uint16_t>(capital);
}

}  // namespace klyuchik::vk
