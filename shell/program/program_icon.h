#pragma once

#include <QIcon>
#include <QImage>
#include <array>
#include <thread>
#include <vector>

namespace klyuchik::qt {

// The sizes of the program's icon, as installed under hicolor and compiled into the program: the
// build passes them from packaging/icon-sizes.
inline constexpr std::array kProgramIconSizes{KLYUCHIK_ICON_SIZES};

// The program's own icon, a small key, from the PNGs rendered from its SVG: the same picture the
// desktop shows for the installed application.
QIcon LoadProgramIcon();

// Reads the icon's pictures on a thread of its own, from construction until Icon, while the
// program builds its windows; only QImages are made there, the pixmaps and the icon on the GUI
// thread. The thread is joined by Icon or, at the latest, on destruction.
class ProgramIconReader {
  public:
    ProgramIconReader();
    ~ProgramIconReader();
    ProgramIconReader(const ProgramIconReader&) = delete;
    ProgramIconReader& operator=(const ProgramIconReader&) = delete;

    // Waits for the pictures and makes the icon of them.
    QIcon Icon();
    // Waits for the pictures and hands them over, for windows that are given them one by one.
    std::vector<QImage> TakePictures();

  private:
    // Before the thread, which fills it: it is made first and outlives the thread's work.
    std::vector<QImage> pictures_;
    std::thread thread_;
};

}  // namespace klyuchik::qt
