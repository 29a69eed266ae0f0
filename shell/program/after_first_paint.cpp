#include "shell/program/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <utility>

namespace klyuchik::qt {

AfterFirstPaint::AfterFirstPaint(std::function<void()> callback) : callback_(std::move(callback)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Expose || !watched->isWindowType() ||
        !static_cast<QWindow*>(watched)->isExposed()) {
        return false;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    // Widgets paint an exposed window while they handle the exposure, so a call posted now runs
    // after the paint has gone out to the window system.
    QMetaObject::invokeMethod(
        this, [this] { callback_(); }, Qt::QueuedConnection);
    return false;
}

}  // namespace klyuchik::qt
