#pragma once

#include <cstdint>

// XKB keycodes (evdev code + 8) of the keys the shell tests press with their native codes, as
// the X server reports them whatever the layout.
namespace klyuchik::qt::xkb {

inline constexpr std::uint32_t kQ = 24;
inline constexpr std::uint32_t kE = 26;
inline constexpr std::uint32_t kBracketLeft = 34;
inline constexpr std::uint32_t kReturn = 36;
inline constexpr std::uint32_t kA = 38;
inline constexpr std::uint32_t kGrave = 49;
inline constexpr std::uint32_t kZ = 52;
inline constexpr std::uint32_t kX = 53;
inline constexpr std::uint32_t kC = 54;
inline constexpr std::uint32_t kV = 55;
inline constexpr std::uint32_t kLeftShift = 50;
inline constexpr std::uint32_t kRightShift = 62;
inline constexpr std::uint32_t kLeftCtrl = 37;
inline constexpr std::uint32_t kRightCtrl = 105;
inline constexpr std::uint32_t kLeftAlt = 64;
inline constexpr std::uint32_t kRightAlt = 108;

}  // namespace klyuchik::qt::xkb
