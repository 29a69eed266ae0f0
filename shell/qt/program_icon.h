#pragma once

#include <QIcon>
#include <QImage>

namespace klyuchik::qt {

// The program's own icon: a small key, drawn with thin strokes like the game's picture.
QImage DrawKeyImage(int size);
QIcon DrawProgramIcon();

}  // namespace klyuchik::qt
