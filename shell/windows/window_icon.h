#pragma once

#include <QImage>
#include <vector>

#include "shell/x11/x11_window_icon.h"

class QEvent;
class QObject;
class QWindow;

namespace klyuchik::qt {

// The program's icon on its top-level windows under X11, written by the program itself rather
// than by Qt: each time Qt writes a window's icon (on every native window it makes, and on the
// main window again at each change of frame) it converts and copies every size into a list of
// its own first, a peak of about 0.8 MB for a moment. The pictures are kept here, and each window's
// _NET_WM_ICON is written from them whenever Qt has made the window's native window or set the icon
// it knows, which is none. Off X11 the program gives Qt the icon instead (see main).
class WindowIcon {
  public:
    // Writes the icon on every top-level window that has its native window, and from now on on
    // every other one once it is made. The pictures are converted to 32-bit ARGB where they are
    // not.
    void Start(std::vector<QImage> pictures);
    bool Started() const { return !parts_.empty(); }

    // Sees the events that make a native window or set a window's icon (the input hub hands
    // them on).
    void Observe(const QObject* watched, const QEvent& event) const;

  private:
    void WriteOn(QWindow* window) const;

    std::vector<QImage> pictures_;
    std::vector<X11IconPicture> parts_;
};

}  // namespace klyuchik::qt
