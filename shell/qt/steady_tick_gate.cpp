#include "shell/qt/steady_tick_gate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QTimerEvent>
#include <utility>

namespace klyuchik::qt {

SteadyTickGate::SteadyTickGate(const QTimer& clock, const RandomGenerator& random,
                               std::function<bool()> changes_announced)
    : clock_(clock), random_(random), changes_announced_(std::move(changes_announced)) {
    // Only watching: nothing is consumed, so where this filter stands among the application's
    // others does not matter. The events that another filter consumes are input, which reaches
    // the program as a window-system event first.
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

SteadyTickGate::~SteadyTickGate() {
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
        app->removeEventFilter(this);
    }
}

bool SteadyTickGate::eventFilter(QObject* watched, QEvent* event) {
    const bool own_tick = watched == &clock_ && event->type() == QEvent::Timer &&
                          static_cast<QTimerEvent*>(event)->timerId() == clock_.timerId();
    if (!own_tick)
        something_happened_ = true;
    return false;
}

bool SteadyTickGate::nativeEventFilter(const QByteArray&, void*, qintptr*) {
    something_happened_ = true;
    return false;
}

}  // namespace klyuchik::qt
