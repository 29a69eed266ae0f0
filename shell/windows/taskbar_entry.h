#pragma once

class QWidget;

namespace klyuchik::qt {

// The program's one taskbar entry. The main window holds it while it is shown; the second
// window skips the taskbar while the main window is shown too, and takes the entry when it is
// shown alone. The window manager drops a window's state when the window is hidden, so the
// second window's state is written before each of its showings.
class TaskbarEntry {
  public:
    TaskbarEntry(QWidget* main, QWidget* second) : main_(main), second_(second) {}

    // After the program has hidden a window, or before it shows `showing`.
    void Update(const QWidget* showing = nullptr);

    // Whether the second window is to skip the taskbar when `showing` is about to show.
    bool SecondSkips(const QWidget* showing = nullptr) const;

  private:
    QWidget* main_;
    QWidget* second_;
};

// Adds or removes _NET_WM_STATE_SKIP_TASKBAR: on a hidden window in its property, which the
// window manager reads when the window is shown; on a shown one through the window manager.
// Does nothing off X11.
void SetSkipTaskbar(QWidget* window, bool skip);

}  // namespace klyuchik::qt
