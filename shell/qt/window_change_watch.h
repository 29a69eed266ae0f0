#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <functional>

class QWidget;

namespace klyuchik::qt {

// Calls back on everything that can change what Qt reports of a top-level window without the
// program asking: any event to the window's widget or to its native window, and any event from
// the window system (the frame's extents, a reparenting, a configure notice reach Qt this way).
// A value read from Qt can be kept until the next call; at rest none comes.
class WindowChangeWatch final : public QObject, public QAbstractNativeEventFilter {
  public:
    WindowChangeWatch(QWidget* window, std::function<void()> on_change);
    ~WindowChangeWatch() override;

    // Watches the window's native window too; called again once it may be a new one.
    void WatchNativeWindow();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  private:
    QWidget* window_;
    std::function<void()> on_change_;
};

}  // namespace klyuchik::qt
