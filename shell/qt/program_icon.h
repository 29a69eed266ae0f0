#pragma once

#include <QIcon>
#include <array>

namespace klyuchik::qt {

// The sizes of the program's icon, as installed under hicolor and compiled into the program.
inline constexpr std::array<int, 8> kProgramIconSizes{16, 22, 24, 32, 48, 64, 128, 256};

// The program's own icon, a small key, from the PNGs rendered from its SVG: the same picture the
// desktop shows for the installed application.
QIcon LoadProgramIcon();

}  // namespace klyuchik::qt
