#include "shell/qt/window_change_watch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace klyuchik::qt {

WindowChangeWatch::WindowChangeWatch(QWidget* window, std::function<void()> on_change)
    : window_(window), on_change_(std::move(on_change)) {
    window_->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
    WatchNativeWindow();
}

WindowChangeWatch::~WindowChangeWatch() {
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

void WindowChangeWatch::WatchNativeWindow() {
    // Installing again on the same native window only moves the filter to the front.
    if (QWindow* handle = window_->windowHandle())
        handle->installEventFilter(this);
    on_change_();
}

bool WindowChangeWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::WinIdChange)
        WatchNativeWindow();
    on_change_();
    return false;
}

bool WindowChangeWatch::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    on_change_();
    return false;
}

}  // namespace klyuchik::qt
