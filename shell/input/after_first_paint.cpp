#include "shell/input/after_first_paint.h"

#include <QEvent>
#include <QWindow>
#include <utility>

namespace klyuchik::qt {

AfterFirstPaint::AfterFirstPaint(std::function<void()> callback) : callback_(std::move(callback)) {}

bool AfterFirstPaint::Observe(const QObject* watched, const QEvent& event) {
    if (event.type() != QEvent::Expose || !watched->isWindowType() ||
        !static_cast<const QWindow*>(watched)->isExposed()) {
        return false;
    }
    // Widgets paint an exposed window while they handle the exposure, so a call posted now runs
    // after the paint has gone out to the window system.
    QMetaObject::invokeMethod(
        this, [this] { callback_(); }, Qt::QueuedConnection);
    return true;
}

}  // namespace klyuchik::qt
